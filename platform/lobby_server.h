// Serves a lobby directory over TCP: one thread accepts connections, reads their records into
// the directory and writes its answers back. Each connection is cut into records (a record of
// another version or above the maximum closes that connection only); an answer queue above
// kServerBacklogMax bytes, as a client that stops reading leaves, closes that connection too.
// Each address opens at most kSignOnBurst connections at once and one more every
// kSignOnRefillMs on the directory's clock (every sign-on takes a connection of its own); a
// connection past that is closed at once. The thread also drops the directory's silent sessions.
#pragma once

#include "platform/lobby_directory.h"
#include "platform/lobby_socket.h"

#include <memory>

namespace platform::lobby {
// Room for two of the largest records: more than a reading client ever has waiting.
inline constexpr std::size_t kServerBacklogMax = 2 * (kLobbyRecordHead + kLobbyRecordMax);
inline constexpr int kSignOnBurst = 64;
inline constexpr std::uint64_t kSignOnRefillMs = 250;

class DirectoryServer {
public:
    // Serves `directory` (which must outlive the server) on `at`; port 0 takes a free port.
    // Null when the address cannot be bound.
    static std::unique_ptr<DirectoryServer> start(Directory& directory, Endpoint at);
    ~DirectoryServer();
    // Closes every connection (each a disconnect) and stops the thread.
    void stop();
    std::uint16_t port() const;

    class Impl;

private:
    explicit DirectoryServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
}  // namespace platform::lobby
