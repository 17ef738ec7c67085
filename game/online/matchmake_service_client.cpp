/*
 * Wraps the process-wide matchmaking client for its owner. start() creates and starts that client,
 * then publishes its pointer in client_, which the status questions read. stop() takes the pointer
 * back before destroying the client.
 */
#include "game/online/matchmake_service_client.h"

#include "game/online/matchmake_client.h"

#include <memory>
#include <utility>

LMatchmakeServiceClient::LMatchmakeServiceClient(MatchmakeServices services)
    : services_(std::move(services)) {}

LMatchmakeServiceClient::~LMatchmakeServiceClient() {
    stop();
}

bool LMatchmakeServiceClient::start() {
    if (client()) return true;
    createMatchmakeClient(services_);
    MatchmakeClient* created = matchmakeClient();
    if (!created || !created->start()) {
        // client_ is still null on this path, so a later start() tries again from the beginning.
        destroyMatchmakeClient();
        return false;
    }
    // Published only once started; the release pairs with the acquire in client().
    client_.store(created, std::memory_order_release);
    return true;
}

void LMatchmakeServiceClient::stop() {
    // The exchange lets one caller at most go on to destroy the client; a repeated stop, or one
    // before start, does nothing.
    if (!client_.exchange(nullptr, std::memory_order_acq_rel)) return;
    destroyMatchmakeClient();
}

bool LMatchmakeServiceClient::loggedIn() const {
    const MatchmakeClient* running = client();
    return running && running->isLoggedIn();
}

bool LMatchmakeServiceClient::failed() const {
    const MatchmakeClient* running = client();
    return !running || !running->isStarted();
}

std::uint64_t LMatchmakeServiceClient::lobbyId() const {
    MatchmakeClient* running = client();
    return running ? running->getLobbyId() : 0;
}

LNetServiceClientFactory matchmakeServiceClientFactory(
    std::function<MatchmakeServices()> services) {
    return [services = std::move(services)]() -> std::unique_ptr<LNetServiceClient> {
        // Calling an empty std::function would throw, so default services are used then.
        return std::make_unique<LMatchmakeServiceClient>(services ? services()
                                                                  : MatchmakeServices{});
    };
}
