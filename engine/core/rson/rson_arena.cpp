/*
 * Grows a chain of heap blocks and settles the holds that keep it alive. Bodies made are only
 * counted until releaseMaker; whichever drop brings the holds to zero deletes the arena and its
 * blocks.
 */
#include "engine/core/rson/rson_arena_local.h"

#include <algorithm>
#include <new>

namespace {
constexpr std::size_t kMinBlockBytes = std::size_t(4) << 10;
// Every block is filled by the heap when taken and given back: the last one's unused tail is
// kept short.
constexpr std::size_t kMaxBlockBytes = std::size_t(256) << 10;
constexpr std::size_t kHeaderBytes = 16;  // the block record

std::size_t roundUp(std::size_t bytes) {
    return (bytes + RsonArena::kAlignment - 1) & ~(RsonArena::kAlignment - 1);
}
}  // namespace

RsonArena* RsonArena::create(std::size_t expectedBytes) {
    const std::size_t first = std::clamp(roundUp(expectedBytes), kMinBlockBytes, kMaxBlockBytes);
    return new RsonArena(first);
}

RsonArena::~RsonArena() {
    while (blocks_) {
        Block* next = blocks_->next;
        ::operator delete(blocks_);
        blocks_ = next;
    }
}

void RsonArena::addBlock(std::size_t atLeast) {
    static_assert(sizeof(Block) <= kHeaderBytes);
    // A request above the cap still gets a block that fits: 300000 bytes take a block of 300016.
    const std::size_t bytes = std::max(nextBlockBytes_, kHeaderBytes + atLeast);
    nextBlockBytes_ = std::min(2 * nextBlockBytes_, kMaxBlockBytes);
    auto* block = new (::operator new(bytes)) Block{blocks_, bytes};
    blocks_ = block;
    cursor_ = reinterpret_cast<std::byte*>(block) + kHeaderBytes;
    end_ = reinterpret_cast<std::byte*>(block) + bytes;
}

void* RsonArena::allocateHeld(std::size_t bytes) {
    ++bodiesMade_;
    return allocate(bytes);
}

void RsonArena::releaseMaker() {
    // With 3 bodies made and 1 released, the count goes from kMakerHold - 1 to 2, the bodies still
    // alive.
    drop(kMakerHold - bodiesMade_);
}

void RsonArena::drop(std::size_t holds) {
    // fetch_sub returns the count before the subtraction, so equality means zero was reached.
    if (holds_.fetch_sub(holds, std::memory_order_acq_rel) == holds) delete this;
}
