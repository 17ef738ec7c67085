/*
 * Makes the counted buffers: bytes taken from a heap, views into another block, and wrappers
 * around foreign memory. Each factory answers an empty reference when an allocation fails.
 */
#include "engine/core/memory/mem_block.h"

#include <new>

#include "engine/core/memory/heap.h"

RRef<RMemBlock> RMemBlock::makeSubBlock(std::size_t offset, std::size_t length) {
    if (offset > size_) return {};
    if (length == std::size_t(-1)) length = size_ - offset;
    // Comparing with the rest avoids overflow in offset + length: in a block of 100 bytes, offset
    // 40 accepts up to 60, and offset 100 gives an empty view.
    if (length > size_ - offset) return {};
    return RRef<RMemBlock>(new (std::nothrow)
                               RMemBlock_ref(RRef<RMemBlock>(this), data_ + offset, length));
}

RRef<RMemBlock> RMemBlock_heap::create(std::size_t size, std::size_t alignment, int heapIndex) {
    void* data = heapAlloc(heapIndex, size ? size : 1, alignment);
    if (!data) return {};
    auto* block =
        new (std::nothrow) RMemBlock_heap(static_cast<std::uint8_t*>(data), size, heapIndex);
    if (!block) heapFree(heapIndex, data);  // no room for the block object itself
    return RRef<RMemBlock>(block);
}

RMemBlock_heap::~RMemBlock_heap() {
    heapFree(heapIndex_, data());
}

RRef<RMemBlock> RMemBlock_unsafe::create(const void* data, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(const_cast<void*>(data));
    return RRef<RMemBlock>(new (std::nothrow) RMemBlock_unsafe(bytes, size));
}
