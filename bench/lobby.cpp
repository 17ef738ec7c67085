// The lobby directory with 10,000 hosted lobbies: filtered list requests, a room's creation
// with its 11 keys and publication, and a join and leave. Each runs against the in-memory
// directory in the process (the baseline: no transport) and served over TCP on 127.0.0.1, so
// the transport's share is the difference.
#include <benchmark/benchmark.h>

#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"
#include "platform/lobby_server.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {
namespace lobby = platform::lobby;

constexpr int kLobbies = 10000;
constexpr std::uint64_t kHostBase = 0x1100000;

// Counts the answers a client got, so that a TCP caller can wait for its own.
struct Answers {
    std::mutex lock;
    std::condition_variable arrived;
    std::uint64_t count = 0;
    std::uint32_t lastEnter = 0;

    lobby::CallbackSink sink() {
        return [this](int id, std::shared_ptr<const void> record) {
            std::lock_guard guard(lock);
            if (id == lobby::LobbyEnter::kCallbackId) {
                lastEnter = static_cast<const lobby::LobbyEnter*>(record.get())->response;
            }
            ++count;
            arrived.notify_all();
        };
    }
    void waitFor(std::uint64_t total) {
        std::unique_lock guard(lock);
        arrived.wait(guard, [&] { return count >= total; });
    }
    std::uint64_t now() {
        std::lock_guard guard(lock);
        return count;
    }
};

lobby::LobbyClient::Options quiet(std::uint64_t userId, lobby::CallbackSink sink) {
    lobby::LobbyClient::Options o;
    o.userId = userId;
    o.persona = "Bench";
    o.everyoneIsFriend = false;  // presence to nobody: the lobbies are the load
    o.sink = std::move(sink);
    return o;
}

void writeRoom(lobby::LobbyClient& c, std::uint64_t id, int n) {
    c.setLobbyJoinable(id, false);
    c.setLobbyData(id, "GameMode", std::to_string(n % 4));
    for (int a = 0; a < 7; ++a) {
        c.setLobbyData(id, "Attribute" + std::to_string(a), std::to_string((n / 4 + a) % 100));
    }
    c.setLobbyData(id, "MatchmakeSystemType", "1");
    c.setLobbyData(id, "Description", "Host " + std::to_string(n));
    c.setLobbyData(id, "ApplicationBuffer", "AAECAwQFBgcICQoLDA0ODw==");
    c.setLobbyType(id, lobby::LobbyType::Public);
    c.setLobbyJoinable(id, true);
}

// One directory with its 10,000 hosts, in the process, served over TCP as well.
struct World {
    // A still clock: the in-process hosts never send heartbeats, and must not go silent.
    lobby::Directory directory{[] {
        lobby::Directory::Options o;
        o.clock = [] { return std::uint64_t{1}; };
        return o;
    }()};
    std::unique_ptr<lobby::DirectoryServer> server;
    Answers hostAnswers;
    std::vector<std::unique_ptr<lobby::LobbyClient>> hosts;
    std::vector<std::uint64_t> lobbies;

    World() {
        for (int n = 0; n < kLobbies; ++n) {
            auto host = lobby::LobbyClient::inProcess(directory, quiet(kHostBase + n, nullptr));
            host->createLobby(lobby::LobbyType::Private, 4);
            const std::uint64_t id = host->currentLobby();
            writeRoom(*host, id, n);
            lobbies.push_back(id);
            hosts.push_back(std::move(host));
        }
        server = lobby::DirectoryServer::start(directory, {lobby::kLoopback, 0});
    }
};

World& world() {
    static World w;
    return w;
}

struct Caller {
    Answers answers;
    std::unique_ptr<lobby::LobbyClient> client;
    bool tcp;
    // The in-process and the TCP run of one benchmark sign on as different users: a user still
    // signed on (its sign-off not yet handled) refuses a second hello.
    Caller(bool overTcp, std::uint64_t user) : tcp(overTcp) {
        World& w = world();
        const std::uint64_t userId = user * 2 + (overTcp ? 1 : 0);
        client = overTcp
                     ? lobby::LobbyClient::overTcp("127.0.0.1", w.server->port(),
                                                   quiet(userId, answers.sink()))
                     : lobby::LobbyClient::inProcess(w.directory, quiet(userId, answers.sink()));
    }
    // Waits for the answers of the calls made since `before` (in-process answers come at once).
    void settle(std::uint64_t before, int calls) { answers.waitFor(before + calls); }
};

// Game mode 1 and attribute 0 from 90 to 99: about one lobby in forty passes, so a full answer of
// 50 scans some 2,000 lobbies.
void BM_LobbyFilteredList(benchmark::State& state) {
    Caller caller(state.range(0) != 0, 1);
    if (!caller.client) return state.SkipWithError("the directory refused the caller");
    for (auto _ : state) {
        const std::uint64_t before = caller.answers.now();
        caller.client->addRequestLobbyListStringFilter("GameMode", "1", lobby::Comparison::Equal);
        caller.client->addRequestLobbyListStringFilter("Attribute0", "90",
                                                       lobby::Comparison::EqualOrGreater);
        caller.client->addRequestLobbyListStringFilter("Attribute0", "99",
                                                       lobby::Comparison::EqualOrLess);
        caller.client->requestLobbyList();
        caller.settle(before, 1);
    }
    state.SetItemsProcessed(state.iterations());
}

// A room made, its 11 keys written and published, then left (which deletes it).
void BM_LobbyCreateWith11Keys(benchmark::State& state) {
    Caller caller(state.range(0) != 0, 2);
    if (!caller.client) return state.SkipWithError("the directory refused the caller");
    int n = 0;
    for (auto _ : state) {
        const std::uint64_t before = caller.answers.now();
        caller.client->createLobby(lobby::LobbyType::Private, 4);
        caller.settle(before, 1);
        const std::uint64_t id = caller.client->currentLobby();
        writeRoom(*caller.client, id, n++);
        // The owner hears of each of the 14 changes; the last one publishes the room.
        caller.settle(before, 1 + 14);
        caller.client->leaveLobby(id);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LobbyJoinLeave(benchmark::State& state) {
    Caller caller(state.range(0) != 0, 3);
    if (!caller.client) return state.SkipWithError("the directory refused the caller");
    const auto& lobbies = world().lobbies;
    std::size_t n = 0;
    for (auto _ : state) {
        const std::uint64_t id = lobbies[n++ % lobbies.size()];
        const std::uint64_t before = caller.answers.now();
        caller.client->joinLobby(id);
        caller.settle(before, 1);
        if (caller.client->currentLobby() != id) {
            state.SkipWithError(
                ("join refused: " + std::to_string(caller.answers.lastEnter)).c_str());
            break;
        }
        caller.client->leaveLobby(id);
    }
    state.SetItemsProcessed(state.iterations());
}

// Argument 0: the in-memory directory in the process (baseline); 1: the same over TCP.
BENCHMARK(BM_LobbyFilteredList)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_LobbyCreateWith11Keys)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_LobbyJoinLeave)->Arg(0)->Arg(1)->UseRealTime();
}  // namespace
