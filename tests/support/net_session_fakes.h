// The network manager and the client's lobby as a session record reaches them, for the programs
// that run session records without the program's own: the manager starts and stops as told, in
// service mode 2 (or fails to start when told); the lobby is a fixed id with its flag set.
#pragma once

#include <cstdint>

#include "game/online/session/net_session_seams.h"

namespace net_session_fakes {
class Manager : public LNetManagerControl {
public:
    bool start() override { return running_ = startWorks; }
    void stop(bool) override { running_ = false; }
    bool running() const override { return running_; }
    int serviceMode() const override { return 2; }
    bool startWorks = true;  // false: every start fails

private:
    bool running_ = false;
};

class Lobby : public LNetLobbyState {
public:
    explicit Lobby(std::uint64_t id) : id_(id) {}
    std::uint64_t clientLobbyId() const override { return id_; }
    bool lobbyFlag() const override { return true; }

private:
    std::uint64_t id_;
};
}  // namespace net_session_fakes
