// Two net_peer probes in processes of their own meet through the program's service client: each
// starts it over the lobby directory this test serves on 127.0.0.1 (in memory, or as a front-end
// of a redis-server the test starts on a free port), logs in, and one hosts a room that the
// other finds and joins; then both leave and log off. A fixed script of commands, once with
// the service client called directly and once through the mailbox and the network manager.
#include "net_probe_processes.h"

#include "platform/lobby_redis_store.h"
#include "support/redis_server.h"

#include <sstream>
#include <string>
#include <vector>

namespace {
class MatchmakeClientServiceProcesses : public NetProbeProcesses {
protected:
    void TearDown() override {
        NetProbeProcesses::TearDown();
        redis_.reset();
    }

    void serveOverRedis() {
        redis_ = lobby_test::RedisServer::start();
        ASSERT_TRUE(redis_);
        platform::lobby::Directory::Options options;
        options.store = platform::lobby::RedisLobbyStore::connect({redis_->endpoint()});
        ASSERT_TRUE(options.store);
        ASSERT_NO_FATAL_FAILURE(serve(std::move(options)));
    }

    struct Line {
        int probe;
        std::string said, answer;
    };
    void play(const std::vector<Line>& script) {
        for (const Line& line : script) {
            ASSERT_NO_FATAL_FAILURE(expect(line.probe, line.said, line.answer));
        }
    }

    // Host 1001 ("Rin", stage 33) and guest 1002 meet, part and log off.
    void meet() {
        constexpr int kHost = 0, kGuest = 1;
        ASSERT_NO_FATAL_FAILURE(spawnProbe("service", "1001", {}, "started"));
        ASSERT_NO_FATAL_FAILURE(spawnProbe("service", "1002", {}, "started"));
        ASSERT_NO_FATAL_FAILURE(
            play({{kHost, "login", "logged in"}, {kGuest, "login", "logged in"}}));

        ASSERT_TRUE(children_->writeLine(kHost, "create 33 Rin"));
        std::istringstream created(answer(kHost));
        std::string word, lobby, buffer;
        created >> word >> lobby >> buffer;
        ASSERT_EQ(word, "lobby");
        ASSERT_NE(lobby, "0");
        EXPECT_EQ(buffer.size(), 24u) << buffer;
        EXPECT_TRUE(buffer.ends_with("==")) << buffer;

        play({{kGuest, "search", "found 1 " + lobby + " Rin 33"},
              {kGuest, "join " + lobby, "joined " + lobby + " owner 1001"},
              {kHost, "members 2", "members 2"},
              {kGuest, "leave", "left"},
              {kHost, "members 1", "members 1"},
              {kHost, "leave", "left"},
              {kHost, "logoff", "logged off"},
              {kGuest, "logoff", "logged off"}});
    }

    std::unique_ptr<lobby_test::RedisServer> redis_;
};

// The same meeting driven through the mailbox: each probe's network manager runs the program's
// service scenes and the probes post the requests the game's modes would, down to the hand-over
// to the session level (its test pair standing in) and back out through log-off.
class ServiceScenesProcesses : public MatchmakeClientServiceProcesses {
protected:
    // What a probe said, as words.
    std::vector<std::string> words(int child, const std::string& line) {
        EXPECT_TRUE(children_->writeLine(child, line));
        std::istringstream in(answer(child));
        std::vector<std::string> out;
        for (std::string word; in >> word;) out.push_back(word);
        return out;
    }

    void meetThroughTheMailbox() {
        constexpr int kHost = 0, kGuest = 1;
        ASSERT_NO_FATAL_FAILURE(spawnProbe("mailbox", "1001", {}, "started"));
        ASSERT_NO_FATAL_FAILURE(spawnProbe("mailbox", "1002", {}, "started"));
        ASSERT_NO_FATAL_FAILURE(play({{kHost, "menu", "menu"}, {kGuest, "menu", "menu"}}));

        // Creating (4), then the host's set-up of the session level.
        const auto created = words(kHost, "host 33 Rin");
        ASSERT_EQ(created.size(), 4u);
        ASSERT_EQ(created[0] + " " + created[1], "4 lobby");
        const std::string lobby = created[2];
        ASSERT_NE(lobby, "0");
        EXPECT_EQ(created[3].size(), 24u) << created[3];
        EXPECT_TRUE(created[3].ends_with("==")) << created[3];

        // Searching (5), rooms posted (6), the room list (7) with the host's one room; joining
        // (9), then the guest's set-up. Request 22 leaves (19) and stays set, so the lobby exit
        // goes on to log-off (28, then 29) in the update that would show 20.
        const std::string ended = " ended heap4 unbound ticks 0 client none";
        play({{kGuest, "search", "5,6,7 rooms 1 " + lobby + " Rin 33"},
              {kGuest, "join", "9 joined " + lobby + " owner 1001"},
              {kHost, "members 2", "members 2"},
              {kGuest, "exit", "19,28,29" + ended},
              {kHost, "members 1", "members 1"},
              {kHost, "exit", "19,28,29" + ended}});
    }
};

TEST_F(ServiceScenesProcesses, MeetThroughTheDirectoryInMemory) {
    meetThroughTheMailbox();
}

TEST_F(ServiceScenesProcesses, MeetThroughARedisFrontEnd) {
    ASSERT_NO_FATAL_FAILURE(serveOverRedis());
    meetThroughTheMailbox();
}

TEST_F(MatchmakeClientServiceProcesses, MeetThroughTheDirectoryInMemory) {
    meet();
}

TEST_F(MatchmakeClientServiceProcesses, MeetThroughARedisFrontEnd) {
    ASSERT_NO_FATAL_FAILURE(serveOverRedis());
    meet();
}
}  // namespace
