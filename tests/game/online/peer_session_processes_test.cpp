// Two peer sessions in processes of their own, each the net_peer probe over ENet on 127.0.0.1,
// meeting in a lobby of a directory this test serves: the host starts, the guest connects by
// hello and reply, both commit, the host measures a ping run, and the guest hears the host's
// close in the game.
#include "platform/lobby_directory.h"
#include "platform/lobby_server.h"
#include "support/child_processes.h"
#include "support/net_test_mesh.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {
std::filesystem::path sessionLogFolder() {
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(base && *base ? base : "/tmp") / "peer_session" / info->name();
}
}  // namespace

class PeerSessionProcesses : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds kBound{240};

    void SetUp() override {
        server_ =
            platform::lobby::DirectoryServer::start(directory_, {platform::lobby::kLoopback, 0});
        ASSERT_TRUE(server_);
        children_ = std::make_unique<test_support::ChildProcesses>(sessionLogFolder(), kBound);
    }

    void TearDown() override {
        if (HasFailure()) std::cerr << children_->logs();
        for (int i = 0; i < count_; ++i) children_->writeLine(i, "quit");
        for (int i = 0; i < count_; ++i) {
            const int status = children_->wait(i);
            if (!children_->killed(i)) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "probe " << i << " ended with status " << status << "\n"
                    << children_->log(i);
            }
        }
        children_.reset();
        server_.reset();
    }

    // A probe signed on to the directory as the user.
    void signOn(const std::string& user) {
        const std::string at = "127.0.0.1:" + std::to_string(server_->port());
        ASSERT_EQ(children_->spawn(AMBRELLE_NET_PEER_PATH, {"directory", at, user},
                                   {"AMBRELLE_NET_LOOPBACK_ONLY=1"}),
                  count_);
        ++count_;
        ASSERT_EQ(answer(count_ - 1), "signed on");
    }
    // Tells the probe a line and expects its answer.
    void expect(int child, const std::string& line, const std::string& expected) {
        ASSERT_TRUE(children_->writeLine(child, line));
        ASSERT_EQ(answer(child), expected) << "after \"" << line << "\"";
    }
    std::string answer(int child) { return children_->readLine(child).value_or("(ended)"); }

    platform::lobby::Directory directory_{platform::lobby::Directory::Options{}};
    std::unique_ptr<platform::lobby::DirectoryServer> server_;
    std::unique_ptr<test_support::ChildProcesses> children_;
    int count_ = 0;
};

TEST_F(PeerSessionProcesses, HostAndGuestConnectPingAndTheGuestHearsTheHostsClose) {
    const std::string host = "8001", guest = "8002";
    signOn(host);
    signOn(guest);
    ASSERT_TRUE(children_->writeLine(0, "create"));
    const std::string created = answer(0);
    ASSERT_TRUE(created.starts_with("lobby ")) << created;
    const std::string lobby = created.substr(6);
    expect(0, "session host", "host started");
    expect(1, "join " + lobby, "joined " + lobby);
    expect(0, "listed " + guest, "listed " + guest);
    expect(1, "session join", "join ok");
    expect(1, "session connected " + host, "connected " + host);
    expect(1, "session commit", "committed");
    expect(0, "session connected " + guest, "connected " + guest);
    expect(0, "session commit", "committed");
    expect(0, "session ping", "ping " + guest + " sent 4 lost 0");
    expect(1, "session game", "in game");
    expect(0, "session close", "closed");
    expect(1, "session closing", "closing");
    expect(1, "session end", "ended");
    expect(0, "session end", "ended");
}
