#include "engine/core/threads/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/threads/sync.h"
#include "engine/core/threads/task_queue.h"

#include "platform/address_sanitizer.h"
#if defined(__SANITIZE_THREAD__)
#define AMBRELLE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define AMBRELLE_THREAD_SANITIZER 1
#endif
#endif

namespace {

struct Probe {
    std::atomic<RThreadId> ranOn{0};
    std::atomic<RThreadId> destroyedOn{0};
    std::atomic<bool> destroyed{false};
};

class ProbeThread : public RThread {
public:
    ProbeThread(Probe& probe, std::function<void()> body = {})
        : probe_(probe), body_(std::move(body)) {}
    ~ProbeThread() override {
        probe_.destroyedOn = currentThreadId();
        probe_.destroyed = true;
    }

protected:
    void run() override {
        probe_.ranOn = currentThreadId();
        if (body_) body_();
    }

private:
    Probe& probe_;
    std::function<void()> body_;
};

// Spins until the condition holds. No time limit: a thread that never gets there is a hang,
// which the test runner's timeout reports, not a failure that depends on the machine's load.
void waitUntil(const std::function<bool()>& done) {
    while (!done()) std::this_thread::yield();
}

// Records this thread as the main thread with a main task queue for the test's duration.
class MainThreadFixture : public ::testing::Test {
protected:
    MainThreadFixture() { setMainThreadId(currentThreadId()); }
    ~MainThreadFixture() override { setMainThreadId(0); }
    // Runs the main queue until the condition holds (no time limit, as waitUntil).
    void pumpUntil(const std::function<bool()>& done) {
        while (!done()) {
            mainQueue.runAll();
            std::this_thread::yield();
        }
    }
    RTaskQueue mainQueue{currentThreadId(), u"MainThread's taskQueue"};
};

}  // namespace

using RThreadTest = MainThreadFixture;

// start() returns only once the new thread runs and holds its own count, so the caller may
// drop its reference at once; the finished thread is joined and freed on the main thread.
TEST_F(RThreadTest, FinishedThreadIsReleasedOnTheMainQueue) {
    Probe probe;
    RAutoResetEvent go;
    RThreadId id;
    {
        auto thread = makeRef<ProbeThread>(probe, [&] { go.wait(); });
        id = thread->start(u"", 1, 0);
        ASSERT_NE(id, 0u);
        EXPECT_NE(id, currentThreadId());
        EXPECT_TRUE(thread->isRunning());
        EXPECT_EQ(thread->name(), u"RThread");
    }
    EXPECT_FALSE(probe.destroyed);
    go.set();
    pumpUntil([&] { return probe.destroyed.load(); });
    EXPECT_EQ(probe.ranOn.load(), id);
    EXPECT_EQ(probe.destroyedOn.load(), currentThreadId());
}

// A thread posting to the main thread and waiting for the answer finishes while the main
// thread waits for it, because waitForExit serves the waiting thread's own queue.
TEST_F(RThreadTest, WaitForExitRunsTheWaitingThreadsTasks) {
    Probe probe;
    struct Answer : RTask {
        int value = 0;
        RTaskState run() override {
            value = 42;
            return RTaskState::Done;
        }
    };
    auto answer = makeRef<Answer>();
    bool delivered = false;
    auto thread =
        makeRef<ProbeThread>(probe, [&] { delivered = postTask(answer) && waitTask(answer, 0); });
    ASSERT_NE(thread->start(u"asker", 0, 0), 0u);
    thread->waitForExit();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(answer->value, 42);
    EXPECT_FALSE(thread->isRunning());
    thread.reset();  // the release task on the main queue drops the last count
    pumpUntil([&] { return probe.destroyed.load(); });
}

// Without a main queue the release task cannot be posted: the thread drops its own last count
// and is detached rather than joining itself.
TEST(RThread, ThreadWithoutMainQueueReleasesItself) {
    Probe probe;
    RAutoResetEvent go;
    setMainThreadId(0);
    RThreadId id = makeRef<ProbeThread>(probe, [&] { go.wait(); })->start(u"lonely", 0, 0);
    ASSERT_NE(id, 0u);
    go.set();  // the thread holds the only count now
    waitUntil([&] { return probe.destroyed.load(); });
    EXPECT_EQ(probe.destroyedOn.load(), id);
}

TEST(RThread, StartTwiceIsRefused) {
    Probe probe;
    RAutoResetEvent go;
    auto thread = makeRef<ProbeThread>(probe, [&] { go.wait(); });
    ASSERT_NE(thread->start(u"once", 0, 0), 0u);
    EXPECT_EQ(thread->start(u"twice", 0, 0), 0u);
    go.set();
    thread.reset();
    waitUntil([&] { return probe.destroyed.load(); });
}

// start() answers 0 when the system refuses a new thread, instead of waiting for one. The
// child process leaves no address space for a thread stack.
TEST(RThreadDeathTest, StartFailsWhenNoThreadCanBeCreated) {
#if defined(AMBRELLE_ADDRESS_SANITIZER) || defined(AMBRELLE_THREAD_SANITIZER)
    GTEST_SKIP() << "sanitizers reserve address space of their own";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto child = [] {
        Probe probe;
        auto thread = makeRef<ProbeThread>(probe);
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (256 << 10);
        setrlimit(RLIMIT_AS, &limit);
        const bool refused = thread->start(u"refused", 0, 0) == 0 && !thread->isStarted();
        thread.reset();
        std::_Exit(refused && probe.destroyed ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST(RAutoResetEvent, OneSignalReleasesOneWait) {
    RAutoResetEvent event;
    EXPECT_FALSE(event.waitFor(std::chrono::milliseconds(1)));
    event.set();
    event.set();
    EXPECT_TRUE(event.waitFor(std::chrono::milliseconds(1)));
    EXPECT_FALSE(event.waitFor(std::chrono::milliseconds(1)));
}
