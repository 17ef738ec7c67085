// Game mode 14, the shop: reached from the equipment screen and always returning to it. It sells
// the lineup of shop_stock.h (restocked when the play state asks for it), takes donations once
// every shop item is owned, and lets the shopkeeper speak a line in the event message window
// (an event sequence of its own) before it closes when there is nothing left to sell or a
// donation was made. The shop does not save: gold, items and the
// donation count reach the cloud with the next save of another screen. The application and the
// menu context are borrowed for the mode's life. Main thread only.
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

class GameApp;
class LMenuContext;
class LShopEventHost;
struct LGameData;

// One line of the shopkeeper, Japanese and English.
struct LShopkeeperLine {
    std::u16string_view japanese, english;
};
enum LShopkeeperLineId : int {
    kLineCollectionComplete,
    kLineCongratulations,
    kLineSoldOut,
    kLineTreasureHunting,
    kLineNothingLeft,
    kLineNextLifeThanks,
    kLineGoGetterThanks,
    kLineGodsThanks,
    kShopkeeperLineCount
};
extern const std::array<LShopkeeperLine, kShopkeeperLineCount> kShopkeeperLines;

class LGameMode_shop final : public LGameMode, public LVoskDialogListener {
public:
    enum State : std::int32_t {
        kFadeIn = 0,
        kOpened = 1,
        kChoose = 10,
        kShopkeeper = 11,
        kList = 100,
        kLeave = 2000,
        kLeft = 2001
    };
    static constexpr int kVisibleRows = 8;

    LGameMode_shop(GameApp* app, LMenuContext& menu);
    ~LGameMode_shop() override;

    void start() override;
    int update() override;
    void suspend() override;
    void resume() override;
    void onResult(std::int32_t choice) override;

    State state() const { return state_; }
    std::int32_t cursor() const { return cursor_; }
    bool soldOut() const { return soldOut_; }
    bool donationMode() const { return donationMode_; }
    // The shopkeeper's line last started, or -1; whether it still plays.
    int lastLine() const { return lastLine_; }
    bool shopkeeperSpeaking() const;
    // Whether the shopkeeper's message window shows (L held hides it).
    bool shopkeeperWindowShown() const;
    bool ownEventSequenceRunning() const override { return shopkeeperSpeaking(); }
    // The stat change text k (Vitality, Piety, Attack, Defence, Mind, Speed) as shown.
    const std::u16string& statText(int k) const { return statTexts_[std::size_t(k)]->text(); }

private:
    LGameData& data() const;
    void buildScreen();
    void chooseOpening();
    void speak(int line);
    void stepShopkeeper();
    void handleInput();
    void confirmRow();
    void refreshList();
    void redraw();
    void showGold();
    void updateStatPanel();

    GameApp* app_;
    LMenuContext& menu_;
    State state_ = kFadeIn;
    std::int32_t wait_ = 0;
    std::int32_t dialogKind_ = 0;  // 0 the purchase question, 1 the notice of too little gold
    bool soldOut_ = false;
    bool donationMode_ = false;
    std::int32_t cursor_ = 0, drawnCursor_ = -1;
    std::int32_t rowCount_ = 0, firstRow_ = 0;
    int lastLine_ = -1;
    std::unique_ptr<LShopEventHost> events_;
    std::array<RRef<LAnimeLayer>, 5> panels_;  // backdrop, header, list header, list, stats
    RRef<LAnimeLayer> arrow_, goldIcon_;
    RRef<LFrameLayer> bar_, descriptionWindow_;
    std::array<RRef<LAnimeLayer>, kVisibleRows> icons_;
    RRef<LAnimeTextLayer> gold_;
    std::array<RRef<LAnimeTextLayer>, 6>
        statTexts_;  // Vitality, Piety, Attack, Defence, Mind, Speed
    LText1024 listText_, descriptionText_;
};
