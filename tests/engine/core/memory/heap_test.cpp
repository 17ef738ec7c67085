#include "engine/core/memory/heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/memory/fixed_size_heap.h"
#include "engine/core/memory/free_size_heap.h"
#include "engine/core/memory/process_heaps.h"

#include "platform/address_sanitizer.h"

namespace {
bool aligned(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

// A heap over its own block with the block allocator, whatever the build's default backing.
struct BlockHeap {
    explicit BlockHeap(std::size_t size) : block(new std::byte[size]()) {
        heap.bind(HEAP_MAIN, block.get(), size);
    }
    std::unique_ptr<std::byte[]> block;
    RFixedSizeHeap heap{"Test", RFixedSizeHeap::Backing::Block};
};

// Whether this build's global new is the heaps' own: system heaps keep the runtime's, and the
// address sanitizer's is linked first.
#if defined(AMBRELLE_ADDRESS_SANITIZER)
constexpr bool kOwnGlobalNew = false;
#else
constexpr bool kOwnGlobalNew = !kSystemHeaps;
#endif
}  // namespace

// The process table the test environment built, as the program entry builds it.
TEST(RHeapTable, ProcessTableHoldsTheFiveHeaps) {
    RHeapTable* table = heapTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isEnabled());
    const std::pair<int, const char*> named[] = {{0, "Main"},   {1, "Device Heap"},
                                                 {2, "BGM"},    {3, "Device Heap"},
                                                 {8, "Script"}, {15, "Secret/PC-Only"}};
    for (auto [index, name] : named) {
        ASSERT_NE(table->heap(index), nullptr) << index;
        EXPECT_STREQ(table->heap(index)->name(), name);
        EXPECT_TRUE(table->heap(index)->isBound());
    }
    EXPECT_EQ(table->heap(HEAP_DEVICE_ALIAS), table->heap(HEAP_DEVICE));
    for (int empty : {4, 5, 6, 7, 9, 14, -1, 16}) {
        EXPECT_EQ(table->heap(empty), nullptr) << empty;
        EXPECT_EQ(heapAlloc(empty, 16, 4), nullptr) << empty;
    }
    heapFree(HEAP_NETWORK, nullptr);
}

TEST(RHeapTable, DeviceHeapServesBothIndicesAndAlignsTo128) {
    const RHeapStats before = heapTable()->heap(HEAP_DEVICE)->getStats();
    void* p = heapAlloc(HEAP_DEVICE_ALIAS, 1000, 128);
    void* q = heapAlloc(HEAP_DEVICE, 3000, 128);
    ASSERT_TRUE(p && q);
    EXPECT_TRUE(aligned(p, 128));
    EXPECT_TRUE(aligned(q, 128));
    std::memset(p, 1, 1000);
    std::memset(q, 2, 3000);
    heapFree(HEAP_DEVICE, p);
    heapFree(HEAP_DEVICE_ALIAS, q);
    EXPECT_EQ(heapTable()->heap(HEAP_DEVICE)->getStats().inUse, before.inUse);
}

TEST(RHeapTable, MainHeapHelpersAndZeroSizes) {
    void* p = allocFromMainHeap(0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(aligned(p, 4));
    freeToMainHeap(p);
    freeToMainHeap(nullptr);
    void* secret = heapAlloc(HEAP_SECRET, 24, 64);
    ASSERT_NE(secret, nullptr);
    EXPECT_TRUE(aligned(secret, 64));
    heapFree(HEAP_SECRET, secret);
}

TEST(RFixedSizeHeap, BlockTooSmallOrMissingHasNoAllocatorSpace) {
    for (std::size_t size : {std::size_t(0), std::size_t(3), std::size_t(200)}) {
        BlockHeap tiny(size + 1);
        tiny.heap.bind(HEAP_SCRIPT, tiny.block.get(), size);
        EXPECT_FALSE(tiny.heap.hasAllocatorSpace()) << size;
        EXPECT_EQ(tiny.heap.allocate(1, 4), nullptr) << size;
        EXPECT_EQ(tiny.heap.getStats().total, 0u);
    }
    RFixedSizeHeap unreserved("Null", RFixedSizeHeap::Backing::Block);
    unreserved.bind(HEAP_MAIN, nullptr, 1 << 20);
    EXPECT_TRUE(unreserved.isBound());
    EXPECT_FALSE(unreserved.hasAllocatorSpace());
    EXPECT_EQ(unreserved.allocate(16, 4), nullptr);
}

TEST(RFixedSizeHeap, ExhaustionGivesNullAndStatsFollowUse) {
    BlockHeap test(1 << 16);
    EXPECT_EQ(test.heap.heapIndex(), HEAP_MAIN);
    EXPECT_TRUE(test.heap.contains(test.block.get() + 100));
    EXPECT_FALSE(test.heap.contains(test.block.get() + (1 << 16)));
    const RHeapStats fresh = test.heap.getStats();
    EXPECT_EQ(fresh.total, std::size_t(1 << 16));
    EXPECT_EQ(fresh.inUse + fresh.freeBytes, fresh.total);

    void* p = test.heap.allocate(40000, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(test.heap.allocate(40000, 4), nullptr);
    const RHeapStats used = test.heap.getStats();
    EXPECT_GE(used.inUse, fresh.inUse + 40000);
    EXPECT_NEAR(used.usedFraction, double(used.inUse) / double(used.total), 1e-6);
    // Fresh memory from the heap reads 0xCC on both allocation paths.
    void* q = test.heap.allocate(100, 64);
    ASSERT_NE(q, nullptr);
    for (const void* block : {p, q}) {
        const auto* bytes = static_cast<const unsigned char*>(block);
        const std::size_t size = block == p ? 40000 : 100;
        EXPECT_EQ(bytes[0], 0xCC);
        EXPECT_EQ(bytes[size - 1], 0xCC);
    }
    // Global delete's path: a block outside the heap's own block is left alone.
    int outside = 0;
    EXPECT_FALSE(test.heap.freeIfContained(&outside));
    EXPECT_TRUE(test.heap.freeIfContained(q));
    test.heap.free(p);
    EXPECT_EQ(test.heap.getStats().inUse, fresh.inUse);

    test.heap.release();
    EXPECT_FALSE(test.heap.hasAllocatorSpace());
    EXPECT_EQ(test.heap.baseAddress(), 0u);
}

TEST(RFreeSizeHeap, ServesAlignedBlocksAndHasNoStats) {
    RFreeSizeHeap heap("Secret/PC-Only");
    EXPECT_FALSE(heap.isReady());
    void* p = heap.allocate(10, 256);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(aligned(p, 256));
    heap.free(p);
    const RHeapStats stats = heap.getStats();
    EXPECT_EQ(stats.total + stats.freeBytes + stats.inUse, 0u);
    EXPECT_EQ(stats.usedFraction, 0.0f);
}

// Threads allocating from one heap at once: the heap's lock keeps the allocator whole.
TEST(RFixedSizeHeap, ConcurrentUseKeepsBlocksApart) {
    BlockHeap test(1 << 22);
    const std::size_t freshInUse = test.heap.getStats().inUse;
    std::vector<std::thread> threads;
    std::atomic<int> damaged{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::vector<unsigned char*> mine;
            for (int i = 0; i < 2000; ++i) {
                std::size_t size = 8 + std::size_t((i * 37 + t) % 600);
                auto* p = static_cast<unsigned char*>(test.heap.allocate(size, 4));
                if (!p) continue;
                std::memset(p, t + 1, 8);
                mine.push_back(p);
                if (i % 3 == 0) {
                    unsigned char* old = mine[mine.size() / 2];
                    for (int b = 0; b < 8; ++b) damaged += old[b] != t + 1;
                    test.heap.free(old);
                    mine.erase(mine.begin() + std::ptrdiff_t(mine.size() / 2));
                }
            }
            for (unsigned char* p : mine) test.heap.free(p);
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(damaged.load(), 0);
    EXPECT_EQ(test.heap.getStats().inUse, freshInUse);
}

// Shutdown runs in a child process: it closes the table the whole test program uses.
TEST(RProcessHeapsDeathTest, StopClosesTheTableAndLateFreesAreIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto child = [] {
        RProcessHeaps* heaps = RProcessHeaps::processSet();
        bool ok = heaps && heapTable() == &heaps->table() && !heapsClosed();
        void* late = heapAlloc(HEAP_BGM, 64, 4);
        // Blocks never grow (with system heaps there are no blocks).
        const std::size_t beyond = RProcessHeapSizes{}.script + 1;
        ok = ok && late && (kSystemHeaps || heapAlloc(HEAP_SCRIPT, beyond, 4) == nullptr);
        heaps->stop();
        ok = ok && heapsClosed() && heapTable() == nullptr;
        ok = ok && heapAlloc(HEAP_BGM, 64, 4) == nullptr;
        heapFree(HEAP_BGM, late);  // ignored: the block is gone (system heaps free it)
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// One set of heaps per process: a second set would take over global delete's record of heap
// 0's block, and frees of the first set's blocks would go to the C runtime.
TEST(RProcessHeapsDeathTest, ASecondSetIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RProcessHeaps* first = RProcessHeaps::processSet();
    ASSERT_NE(first, nullptr);
    RProcessHeaps second;
    [[maybe_unused]] bool started = true;
    EXPECT_DEBUG_DEATH(started = second.start(), "second set of process heaps");
#ifdef NDEBUG
    EXPECT_FALSE(started);
#endif
    EXPECT_FALSE(second.isStarted());
    EXPECT_EQ(RProcessHeaps::processSet(), first);
    EXPECT_EQ(heapTable(), &first->table());
    EXPECT_TRUE(first->start()) << "the first set answers that it runs";
}

// Global new uses the C runtime until heap 0 is ready, heap 0 afterwards; delete sends each
// block back where it came from, and ignores heap 0 blocks once the heaps are closed.
TEST(RProcessHeapsDeathTest, GlobalNewFollowsTheTable) {
    if (!kOwnGlobalNew) GTEST_SKIP() << "the runtime's operator new serves this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto child = [] {
        // Before start-up there is no table: new takes the C runtime.
        RProcessHeaps* heaps = RProcessHeaps::processSet();
        clearHeapTable();
        auto* early = new std::string(100, 'e');
        registerHeapTable(&heaps->table());
        RHeap* main = heapTable()->heap(HEAP_MAIN);
        const std::size_t inUse = main->getStats().inUse;
        bool ok = !main->contains(early->data());
        auto* later = new std::string(100, 'l');
        ok = ok && main->contains(later->data());
        delete early;  // to the C runtime through the word before the block
        delete later;  // to heap 0
        ok = ok && main->getStats().inUse == inUse;
        // An exhausted heap 0: throwing new throws, the nothrow forms answer null.
        static char* volatile sink;  // keeps the compiler from dropping the allocations
        const std::size_t beyond = RProcessHeapSizes{}.main + 1;
        try {
            sink = new char[beyond];
            ok = false;
        } catch (const std::bad_alloc&) {
        }
        sink = new (std::nothrow) char[beyond];
        ok = ok && sink == nullptr;
        auto* survivor = new int(5);
        heaps->stop();
        delete survivor;  // heap 0 is closed: left alone
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// The program entry closes the heaps without stopping them, and the process may run on (a test
// program runs the entry, then other tests). Closed heap 0 ignores frees, so new must not take
// from it: blocks freed and taken again, more than heap 0 holds in all, never run it out.
TEST(RProcessHeapsDeathTest, ClosedHeapsLeaveNewToTheRuntime) {
    if (!kOwnGlobalNew) GTEST_SKIP() << "the runtime's operator new serves this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto child = [] {
        RHeap* main = heapTable()->heap(HEAP_MAIN);
        bool ok = main && main->isReady();
        setHeapsClosed(true);
        const std::size_t half = RProcessHeapSizes{}.main / 2;
        for (int round = 0; ok && round < 4; ++round) {
            try {
                auto* block = new char[half];
                ok = !main->contains(block);
                delete[] block;  // to the C runtime
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
        setHeapsClosed(false);  // opened again, as a second run of the entry does
        auto* again = new int(7);
        ok = ok && main->contains(again);
        delete again;
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
