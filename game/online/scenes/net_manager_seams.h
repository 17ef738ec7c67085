// The session record's view of the program's network manager: a start begins network play
// with the registered login scene, the lobby flag is the session context's and the lobby id
// the matchmaking client's.
#pragma once

#include "game/online/session/net_session_seams.h"

class NetworkManager;

class NetManagerSeams final : public LNetManagerControl, public LNetLobbyState {
public:
    explicit NetManagerSeams(NetworkManager& manager) : manager_(manager) {}

    bool start() override;
    void stop(bool resetState) override;
    bool running() const override;
    int serviceMode() const override;
    std::uint64_t clientLobbyId() const override;
    bool lobbyFlag() const override;

private:
    NetworkManager& manager_;
};
