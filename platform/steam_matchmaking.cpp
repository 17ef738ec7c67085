#include "platform/steam_matchmaking.h"

#include "platform/clock.h"
#include "platform/lobby_connect.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_local.h"

#include <mutex>
#include <optional>
#include <string>

namespace platform::steam {
namespace steam_matchmaking {
struct Matchmaking {
    std::mutex lock;
    // Shared with every holder of its client: a connection that broke is replaced here, and lives
    // on until the last user of its client (an open peer session, a search thread) lets it go.
    std::shared_ptr<lobby::LobbyConnection> connection;
    bool everyone = true;
    std::vector<std::uint64_t> friends;
    std::uint16_t peerPort = 0;
    std::uint16_t defaultPort = lobby::kDefaultLobbyPort;
    // After a reach that failed, when it failed and what it tried: the same directory is tried
    // again only once kRetryMs have passed, so that a caller asking every frame (the peer session,
    // the lobby screens) costs a dead directory one attempt in that time, not one a frame (a
    // blocking connect, and a wait for the welcome).
    bool failed = false;
    std::uint64_t failedAtMs = 0;
    std::optional<std::string> failedNamed;
    std::uint16_t failedPort = 0;
    std::function<std::uint64_t()> clockMs;
};

constexpr std::uint64_t kRetryMs = 5000;

Matchmaking& matchmakingState() {
    static Matchmaking m;
    return m;
}
}  // namespace steam_matchmaking
using namespace steam_matchmaking;

namespace {
// The connection's client, keeping the whole connection alive while it is held.
std::shared_ptr<lobby::LobbyClient> clientOf(const std::shared_ptr<lobby::LobbyConnection>& c) {
    return c ? std::shared_ptr<lobby::LobbyClient>(c, c->client.get()) : nullptr;
}
}  // namespace

std::shared_ptr<lobby::LobbyClient> matchmaking() {
    lobby::LobbyClient::Options who;
    std::filesystem::path root;
    {
        auto& s = detail::standIn();
        std::lock_guard guard(s.lock);
        if (!s.started) return nullptr;
        who.userId = s.userId;
        who.persona = s.personaName;
        root = s.root;
    }
    who.appId = detail::kAppId;
    who.sink = [](int id, std::shared_ptr<const void> record) {
        postCallback(id, std::move(record));
    };
    Matchmaking& m = matchmakingState();
    std::lock_guard guard(m.lock);
    if (m.connection && m.connection->client->connected()) return clientOf(m.connection);
    // The broken connection is only let go here: its other holders keep it until they are done.
    m.connection.reset();
    lobby::ReachOptions how;
    how.named = lobby::lobbyFromEnvironment();
    how.boardFile = root / "hosted_leaderboards";
    how.defaultPort = m.defaultPort;
    const std::uint64_t now = m.clockMs ? m.clockMs() : platform::getTimeUs() / 1000;
    // Another directory named since the failure is tried at once.
    if (m.failed && how.named == m.failedNamed && how.defaultPort == m.failedPort &&
        now - m.failedAtMs < kRetryMs)
        return nullptr;
    who.everyoneIsFriend = m.everyone;
    who.friends = m.friends;
    who.peerPort = m.peerPort;
    m.connection = lobby::reachDirectory(how, std::move(who));
    m.failed = !m.connection;
    m.failedAtMs = now;
    m.failedNamed = how.named;
    m.failedPort = how.defaultPort;
    return clientOf(m.connection);
}

void setMatchmakingFriends(bool everyone, std::vector<std::uint64_t> friends) {
    Matchmaking& m = matchmakingState();
    std::lock_guard guard(m.lock);
    m.everyone = everyone;
    m.friends = std::move(friends);
}

void setMatchmakingPeerPort(std::uint16_t port) {
    Matchmaking& m = matchmakingState();
    std::lock_guard guard(m.lock);
    m.peerPort = port;
}

void setMatchmakingClockForTesting(std::function<std::uint64_t()> clockMs) {
    Matchmaking& m = matchmakingState();
    std::lock_guard guard(m.lock);
    m.clockMs = std::move(clockMs);
}

void setMatchmakingDefaultPortForTesting(std::uint16_t port) {
    Matchmaking& m = matchmakingState();
    std::lock_guard guard(m.lock);
    m.defaultPort = port;
}

bool servesEmbeddedDirectory() {
    Matchmaking& m = matchmakingState();
    std::lock_guard guard(m.lock);
    return m.connection && m.connection->directory;
}

namespace detail {
void closeMatchmaking() {
    Matchmaking& m = matchmakingState();
    std::shared_ptr<lobby::LobbyConnection> connection;
    {
        std::lock_guard guard(m.lock);
        connection = std::move(m.connection);
        // The next start tries at once.
        m.failed = false;
    }
    // Signed off and served no more now, though a holder may keep the connection a while.
    if (connection && connection->client) connection->client->signOff();
    if (connection && connection->server) connection->server->stop();
}
}  // namespace detail
}  // namespace platform::steam
