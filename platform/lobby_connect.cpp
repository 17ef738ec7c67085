/*
 * Signs a player on to a named directory or to the one on this machine, starting the latter in
 * this process when nobody answers. reachDirectory picks the path and signOn makes each TCP
 * attempt. The returned LobbyConnection owns whatever was started and must outlive its use.
 */
#include "platform/lobby_connect.h"

#include <cstdlib>

namespace platform::lobby {
// The client goes first, while the server still runs. The server refers to the directory; members
// are destroyed in reverse order of declaration, so server must stay declared after directory.
LobbyConnection::~LobbyConnection() {
    client.reset();
    if (server) server->stop();
}

std::optional<std::string> lobbyFromEnvironment() {
    const char* value = std::getenv("AMBRELLE_LOBBY");
    // A variable set to nothing counts as unset.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

namespace lobby_connect {
std::unique_ptr<LobbyClient> signOn(Endpoint at, const LobbyClient::Options& who) {
    const std::uint32_t a = at.address;
    const std::string host = std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xff) +
                             "." + std::to_string((a >> 8) & 0xff) + "." + std::to_string(a & 0xff);
    return LobbyClient::overTcp(host, at.port, who);
}
}  // namespace lobby_connect
using namespace lobby_connect;

std::unique_ptr<LobbyConnection> reachDirectory(const ReachOptions& how, LobbyClient::Options who) {
    auto connection = std::make_unique<LobbyConnection>();
    if (how.named) {
        const std::optional<Endpoint> at = parseEndpoint(*how.named);
        if (!at || !(connection->client = signOn(*at, who))) return nullptr;
        return connection;
    }
    const Endpoint local{kLoopback, how.defaultPort};
    // Twice: a copy that loses the race to bind finds the winner's directory on the retry.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if ((connection->client = signOn(local, who))) return connection;
        Directory::Options options;
        options.boardFile = how.boardFile;
        auto directory = std::make_unique<Directory>(options);
        auto server = DirectoryServer::start(*directory, local);
        if (!server) continue;
        // Moving the pointer leaves the Directory at the same address, so the running server's
        // reference stays valid.
        connection->directory = std::move(directory);
        connection->server = std::move(server);
        if (!(connection->client = signOn(local, who))) return nullptr;
        return connection;
    }
    return nullptr;
}
}  // namespace platform::lobby
