/*
 * Pins the contract of a task queue bound to one thread. A queue can be found by its thread's id
 * once constructed; postTask uses the task's target thread to reach it, and runAll on the owning
 * thread makes one pass over what is queued. A step that returns false leaves its task pending for
 * a later pass. The tests use two helpers: StepTask, which counts its runs, and FnThread, which
 * supplies a second thread where posting or waiting must come from outside.
 */
#include "engine/core/threads/task_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/threads/thread.h"

namespace {

// Runs a step function; reports done once the function says so.
class StepTask : public RTask {
public:
    StepTask(RThreadId target, std::function<bool()> step)
        : RTask(target), step_(std::move(step)) {}
    // Counts every call of run(), those that end as Pending included.
    int runs = 0;

protected:
    RTaskState run() override {
        ++runs;
        return step_() ? RTaskState::Done : RTaskState::Pending;
    }

private:
    std::function<bool()> step_;
};

RRef<StepTask> makeStep(RThreadId target, std::function<bool()> step) {
    return makeRef<StepTask>(target, std::move(step));
}

class FnThread : public RThread {
public:
    explicit FnThread(std::function<void()> body) : body_(std::move(body)) {}

protected:
    void run() override { body_(); }

private:
    std::function<void()> body_;
};

}  // namespace

TEST(RTaskQueue, PostingToAThreadWithoutQueueFailsAndRunsNothing) {
    RTaskQueue queue(currentThreadId(), u"test");
    // No queue exists for this made-up thread id, so postTask has nowhere to put the task.
    auto orphan = makeStep(currentThreadId() + 1000, [] { return true; });
    EXPECT_FALSE(postTask(orphan));
    EXPECT_FALSE(waitTask(orphan, 10));
    // A queue refuses a task addressed to another thread.
    EXPECT_FALSE(queue.post(orphan));
    queue.runAll();
    EXPECT_EQ(orphan->runs, 0);
    EXPECT_EQ(findTaskQueueByThread(currentThreadId()), &queue);
}

// Runs newest first; a pending task stays queued, ahead of tasks posted after the pass.
TEST(RTaskQueue, RunAllRunsNewestFirstAndKeepsPendingTasksInOrder) {
    RTaskQueue queue(currentThreadId(), u"test");
    std::string order;
    // Lets b report Pending on its first run and Done on its second.
    int bLeft = 2;
    auto a = makeStep(currentThreadId(), [&] {
        order += 'a';
        return true;
    });
    auto b = makeStep(currentThreadId(), [&] {
        order += 'b';
        return --bLeft == 0;
    });
    auto c = makeStep(currentThreadId(), [&] {
        order += 'c';
        return false;
    });
    for (auto& task : {a, b, c}) ASSERT_TRUE(postTask(task));
    queue.runAll();
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(queue.pendingCount(), 2u);
    EXPECT_TRUE(a->isDone());

    auto d = makeStep(currentThreadId(), [&] {
        order += 'd';
        return true;
    });
    ASSERT_TRUE(queue.post(d));
    queue.runAll();
    // The second pass adds "dcb": d is newest, and the pending c and b keep their earlier order
    // behind it. b finishes here, c never does.
    EXPECT_EQ(order, "cbadcb");
    EXPECT_TRUE(b->isDone());
    EXPECT_EQ(queue.pendingCount(), 1u);  // c
    queue.remove(c.get());
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(RTaskQueue, RunAllFromInsideATaskDoesNothing) {
    RTaskQueue queue(currentThreadId(), u"test");
    auto other = makeStep(currentThreadId(), [] { return true; });
    auto reentrant = makeStep(currentThreadId(), [&] {
        // The outer pass is still under way at this point; other must come out of it having run
        // once, not twice.
        queue.runAll();
        return true;
    });
    ASSERT_TRUE(postTask(other));
    ASSERT_TRUE(postTask(reentrant));  // newest: runs first
    queue.runAll();
    EXPECT_EQ(other->runs, 1);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// A task removed by a sibling during the pass does not run.
TEST(RTaskQueue, TaskRemovedDuringThePassIsSkipped) {
    RTaskQueue queue(currentThreadId(), u"test");
    auto victim = makeStep(currentThreadId(), [] { return true; });
    auto remover = makeStep(currentThreadId(), [&] {
        // The remover was posted last and so runs first, while the victim is still waiting in the
        // same pass.
        queue.remove(victim.get());
        return true;
    });
    ASSERT_TRUE(postTask(victim));
    ASSERT_TRUE(postTask(remover));
    queue.runAll();
    EXPECT_EQ(victim->runs, 0);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(RTaskQueue, WaitOnTheOwnThreadRunsTheTaskInPlace) {
    RTaskQueue queue(currentThreadId(), u"test");
    int left = 3;
    auto task = makeStep(currentThreadId(), [&] { return --left == 0; });
    ASSERT_TRUE(postTask(task));
    // The waiting thread is the one that should run the task, so waitTask has to run it itself or
    // it would never finish. left goes 3, 2, 1, 0 in three runs, and a timeout of 0 does not cut
    // this short.
    EXPECT_TRUE(waitTask(task, 0));
    EXPECT_EQ(task->runs, 3);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(RTaskQueue, WaitFromAnotherThreadTimesOutAndLeavesTheTaskQueued) {
    const RThreadId idleThread = currentThreadId() + 1000;  // a queue nobody runs
    RTaskQueue queue(idleThread, u"idle");
    auto task = makeStep(idleThread, [] { return true; });
    ASSERT_TRUE(postTask(task));
    // Starts as true so that the false expected below must come from waitTask.
    bool waited = true;
    auto waiter = makeRef<FnThread>([&] { waited = waitTask(task, 20); });
    ASSERT_NE(waiter->start(u"waiter", 0, 0), 0u);
    // The thread has to end before waited is read, since it is a plain bool written there.
    waiter->waitForExit();
    EXPECT_FALSE(waited);
    EXPECT_EQ(task->runs, 0);
    EXPECT_EQ(queue.pendingCount(), 1u);
}

// A task that waits for a thread which posts to a queue must not hold up that post.
TEST(RTaskQueue, TaskWaitingForAPostingThreadDoesNotDeadlock) {
    RTaskQueue queue(currentThreadId(), u"main");
    auto note = makeStep(currentThreadId(), [] { return true; });
    bool posted = false;
    auto starter = makeStep(currentThreadId(), [&] {
        // If runAll held the queue's lock while a task runs, this post would block, the poster
        // would never exit and the starter would wait for it forever.
        auto poster = makeRef<FnThread>([&] { posted = postTask(note); });
        if (poster->start(u"poster", 0, 0) == 0) return true;
        poster->waitForExit();
        return true;
    });
    ASSERT_TRUE(postTask(starter));
    queue.runAll();
    EXPECT_TRUE(posted);
    EXPECT_EQ(queue.pendingCount(), 1u);  // the note, queued during the pass
    queue.runAll();
    EXPECT_TRUE(note->isDone());
}

// Many threads posting to one queue while its owner runs it; every task runs exactly once.
TEST(RTaskQueue, ConcurrentPostsAllRunOnce) {
    RTaskQueue queue(currentThreadId(), u"main");
    constexpr int kThreads = 4, kPerThread = 200;
    std::atomic<int> runs{0};
    std::vector<RRef<FnThread>> posters;
    for (int t = 0; t < kThreads; ++t) {
        // target is evaluated here, on the test's thread. Inside the body currentThreadId() would
        // name the poster, which has no queue. The reference to each new task is dropped right
        // after posting, so the queue must keep its own.
        posters.push_back(makeRef<FnThread>([&, target = currentThreadId()] {
            for (int i = 0; i < kPerThread; ++i)
                postTask(makeStep(target, [&] {
                    ++runs;
                    return true;
                }));
        }));
        ASSERT_NE(posters.back()->start(u"poster", 0, 0), 0u);
    }
    // waitForExit serves the waiting thread's own queue, so tasks may already run here while
    // others are being posted; the runAll after it takes what is left. Together they must reach 4
    // * 200 = 800 runs.
    for (auto& poster : posters) poster->waitForExit();
    queue.runAll();
    EXPECT_EQ(runs.load(), kThreads * kPerThread);
    EXPECT_EQ(queue.pendingCount(), 0u);
}
