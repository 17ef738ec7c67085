// Game mode 10, the character select: the list of characters the play type offers (locked ones
// listed but refused; in ranked versus a Random row first), the colour choice with L and R where
// allowed, and the confirmation that writes the choice into the play state, adds the local
// player's party entry and asks for the equipment (or the matching menu in ranked versus). Cancel
// returns to the screen the play type came from. It credits gold an online game left pending;
// it saves nothing. An empty list offers nothing and reads no entry. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/app/mode.h"
#include "game/menus/chara_screen_frame.h"
#include "game/menus/menu_mode_kit.h"
#include "game/ui/anime_layer.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/fixed_text.h"
#include "game/ui/rani_layer.h"

class GameApp;
struct SaveCharaRecord;

class LGameMode_selectChara final : public LGameMode {
public:
    // The application is borrowed for the mode's life.
    explicit LGameMode_selectChara(GameApp& app) : kit_(app) {}

    void start() override;
    int update() override;
    void suspend() override;
    void resume() override;

    int state() const { return state_; }
    int cursor() const { return cursor_; }
    int firstRow() const { return firstRow_; }
    int rowCount() const { return rowCount_; }
    int colour() const { return colour_; }
    int backMode() const { return backMode_; }
    int nextMode() const { return nextMode_; }
    bool upArrow() const { return firstRow_ > 0; }
    bool downArrow() const { return firstRow_ < rowCount_ - kVisibleRows; }
    // The name a list row shows ("???" for a locked character and the Random row); empty past
    // the list.
    std::u16string rowName(int row) const;
    // The selected-name and description lines of the cursor row.
    const std::u16string& selectedName() const { return selectedName_; }
    const std::u16string& description() const { return description_; }
    // The character preview (its animation shows the cursor row's character and colour, or the
    // confirm animation after a confirmation in ranked versus); null before start.
    const RRef<LRaniLayer>& preview() const { return preview_; }
    // The level text of visible row i as shown ("L3"); empty when hidden.
    std::u16string levelText(int i) const;

    static constexpr int kVisibleRows = 8;
    // The ranked versus column of a character: "Wins: %d/%d" with its ranked wins and games,
    // each shown as at most 9999; empty before its first ranked game.
    static std::u16string rankedWinsText(const SaveCharaRecord& record);

private:
    int rowChara(int row) const;
    int colourCount(int chara) const;
    bool randomRow(int row) const { return randomEntry_ && row == 0; }
    void chooseList();
    void placeCursor();
    void handleInput();
    void moveCursor(const LMenuPortKeys& keys);
    void scrollToCursor();
    void redraw();
    void commit();
    void describeCursor(bool unlocked);
    // The cursor row's preview at the animation offset (1: the confirm animation).
    void showRowPreview(int offset);
    // After a colour change: the preview of an unlocked character in the new colour.
    void showPreview();
    bool confirmAnimationEnded() const;
    void buildRows();
    void drawScreen();
    void drawRow(int i, float y);
    void drawLevel(int i, float y, int chara, bool unlocked);

    // The per-row pictures of the visible rows.
    struct RowPictures {
        RRef<LAnimeLayer> icon, barBack, barFill;
        RRef<LAnimeTextLayer> level;
        // Shows or hides the icon, and the level text with its bar.
        void show(bool iconShown, bool levelShown) const;
    };

    LMenuModeKit kit_;
    std::unique_ptr<LCharaScreenFrame> frame_;
    std::array<RowPictures, 8> rows_;
    RRef<LAnimeLayer> colourHint_;
    LText1024 names_;
    LText256 wins_;
    RRef<LRaniLayer> preview_;
    int state_ = 0;
    int wait_ = 0;
    float partyValue_ = 1.0f;
    int backMode_ = 7;
    int nextMode_ = 13;
    bool confirmAnime_ = false;
    bool colourChoice_ = false;
    bool randomEntry_ = false;
    int colour_ = 0;
    int cursor_ = 0;
    int drawnCursor_ = -1;
    int rowCount_ = 0;
    int firstRow_ = 0;
    std::u16string selectedName_, description_;
};
