#include "engine/core/memory/object_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/memory/heap.h"

namespace {
struct Pooled {
    static RObjectPool pool;
    static void* operator new(std::size_t size) noexcept { return pool.allocObject(size); }
    static void operator delete(void* object) { pool.freeObject(object); }
    double payload[3] = {};
};
RObjectPool Pooled::pool("TestPooled", sizeof(Pooled));

// Each test configures its own pool and leaves it released.
class PoolTest : public ::testing::Test {
protected:
    ~PoolTest() override { pool.releaseChunks(); }
    RObjectPool pool{"TestPool", 24};
};
}  // namespace

using RObjectPoolTest = PoolTest;

// Items carry a one-word header rounded up to their alignment (16 at least), and a chunk adds
// one alignment and one header for its link word and the first item's placement.
TEST_F(RObjectPoolTest, LayoutFollowsAlignmentAndObjectSize) {
    struct Case {
        std::size_t alignment, objectSize, perChunk, stride;
    };
    for (Case c : {Case{4, 8, 1024, 32}, Case{4, 40, 8, 64}, Case{64, 8, 4, 128}}) {
        RObjectPool sized("TestLayout", 0);
        ASSERT_TRUE(sized.configure(false, HEAP_MAIN, c.alignment, c.objectSize, c.perChunk));
        EXPECT_EQ(sized.stride(), c.stride);
        EXPECT_EQ(sized.headerSize(), std::max<std::size_t>(c.alignment, 16));
        EXPECT_EQ(sized.chunkBytes(), c.stride * c.perChunk + 2 * sized.headerSize());
        auto* object = static_cast<std::byte*>(sized.alloc());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(object) % std::max<std::size_t>(c.alignment, 16),
                  0u);
        sized.free(object);
        sized.releaseChunks();
    }
    // The configured size never drops below the class's own size.
    ASSERT_TRUE(pool.configure(false, HEAP_MAIN, 4, 8, 16));
    EXPECT_EQ(pool.stride(), 32u + 16u);
}

TEST_F(RObjectPoolTest, GrowsByWholeChunksUnlessFixed) {
    for (bool fixed : {false, true}) {
        ASSERT_TRUE(pool.configure(fixed, HEAP_MAIN, 4, 24, 8));
        std::set<void*> taken;
        for (int i = 0; i < 8; ++i) taken.insert(pool.alloc());
        EXPECT_EQ(taken.size(), 8u);
        EXPECT_FALSE(taken.count(nullptr));
        EXPECT_EQ(pool.capacity(), 8u);
        void* ninth = pool.alloc();
        EXPECT_EQ(ninth != nullptr, !fixed);
        EXPECT_EQ(pool.capacity(), fixed ? 8u : 16u);
        EXPECT_EQ(pool.inUse(), fixed ? 8u : 9u);
        pool.free(ninth);
        for (void* p : taken) pool.free(p);
        EXPECT_EQ(pool.inUse(), 0u);
        pool.releaseChunks();
    }
}

TEST_F(RObjectPoolTest, MostRecentlyFreedComesBackFirst) {
    ASSERT_TRUE(pool.configure(false, HEAP_MAIN, 4, 24, 8));
    void* a = pool.alloc();
    void* b = pool.alloc();
    pool.free(a);
    pool.free(b);
    EXPECT_EQ(pool.alloc(), b);
    EXPECT_EQ(pool.alloc(), a);
    pool.free(a);
    pool.free(b);
}

// Objects made while the pool was off come from heap 0 and go back there by their address,
// even once the pool is alive; too large a request also goes to heap 0.
TEST_F(RObjectPoolTest, FallsBackToHeapZeroAndReturnsByAddress) {
    void* early = pool.allocObject(24);
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(pool.isAlive());
    EXPECT_EQ(pool.alloc(), nullptr);
    ASSERT_TRUE(pool.configure(false, HEAP_MAIN, 4, 24, 8));
    void* pooled = pool.allocObject(24);
    void* large = pool.allocObject(25);
    EXPECT_EQ(pool.inUse(), 1u);
    pool.freeObject(early);
    pool.freeObject(large);
    EXPECT_EQ(pool.inUse(), 1u);
    pool.freeObject(pooled);
    pool.freeObject(nullptr);
    EXPECT_EQ(pool.inUse(), 0u);
}

TEST_F(RObjectPoolTest, ReleasingChunksWithObjectsOutIsCaughtInDebugBuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(pool.configure(false, HEAP_MAIN, 4, 24, 8));
    void* out = pool.alloc();
    EXPECT_DEBUG_DEATH(pool.releaseChunks(), "in use");
#ifdef NDEBUG
    // Release builds keep the chunks for the object still out, and new ones use heap 0.
    EXPECT_FALSE(pool.isAlive());
    EXPECT_EQ(pool.alloc(), nullptr);
#endif
    pool.free(out);
    EXPECT_EQ(pool.inUse(), 0u);
}

TEST(RObjectPool, ReleaseAllPoolsTurnsPooledClassesBackToHeapZero) {
    ASSERT_NE(findObjectPool("RWeakPtrSharedData"), nullptr);
    ASSERT_EQ(findObjectPool("TestPooled"), &Pooled::pool);
    ASSERT_TRUE(Pooled::pool.configure(true, HEAP_MAIN, 4, sizeof(Pooled), 2));
    Pooled* a = new Pooled;
    Pooled* b = new Pooled;
    EXPECT_EQ(new Pooled, nullptr);  // a full fixed pool makes creation fail
    EXPECT_EQ(Pooled::pool.inUse(), 2u);
    delete a;
    delete b;
    releaseAllPools();
    EXPECT_FALSE(Pooled::pool.isAlive());
    Pooled* later = new Pooled;
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(Pooled::pool.inUse(), 0u);
    delete later;
}

TEST_F(RObjectPoolTest, ConcurrentUseHandsOutEachItemOnce) {
    ASSERT_TRUE(pool.configure(false, HEAP_MAIN, 4, 24, 64));
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::vector<int*> mine;
            for (int i = 0; i < 5000; ++i) {
                auto* p = static_cast<int*>(pool.allocObject(24));
                *p = t;
                mine.push_back(p);
                if (i % 2) {
                    clashes += *mine.front() != t;
                    pool.freeObject(mine.front());
                    mine.erase(mine.begin());
                }
            }
            for (int* p : mine) clashes += *p != t, pool.freeObject(p);
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(clashes.load(), 0);
    EXPECT_EQ(pool.inUse(), 0u);
}
