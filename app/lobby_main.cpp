// ambrelle-lobby: a lobby directory of its own, for a LAN or a server.
//   ambrelle-lobby [--listen <IPv4 address:port>] [--boards <file> | --store redis://<IPv4:port>]
// Listens on 127.0.0.1 at the default port unless --listen names another address: a directory
// binds a non-loopback address only when told to. --boards keeps the hosted leaderboards in
// that file (written atomically); without it they live in memory. --store makes this directory
// one front-end of several sharing that redis-server: users, lobbies, events and leaderboards
// live there. Runs until SIGINT or SIGTERM.
#include "platform/lobby_connect.h"
#include "platform/lobby_redis_store.h"
#include "platform/lobby_server.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: ambrelle-lobby [--listen <IPv4 address:port>] [--boards <file> | "
                 "--store redis://<IPv4 address:port>]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    namespace lobby = platform::lobby;
    lobby::Endpoint at{lobby::kLoopback, lobby::kDefaultLobbyPort};
    lobby::Directory::Options options;
    std::optional<lobby::Endpoint> redisAt;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        if (arg == "--listen") {
            auto parsed = lobby::parseEndpoint(argv[++i]);
            if (!parsed) return usage();
            at = *parsed;
        } else if (arg == "--boards") {
            options.boardFile = argv[++i];
        } else if (arg == "--store") {
            redisAt = lobby::redis::parseRedisUrl(argv[++i]);
            if (!redisAt) return usage();
        } else {
            return usage();
        }
    }
    // The stop signals are blocked everywhere but in the wait below, so the server's thread
    // never takes them and none arrives between the check and the wait.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (redisAt) {
        options.store = lobby::RedisLobbyStore::connect({*redisAt});
        if (!options.store) {
            std::fprintf(stderr, "ambrelle-lobby: the Redis store does not answer\n");
            return 1;
        }
    }
    lobby::Directory directory(options);
    auto server = lobby::DirectoryServer::start(directory, at);
    if (!server) {
        std::fprintf(stderr, "ambrelle-lobby: cannot listen on that address\n");
        return 1;
    }
    std::printf("ambrelle-lobby: listening on port %u\n", static_cast<unsigned>(server->port()));
    std::fflush(stdout);
    sigset_t none;
    sigemptyset(&none);
    while (!stopRequested) sigsuspend(&none);
    server->stop();
    return 0;
}
