/*
 * Checks memory blocks that own heap storage, views cut from them, and blocks wrapped around
 * foreign bytes. Views are followed through nesting, the release of their parents and out-of-range
 * requests. The last test swaps the process-wide heap 0 for one that always fails, so it must put
 * the real heap back before anything else allocates.
 */
#include "engine/core/memory/mem_block.h"

#include <gtest/gtest.h>

#include <new>

#include "engine/core/memory/heap.h"

TEST(RMemBlock, HeapBlockOfSizeZeroReportsZero) {
    RRef<RMemBlock> block = RMemBlock_heap::create(0, 4, 0);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->size(), 0u);
    EXPECT_TRUE(block->isHeapMemory());
    EXPECT_EQ(block->heapIndex(), 0);
}

TEST(RMemBlock, ViewOfViewForwardsHeapAndKeepsParentAlive) {
    RRef<RMemBlock> view;
    {
        RRef<RMemBlock> block = RMemBlock_heap::create(16, 4, 2);
        ASSERT_TRUE(block);
        block->data()[5] = 42;
        // Offsets add up: 4 + 1 reaches byte 5, the one set to 42. The middle view is a temporary
        // and block ends with this scope, so only the final view can keep the storage alive.
        view = block->makeSubBlock(4)->makeSubBlock(1, 2);
    }
    ASSERT_TRUE(view);
    EXPECT_EQ(view->size(), 2u);
    EXPECT_EQ(view->data()[0], 42);
    EXPECT_EQ(view->heapIndex(), 2);
}

TEST(RMemBlock, SubBlockOutsideParentIsNull) {
    RRef<RMemBlock> block = RMemBlock_heap::create(8);
    RRef<RMemBlock> atEnd = block->makeSubBlock(8);  // empty view at the end
    ASSERT_TRUE(atEnd);
    EXPECT_EQ(atEnd->size(), 0u);
    EXPECT_FALSE(block->makeSubBlock(9));
    EXPECT_FALSE(block->makeSubBlock(4, 5));
    // 4 + size_t(-2) wraps round to 2, so a plain offset + size <= 8 check would wrongly accept
    // this request.
    EXPECT_FALSE(block->makeSubBlock(4, std::size_t(-2)));
}

TEST(RMemBlock, UnsafeBlockIsForeign) {
    static const char bytes[] = "abc";
    RRef<RMemBlock> block = RMemBlock_unsafe::create(bytes, 3);
    EXPECT_FALSE(block->isHeapMemory());
    EXPECT_EQ(block->heapIndex(), -1);
    EXPECT_FALSE(block->ownsMemory());
}

namespace {
// A heap 0 with no room left. Global new takes heap 0 once the table is ready, so while it
// stands in the table no object can be made (in builds without system heaps).
class ExhaustedHeap final : public RHeap {
public:
    ExhaustedHeap() : RHeap("Exhausted") {}
    void* allocate(std::size_t, std::size_t) override { return nullptr; }
    void free(void*) override {}
    bool isReady() const override { return true; }
};
}  // namespace

TEST(RMemBlock, NoRoomForTheBlockObjectGivesNull) {
    if constexpr (kSystemHeaps) GTEST_SKIP() << "global new does not use heap 0 in this build";
    RHeapTable& table = *heapTable();
    RHeap* main = table.heap(HEAP_MAIN);
    RHeap* bgm = table.heap(HEAP_BGM);
    // Made before the swap, since creating it afterwards would fail too.
    RRef<RMemBlock> parent = RMemBlock_heap::create(16);
    static const char bytes[] = "abc";
    const std::size_t bgmInUse = bgm->getStats().inUse;
    ExhaustedHeap exhausted;
    RRef<RMemBlock> block, view, unsafe;
    bool threw = false;
    table.setHeap(HEAP_MAIN, &exhausted);
    try {
        block = RMemBlock_heap::create(64, 4, HEAP_BGM);
        view = parent->makeSubBlock(4);
        unsafe = RMemBlock_unsafe::create(bytes, 3);
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    // Restored before the checks, because a failing EXPECT allocates its message, and before
    // exhausted leaves scope.
    table.setHeap(HEAP_MAIN, main);
    EXPECT_FALSE(threw);
    EXPECT_FALSE(block);
    EXPECT_FALSE(view);
    EXPECT_FALSE(unsafe);
    EXPECT_EQ(bgm->getStats().inUse, bgmInUse);  // the data went back to its heap
}
