#include "engine/core/memory/ref_counted.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/memory/heap.h"
#include "engine/core/memory/object_pool.h"

namespace {
struct Node : RRefCounted {
    explicit Node(int* deaths = nullptr) : deaths(deaths) {}
    ~Node() override {
        if (deaths) ++*deaths;
        alive = false;
    }
    int* deaths;
    std::atomic<bool> alive{true};
    RRef<Node> child;
};
}  // namespace

TEST(RRef, AssignmentCountsTheNewObjectBeforeReleasingTheOld) {
    int deaths = 0;
    RRef<Node> a = makeRef<Node>(&deaths);
    RRef<Node> same = a;
    EXPECT_EQ(a->refCount(), 2);
    RRef<Node>& alias = a;
    a = same;
    a = alias;
    a.assignRaw(a.get());
    EXPECT_EQ(a->refCount(), 2);

    // The child lives only through its parent, which the assignment drops.
    same.reset();
    a->child = makeRef<Node>(&deaths);
    a = a->child;
    EXPECT_EQ(deaths, 1);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->alive);
    EXPECT_EQ(a->refCount(), 1);

    RRef<Node> moved = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(moved->refCount(), 1);
    moved = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST(RWeakRef, LocksToNullOnceTheObjectIsGone) {
    EXPECT_FALSE(RWeakRef<Node>(RRef<Node>()).lock());
    EXPECT_FALSE(RWeakRef<Node>().lock());

    int deaths = 0;
    RRef<Node> strong = makeRef<Node>(&deaths);
    RWeakRef<Node> weak(strong);
    RWeakRef<Node> copy = weak;
    EXPECT_EQ(weak.sharedData(), copy.sharedData());
    EXPECT_EQ(weak.sharedData()->weakCount(), 2);
    {
        RRef<Node> locked = weak.lock();
        EXPECT_EQ(locked, strong);
        EXPECT_EQ(strong->refCount(), 2);
    }
    strong.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(weak.lock());
    EXPECT_FALSE(copy.lock());
}

// Weak records come from their pool while it is configured and go back to it.
TEST(RWeakRef, SharedDataReturnsToItsPool) {
    RObjectPool* pool = findObjectPool("RWeakPtrSharedData");
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->configure(false, HEAP_MAIN, 4, 8, 1024));
    {
        RRef<Node> strong = makeRef<Node>();
        RWeakRef<Node> weak(strong);
        RWeakRef<Node> second(strong);
        EXPECT_EQ(pool->inUse(), 1u);
        strong.reset();
        EXPECT_EQ(pool->inUse(), 1u);  // the record outlives the object
        weak = RWeakRef<Node>();
        EXPECT_EQ(pool->inUse(), 1u);
    }
    EXPECT_EQ(pool->inUse(), 0u);
    // A new weak reference to a live object after all old ones went makes a new record.
    RRef<Node> again = makeRef<Node>();
    {
        RWeakRef<Node> weak(again);
        EXPECT_TRUE(weak.lock());
    }
    {
        RWeakRef<Node> weak(again);
        EXPECT_EQ(weak.sharedData()->weakCount(), 1);
    }
    pool->releaseChunks();
}

TEST(RRef, ConcurrentCopiesKeepTheCountExact) {
    int deaths = 0;
    RRef<Node> shared = makeRef<Node>(&deaths);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                RRef<Node> copy = shared;
                RRef<Node> another = copy;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(shared->refCount(), 1);
    shared.reset();
    EXPECT_EQ(deaths, 1);
}

// Threads locking weak references while the last counted pointer goes: every lock yields a
// live object or null, never a dying one (sanitizers catch any touch of freed memory).
TEST(RWeakRef, LockRacingWithDestructionNeverRevives) {
    for (int round = 0; round < 200; ++round) {
        int deaths = 0;
        RRef<Node> strong = makeRef<Node>(&deaths);
        RWeakRef<Node> weak(strong);
        std::atomic<bool> go{false};
        std::atomic<int> bad{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back([&, copy = weak] {
                while (!go) std::this_thread::yield();
                for (;;) {
                    RRef<Node> locked = copy.lock();
                    if (!locked) break;
                    bad += !locked->alive;
                }
            });
        go = true;
        strong.reset();
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(bad.load(), 0);
        EXPECT_EQ(deaths, 1);
        EXPECT_FALSE(weak.lock());
    }
}
