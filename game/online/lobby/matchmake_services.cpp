/*
 * Builds the matchmaking client's platform hooks, each of which asks the platform anew when
 * called, while the application id is read once, as the set is built.
 */
#include "game/online/lobby/matchmake_services.h"

#include "platform/clock.h"
#include "platform/steam_api.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_matchmaking.h"

#include <array>
#include <memory>

namespace matchmake_services {
constexpr std::array<int, 4> kLobbyCallbacks = {
    platform::lobby::LobbyEnter::kCallbackId, platform::lobby::LobbyDataUpdate::kCallbackId,
    platform::lobby::LobbyMatchList::kCallbackId, platform::lobby::LobbyCreated::kCallbackId};

std::function<void()> listenToStandIn(MatchmakeServices::Handler handler) {
    namespace steam = platform::steam;
    // The registrations share one handler object, and each keeps it alive through its own
    // reference.
    auto shared = std::make_shared<MatchmakeServices::Handler>(std::move(handler));
    std::array<steam::CallbackHandle, kLobbyCallbacks.size()> handles{};
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const int id = kLobbyCallbacks[i];
        handles[i] = steam::registerCallback(id, [shared, id](const void* r) { (*shared)(id, r); });
    }
    // The handles are copied into the returned function, so it can end the registrations long
    // after this call has returned.
    return [handles] {
        for (const steam::CallbackHandle h : handles) steam::unregisterCallback(h);
    };
}
}  // namespace matchmake_services

MatchmakeServices platformMatchmakeServices() {
    MatchmakeServices services;
    services.lobbies = [] { return platform::steam::matchmaking(); };
    services.listen = matchmake_services::listenToStandIn;
    services.clockUs = [] { return platform::getTimeUs(); };
    const platform::steam::Utils* utils = platform::steam::utils();
    services.appId = utils ? utils->appId() : 0;
    return services;
}
