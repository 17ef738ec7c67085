// Two net_peer probes in processes of their own meet through the program's service client: each
// starts it over the lobby directory this test serves on 127.0.0.1 (in memory, or as a front-end
// of a redis-server the test starts on a free port), logs in, and one hosts a room that the
// other finds and joins; then both leave and log off. A fixed script of commands.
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

TEST_F(MatchmakeClientServiceProcesses, MeetThroughTheDirectoryInMemory) {
    meet();
}

TEST_F(MatchmakeClientServiceProcesses, MeetThroughARedisFrontEnd) {
    ASSERT_NO_FATAL_FAILURE(serveOverRedis());
    meet();
}
}  // namespace
