// Game mode 16, the character reset of the options: lists the unlocked characters with their
// levels and resets the chosen one to level 1 after a question. A character reset at level 99
// raises its reset bonus (the status points it starts with after a reset) by 5, capped at
// 5 x (donations + 1). The reset changes the record in memory only; the options screen saves
// it when it is left. The application and the menu context are borrowed for the mode's life.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/ui/anime_layer.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/fixed_text.h"
#include "game/ui/frame_layer.h"
#include "game/ui/rani_layer.h"

class GameApp;
class LMenuContext;
class LScrollArrows;
struct LGameData;
struct SaveCharaRecord;

// The cap of the reset bonus: 5 x (donations + 1).
int resetBonusCap(int donationCount);
// Back to level 1: at level 99 the bonus first rises by 5 up to the cap; then the stat points
// become the bonus, the experience and the six stats 0. Equipment, counters and the bonus stay.
void resetCharacterRecord(SaveCharaRecord& record, int donationCount);

class LGameMode_option_selectInitChara final : public LGameMode, public LVoskDialogListener {
public:
    enum State : std::int32_t {
        kFadeIn = 0,
        kOpened = 1,
        kInput = 100,
        kLeave = 2000,
        kLeft = 2001
    };
    static constexpr int kVisibleRows = 8;

    LGameMode_option_selectInitChara(GameApp* app, LMenuContext& menu);
    ~LGameMode_option_selectInitChara() override;

    void start() override;
    int update() override;
    void suspend() override;
    void resume() override;
    void onResult(std::int32_t choice) override;

    State state() const { return state_; }
    std::int32_t cursor() const { return cursor_; }
    std::int32_t rowCount() const { return rowCount_; }
    // The character under the cursor, 0 without one.
    int chosenCharacter() const;
    // Visible row i's level ("L%d" in the level glyphs) and its experience gauge's bar.
    const RRef<LAnimeTextLayer>& levelText(int i) const { return levelTexts_[std::size_t(i)]; }
    const RRef<LAnimeLayer>& gaugeBar(int i) const { return gaugeBars_[std::size_t(i)]; }

private:
    LGameData& data() const;
    void handleInput();
    void scrollToCursor();
    void redraw();
    void showRow(int i, bool face, bool level);
    void showName(std::u16string_view name);
    void placeLevel(int i, float y, int level, float progress);

    GameApp* app_;
    LMenuContext& menu_;
    State state_ = kFadeIn;
    std::int32_t cursor_ = 0, drawnCursor_ = -1, rowCount_ = 0, firstRow_ = 0;
    std::array<RRef<LAnimeLayer>, 5> panels_;  // backdrop, header, overlay, status, corner
    RRef<LAnimeLayer> arrow_;
    RRef<LFrameLayer> bar_, descriptionWindow_;
    std::unique_ptr<LScrollArrows> scrollArrows_;
    RRef<LRaniLayer> preview_;
    std::array<RRef<LAnimeLayer>, kVisibleRows> faces_, gaugeBacks_, gaugeBars_;
    std::array<RRef<LAnimeTextLayer>, kVisibleRows> levelTexts_;
    LText1024 listText_, descriptionText_;
    LText64 nameText_;  // the cursor row's name over the status backdrop
};
