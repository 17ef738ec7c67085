// Game mode 18, the matching top menu: after the character and equipment, the player joins or
// creates a room, with or without a password, and when creating picks the quest type (online
// quests) or the number of opponents (versus). It writes the room role, the password and its
// flag, the match size and the play type into the play state and requests the row's next mode:
// the network entry (19) to join, the quest select (9) to create. B returns to the equipment
// (13), or to the character select (10) in ranked versus. The local connection offers the two
// rows of the local table whatever the play type. The cursor of each table, the last quest type
// and the last opponents choice are remembered across visits. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/online_modes/online_list_screen.h"

class GameApp;
class LMenuContext;

struct MatchingMenuEntry {
    std::uint8_t enabled;
    std::uint8_t password;  // 1: ask for a password
    std::int32_t roomRole;  // 1 host, 2 guest
    std::int32_t nextMode;
    const char16_t* nameJa;
    const char16_t* nameEn;
    const char16_t* descriptionJa;
    const char16_t* descriptionEn;
};

extern const std::array<MatchingMenuEntry, 4> kMatchingInternetMenu;
extern const std::array<MatchingMenuEntry, 2> kMatchingRankedMenu;
extern const std::array<MatchingMenuEntry, 2> kMatchingLocalMenu;

// The quest type dialog's rows: the play type and match size each gives.
struct MatchingQuestType {
    std::int32_t playType;
    std::int32_t matchSize;
    const char16_t* textEn;
    const char16_t* textJa;
};
extern const std::array<MatchingQuestType, 4> kMatchingQuestTypes;

class LGameMode_matchingTopMenu final : public LGameMode,
                                        public LVoskDialogListener,
                                        public LInputPasswordListener {
public:
    enum State : int {
        kBegin = 0,
        kFadedIn = 1,
        kList = 100,
        kChosen = 1000,
        kAskPassword = 1001,
        kAskChoice = 1002,
        kWaitAnswer = 1010,  // a password entry or choice dialog is open; its answer moves on
        kLeave = 1100,
        kBack = 2000,
        kBackLeave = 2001,
    };
    // What the open dialog asks.
    enum Purpose : int {
        kNoPurpose = 0,
        kQuestType = 1,
        kOpponents = 2,
        kCreatePassword = 3,
        kJoinPassword = 4,
    };

    // The application and the menu keys are borrowed for the mode's life.
    LGameMode_matchingTopMenu(GameApp& app, LMenuContext& menu) : app_(app), menu_(menu) {}

    void start() override;
    void suspend() override { screen_.setCursorVisible(false); }
    void resume() override { screen_.setCursorVisible(true); }
    int update() override;

    // The choice dialogs' answer (-1 cancelled).
    void onResult(std::int32_t choice) override;
    void onPassword(bool cancelled, std::int32_t value) override;

    int state() const { return state_; }
    int cursor() const { return cursor_; }
    int backMode() const { return backMode_; }
    int purpose() const { return purpose_; }
    std::span<const MatchingMenuEntry> entries() const { return entries_; }
    const LOnlineListScreen& screen() const { return screen_; }

    static void forgetRemembered();

private:
    void listStep();
    void askPassword();
    void askChoice();
    void rememberCursor();
    void redraw();

    GameApp& app_;
    LMenuContext& menu_;
    int state_ = kBegin;
    int backMode_ = 13;
    int table_ = 0;  // 0 internet, 1 ranked, 2 local
    int purpose_ = kNoPurpose;
    std::span<const MatchingMenuEntry> entries_;
    int cursor_ = 0;
    int drawnCursor_ = -1;
    int firstRow_ = 0;
    LOnlineListScreen screen_;
};
