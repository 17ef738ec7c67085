// Two machines whose messages are taken by receiver threads of their own while the test's
// thread runs the fixed steps and the scene ticks: the locks of the session record keep the
// three kinds of caller apart (the thread checker's pass runs this suite).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "net_session_harness.h"

namespace {
using namespace net_session_test;

// A machine's inbox with a receiver thread that hands every message to the session.
class ThreadedInbox {
public:
    explicit ThreadedInbox(NetPlaySessionData& session)
        : session_(session), thread_([this] { run(); }) {}
    ~ThreadedInbox() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void post(std::uint64_t sender, std::span<const std::uint8_t> bytes) {
        {
            std::lock_guard guard(lock_);
            queue_.push_back({sender, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
        }
        wake_.notify_all();
    }
    // Returns once every posted message has been handled.
    void drain() {
        std::unique_lock guard(lock_);
        idle_.wait(guard, [this] { return queue_.empty() && !busy_; });
    }

private:
    void run() {
        std::unique_lock guard(lock_);
        for (;;) {
            wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            auto [sender, bytes] = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            guard.unlock();
            session_.onP2PMessage(sender, bytes);
            guard.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }
    NetPlaySessionData& session_;
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<std::pair<std::uint64_t, std::vector<std::uint8_t>>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

class InboxLink : public LNetPeerLink {
public:
    InboxLink(std::uint64_t self, ThreadedInbox*& other) : self_(self), other_(other) {}
    bool sendReliable(platform::net::UserId, std::span<const std::uint8_t> m) override {
        return deliver(m);
    }
    bool broadcastReliable(std::span<const std::uint8_t> m) override { return deliver(m); }
    bool broadcastUnreliable(std::span<const std::uint8_t> m) override { return deliver(m); }

private:
    bool deliver(std::span<const std::uint8_t> m) {
        other_->post(self_, m);
        return true;
    }
    std::uint64_t self_;
    ThreadedInbox*& other_;
};
}  // namespace

TEST(LockStepThreads, ReceiverThreadsAndTheStepThreadKeepTwoMachinesAlike) {
    Mesh mesh(2);
    mesh.startGame();
    std::array<ThreadedInbox*, 2> inboxes{};
    InboxLink link0(net_test::userOf(0), inboxes[1]);
    InboxLink link1(net_test::userOf(1), inboxes[0]);
    ThreadedInbox inbox0(mesh.session(0)), inbox1(mesh.session(1));
    inboxes = {&inbox0, &inbox1};
    mesh.session(0).setPeerLink(&link0);
    mesh.session(1).setPeerLink(&link1);
    for (int step = 0; step < 400; ++step) {
        for (int i = 0; i < 2; ++i) mesh.machine(i).step();
        for (int i = 0; i < 2; ++i) mesh.session(i).tickInput();
        inbox0.drain();
        inbox1.drain();
    }
    mesh.session(0).setPeerLink(nullptr);
    mesh.session(1).setPeerLink(nullptr);
    EXPECT_GT(mesh.machine(0).applied.size(), 300u);
    mesh.expectSameSteps({0, 1});
}

namespace {
// Two machines wired through receiver threads as above, that first play `steps` steps side by
// side so that the game runs past its start fill.
struct ThreadedPair {
    explicit ThreadedPair(int steps) {
        mesh.startGame();
        inboxes = {&inbox0, &inbox1};
        mesh.session(0).setPeerLink(&link0);
        mesh.session(1).setPeerLink(&link1);
        for (int step = 0; step < steps; ++step) {
            for (int i = 0; i < 2; ++i) mesh.machine(i).step();
            for (int i = 0; i < 2; ++i) mesh.session(i).tickInput();
            inbox0.drain();
            inbox1.drain();
        }
    }
    ~ThreadedPair() {
        mesh.session(0).setPeerLink(nullptr);
        mesh.session(1).setPeerLink(nullptr);
    }
    // One frame nothing paces: the wait for the peers, the step, the scene tick. Whether the
    // world stepped.
    bool unpacedFrame(int i, std::chrono::microseconds bound) {
        mesh.session(i).lockStep().awaitPeers(bound);
        const bool stepped = mesh.machine(i).step();
        mesh.session(i).tickInput();
        return stepped;
    }

    Mesh mesh{2};
    std::array<ThreadedInbox*, 2> inboxes{};
    InboxLink link0{net_test::userOf(0), inboxes[1]};
    InboxLink link1{net_test::userOf(1), inboxes[0]};
    ThreadedInbox inbox0{mesh.session(0)}, inbox1{mesh.session(1)};
};
}  // namespace

// Two machines each run their frames at once on a thread of their own, as a driver runs them:
// a frame that outruns the peer's words waits for them and steps, where it would stall and
// lose the keys held on it.
TEST(LockStepThreads, AnUnpacedFrameWaitsForThePeersWordsAndSteps) {
    ThreadedPair pair(60);
    ASSERT_GT(pair.mesh.machine(0).applied.size(), 0u);
    ASSERT_GT(pair.mesh.machine(1).applied.size(), 0u);
    constexpr int kFrames = 200;
    constexpr std::chrono::seconds kBound(10);
    int stepped[2] = {0, 0};
    std::thread other([&] {
        for (int frame = 0; frame < kFrames; ++frame) stepped[1] += pair.unpacedFrame(1, kBound);
    });
    for (int frame = 0; frame < kFrames; ++frame) stepped[0] += pair.unpacedFrame(0, kBound);
    other.join();
    EXPECT_EQ(stepped[0], kFrames);
    EXPECT_EQ(stepped[1], kFrames);
    pair.mesh.expectSameSteps({0, 1});
}

// The wait is bounded: with the peer silent the frame stalls after it, as a paced one would.
TEST(LockStepThreads, AnUnpacedFrameWithASilentPeerStallsAfterTheBound) {
    ThreadedPair pair(60);
    const std::size_t before = pair.mesh.machine(0).applied.size();
    int stalled = 0;
    for (int frame = 0; frame < 3 * NetLockStep::kInputDelay; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const bool ready = pair.mesh.session(0).lockStep().awaitPeers(std::chrono::milliseconds(5));
        const bool stepped = pair.mesh.machine(0).step();
        pair.mesh.session(0).tickInput();
        EXPECT_EQ(ready, stepped) << frame;
        if (!stepped) {
            ++stalled;
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
        }
    }
    EXPECT_GT(stalled, 0);
    EXPECT_LT(pair.mesh.machine(0).applied.size(), before + 3 * NetLockStep::kInputDelay);
}
