/*
 * Serves a heap's requests from one bound block through an allocator whose record sits at the
 * start of that block, or from the C runtime under system backing. Binding sets the range and
 * creates the allocator; release forgets both. The lock guards this state, and the allocator
 * relies on it, having none of its own.
 */
#include "engine/core/memory/fixed_size_heap.h"

#include <cstdlib>

#include "engine/core/memory/system_alloc.h"

void RFixedSizeHeap::bind(int heapIndex, void* base, std::size_t size) {
    std::lock_guard guard(lock_);
    setBound(true);
    reset();
    heapIndex_ = heapIndex;
    base_ = static_cast<std::byte*>(base);
    // Rounds down to a multiple of 4, so 1027 becomes 1024; the containment test and end address
    // use the rounded size.
    size_ = size & ~std::size_t(3);
    space_ =
        backing_ == Backing::Block && size_ >= 4 ? RBlockAllocator::create(base_, size_) : nullptr;
}

void* RFixedSizeHeap::allocate(std::size_t size, std::size_t alignment) {
    if (backing_ == Backing::System) return isBound() ? systemAlloc(size, alignment) : nullptr;
    void* block;
    {
        std::lock_guard guard(lock_);
        if (!space_) return nullptr;
        // Plain blocks already have 16-byte alignment, so only a larger request, such as 64, takes
        // the aligned path.
        block = alignment > RBlockAllocator::kAlignment
                    ? space_->allocateAlignedUnfilled(alignment, size)
                    : space_->allocateUnfilled(size);
    }
    // The block is the caller's alone from here: its fill need not hold up other threads.
    if (block) RBlockAllocator::fillNew(block, size);
    return block;
}

void RFixedSizeHeap::free(void* block) {
    if (!block) return;
    if (backing_ == Backing::System) {
        std::free(block);
        return;
    }
    std::lock_guard guard(lock_);
    if (space_) space_->free(block);
}

bool RFixedSizeHeap::freeIfContained(void* block) {
    if (backing_ == Backing::System) return RHeap::freeIfContained(block);
    std::lock_guard guard(lock_);
    auto* address = static_cast<std::byte*>(block);
    if (!base_ || address < base_ || address >= base_ + size_) return false;
    // An address in range still counts as contained when no allocator exists; the free is then
    // skipped.
    if (space_) space_->free(block);
    return true;
}

std::uintptr_t RFixedSizeHeap::baseAddress() const {
    std::lock_guard guard(lock_);
    return reinterpret_cast<std::uintptr_t>(base_);
}

std::uintptr_t RFixedSizeHeap::endAddress() const {
    std::lock_guard guard(lock_);
    return base_ ? reinterpret_cast<std::uintptr_t>(base_) + size_ : 0;
}

RHeapStats RFixedSizeHeap::getStats() const {
    std::lock_guard guard(lock_);
    RHeapStats stats;
    if (!space_) return stats;
    RBlockAllocator::Stats space = space_->stats();
    stats.total = space.total;
    stats.freeBytes = space.freeBytes;
    stats.inUse = space.inUse;
    // Guards against a zero total; 256 bytes in use of 1024 gives 0.25.
    stats.usedFraction = space.total ? float(double(space.inUse) / double(space.total)) : 0.0f;
    return stats;
}

// Leaves the block's memory to its owner; later block-backed allocations yield null and frees do
// nothing.
void RFixedSizeHeap::release() {
    std::lock_guard guard(lock_);
    base_ = nullptr;
    size_ = 0;
    space_ = nullptr;
}

int RFixedSizeHeap::heapIndex() const {
    std::lock_guard guard(lock_);
    return heapIndex_;
}

bool RFixedSizeHeap::hasAllocatorSpace() const {
    std::lock_guard guard(lock_);
    return space_ != nullptr;
}
