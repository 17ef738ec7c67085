// The online modes' host answered by the running application through the menu kit: the save
// data, fades and music, notices, the save with its message, the medal notices, the room
// condition dialogs, the leaderboard client, the invitation overlay, the character and stage
// names, and the reachability check of the web service. The check is a
// GET of the server-information path on AMBRELLE_WEB_API's base, else on the profile's setting
// (its "web_api" file), else on the lobby directory the program reaches (AMBRELLE_LOBBY, or the
// default one on this machine), which answers that path; with a connect limit of 1 s and a
// whole-transfer limit of 2 s so that the main thread never waits longer.
// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "game/online_modes/app_online_boards.h"
#include "game/online_modes/online_mode_host.h"

class GameApp;
class LModeHelperHost;

inline constexpr long kWebCheckConnectMs = 1000, kWebCheckTotalMs = 2000;

// The base the reachability check asks: the environment's base (AMBRELLE_WEB_API), else the
// profile's setting, else the lobby directory's address ("a.b.c.d:port"; none: the default
// directory on this machine).
std::string webCheckBase(const char* environment, const std::optional<std::string>& profile,
                         const std::optional<std::string>& lobby);
// The same over this process's environment and profile.
std::string webCheckBase();

class LAppOnlineModeHost final : public LOnlineModeHost {
public:
    // The application and the helpers' host are borrowed for its life.
    LAppOnlineModeHost(GameApp& app, LModeHelperHost& helpers) : app_(app), helpers_(helpers) {}

    LGameData& gameData() override;
    LOnlineBoards& boards() override { return boards_; }
    void fadeIn(int steps) override;
    void fadeOut(int steps) override;
    bool fading() const override;
    void playMenuMusic() override;
    void showNotice(std::u16string_view text, int style) override;
    void hideNotice() override;
    void saveAndSayHow() override;
    int saveQuietly() override;
    bool showMedalUnlock() override;
    void openMessage(std::u16string_view text) override;
    void openRoomWishDialog(LDialogListener_net_dialogRoomWish* listener) override;
    void openRoomSearchDialog(LDialogListener_net_dialogRoomSearch* listener) override;
    bool webServiceReachable() override;
    void openInviteOverlay() override;
    void showHudRoomInfo(bool show) override;
    void setHudRoomInfo(bool show, int hostType, int hostLevel, bool random) override;
    std::u16string characterName(int id, bool japanese) const override;
    std::u16string stageName(int stage, bool japanese) const override;

private:
    GameApp& app_;
    LModeHelperHost& helpers_;
    LAppOnlineBoards boards_;
};
