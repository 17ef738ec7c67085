// The lobby directory with 10,000 hosted lobbies: filtered list requests, a room's creation
// with its 11 keys and publication, and a join and leave. Each runs against the in-memory
// directory in the process (the baseline: no transport), served over TCP on 127.0.0.1 (the
// transport's share is the difference), and as a front-end whose store is a redis-server on
// 127.0.0.1 that the benchmark starts (and kills at its end). Beside them the hosted
// leaderboard with 100,000 entries: a score upload and a download of the rows around the
// uploader, in memory (the baseline) and on the Redis store. Last, a sign-on flood against an
// ambrelle-lobby process: silent clients that never read sign on from addresses of their own,
// then an honest player's search is timed, with the directory's resident memory beside it; the
// same search without a flood is the baseline.
#include <benchmark/benchmark.h>

#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"
#include "platform/lobby_memory_store.h"
#include "platform/lobby_redis_store.h"
#include "platform/lobby_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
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

// A redis-server of the benchmark's own (no persistence), and a directory front-end on it with
// the same 10,000 rooms, written straight into its store.
struct RedisWorld {
    pid_t server = -1;
    std::shared_ptr<lobby::RedisLobbyStore> store;
    std::unique_ptr<lobby::Directory> directory;
    std::vector<std::uint64_t> lobbies;

    RedisWorld() {
        const int fd = lobby::listenTcp({lobby::kLoopback, 0});
        const std::uint16_t port = lobby::boundPort(fd);
        lobby::closeSocket(fd);
        const std::string portText = std::to_string(port);
        server = ::fork();
        if (server == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            for (int n = 0; n < 3; ++n) ::dup2(null, n);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::execlp("redis-server", "redis-server", "--bind", "127.0.0.1", "--port",
                     portText.c_str(), "--save", "", "--appendonly", "no",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        lobby::RedisLobbyStore::Options options;
        options.at = {lobby::kLoopback, port};
        options.liveMs = 3'600'000;  // the rooms outlive the run without heartbeats
        for (int attempt = 0; attempt < 2000 && !store && server > 0; ++attempt) {
            store = lobby::RedisLobbyStore::connect(options);
            if (!store) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!store) return;
        for (int n = 0; n < kLobbies; ++n) {
            const std::uint64_t owner = kHostBase + n;
            auto made = store->create(owner, lobby::LobbyType::Private, 4, n + 1);
            if (!made) return;
            store->setData(made->id, owner, "GameMode", std::to_string(n % 4));
            for (int a = 0; a < 7; ++a) {
                store->setData(made->id, owner, "Attribute" + std::to_string(a),
                               std::to_string((n / 4 + a) % 100));
            }
            store->setData(made->id, owner, "MatchmakeSystemType", "1");
            store->setData(made->id, owner, "Description", "Host " + std::to_string(n));
            store->setData(made->id, owner, "ApplicationBuffer", "AAECAwQFBgcICQoLDA0ODw==");
            store->setProperty(made->id, owner, lobby::LobbyProperty::Type, 2);
            lobbies.push_back(made->id);
        }
        lobby::Directory::Options o;
        o.clock = [] { return std::uint64_t{1}; };
        o.store = store;
        directory = std::make_unique<lobby::Directory>(o);
    }
    ~RedisWorld() {
        directory.reset();
        store.reset();
        if (server > 0) {
            ::kill(server, SIGKILL);
            int status = 0;
            ::waitpid(server, &status, 0);
        }
    }
};

RedisWorld& redisWorld() {
    static RedisWorld w;
    return w;
}

enum Where { kInProcess = 0, kOverTcp = 1, kOnRedis = 2 };

struct Caller {
    Answers answers;
    std::unique_ptr<lobby::LobbyClient> client;
    const std::vector<std::uint64_t>* lobbies = nullptr;
    // Each set-up's run of one benchmark signs on as a user of its own.
    Caller(std::int64_t where, std::uint64_t user) {
        const std::uint64_t userId = user * 4 + static_cast<std::uint64_t>(where);
        if (where == kOnRedis) {
            RedisWorld& w = redisWorld();
            if (w.directory) {
                client = lobby::LobbyClient::inProcess(*w.directory, quiet(userId, answers.sink()));
            }
            lobbies = &w.lobbies;
            return;
        }
        World& w = world();
        client = where == kOverTcp
                     ? lobby::LobbyClient::overTcp("127.0.0.1", w.server->port(),
                                                   quiet(userId, answers.sink()))
                     : lobby::LobbyClient::inProcess(w.directory, quiet(userId, answers.sink()));
        lobbies = &w.lobbies;
    }
    // Waits for the answers of the calls made since `before` (in-process answers come at once).
    void settle(std::uint64_t before, int calls) { answers.waitFor(before + calls); }
};

// Game mode 1 and attribute 0 from 90 to 99: about one lobby in forty passes, so a full answer of
// 50 scans some 2,000 lobbies.
void BM_LobbyFilteredList(benchmark::State& state) {
    Caller caller(state.range(0), 1);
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
    Caller caller(state.range(0), 2);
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
    Caller caller(state.range(0), 3);
    if (!caller.client) return state.SkipWithError("the directory refused the caller");
    const auto& lobbies = *caller.lobbies;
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

constexpr int kBoardEntries = 100000;
constexpr std::uint64_t kScorerBase = 0x2200000;
constexpr std::string_view kBoardName = "AMBRELLE_RANKED_VERSUS";

// The ranked board of the store filled with 100,000 players' scores (some tied, each with one
// detail value); 0 when the store lacks the board or refused an entry.
std::uint64_t fillBoard(lobby::LobbyStore& store) {
    const std::uint64_t board = store.findBoard(kBoardName);
    if (board == 0) return 0;
    for (int n = 0; n < kBoardEntries; ++n) {
        const std::int32_t detail = n % 7;
        const std::int32_t score = 1000 + (n * 7919) % 50000;
        char persona[16];
        std::snprintf(persona, sizeof persona, "Player-%04X", unsigned(n & 0xFFFF));
        if (!store.upload(board, kScorerBase + n, true, score, std::span(&detail, 1), persona)
                 .success)
            return 0;
    }
    return board;
}

// The in-memory store's directory with the filled board.
struct MemoryBoardWorld {
    std::shared_ptr<lobby::MemoryLobbyStore> store = std::make_shared<lobby::MemoryLobbyStore>(
        std::vector<std::string>{std::string(kBoardName)}, std::filesystem::path());
    std::uint64_t board = fillBoard(*store);
    lobby::Directory directory{[this] {
        lobby::Directory::Options o;
        o.clock = [] { return std::uint64_t{1}; };
        o.store = store;
        return o;
    }()};
};

MemoryBoardWorld& memoryBoardWorld() {
    static MemoryBoardWorld w;
    return w;
}

// The Redis front-end's store with the filled board (filled once, on first use).
std::uint64_t redisBoard() {
    static const std::uint64_t board = redisWorld().store ? fillBoard(*redisWorld().store) : 0;
    return board;
}

enum BoardStore { kBoardInMemory = 0, kBoardOnRedis = 1 };

// A player of the board signed on through the store's directory.
struct BoardCaller {
    Answers answers;
    std::unique_ptr<lobby::LobbyClient> client;
    std::uint64_t board = 0;
    BoardCaller(BoardStore where, std::uint64_t userId) {
        lobby::Directory* directory = nullptr;
        if (where == kBoardOnRedis) {
            board = redisBoard();
            directory = redisWorld().directory.get();
        } else {
            board = memoryBoardWorld().board;
            directory = &memoryBoardWorld().directory;
        }
        if (directory && board != 0)
            client = lobby::LobbyClient::inProcess(*directory, quiet(userId, answers.sink()));
    }
};

// A forced score upload with one detail value by a player in the middle of the board.
void BM_LeaderboardUpload(benchmark::State& state, BoardStore where) {
    BoardCaller caller(where, kScorerBase + kBoardEntries / 2);
    if (!caller.client) return state.SkipWithError("no filled board");
    std::int32_t n = 0;
    for (auto _ : state) {
        const std::int32_t detail = n % 7;
        const std::uint64_t before = caller.answers.now();
        caller.client->uploadScore(caller.board, platform::steam::UploadMethod::ForceUpdate,
                                   20000 + n++ % 1000, std::span(&detail, 1));
        caller.answers.waitFor(before + 1);
    }
    state.SetItemsProcessed(state.iterations());
}

// The eleven rows around a player in the middle of the board (-5..5), as the ranking screen
// asks for them.
void BM_LeaderboardAroundUser(benchmark::State& state, BoardStore where) {
    BoardCaller caller(where, kScorerBase + kBoardEntries / 3);
    if (!caller.client) return state.SkipWithError("no filled board");
    for (auto _ : state) {
        const std::uint64_t before = caller.answers.now();
        caller.client->downloadEntries(caller.board, platform::steam::EntriesRequest::AroundUser,
                                       -5, 5);
        caller.answers.waitFor(before + 1);
    }
    state.SetItemsProcessed(state.iterations());
}

// Argument 0: the in-memory directory in the process (baseline); 1: the same over TCP; 2: a
// front-end in the process on the Redis store.
BENCHMARK(BM_LobbyFilteredList)->Arg(kInProcess)->Arg(kOverTcp)->Arg(kOnRedis)->UseRealTime();
BENCHMARK(BM_LobbyCreateWith11Keys)->Arg(kInProcess)->Arg(kOverTcp)->Arg(kOnRedis)->UseRealTime();
BENCHMARK(BM_LobbyJoinLeave)->Arg(kInProcess)->Arg(kOverTcp)->Arg(kOnRedis)->UseRealTime();
// The in-memory store first (the baseline), then the Redis store.
BENCHMARK_CAPTURE(BM_LeaderboardUpload, memory, kBoardInMemory)
    ->Name("Leaderboard/Upload/Memory")
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LeaderboardUpload, redis, kBoardOnRedis)
    ->Name("Leaderboard/Upload/Redis")
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LeaderboardAroundUser, memory, kBoardInMemory)
    ->Name("Leaderboard/AroundUser/Memory")
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LeaderboardAroundUser, redis, kBoardOnRedis)
    ->Name("Leaderboard/AroundUser/Redis")
    ->UseRealTime();

// An ambrelle-lobby process of the benchmark's own on a free port of 127.0.0.1 (killed at the end).
struct DirectoryProcess {
    pid_t pid = -1;
    std::uint16_t port = 0;

    DirectoryProcess() {
        const int fd = lobby::listenTcp({lobby::kLoopback, 0});
        port = lobby::boundPort(fd);
        lobby::closeSocket(fd);
        const std::string at = "127.0.0.1:" + std::to_string(port);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>(AMBRELLE_LOBBY_PATH), const_cast<char*>("--listen"),
                        const_cast<char*>(at.c_str()), nullptr};
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~DirectoryProcess() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    // A line of /proc/<pid>/status in MB ("VmRSS", "VmHWM"); 0 when unreadable.
    double memoryMb(std::string_view field) const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
                return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
        return 0;
    }
};

// A client that signs on from `source` (an address of 127.0.0.0/8) with a small receive buffer,
// then never reads; -1 when it could not connect.
int silentSignOn(std::uint16_t port, std::uint32_t source, std::uint64_t userId) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(source);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(lobby::kLoopback);
    to.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    lobby::Hello hello;
    hello.userId = userId;
    hello.persona = "Silent " + std::to_string(userId);
    lobby::RecordWriter w = lobby::writer(lobby::Msg::Hello);
    lobby::writeHello(w, hello);
    if (!lobby::sendAll(fd, w.finish())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

constexpr std::uint64_t kSilentBase = 0x3300000;
constexpr std::uint64_t kHonestUser = 0x3200001;

// An honest player (every user a friend, as by default) searching over and over, one search at
// a time, while the flood runs; it keeps the longest wait and the sum of them.
struct HonestSearches {
    Answers answers;
    std::unique_ptr<lobby::LobbyClient> client;
    std::atomic<bool> stop{false};
    double worstS = 0, totalS = 0;
    int searches = 0;
    std::thread thread;

    void start() {
        thread = std::thread([this] {
            do {
                const std::uint64_t before = answers.now();
                const auto start = std::chrono::steady_clock::now();
                if (client->requestLobbyList() == 0) break;  // the connection broke
                answers.waitFor(before + 1);
                const double s =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                worstS = std::max(worstS, s);
                totalS += s;
                ++searches;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } while (!stop);
        });
    }
    void finish() {
        stop = true;
        thread.join();
    }
};

// Argument 0: silent clients signing on (0: the baseline, no flood); argument 1: 1 when they all
// sign on from 127.0.0.1, else each from an address of its own (127.1.x.y). Each iteration
// starts a fresh directory and signs the honest player on, whose searches run through the
// flood until the honest player's friend list has stopped growing for a second. The iteration's
// time is the honest player's longest wait for an answer; beside it its mean wait, the
// directory's peak and current resident memory, and the silent clients the honest player saw
// signed on at the end.
void BM_SignOnFlood(benchmark::State& state) {
    const int silent = static_cast<int>(state.range(0));
    const bool oneAddress = state.range(1) != 0;
    double peakMb = 0, rssMb = 0, seenOnline = 0, meanMs = 0;
    for (auto _ : state) {
        DirectoryProcess directory;
        if (directory.pid <= 0) return state.SkipWithError("ambrelle-lobby did not start");
        HonestSearches honest;
        lobby::LobbyClient::Options o;
        o.userId = kHonestUser;
        o.persona = "Honest";
        o.sink = honest.answers.sink();
        for (int attempt = 0; attempt < 400 && !honest.client; ++attempt) {
            honest.client = lobby::LobbyClient::overTcp("127.0.0.1", directory.port, o);
            if (!honest.client) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!honest.client) return state.SkipWithError("the directory refused the honest player");
        honest.start();
        std::vector<int> sockets;
        for (int n = 0; n < silent; ++n) {
            const std::uint32_t source = oneAddress ? lobby::kLoopback
                                                    : 0x7f010000u + (std::uint32_t(n / 250) << 8) +
                                                          std::uint32_t(n % 250 + 1);
            const int fd = silentSignOn(directory.port, source, kSilentBase + n);
            if (fd >= 0) sockets.push_back(fd);
        }
        int seen = -1;
        for (int quiet = 0; quiet < 20;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const int now = honest.client->getFriendCount();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
        }
        honest.finish();
        state.SetIterationTime(honest.worstS);
        meanMs = honest.totalS * 1000.0 / std::max(honest.searches, 1);
        peakMb = directory.memoryMb("VmHWM");
        rssMb = directory.memoryMb("VmRSS");
        seenOnline = seen;
        honest.client.reset();
        for (int fd : sockets) ::close(fd);
    }
    state.counters["mean_ms"] = meanMs;
    state.counters["peak_MB"] = peakMb;
    state.counters["rss_MB"] = rssMb;
    state.counters["seen_online"] = seenOnline;
}

BENCHMARK(BM_SignOnFlood)
    ->ArgNames({"clients", "one_address"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
}  // namespace
