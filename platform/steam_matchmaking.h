// The game's lobby client, reached through the Steam stand-in: matchmaking() signs on to a
// lobby directory (lobby_connect.h) as the stand-in's user at its first call after init(), and
// again after the connection broke; after a sign-on that failed, the same directory is tried
// again only once five seconds have passed (the calls between answer null at once). Its answers and
// events are queued for runCallbacks() like every other callback of the stand-in. shutdown() signs
// off. Any thread may call. A client that broke is replaced at the next call, but lives on while
// any caller still holds it: a holder reads its last state (its lobbies, their members and
// endpoints) until it lets it go.
#pragma once

#include "platform/lobby_client.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::steam {
// Null while the stand-in is not started or no directory can be reached.
std::shared_ptr<lobby::LobbyClient> matchmaking();
// Who the player counts as friends (by default everyone in the directory) and the port it
// advertises for peer traffic; both take effect at the next sign-on.
void setMatchmakingFriends(bool everyone, std::vector<std::uint64_t> friends);
void setMatchmakingPeerPort(std::uint16_t port);
// For tests: the port of 127.0.0.1 tried, and served by an embedded directory, when no
// directory is named (by default kDefaultLobbyPort).
void setMatchmakingDefaultPortForTesting(std::uint16_t port);
// For tests: the clock the retry's wait is counted on, in milliseconds (empty: the process's
// monotonic clock).
void setMatchmakingClockForTesting(std::function<std::uint64_t()> clockMs);
// True when this process serves the embedded directory.
bool servesEmbeddedDirectory();
}  // namespace platform::steam
