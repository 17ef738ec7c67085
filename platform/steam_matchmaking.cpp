#include "platform/steam_matchmaking.h"

#include "platform/lobby_connect.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_local.h"

#include <mutex>

namespace platform::steam {
namespace steam_matchmaking {
struct Matchmaking {
    std::mutex lock;
    std::unique_ptr<lobby::LobbyConnection> connection;
    bool everyone = true;
    std::vector<std::uint64_t> friends;
    std::uint16_t peerPort = 0;
    std::uint16_t defaultPort = lobby::kDefaultLobbyPort;
};

Matchmaking& matchmakingState() {
    static Matchmaking m;
    return m;
}
}  // namespace steam_matchmaking
using namespace steam_matchmaking;

lobby::LobbyClient* matchmaking() {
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
    if (m.connection && m.connection->client->connected()) return m.connection->client.get();
    m.connection.reset();
    who.everyoneIsFriend = m.everyone;
    who.friends = m.friends;
    who.peerPort = m.peerPort;
    lobby::ReachOptions how;
    how.named = lobby::lobbyFromEnvironment();
    how.boardFile = root / "hosted_leaderboards";
    how.defaultPort = m.defaultPort;
    m.connection = lobby::reachDirectory(how, std::move(who));
    return m.connection ? m.connection->client.get() : nullptr;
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
    std::unique_ptr<lobby::LobbyConnection> connection;
    {
        std::lock_guard guard(m.lock);
        connection = std::move(m.connection);
    }
}
}  // namespace detail
}  // namespace platform::steam
