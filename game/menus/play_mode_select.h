// Game mode 17, the play-mode select: the kinds of multiplayer game after Internet Play on the
// title, from the local table (Co-op, Versus) or the internet table (Join The Invitation, Co-op,
// the three versus kinds, Leaderboards). It listens to the invitation manager from its start to
// its finish, so that "Join The Invitation" turns from grey to white when an invitation arrives
// while the list is open; the entry answers only while an invitation is queued. B leads to the
// network exit with play type 0. The cursor of each table is remembered across visits. Main
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/app/mode.h"
#include "game/menus/quest_list_screen.h"
#include "game/online/lobby/invitation_man.h"

class GameApp;
class LMenuContext;

struct PlayModeMenuEntry {
    std::int32_t nextMode;
    std::int32_t playType;
    std::int32_t enabled;  // 0: grey, cannot be chosen
    const char16_t* nameJa;
    const char16_t* nameEn;
    const char16_t* descriptionJa;
    const char16_t* descriptionEn;
};

extern const std::array<PlayModeMenuEntry, 2> kPlayModeLocalMenu;
extern const std::array<PlayModeMenuEntry, 6> kPlayModeInternetMenu;

class LGameMode_selectPlayMode final : public LGameMode, public InvitationMan::Listener {
public:
    enum State : int {
        kBegin = 0,
        kFadedIn = 1,
        kList = 100,
        kChosen = 1000,
        kChosenLeave = 1001,
        kBack = 2000,
        kBackLeave = 2001,
    };

    // The application and the menu keys are borrowed for the mode's life.
    LGameMode_selectPlayMode(GameApp& app, LMenuContext& menu);
    ~LGameMode_selectPlayMode() override;

    void start() override;
    void finish() override;
    void suspend() override { screen_.setCursorVisible(false); }
    void resume() override { screen_.setCursorVisible(true); }
    int update() override;
    // Redraws the list, so that the invitation entry shows the invitation.
    void onInvitationReceived(std::uint64_t inviterSteamId) override;

    int state() const { return state_; }
    int cursor() const { return cursor_; }
    std::span<const PlayModeMenuEntry> entries() const { return entries_; }
    // Whether the entry can be chosen now (its name is drawn white, else grey).
    bool entryLit(int index) const;
    // Whether visible row r was drawn white at the last redraw.
    bool rowDrawnWhite(int r) const {
        return r >= 0 && r < kListVisibleRows && drawnWhite_[std::size_t(r)];
    }
    const LQuestListScreen& screen() const { return screen_; }

    static void forgetRememberedCursors();

private:
    bool invitationWaiting() const;
    void listStep();
    void redraw();

    GameApp& app_;
    LMenuContext& menu_;
    int state_ = kBegin;
    std::span<const PlayModeMenuEntry> entries_;
    int cursor_ = 0;
    int drawnCursor_ = -1;
    int firstRow_ = 0;
    bool listening_ = false;
    std::array<bool, kListVisibleRows> drawnWhite_{};
    LQuestListScreen screen_;
};
