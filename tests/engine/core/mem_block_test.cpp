/*
 * Checks the three kinds of memory block: heap blocks, views into a parent block and wrappers
 * around foreign memory. A view reports its parent's heap and holds a reference to it.
 */
#include "engine/core/mem_block.h"

#include <gtest/gtest.h>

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
        // Offsets add up, 4 + 1 = 5, the byte set above. The block and the middle view lose their
        // named owners here, so only the view's references keep the bytes alive.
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
    // Added to 4 this huge size wraps round to 2, so a check on the plain sum would let it
    // through.
    EXPECT_FALSE(block->makeSubBlock(4, std::size_t(-2)));
}

TEST(RMemBlock, UnsafeBlockIsForeign) {
    static const char bytes[] = "abc";
    RRef<RMemBlock> block = RMemBlock_unsafe::create(bytes, 3);
    EXPECT_FALSE(block->isHeapMemory());
    EXPECT_EQ(block->heapIndex(), -1);
    EXPECT_FALSE(block->ownsMemory());
}
