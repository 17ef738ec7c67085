// ambrelle-lobby as its own process: players reach it by its address, and when it is killed
// with calls pending every one of them ends with the I/O-failure flag. Two of them on one
// redis-server are front-ends of one directory.
#include "platform/lobby_connect.h"
#include "platform/lobby_socket.h"

#include "support/lobby_directory_fixture.h"
#include "support/redis_server.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <string>

extern char** environ;

namespace {
using namespace lobby_test;

// A child ambrelle-lobby with the given arguments; its first line of output is read into
// `line` (empty when it printed nothing before ending).
class LobbyProcess {
public:
    explicit LobbyProcess(std::vector<std::string> args) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), AMBRELLE_LOBBY_PATH);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid, AMBRELLE_LOBBY_PATH, &actions, nullptr, argv.data(), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
    }
    ~LobbyProcess() {
        if (pid > 0) stop(SIGKILL);
    }
    // Signals the child and reaps it; its wait status.
    int stop(int signal) {
        ::kill(pid, signal);
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        pid = -1;
        return status;
    }
    pid_t pid = -1;
    std::string line;
};

TEST(LobbyDirectoryProcess, KilledDirectoryEndsEveryPendingCall) {
    const std::string at = "127.0.0.1:" + std::to_string(freePort());
    LobbyProcess directory({"--listen", at});
    ASSERT_NE(directory.line.find("listening"), std::string::npos) << directory.line;
    lobby::ReachOptions how;
    how.named = at;
    Player host, guest;
    auto hostLink = lobby::reachDirectory(how, host.options(1));
    auto guestLink = lobby::reachDirectory(how, guest.options(2));
    ASSERT_TRUE(hostLink && guestLink);
    host.client = std::move(hostLink->client);
    guest.client = std::move(guestLink->client);
    auto created = host.waitForCall<lobby::LobbyCreated>(
        host.client->createLobby(lobby::LobbyType::Public, 4));
    ASSERT_TRUE(created);
    ASSERT_EQ(
        guest.waitForCall<lobby::LobbyEnter>(guest.client->joinLobby(created->lobbyId))->response,
        1u);

    // A stopped directory answers nothing: the calls wait until it is killed. The signal only
    // stops the child once it is next scheduled, so wait until it has stopped before calling.
    ::kill(directory.pid, SIGSTOP);
    int stopped = 0;
    ASSERT_EQ(::waitpid(directory.pid, &stopped, WUNTRACED), directory.pid);
    ASSERT_TRUE(WIFSTOPPED(stopped));
    const lobby::CallId calls[] = {guest.client->requestLobbyList(),
                                   guest.client->createLobby(lobby::LobbyType::Public, 2),
                                   guest.client->findLeaderboard("AMBRELLE_RANKED_VERSUS")};
    const int status = directory.stop(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status));
    auto listed = guest.waitForCall<lobby::LobbyMatchList>(calls[0]);
    auto made = guest.waitForCall<lobby::LobbyCreated>(calls[1]);
    auto found = guest.waitForCall<steam::LeaderboardFindResult>(calls[2]);
    ASSERT_TRUE(listed && made && found);
    EXPECT_TRUE(listed->ioFailure && made->ioFailure && found->ioFailure);
    EXPECT_TRUE(Player::waitUntil([&] { return !host.client->connected(); }));
}

TEST(LobbyDirectoryProcess, FrontEndsOnOneRedisServerShareLobbiesAndEvents) {
    auto redis = RedisServer::start();
    ASSERT_TRUE(redis);
    const std::string store = "redis://127.0.0.1:" + std::to_string(redis->endpoint().port);
    const std::string atA = "127.0.0.1:" + std::to_string(freePort());
    const std::string atB = "127.0.0.1:" + std::to_string(freePort());
    LobbyProcess frontA({"--listen", atA, "--store", store});
    LobbyProcess frontB({"--listen", atB, "--store", store});
    ASSERT_NE(frontA.line.find("listening"), std::string::npos) << frontA.line;
    ASSERT_NE(frontB.line.find("listening"), std::string::npos) << frontB.line;
    Player host, guest;
    host.client =
        lobby::LobbyClient::overTcp("127.0.0.1", lobby::parseEndpoint(atA)->port, host.options(1));
    guest.client =
        lobby::LobbyClient::overTcp("127.0.0.1", lobby::parseEndpoint(atB)->port, guest.options(2));
    ASSERT_TRUE(host.client && guest.client);
    auto created = host.waitForCall<lobby::LobbyCreated>(
        host.client->createLobby(lobby::LobbyType::Private, 2));
    ASSERT_TRUE(created);
    const std::uint64_t id = created->lobbyId;
    ASSERT_TRUE(host.client->setLobbyData(id, "GameMode", "3"));
    ASSERT_TRUE(host.client->setLobbyType(id, lobby::LobbyType::Public));
    // Once the host's front-end has answered after its writes, the other one lists the room.
    const std::uint64_t probe = 0x42;  // no lobby: only the answer to this request names it
    ASSERT_TRUE(host.client->requestLobbyData(probe));
    ASSERT_TRUE(host.waitFor<lobby::LobbyDataUpdate>(
        [&](const lobby::LobbyDataUpdate& u) { return u.lobbyId == probe; }));
    guest.client->addRequestLobbyListStringFilter("GameMode", "3", lobby::Comparison::Equal);
    auto listed = guest.waitForCall<lobby::LobbyMatchList>(guest.client->requestLobbyList());
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->lobbyCount, 1u);
    EXPECT_EQ(guest.client->getLobbyByIndex(0), id);
    EXPECT_EQ(guest.client->getLobbyData(id, "GameMode"), "3");
    auto entered = guest.waitForCall<lobby::LobbyEnter>(guest.client->joinLobby(id));
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->response, 1u);
    EXPECT_EQ(guest.client->getNumLobbyMembers(id), 2);
    // The host's front-end hears of the guest through the server's events.
    EXPECT_TRUE(host.waitFor<lobby::LobbyChatUpdate>([&](const lobby::LobbyChatUpdate& u) {
        return u.changedUserId == 2 && u.stateChange == lobby::kMemberEntered;
    }));
}

TEST(LobbyDirectoryProcess, RefusesBadArgumentsAndStopsOnTerm) {
    for (const char* bad : {"localhost:1", "127.0.0.1"}) {
        LobbyProcess refused({"--listen", bad});
        const int status = refused.stop(0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad;
    }
    for (const char* bad : {"127.0.0.1:1", "http://127.0.0.1:1", "redis://localhost:1"}) {
        LobbyProcess refused({"--store", bad});
        const int status = refused.stop(0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad;
    }
    LobbyProcess directory({"--listen", "127.0.0.1:" + std::to_string(freePort())});
    ASSERT_NE(directory.line.find("listening"), std::string::npos);
    const int status = directory.stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}
}  // namespace
