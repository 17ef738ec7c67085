// How a player reaches a lobby directory: the named one only, else the default port on
// 127.0.0.1, else a directory of its own; and the game's client behind the Steam stand-in.
#include "platform/lobby_connect.h"
#include "platform/lobby_socket.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_matchmaking.h"

#include "support/lobby_directory_fixture.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {
using namespace lobby_test;

TEST(LobbyDirectoryReach, PlayersStartedAtOnceShareOneEmbeddedDirectory) {
    for (int round = 0; round < 5; ++round) {
        lobby::ReachOptions how;
        // A new free port each round means that nobody is listening on it when the two players
        // start.
        how.defaultPort = freePort();
        Player a, b;
        std::unique_ptr<lobby::LobbyConnection> first, second;
        // One reach runs on its own thread while the other runs here, so both look for a directory
        // on the same port at once and either may be the one that serves.
        std::thread other([&] { second = lobby::reachDirectory(how, b.options(2)); });
        first = lobby::reachDirectory(how, a.options(1));
        other.join();
        ASSERT_TRUE(first && second);
        // Only a connection that serves its own directory holds one. A sum of 0 would mean nobody
        // served, and 2 would mean that each player sits alone in a directory.
        EXPECT_EQ((first->directory ? 1 : 0) + (second->directory ? 1 : 0), 1) << round;
        // The friend lists fill from records that arrive after the sign-on, so both are waited
        // for.
        ASSERT_TRUE(Player::waitUntil([&] {
            return first->client->getFriendCount() == 1 && second->client->getFriendCount() == 1;
        }));
        EXPECT_EQ(first->client->getFriendByIndex(0), 2u);
        // The one that serves stops last: the other is signed off first.
        if (first->directory) {
            second.reset();
        } else {
            first.reset();
        }
    }
}

TEST(LobbyDirectoryReach, NamedDirectoryIsTheOnlyOneTried) {
    Player p;
    lobby::ReachOptions how;
    how.named = "127.0.0.1:" + std::to_string(freePort());
    // Nothing listens on the port just picked. The reach has to come back empty instead of falling
    // back to the default port or to an embedded directory.
    EXPECT_FALSE(lobby::reachDirectory(how, p.options(1)));
    // Each text breaks the form "address:port" in one way: empty, a host name, no port, port 0, a
    // port above 65535, three parts in place of four, letters after the digits. The empty text
    // still counts as a name that was given, so it fails as well.
    for (const char* bad : {"", "localhost:27640", "127.0.0.1", "127.0.0.1:0", "127.0.0.1:70000",
                            "1.2.3:5", "127.0.0.1:12x"}) {
        how.named = bad;
        EXPECT_FALSE(lobby::reachDirectory(how, p.options(1))) << bad;
    }
    lobby::Directory directory(lobby::Directory::Options{});
    // Port 0 lets the system choose a free port, and port() tells which one it was.
    auto server = lobby::DirectoryServer::start(directory, {lobby::kLoopback, 0});
    ASSERT_TRUE(server);
    how.named = "127.0.0.1:" + std::to_string(server->port());
    auto connection = lobby::reachDirectory(how, p.options(1));
    ASSERT_TRUE(connection);
    EXPECT_FALSE(connection->directory);
    // The client signs off before the server it is connected to stops.
    connection.reset();
    server->stop();
}

class LobbyDirectoryStandIn : public SteamStandInTest {
protected:
    void SetUp() override {
        directory = std::make_unique<lobby::Directory>(lobby::Directory::Options{});
        server = lobby::DirectoryServer::start(*directory, {lobby::kLoopback, 0});
        ASSERT_TRUE(server);
        ::setenv("AMBRELLE_LOBBY", ("127.0.0.1:" + std::to_string(server->port())).c_str(), 1);
        SteamStandInTest::SetUp();
    }
    void TearDown() override {
        SteamStandInTest::TearDown();
        ::unsetenv("AMBRELLE_LOBBY");
        server->stop();
    }
    // Declared before the server, which works on this object, so that it is also destroyed after
    // it.
    std::unique_ptr<lobby::Directory> directory;
    std::unique_ptr<lobby::DirectoryServer> server;
};

TEST_F(LobbyDirectoryStandIn, GameClientAnswersThroughRunCallbacks) {
    // The user has to be set before matchmaking() is first asked, because the client signs on
    // under that id and name.
    steam::setUserForTesting(0x1100077, "Rin");
    const std::shared_ptr<lobby::LobbyClient> client = steam::matchmaking();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->userId(), 0x1100077u);
    EXPECT_FALSE(steam::servesEmbeddedDirectory());
    std::vector<lobby::LobbyCreated> created;
    // The callback writes into a local vector, so it is unregistered further down, before the
    // vector goes away.
    auto handle = steam::registerCallback<lobby::LobbyCreated>(
        [&](const lobby::LobbyCreated& r) { created.push_back(r); });
    const lobby::CallId call = client->createLobby(lobby::LobbyType::Private, 4);
    ASSERT_NE(call, 0u);
    // The answer comes over the socket at its own time. Each pass of the wait runs the callbacks
    // on this thread until the record has been handed out.
    ASSERT_TRUE(Player::waitUntil([&] {
        steam::runCallbacks();
        return !created.empty();
    }));
    EXPECT_EQ(created[0].call, call);
    EXPECT_EQ(created[0].result, lobby::kResultOk);
    EXPECT_EQ(client->getLobbyOwner(created[0].lobbyId), 0x1100077u);
    EXPECT_EQ(client->getFriendPersonaName(0x1100077), "Rin");
    steam::unregisterCallback(handle);
    steam::shutdown();
    // The sign-off also takes time to reach the directory, so the session count is polled. Once it
    // is 0 the lobby has lost its only member and must be gone too.
    EXPECT_TRUE(Player::waitUntil([&] { return directory->sessionCount() == 0; }));
    EXPECT_EQ(directory->lobbyCount(), 0u);
}
TEST_F(LobbyDirectoryStandIn, LeaderboardsAreTheNamedDirectorysAndOfflineTheLocalStoreStays) {
    steam::setUserForTesting(0x1100078, "Rin");
    steam::Leaderboards* boards = steam::leaderboards();
    ASSERT_TRUE(boards);
    std::vector<steam::LeaderboardFindResult> found;
    std::vector<steam::LeaderboardScoreUploaded> uploaded;
    std::vector<steam::LeaderboardScoresDownloaded> downloaded;
    // The braces make an initializer list whose array lives as long as `handles`, which lets the
    // loop at the end unregister all three.
    auto handles = {
        steam::registerCallback<steam::LeaderboardFindResult>(
            [&](const steam::LeaderboardFindResult& r) { found.push_back(r); }),
        steam::registerCallback<steam::LeaderboardScoreUploaded>(
            [&](const steam::LeaderboardScoreUploaded& r) { uploaded.push_back(r); }),
        steam::registerCallback<steam::LeaderboardScoresDownloaded>(
            [&](const steam::LeaderboardScoresDownloaded& r) { downloaded.push_back(r); })};
    // Runs callbacks until the given vector holds a record. It returns at once when the vector is
    // not empty, so one that is used again has to be cleared first.
    auto arrived = [&](auto& results) {
        return Player::waitUntil([&] {
            steam::runCallbacks();
            return !results.empty();
        });
    };
    const lobby::CallId find = boards->findLeaderboard("AMBRELLE_RANKED_VERSUS");
    ASSERT_NE(find, 0u);
    ASSERT_TRUE(arrived(found));
    EXPECT_EQ(found[0].call, find);
    ASSERT_NE(found[0].board, 0u);
    const std::int32_t detail[] = {4};
    ASSERT_NE(boards->uploadScore(found[0].board, steam::UploadMethod::ForceUpdate, 420, detail),
              0u);
    ASSERT_TRUE(arrived(uploaded));
    EXPECT_TRUE(uploaded[0].success);
    EXPECT_EQ(uploaded[0].globalRankNew, 1);
    EXPECT_EQ(boards->entryCount(found[0].board), 0) << "nothing downloaded yet";
    ASSERT_NE(boards->downloadEntries(found[0].board, steam::EntriesRequest::Global, 1, 10), 0u);
    ASSERT_TRUE(arrived(downloaded));
    ASSERT_EQ(downloaded[0].entryCount, 1);
    EXPECT_EQ(boards->entryCount(found[0].board), 1) << "the directory's board, as downloaded";
    steam::LeaderboardEntry entry{};
    std::int32_t details[1] = {};
    // The handle in the downloaded record names the rows kept by the boards object. Row 0 is the
    // best one, and `details` takes at most as many values as it has room for, here one.
    ASSERT_TRUE(boards->getDownloadedEntry(downloaded[0].entries, 0, entry, details));
    EXPECT_EQ(entry.userId, 0x1100078u);
    EXPECT_EQ(entry.score, 420);
    EXPECT_EQ(details[0], 4);
    // Another player of the directory sees the score.
    Player other;
    other.client = lobby::LobbyClient::inProcess(*directory, other.options(2));
    auto got = other.waitForCall<steam::LeaderboardScoresDownloaded>(
        other.client->downloadEntries(found[0].board, steam::EntriesRequest::Global, 1, 10));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->entryCount, 1);
    // Without a directory named the local store answers, and it never got the score.
    ::unsetenv("AMBRELLE_LOBBY");
    // Without this the earlier record would satisfy the wait at once and the old count of 1 would
    // be checked again.
    downloaded.clear();
    // The same board id is used with the local store, which accepts the call and answers with no
    // rows.
    ASSERT_NE(boards->downloadEntries(found[0].board, steam::EntriesRequest::Global, 1, 10), 0u);
    ASSERT_TRUE(arrived(downloaded));
    EXPECT_EQ(downloaded[0].entryCount, 0);
    EXPECT_EQ(boards->entryCount(found[0].board), 0);
    // The callbacks hold references to the vectors of this test and must not outlive them.
    for (auto handle : handles) steam::unregisterCallback(handle);
}

// A directory that is gone while the game asks for its client every frame: the named address
// takes each connection and closes it at once, as a directory that fails every sign-on. The
// retry's wait is counted on the test's clock.
class DeadDirectory : public SteamStandInTest {
protected:
    void SetUp() override {
        listener_ = lobby::listenTcp({lobby::kLoopback, 0});
        ASSERT_GE(listener_, 0);
        port_ = lobby::boundPort(listener_);
        // The acceptor runs on its own thread, because matchmaking() waits for the outcome of its
        // sign-on on the test's thread.
        acceptor_ = std::thread([this] {
            // The loop ends when accept fails, which is what shutting the listener down in
            // stopListening brings about.
            for (int fd; (fd = ::accept(listener_, nullptr, nullptr)) >= 0;) {
                // Counted before the close. The client can only notice the failure after the
                // close, so when matchmaking() returns null the attempt is already in the count.
                attempts_.fetch_add(1);
                lobby::closeSocket(fd);
            }
        });
        ::setenv("AMBRELLE_LOBBY", ("127.0.0.1:" + std::to_string(port_)).c_str(), 1);
        SteamStandInTest::SetUp();
        // From here the retry's wait passes only when a test adds to nowMs_, however long the
        // frames really take.
        steam::setMatchmakingClockForTesting([this] { return nowMs_.load(); });
    }
    void TearDown() override {
        SteamStandInTest::TearDown();
        ::unsetenv("AMBRELLE_LOBBY");
        // Also needed when a test fails early: destroying a thread that is still joinable would
        // end the whole process.
        stopListening();
    }
    // No more connections are taken; the port is free again.
    void stopListening() {
        // One test calls this itself and TearDown calls it again; the second call finds -1 and
        // does nothing. The same holds when SetUp never got a listener.
        if (listener_ < 0) return;
        ::shutdown(listener_, SHUT_RDWR);
        // The thread reads listener_ for each accept, so it has to be finished before the
        // descriptor is closed and the field is overwritten.
        acceptor_.join();
        lobby::closeSocket(listener_);
        listener_ = -1;
    }

    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread acceptor_;
    // Written by the acceptor's thread and read by the test's.
    std::atomic<int> attempts_{0};
    std::atomic<std::uint64_t> nowMs_{1000};
};

// Ten seconds of frames asking for the client cost one sign-on while the wait runs, and one more
// once it has passed; a new start of the stand-in tries at once. The directory back at its address
// is signed on to at the first ask after the wait.
TEST_F(DeadDirectory, AFailedSignOnIsTriedAgainOnlyOnceTheWaitHasPassed) {
    // The first frame signs on and fails. The other 599 fall into the wait, since the clock stands
    // still at 1000, and must not connect.
    for (int frame = 0; frame < 600; ++frame) ASSERT_EQ(steam::matchmaking(), nullptr) << frame;
    EXPECT_EQ(attempts_.load(), 1);
    // The failure was at 1000, so the clock now reads 5999, one millisecond short of the 5000 of
    // the wait.
    nowMs_ += 4999;
    EXPECT_EQ(steam::matchmaking(), nullptr);
    EXPECT_EQ(attempts_.load(), 1) << "within the wait";
    // At 6000 the wait is over. This attempt fails too and starts a new wait.
    nowMs_ += 1;
    EXPECT_EQ(steam::matchmaking(), nullptr);
    EXPECT_EQ(attempts_.load(), 2) << "the wait passed";
    for (int frame = 0; frame < 600; ++frame) ASSERT_EQ(steam::matchmaking(), nullptr) << frame;
    EXPECT_EQ(attempts_.load(), 2);
    // The clock has not moved since the attempt at 6000, so only the new start can explain a third
    // attempt now.
    restartStandIn();
    EXPECT_EQ(steam::matchmaking(), nullptr);
    EXPECT_EQ(attempts_.load(), 3) << "a new start";

    stopListening();
    lobby::Directory directory(lobby::Directory::Options{});
    // With the listener closed a real directory can take over the very port that AMBRELLE_LOBBY
    // still names.
    auto server = lobby::DirectoryServer::start(directory, {lobby::kLoopback, port_});
    ASSERT_TRUE(server);
    // The attempt after the restart also failed at 6000, so its own wait runs until 11000,
    // although a directory would now answer.
    EXPECT_EQ(steam::matchmaking(), nullptr) << "still within the wait";
    nowMs_ += 5000;
    const std::shared_ptr<lobby::LobbyClient> client = steam::matchmaking();
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->connected());
    // Once signed on, further asks return the client there is and make no new one.
    EXPECT_EQ(steam::matchmaking(), client);
    steam::shutdown();
    server->stop();
}
}  // namespace

namespace {
// The hosted leaderboards of an in-memory directory live on in their file.
TEST(LobbyDirectoryBoards, ScoresOutliveTheDirectoryAndADamagedFileIsSetAside) {
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    const std::filesystem::path folder =
        (base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "lobby_boards";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    lobby::Directory::Options options;
    options.boardFile = folder / "boards";
    // Each call builds a directory, uploads one score and destroys the directory again, so a score
    // can reach the next call only through the file.
    auto upload = [&](std::uint64_t user, int score) {
        lobby::Directory directory(options);
        Player p;
        // The player is declared after the directory, so its client is gone before the directory
        // is.
        p.client = lobby::LobbyClient::inProcess(directory, p.options(user));
        auto found = p.waitForCall<steam::LeaderboardFindResult>(
            p.client->findLeaderboard("AMBRELLE_RANKED_VERSUS"));
        const std::int32_t detail[] = {1};
        auto done = p.waitForCall<steam::LeaderboardScoreUploaded>(
            p.client->uploadScore(found->board, steam::UploadMethod::ForceUpdate, score, detail));
        // An upload that got no answer gives 0, which is no rank and so fails every check below.
        return done ? done->globalRankNew : 0;
    };
    EXPECT_EQ(upload(1, 100), 1);
    EXPECT_EQ(upload(2, 200), 1);  // the first directory's score is still there
    // The board holds 200 and 100 by now, and 150 goes between them.
    EXPECT_EQ(upload(3, 150), 2);
    {
        std::ofstream damage(options.boardFile, std::ios::binary | std::ios::trunc);
        damage << "not a board file";
    }
    // With the three old scores kept, 10 points would rank fourth.
    EXPECT_EQ(upload(4, 10), 1);  // the damaged boards start empty
    EXPECT_TRUE(std::filesystem::exists(folder / "boards.damaged"));
    // No name with a leading dot may be left in the folder after the saves and after the damaged
    // file was set aside.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "a temporary was left";
    }
}
}  // namespace

namespace {
// Two clients of one process, each with a queue of its own: each queue holds its own client's
// records only, handed out in the order they came.
TEST(LobbyDirectoryQueues, EachClientAnswersIntoItsOwnQueue) {
    // The directory and the queues are declared before the clients that write into them, so they
    // outlive them.
    lobby::Directory directory(lobby::Directory::Options{});
    lobby::LobbyCallbackQueue ownerQueue, guestQueue;
    Player owner, guest;
    auto ownerOptions = owner.options(1);
    // The sink decides where a client's records go. Without one per client the two would not be
    // kept apart.
    ownerOptions.sink = ownerQueue.sink();
    auto guestOptions = guest.options(2);
    guestOptions.sink = guestQueue.sink();
    auto ownerClient = lobby::LobbyClient::inProcess(directory, ownerOptions);
    auto guestClient = lobby::LobbyClient::inProcess(directory, guestOptions);
    ASSERT_TRUE(ownerClient && guestClient);
    const lobby::CallId made = ownerClient->createLobby(lobby::LobbyType::Public, 2);
    // The test relies on the in-process directory having made the lobby by the time createLobby
    // returns: the id is read before a single callback has run.
    const std::uint64_t id = ownerClient->currentLobby();
    const lobby::CallId joined = guestClient->joinLobby(id);
    std::vector<int> ownerIds, guestIds;
    // The record comes without a type. Its id tells which struct it is, so the cast is made only
    // after the id was checked.
    ownerQueue.runCallbacks([&](int callbackId, const void* record) {
        ownerIds.push_back(callbackId);
        if (callbackId == lobby::LobbyCreated::kCallbackId) {
            EXPECT_EQ(static_cast<const lobby::LobbyCreated*>(record)->call, made);
        }
    });
    // The cast here needs no check of the id, because the guest only joined; the list of ids below
    // confirms that an entry was its one record.
    guestQueue.runCallbacks([&](int callbackId, const void* record) {
        guestIds.push_back(callbackId);
        EXPECT_EQ(static_cast<const lobby::LobbyEnter*>(record)->call, joined);
    });
    // 513 is the owner's own creation, 506 the guest's entry and 505 the lobby data that follows
    // it, as Steam numbers these callbacks. The guest's 504 is its own entry.
    EXPECT_EQ(ownerIds, (std::vector<int>{513, 506, 505}));
    EXPECT_EQ(guestIds, (std::vector<int>{504}));
    EXPECT_EQ(ownerQueue.size(), 0u);
}
}  // namespace
