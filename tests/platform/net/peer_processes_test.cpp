#include "platform/lobby_directory.h"
#include "platform/lobby_server.h"
#include "support/child_processes.h"
#include "support/net_test_mesh.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
std::filesystem::path logFolder() {
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(base && *base ? base : "/tmp") / "net" / info->name();
}

std::string user(int index) {
    return std::to_string(net_test::userOf(index));
}
}  // namespace

// Peers in processes of their own, each the net_peer probe over ENet on 127.0.0.1.
class PeerProcesses : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds kBound{240};
    // The killed-peer cases' link time-out (the probe's LINK_MS): a dead peer's link ends in
    // about six seconds instead of at the game's time-out (45 s at least, about 85 s here). A live
    // peer on 127.0.0.1 answers every packet far sooner, even on a loaded machine under the thread
    // checker.
    static constexpr const char* kShortLinkMs = "5000";

    void SetUp() override {
        children_ = std::make_unique<test_support::ChildProcesses>(logFolder(), kBound);
    }

    void TearDown() override {
        if (HasFailure()) {
            std::cerr << children_->logs();
        }
        // A probe told to quit logs its counts and exits; the harness reaps it (or, past the
        // bound, kills it).
        for (int i = 0; i < count_; ++i) {
            children_->writeLine(i, "quit");
        }
        for (int i = 0; i < count_; ++i) {
            int status = children_->wait(i);
            if (!children_->killed(i)) {
                // A sanitizer's report in a probe ends it with another status.
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "probe " << i << " ended with status " << status << "\n"
                    << children_->log(i);
            }
        }
        children_.reset();
    }

    // Starts count probes, each with the faults given for it (none past the list), and lists
    // every one to every other. With linkMs, their links end once a packet went unanswered that
    // long; without, at the game's link time-out.
    void startPeers(int count, const std::vector<std::string>& faults = {},
                    const std::string& linkMs = "") {
        std::vector<std::string> ports;
        for (int i = 0; i < count; ++i) {
            std::string own = i < static_cast<int>(faults.size()) ? faults[i] : "";
            std::vector<std::string> args = {user(i), std::to_string(net_test::kLobby),
                                             net_test::tokenOf(net_test::userOf(i))};
            if (!linkMs.empty()) args.push_back(linkMs);
            int child =
                children_->spawn(AMBRELLE_NET_PEER_PATH, args,
                                 {"AMBRELLE_NET_LOOPBACK_ONLY=1", "AMBRELLE_NET_FAULTS=" + own});
            ASSERT_EQ(child, i);
            auto line = children_->readLine(i);
            ASSERT_TRUE(line && line->starts_with("port ")) << line.value_or("(no output)");
            ports.push_back(line->substr(5));
        }
        count_ = count;
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < count; ++j) {
                if (i != j) {
                    tell(i, "member " + user(j) + " " + ports[j] + " " +
                                net_test::tokenOf(net_test::userOf(j)));
                }
            }
        }
    }

    // Probe `from` sends count reliable packets to probe `to`, which has accepted it; true when
    // all arrived in order.
    bool reliableRun(int from, int to, int count) {
        tell(from, "send " + user(to) + " " + std::to_string(count) + " reliable");
        tell(to, "reliable " + user(from) + " " + std::to_string(count));
        EXPECT_EQ(answer(from), "sent " + user(to));
        const std::string got = answer(to);
        EXPECT_EQ(got, "reliable " + user(from) + " " + std::to_string(count) + " ok");
        return got.ends_with(" ok");
    }

    void tell(int child, const std::string& line) {
        ASSERT_TRUE(children_->writeLine(child, line));
    }
    std::string answer(int child) { return children_->readLine(child).value_or("(ended)"); }

    std::unique_ptr<test_support::ChildProcesses> children_;
    int count_ = 0;
};

TEST_F(PeerProcesses, TenThousandReliableMessagesCrossLossAndJitterInOrder) {
    // The way from 0 to 1 loses 20 % of its datagrams and is 40 +- 30 ms late; the sender's
    // side applies the lateness, the receiver's the loss. The acknowledgements' way back is
    // clean: with loss both ways, ENet's backed-off retransmissions can outlast its time-out.
    // Even one way, a run ends its link when its last datagram is lost on every try for 30 s:
    // at 30 % loss, with the long round trips of a loaded machine (few tries in 30 s), that
    // ended a run of the whole test pass.
    startPeers(2, {"delay=40,jitter=30,seed=7", "loss=0.2,seed=7"});
    tell(1, "accept " + user(0));
    tell(0, "send " + user(1) + " 10000 reliable");
    tell(1, "reliable " + user(0) + " 10000");
    EXPECT_EQ(answer(0), "sent " + user(1));
    EXPECT_EQ(answer(1), "reliable " + user(0) + " 10000 ok");
    // Unreliable packets under the same faults: each is its own datagram and is lost on its
    // own, so about 80 % arrive; 2,000 of them land within 70 % to 90 %.
    tell(0, "send " + user(1) + " 2000 unreliable");
    tell(1, "unreliable " + user(0));
    EXPECT_EQ(answer(0), "sent " + user(1));
    std::string got = answer(1);
    unsigned distinct = 0, doubles = 0;
    ASSERT_EQ(std::sscanf(got.c_str(), "unreliable %*llu %u %u", &distinct, &doubles), 2) << got;
    RecordProperty("unreliable_delivered", static_cast<int>(distinct));
    EXPECT_GE(distinct, 1400u);
    EXPECT_LE(distinct, 1800u);
    EXPECT_EQ(doubles, 0u);
}

TEST_F(PeerProcesses, FourProcessesReachEveryOtherBothWays) {
    startPeers(4);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i != j) tell(i, "accept " + user(j));
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i != j) tell(i, "send " + user(j) + " 200 reliable");
        }
        for (int j = 0; j < 4; ++j) {
            if (i != j) tell(i, "reliable " + user(j) + " 200");
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i != j) EXPECT_EQ(answer(i), "sent " + user(j));
        }
        for (int j = 0; j < 4; ++j) {
            if (i != j) EXPECT_EQ(answer(i), "reliable " + user(j) + " 200 ok");
        }
    }
}

TEST_F(PeerProcesses, PacketsBeforeAcceptAreDeliveredInOrderOnceAccepted) {
    startPeers(2);
    tell(1, "send " + user(0) + " 50 reliable");
    EXPECT_EQ(answer(1), "sent " + user(0));
    tell(0, "held 50");
    EXPECT_EQ(answer(0), "held 50");
    tell(0, "accept " + user(1));
    tell(0, "reliable " + user(1) + " 50");
    EXPECT_EQ(answer(0), "reliable " + user(1) + " 50 ok");
}

TEST_F(PeerProcesses, AKilledPeersLinkEndsAndNothingOfItRemains) {
    startPeers(2, {}, kShortLinkMs);
    tell(1, "accept " + user(0));
    ASSERT_TRUE(reliableRun(0, 1, 10));
    pid_t group = children_->processGroup(1);
    const auto killed = std::chrono::steady_clock::now();
    children_->kill(1);
    EXPECT_FALSE(test_support::ChildProcesses::groupAlive(group));
    int status = children_->wait(1);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // ENet's peer time-out ends the link; the fixture's bound ends a wait that never does.
    tell(0, "ended " + user(1));
    EXPECT_EQ(answer(0), "ended " + user(1));
    // The transport's own time-out ended it, not the game's, which would take 45 s at least.
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(30));
}

TEST_F(PeerProcesses, DirectoryMembersLinkAndAKilledOneEndsItsLinkAndIsReportedDisconnected) {
    namespace lobby = platform::lobby;
    lobby::Directory directory{lobby::Directory::Options{}};
    auto server = lobby::DirectoryServer::start(directory, {lobby::kLoopback, 0});
    ASSERT_TRUE(server);
    const std::string at = "127.0.0.1:" + std::to_string(server->port());
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(children_->spawn(AMBRELLE_NET_PEER_PATH, {"directory", at, user(i), kShortLinkMs},
                                   {"AMBRELLE_NET_LOOPBACK_ONLY=1"}),
                  i);
        ++count_;
        ASSERT_EQ(answer(i), "signed on");
    }
    tell(0, "create");
    std::string created = answer(0);
    ASSERT_TRUE(created.starts_with("lobby ")) << created;
    const std::string id = created.substr(6);
    tell(1, "join " + id);
    ASSERT_EQ(answer(1), "joined " + id);
    // Each side checks the other's connect against the directory's member list and token.
    tell(0, "listed " + user(1));
    ASSERT_EQ(answer(0), "listed " + user(1));
    tell(0, "accept " + user(1));
    tell(1, "accept " + user(0));
    ASSERT_TRUE(reliableRun(1, 0, 100));
    ASSERT_TRUE(reliableRun(0, 1, 100));
    children_->kill(1);
    int status = children_->wait(1);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The directory sees the connection break at once; the link ends at ENet's time-out. The
    // fixture's bound ends a wait that never does.
    tell(0, "gone " + user(1));
    EXPECT_EQ(answer(0), "gone " + user(1));
    tell(0, "ended " + user(1));
    EXPECT_EQ(answer(0), "ended " + user(1));
}

TEST_F(PeerProcesses, HarnessLeavesNoChildBehindATestThatFailsMidWay) {
    std::vector<pid_t> groups;
    try {
        test_support::ChildProcesses children(logFolder() / "inner", kBound);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(children.spawn(AMBRELLE_NET_PEER_PATH, {user(i), "77", "t"},
                                     {"AMBRELLE_NET_LOOPBACK_ONLY=1"}),
                      i);
            ASSERT_TRUE(children.readLine(i));
            groups.push_back(children.processGroup(i));
        }
        // Both wait for packets that never come when the test gives up.
        children.writeLine(0, "reliable 1002 1");
        throw std::runtime_error("a failure half-way");
    } catch (const std::runtime_error&) {
    }
    ASSERT_EQ(groups.size(), 2u);
    for (pid_t group : groups) {
        EXPECT_FALSE(test_support::ChildProcesses::groupAlive(group));
    }
}

TEST_F(PeerProcesses, AChildPastTheBoundIsKilled) {
    test_support::ChildProcesses children(logFolder() / "bound", std::chrono::seconds(1));
    ASSERT_EQ(children.spawn(AMBRELLE_NET_PEER_PATH, {user(0), "77", "t"},
                             {"AMBRELLE_NET_LOOPBACK_ONLY=1"}),
              0);
    // Waits for a packet nobody sends: only the bound ends it.
    children.writeLine(0, "reliable 1002 1");
    std::optional<std::string> line;
    while ((line = children.readLine(0))) {
    }
    EXPECT_TRUE(children.boundReached());
    int status = children.wait(0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(PeerProcesses, AMalformedFaultSettingIsRefusedAndReported) {
    test_support::ChildProcesses children(logFolder() / "faults", kBound);
    ASSERT_EQ(children.spawn(AMBRELLE_NET_PEER_PATH, {user(0), "77", "t"},
                             {"AMBRELLE_NET_LOOPBACK_ONLY=1", "AMBRELLE_NET_FAULTS=loss=2"}),
              0);
    EXPECT_FALSE(children.readLine(0));
    int status = children.wait(0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_NE(children.log(0).find("bad network fault \"loss=2\""), std::string::npos);
}
