// A session record in a running two-player game (this machine a guest in slot 1, the host
// 2001 in slot 0), for the harnesses that feed it a peer's messages. Its game side reads no
// device: its keys are always none and the world hash is constant.
#pragma once

#include <cstdint>

#include "engine/core/input/net_input.h"
#include "game/online/session/net_play_session_data.h"

namespace net_session_fuzz {
inline constexpr std::uint64_t kHostId = 2001, kOwnId = 2002;

class QuietGame : public LNetGameHost {
public:
    bool sharedInputFlag() const override { return false; }
    std::uint32_t randomState() const override { return 7; }
    void seedRandom(std::uint32_t) override {}
    std::uint32_t drawRandom() override { return 7; }
    std::uint32_t engineRandomState() const override { return 7; }
    std::uint64_t stateHash() const override { return 1; }
    void showBusyIndicator(bool) override {}
    RInput* portInput(int) override { return nullptr; }
};

class StartedManager : public LNetManagerControl {
public:
    bool start() override { return true; }
    void stop(bool) override {}
    bool running() const override { return true; }
    int serviceMode() const override { return 2; }
};

class OpenLobby : public LNetLobbyState {
public:
    std::uint64_t clientLobbyId() const override { return 1; }
    bool lobbyFlag() const override { return true; }
};

// The record, reset into a fresh game at every call.
inline NetPlaySessionData& guestInGame() {
    static QuietGame game;
    static StartedManager manager;
    static OpenLobby lobby;
    static NetSceneMailbox mailbox;
    static NetPlaySessionData session({mailbox, manager, lobby, game, [] { return 0ull; }});
    session.start(0, 10);
    NetRoom& room = session.room();
    room.setRole(NetRoom::kGuest);
    room.setOwnId(kOwnId);
    room.setHostId(kHostId);
    room.setPhase(1);
    room.addMember(kHostId, nullptr);
    room.addMember(kOwnId, nullptr);
    room.setPhase(5);
    session.setInGame(true, false);
    for (int i = 0; i < 40; ++i) session.advanceFrame(0);
    return session;
}
}  // namespace net_session_fuzz
