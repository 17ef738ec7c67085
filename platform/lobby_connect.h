// How a player reaches a lobby directory.
//   - AMBRELLE_LOBBY=<IPv4 address:port> names the directory; nothing else is tried.
//   - Unset, the player tries 127.0.0.1 at kDefaultLobbyPort; when nothing answers it starts
//     the embedded directory in its own process, bound to 127.0.0.1 at that port, and signs on
//     to it. Of two copies started at once, one binds the port and the other signs on to it.
// An embedded directory serves while the process that started it runs. Any thread may call.
#pragma once

#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"
#include "platform/lobby_server.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::lobby {
inline constexpr std::uint16_t kDefaultLobbyPort = 27640;

// The signed-on client, and the directory this process serves when it started one.
struct LobbyConnection {
    std::unique_ptr<Directory> directory;
    std::unique_ptr<DirectoryServer> server;
    std::unique_ptr<LobbyClient> client;
    ~LobbyConnection();
};

struct ReachOptions {
    // AMBRELLE_LOBBY's value; nothing when unset.
    std::optional<std::string> named;
    std::uint16_t defaultPort = kDefaultLobbyPort;
    // Where an embedded directory keeps its leaderboards (empty: memory only).
    std::filesystem::path boardFile;
};

// Reads AMBRELLE_LOBBY.
std::optional<std::string> lobbyFromEnvironment();
// Null when the named directory cannot be reached, or when neither the default one answers nor
// an embedded one can start.
std::unique_ptr<LobbyConnection> reachDirectory(const ReachOptions& how, LobbyClient::Options who);
}  // namespace platform::lobby
