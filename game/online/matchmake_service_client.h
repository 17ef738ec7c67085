// The matchmaking client as the network manager runs it: starting the service creates the
// process's one MatchmakeClient (found by the network scenes through matchmakeClient()) and
// starts its worker; stopping it stops and destroys that client. Connecting and logging in are
// the scenes' work, not the start's.
//
//   manager.setServiceClientFactory(matchmakeServiceClientFactory(platformMatchmakeServices));
//
// start and stop are the main thread's; the questions may come from any thread while the
// service runs.
#pragma once

#include "game/online/matchmake_services.h"
#include "game/online/net_service_client.h"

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

    // The running client; null before the start and after the stop.
    MatchmakeClient* client() const { return client_.load(std::memory_order_acquire); }

private:
    MatchmakeServices services_;
    std::atomic<MatchmakeClient*> client_{nullptr};
};

// The program's factory: each start of network play gets a service client over the services
// `services` gives at that moment (the platform's, in the program).
LNetServiceClientFactory matchmakeServiceClientFactory(std::function<MatchmakeServices()> services);
