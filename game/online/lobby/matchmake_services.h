// What the matchmaking client uses of the platform: the lobby directory's client, where its
// call results and events arrive, a microsecond clock and the application id. The program
// takes platformMatchmakeServices(), the Steam stand-in's; a process holding several players
// (a test, a probe) gives each its own directory client and callback queue.
#pragma once

#include "platform/lobby_client.h"

#include <cstdint>
#include <functional>
#include <memory>

struct MatchmakeServices {
    using Handler = std::function<void(int callbackId, const void* record)>;
    // The matchmaking interface; null while no directory can be reached. Any thread. A caller
    // holds what it got for as long as it uses it: the interface may be replaced meanwhile.
    std::function<std::shared_ptr<platform::lobby::LobbyClient>()> lobbies;
    // Hands the lobby call results and events (504, 505, 510, 513) to `handler` on the thread
    // that delivers the platform's callbacks; the function returned ends that.
    std::function<std::function<void()>(Handler handler)> listen;
    // Microseconds on a monotonic clock.
    std::function<std::uint64_t()> clockUs;
    std::uint32_t appId = 0;
};

MatchmakeServices platformMatchmakeServices();
