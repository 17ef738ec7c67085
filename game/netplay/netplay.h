// The netplay helpers: how the online modes, the stage rules and the application's fixed step
// drive online play without touching the network scenes. Each helper posts request codes into
// the scene mailbox, reads its status and the session record, counts its own time-out in fixed
// steps and answers with a small code: 0 keep waiting, 1 done, 3 failed (the caller ends online
// play, as a rule through abortToNetExit). Offline (the play state's connect mode 0) a helper does
// nothing and gives its offline answer. The helpers also fill the own room and member record for
// a lobby creation or search, build the party of an online game from the room table and keep
// every online player's profile for the displays.
//
// The program's set-up makes one and hands it to whoever drives online play; tests hold one per
// machine. The session record, its mailbox and the manager are borrowed while attached; without
// them the session is down.
// Main thread only; the mailbox and the room take their own locks for each access.
//
//   netplay.beginNetSyncStart();                 // once
//   switch (netplay.waitNetSyncStart()) { ... }  // every step until 1 or 3
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/netplay/netplay_host.h"
#include "game/online/session/net_session_status.h"

class NetPlaySessionData;
class NetSceneMailbox;
struct LGameData;

namespace net_result {
inline constexpr int kWait = 0, kDone = 1, kBackToRoom = 2, kFailed = 3;
}

// One human player of the current online game, as buildPartyFromRoom found it.
struct NetPlayerInfo {
    std::uint8_t present = 0;
    std::uint8_t local = 0;
    std::int32_t rankingPoints = 0;
    std::int32_t leaderboardRank = 0;
    std::int32_t grade = 0;  // rank title 0..6
    std::int32_t slot = 0;
    std::int32_t characterId = 0;
    std::int32_t colour = 0;
    std::int32_t teamValue = 0;  // 0 in a co-op quest, the slot in versus
    std::int32_t level = 0;
    float disconnectRate = 0.0f;  // percent
    std::array<char16_t, 12> name{};
};

// A computer ally row: the player slot order it fills, its character, colour and team.
struct LComputerAlly {
    std::int32_t order = 0;
    std::int32_t characterId = 0;  // 0: the play type has no allies
    std::int32_t colour = 0;
    std::int32_t teamValue = 0;
};

// The profile values a room creation or search publishes.
struct LNetProfile {
    std::int32_t rankingPoints = 0;
    std::int32_t leaderboardRank = 0;
    float disconnectRate = 0.0f;  // percent
    std::int32_t grade = 0;       // rank title 0..6
};

class LNetplay {
public:
    static constexpr int kSyncTimeoutSteps = 3600;

    explicit LNetplay(LNetplayHost& host, LGameData* data = nullptr) : host_(host), data_(data) {}

    // The save data whose play state says whether online play applies (null: offline).
    void setGameData(LGameData* data) { data_ = data; }
    // The session record, its scenes' mailbox and the manager (any null: the session is down).
    void attach(NetPlaySessionData* session, NetSceneMailbox* mailbox,
                const LNetplayManagerView* manager);
    void detach() { attach(nullptr, nullptr, nullptr); }

    LNetplayHost& host() const { return host_; }
    // The attached session record; null while none is.
    NetPlaySessionData* sessionRecord() const { return session_; }
    LGameData* gameData() const { return data_; }
    // The attached session record and mailbox (null while the session is down) and the
    // mailbox's status (idle without one), for the room screens.
    NetPlaySessionData* session() const { return session_; }
    NetSceneMailbox* mailbox() const { return mailbox_; }
    std::int32_t sceneStatus() const { return status(); }

    // The play state's connect mode is not 0.
    bool online() const;

    // Session start, state and end.
    bool startNetPlay();
    bool isNetSessionActive() const;
    void endNetPlay();
    bool isNetErrorStatus() const;
    int checkNetDesync() const;
    void abortNetSession();
    // Ends online play through the network exit; the session's error (why it ended) is kept
    // first, since the scenes' reset clears it before the exit runs (a room broken by the host's
    // kick kept as the kick), else `otherwise`. The versus opponent's departure (kOpponentLeft)
    // is kept before the session's error.
    void abortToNetExit(NetPlayError otherwise = NetPlayError::kNone);
    // Why the last online play ended in abortToNetExit (NetPlayError; 0 none, as when it ended
    // by the player's own choice), handed out once: the network exit tells the player.
    std::int32_t takeEndCause();

    // Service and exit polls.
    int pollNetServiceReady();
    int pollNetServiceMenu();
    int leaveNetSession();
    bool requestNetLogoff();
    int waitNetLogoff();

    // Room set-up and room values.
    void setupRoomCreate(const LNetProfile& profile, int matchSize, int roomKind,
                         std::int32_t password);
    void setupRoomSearch(const LNetProfile& profile, int searchKind, int rankFilter, int sizeFilter,
                         std::int32_t password);
    int pollRoomCreate() const;
    int pollRoomSearch() const;
    std::int32_t getRoomCountdown() const;
    void setRoomCountdown(std::int32_t seconds);
    void sendNetReady();
    int waitNetGameStart();
    // 1 built, 2 back in the room, 3 failed, 0 keep waiting.
    int buildPartyFromRoom();
    // The match size of the play state; out's four rows drawn from the game generator.
    int rollComputerAllies(std::array<LComputerAlly, 4>& out);

    // Stage sync points and the versus end.
    void beginNetSyncStart();
    int waitNetSyncStart();
    int pollNetInGame();
    void beginNetSyncMid();
    int waitNetSyncMid();
    void beginNetSyncEnd();
    int waitNetSyncEnd();
    int waitNetVersusEnd();
    void beginNetVersusLeave();
    // inRoom: whether the session went back to the room (status 13).
    int pollNetVersusResult(bool* inRoom = nullptr);
    // Another player quit during the game.
    bool checkPeerQuit() const;
    // The versus opponent left the match: the session is alone or its host left.
    bool opponentDeparted() const;

    // Leaving and menus.
    int leaveNetGame();
    int leaveNetGameIfOnline();
    bool isNetQuitMenuBlocked() const;
    bool isNetLeaveDone() const;

    // Players.
    bool isPlayerSlotConnected(int slot) const;
    bool isPlayerSlotDisconnected(int slot) const;
    void removeDisconnectedPlayers(bool force);
    std::u16string getPlayerName() const;

    const std::array<NetPlayerInfo, 4>& playerInfo() const { return players_; }
    int playerCount() const { return playerCount_; }
    std::uint8_t localPlayerSlot() const { return localSlot_; }
    // The title makes slot 0 the local one again; buildPartyFromRoom sets the game's.
    void setLocalPlayerSlot(std::uint8_t slot) { localSlot_ = slot; }
    int syncCounter() const { return syncCounter_; }

private:
    std::int32_t status() const;
    bool active() const;
    void post(std::int32_t request);
    void showBusyOnce();
    // Counts one step of a wait; true (with the game left and error 3) past the limit.
    bool syncTimedOut();
    void fillOwnRecords(const LNetProfile& profile, bool search);
    bool takeHostChoices(bool host);
    bool enterMember(const struct NetRoomMember& member, bool local);
    bool enterAlly(const LComputerAlly& ally, int slot0Level);

    LNetplayHost& host_;
    LGameData* data_;
    NetPlaySessionData* session_ = nullptr;
    NetSceneMailbox* mailbox_ = nullptr;
    const LNetplayManagerView* manager_ = nullptr;
    int syncCounter_ = 0;
    std::array<NetPlayerInfo, 4> players_{};
    int playerCount_ = 0;
    std::uint8_t localSlot_ = 0;
    std::int32_t endCause_ = 0;  // NetPlayError
};

// A scaled disconnection rate (percent x 1000) as percent, kept within 0..100.
float rateFromScaled(std::int64_t value);
