// The matchmaking client as the network manager runs it: starting the service creates the
// process's one MatchmakeClient in the slot the owner of online play installed (found by the
// network scenes through matchmakeClient()) and starts its worker; without a slot the start
// fails. Stopping it stops and destroys that client. Connecting and logging in are
// the scenes' work, not the start's.
//
//   manager.setServiceClientFactory(matchmakeServiceClientFactory(platformMatchmakeServices));
//
// start and stop are the main thread's; the questions may come from any thread while the
// service runs.
#pragma once

#include "game/online/lobby/matchmake_services.h"
#include "game/online/lobby/net_service_client.h"

#include <atomic>
#include <functional>

class MatchmakeClient;

class LMatchmakeServiceClient final : public LNetServiceClient {
public:
    explicit LMatchmakeServiceClient(MatchmakeServices services);
    ~LMatchmakeServiceClient() override;
    LMatchmakeServiceClient(const LMatchmakeServiceClient&) = delete;
    LMatchmakeServiceClient& operator=(const LMatchmakeServiceClient&) = delete;

    // False (with no client left behind) when the client's worker cannot start.
    bool start() override;
    void stop() override;
    bool loggedIn() const override;
    // The service is gone: not started, or its client no longer runs.
    bool failed() const override;
    std::uint64_t lobbyId() const override;

    // The jobs go to the running client; without one each is refused or answers a failure.
    bool connect() override;
    bool login() override;
    bool logout() override;
    bool disconnect() override;
    bool isBusy() override;
    std::int32_t resultCode() override;
    std::mutex& requestLock() override;
    bool createLobby(std::uint32_t gameMode, std::uint16_t memberLimit,
                     std::u16string_view description, const LobbyAttributes& attributes,
                     std::span<const std::uint8_t> applicationData, bool friendsOnly,
                     std::uint64_t& jobId) override;
    bool searchLobbies(std::uint32_t gameMode, const LobbyAttributes& minimums,
                       const LobbyAttributes& maximums, bool friendsOnly, bool invitedOnly,
                       std::uint64_t& jobId) override;
    bool joinLobby(std::uint64_t lobbyId, std::uint64_t& jobId) override;
    bool isJobDone(std::uint64_t jobId) override;
    std::int32_t jobResult(std::uint64_t jobId) override;
    std::vector<NetRoomEntry> foundRooms(std::size_t max) override;
    LobbyRole lobbyRole() override;
    bool leaveLobbyAsOwner() override;
    bool leaveLobbyAsMember() override;

    // The running client; null before the start and after the stop.
    MatchmakeClient* client() const { return client_.load(std::memory_order_acquire); }

private:
    MatchmakeServices services_;
    std::atomic<MatchmakeClient*> client_{nullptr};
    std::mutex idleLock_;  // the request lock while no client runs
};

// The program's factory: each start of network play gets a service client over the services
// `services` gives at that moment (the platform's, in the program).
LNetServiceClientFactory matchmakeServiceClientFactory(std::function<MatchmakeServices()> services);
