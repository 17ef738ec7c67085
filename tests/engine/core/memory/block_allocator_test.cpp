#include "engine/core/memory/block_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr unsigned char kUntouched = 0x11;

// A block pre-filled with a marker byte, so fills and their absence show.
struct Block {
    explicit Block(std::size_t size) : bytes(new std::byte[size + 16]), size(size) {
        std::memset(bytes.get(), kUntouched, size + 16);
        allocator = RBlockAllocator::create(bytes.get(), size);
    }
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size;
    RBlockAllocator* allocator;
};

bool allBytesAre(const void* p, std::size_t from, std::size_t to, unsigned char value) {
    auto* bytes = static_cast<const unsigned char*>(p);
    return std::all_of(bytes + from, bytes + to, [value](unsigned char b) { return b == value; });
}

}  // namespace

TEST(RBlockAllocator, BlockTooSmallGetsNoAllocator) {
    std::byte tiny[8];
    EXPECT_EQ(RBlockAllocator::create(tiny, 3), nullptr);
    EXPECT_EQ(RBlockAllocator::create(nullptr, 1 << 20), nullptr);

    // The smallest block that gets an allocator serves only the smallest requests.
    std::size_t size = 16;
    std::unique_ptr<Block> block;
    do {
        size += 16;
        block = std::make_unique<Block>(size);
    } while (!block->allocator);
    EXPECT_LT(size, 4096u);
    EXPECT_NE(block->allocator->allocate(0), nullptr);
    EXPECT_EQ(block->allocator->allocate(64), nullptr);
}

TEST(RBlockAllocator, AllocationFillsOnlyTheRequestedBytes) {
    Block block(1 << 16);
    void* empty = block.allocator->allocate(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(block.allocator->usableSize(empty), RBlockAllocator::kMinChunkRequest);
    EXPECT_TRUE(allBytesAre(empty, 0, 8, kUntouched));

    // Sizes on both sides of the fill's 16-byte steps, short and long.
    for (std::size_t size : {1, 10, 15, 16, 17, 31, 33, 48, 49, 64, 65, 199}) {
        auto* p = static_cast<unsigned char*>(block.allocator->allocate(size));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % RBlockAllocator::kAlignment, 0u);
        EXPECT_TRUE(allBytesAre(p, 0, size, 0xCC)) << size;
        EXPECT_EQ(p[size], kUntouched) << size;
    }
}

// A freed chunk reads 0xDD past its header and free-list links: small chunks keep two link
// words, tree chunks six.
TEST(RBlockAllocator, FreeFillsPastTheListLinks) {
    struct Case {
        std::size_t request;
        std::size_t keptAfterMemory;
    };
    for (Case c : {Case{48, 16}, Case{72, 16}, Case{88, 16}, Case{1000, 48}}) {
        Block block(1 << 16);
        auto* p = static_cast<unsigned char*>(block.allocator->allocate(c.request));
        void* guard = block.allocator->allocate(16);  // keeps p away from the top chunk
        ASSERT_TRUE(p && guard);
        const std::size_t chunkEnd = block.allocator->usableSize(p) - sizeof(std::size_t);
        block.allocator->free(p);
        EXPECT_TRUE(allBytesAre(p, c.keptAfterMemory, chunkEnd, 0xDD)) << c.request;
        EXPECT_FALSE(allBytesAre(p, 0, c.keptAfterMemory, 0xDD)) << c.request;
    }
}

TEST(RBlockAllocator, ExhaustionGivesNullAndFreeingRestoresTheBlock) {
    Block block(1 << 16);
    const RBlockAllocator::Stats fresh = block.allocator->stats();
    std::vector<void*> taken;
    while (void* p = block.allocator->allocate(1000)) taken.push_back(p);
    EXPECT_GT(taken.size(), 50u);
    EXPECT_EQ(block.allocator->allocate(1000), nullptr);
    EXPECT_LT(block.allocator->stats().freeBytes, 1100u);
    std::shuffle(taken.begin(), taken.end(), std::mt19937(7));
    for (void* p : taken) block.allocator->free(p);
    const RBlockAllocator::Stats after = block.allocator->stats();
    EXPECT_EQ(after.inUse, fresh.inUse);
    EXPECT_EQ(after.freeChunks, 1u);  // everything merged back into the top chunk
    EXPECT_NE(block.allocator->allocate(fresh.topSize - 64), nullptr);
    EXPECT_EQ(block.allocator->allocate(std::size_t(-1) - 8), nullptr);
}

TEST(RBlockAllocator, AlignedAllocationsHonourTheAlignment) {
    Block block(1 << 20);
    const auto fresh = block.allocator->stats();
    std::vector<void*> taken;
    for (std::size_t alignment : {32u, 64u, 128u, 4096u})
        for (std::size_t size : {1u, 100u, 5000u}) {
            auto* p =
                static_cast<unsigned char*>(block.allocator->allocateAligned(alignment, size));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u);
            EXPECT_TRUE(allBytesAre(p, 0, size, 0xCC));
            EXPECT_GE(block.allocator->usableSize(p), size);
            taken.push_back(p);
        }
    for (void* p : taken) block.allocator->free(p);
    EXPECT_EQ(block.allocator->stats().inUse, fresh.inUse);
}

// Random allocations and frees, each block stamped with its own byte: any overlap between live
// blocks or any lost memory shows.
TEST(RBlockAllocator, RandomUseKeepsBlocksApartAndLosesNothing) {
    Block block(1 << 20);
    const auto fresh = block.allocator->stats();
    struct Live {
        unsigned char* p;
        std::size_t size;
        unsigned char stamp;
    };
    std::vector<Live> live;
    std::mt19937 random(42);
    std::uniform_int_distribution<int> sizeClass(0, 9);
    auto release = [&](std::size_t i) {
        Live l = live[i];
        ASSERT_TRUE(allBytesAre(l.p, 0, l.size, l.stamp));
        block.allocator->free(l.p);
        live[i] = live.back();
        live.pop_back();
    };
    for (int step = 0; step < 20000; ++step) {
        if (live.empty() || random() % 3 != 0) {
            int cls = sizeClass(random);
            std::size_t size = cls < 6   ? random() % 240
                               : cls < 9 ? random() % 4096
                                         : random() % 40000;
            void* p = random() % 8 == 0
                          ? block.allocator->allocateAligned(64 << (random() % 4), size)
                          : block.allocator->allocate(size);
            if (!p) continue;
            auto stamp = static_cast<unsigned char>(step);
            std::memset(p, stamp, size);
            live.push_back({static_cast<unsigned char*>(p), size, stamp});
        } else {
            release(random() % live.size());
        }
    }
    (void)block.allocator->stats();  // walks and checks every chunk
    while (!live.empty()) release(live.size() - 1);
    EXPECT_EQ(block.allocator->stats().inUse, fresh.inUse);
    EXPECT_EQ(block.allocator->stats().freeChunks, 1u);
}

TEST(RBlockAllocatorDeathTest, CorruptionAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Block block(1 << 16);
    void* p = block.allocator->allocate(100);
    void* q = block.allocator->allocate(100);
    block.allocator->allocate(100);
    block.allocator->free(p);
    EXPECT_DEATH(block.allocator->free(p), "");  // second free
    int local;
    EXPECT_DEATH(block.allocator->free(&local), "");  // not from this block
    // A smashed size word of a chunk in use.
    std::memset(static_cast<std::byte*>(q) - sizeof(std::size_t), 0x7F, sizeof(std::size_t));
    EXPECT_DEATH(block.allocator->free(q), "");
}

// Blocks of 1 MiB and more keep recently freed chunks unmerged for reuse at the same size. A
// request that only the merged block can serve must still be served, the statistics must show
// the block merged, and a chunk held that way must still count as freed for a second free.
TEST(RBlockAllocator, RecentlyFreedChunksAreReusedAndMergedWhenNeeded) {
    Block block(1 << 20);
    const RBlockAllocator::Stats fresh = block.allocator->stats();
    auto* p = static_cast<unsigned char*>(block.allocator->allocate(200));
    void* guard = block.allocator->allocate(16);
    ASSERT_TRUE(p && guard);
    const std::size_t chunkEnd = block.allocator->usableSize(p) - sizeof(std::size_t);
    block.allocator->free(p);
    EXPECT_TRUE(allBytesAre(p, 16, chunkEnd, 0xDD));
    auto* again = static_cast<unsigned char*>(block.allocator->allocate(200));
    EXPECT_EQ(again, p);
    EXPECT_TRUE(allBytesAre(again, 0, 200, 0xCC));
    block.allocator->free(again);
    block.allocator->free(guard);

    std::vector<void*> taken;
    for (std::size_t size = 16; void* q = block.allocator->allocate(size); size = size % 4000 + 40)
        taken.push_back(q);
    EXPECT_EQ(block.allocator->allocate(fresh.topSize / 2), nullptr);
    std::shuffle(taken.begin(), taken.end(), std::mt19937(3));
    for (void* q : taken) block.allocator->free(q);
    EXPECT_NE(block.allocator->allocate(fresh.topSize - 64), nullptr);
}

TEST(RBlockAllocator, StatisticsShowHeldChunksMerged) {
    Block block(1 << 20);
    const RBlockAllocator::Stats fresh = block.allocator->stats();
    std::vector<void*> taken;
    for (std::size_t size = 8; size < 4096; size += 24)
        taken.push_back(block.allocator->allocate(size));
    for (void* q : taken) block.allocator->free(q);
    const RBlockAllocator::Stats after = block.allocator->stats();
    EXPECT_EQ(after.inUse, fresh.inUse);
    EXPECT_EQ(after.freeChunks, 1u);
}

TEST(RBlockAllocatorDeathTest, SecondFreeOfAHeldChunkAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Block block(1 << 20);
    void* p = block.allocator->allocate(100);
    block.allocator->allocate(100);
    block.allocator->free(p);
    EXPECT_DEATH(block.allocator->free(p), "");
    // A smashed link of a held chunk is found when the chunk is taken again.
    std::memset(p, 0x7F, sizeof(void*));
    EXPECT_DEATH(block.allocator->allocate(100), "");
}
