/*
 * Carves chunks of heap memory into equal items and recycles them through a linked free list. Each
 * item is a header followed by the object; the header's first word holds the free-list link, and
 * the chunk's own first word links the chunks. An allocation pops the list, growing the pool if it
 * may, and a free compares the address with the chunks to choose between the list and heap 0. A
 * pool serves items only after configure, and its chunks go back only when no object is out. The
 * ring lock may be held while a pool's lock is taken, not the other way round.
 */
#include "engine/core/memory/object_pool.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "engine/core/memory/heap.h"

namespace {
constexpr std::size_t kMinAlignment = alignof(std::max_align_t);

std::size_t roundUp(std::size_t value, std::size_t alignment) {
    // Needs a power of two: with alignment 16, 216 becomes 224.
    return (value + alignment - 1) & ~(alignment - 1);
}
void*& linkOf(void* item) {
    return *static_cast<void**>(item);
}
}  // namespace

// The ring of all pools. Its lock only guards the links; each pool's fields stay under the
// pool's own lock.
struct RObjectPoolRing {
    std::mutex lock;
    RObjectPool* head = nullptr;
    int count = 0;

    // Built on first use, because global pools in different source files may be constructed in any
    // order.
    static RObjectPoolRing& get() {
        static RObjectPoolRing ring;
        return ring;
    }
    void link(RObjectPool* pool) {
        std::lock_guard guard(lock);
        if (!head) {
            head = pool->next_ = pool->prev_ = pool;
        } else {
            pool->next_ = head;
            // The head's prev_ is the tail, so a new pool joins at the end and forEach visits
            // pools in the order they were linked.
            pool->prev_ = head->prev_;
            head->prev_->next_ = pool;
            head->prev_ = pool;
        }
        ++count;
    }
    void unlink(RObjectPool* pool) {
        std::lock_guard guard(lock);
        if (pool->next_ == pool) {
            head = nullptr;
        } else {
            pool->prev_->next_ = pool->next_;
            pool->next_->prev_ = pool->prev_;
            if (head == pool) head = pool->next_;
        }
        pool->next_ = pool->prev_ = nullptr;
        --count;
    }
    template <class F>
    void forEach(F&& visit) {
        std::lock_guard guard(lock);
        RObjectPool* pool = head;
        // The ring has no null end, so the count stops the walk. The visitor runs under the ring
        // lock and must not construct or destroy a pool, which would take that lock again.
        for (int i = 0; i < count; ++i, pool = pool->next_) visit(*pool);
    }
};

RObjectPool::RObjectPool(std::string_view name, std::size_t naturalObjectSize)
    : naturalObjectSize_(naturalObjectSize) {
    std::memcpy(name_, name.data(), std::min(name.size(), sizeof(name_) - 1));
    RObjectPoolRing::get().link(this);
}

RObjectPool::~RObjectPool() {
    RObjectPoolRing::get().unlink(this);
    std::lock_guard guard(lock_);
    // At exit objects may still be out (static holders); their chunks are simply kept.
    if (inUse_ == 0) releaseChunksLocked();
}

bool RObjectPool::configure(bool fixed, int heapIndex, std::size_t alignment,
                            std::size_t objectSize, std::size_t objectsPerChunk) {
    std::lock_guard guard(lock_);
    // Old chunks go first, while heapIndex_ still names the heap they came from. If objects are
    // out, the old layout must stay as it is so that their frees still find the right chunk.
    releaseChunksLocked();
    if (inUse_ != 0) return false;
    // Rounds up to a power of two, as the masks require: 4 becomes 16 where the minimum is 16, and
    // 24 becomes 32.
    alignment_ = std::bit_ceil(std::max(alignment, kMinAlignment));
    alive_ = true;
    fixed_ = fixed;
    heapIndex_ = heapIndex;
    objectSize_ = std::max(objectSize, naturalObjectSize_);
    objectsPerChunk_ = std::max<std::size_t>(objectsPerChunk, 1);
    capacity_ = 0;
    inUse_ = 0;
    // A whole multiple of the alignment, so the object behind the header is aligned whenever its
    // item is.
    headerSize_ = roundUp(sizeof(void*), alignment_);
    freeList_ = nullptr;
    return growLocked();
}

std::size_t RObjectPool::stride() const {
    std::lock_guard guard(lock_);
    return roundUp(objectSize_, alignment_) + headerSize_;
}

std::size_t RObjectPool::chunkBytes() const {
    std::lock_guard guard(lock_);
    return (roundUp(objectSize_, alignment_) + headerSize_) * objectsPerChunk_ + alignment_ +
           headerSize_;
}

bool RObjectPool::grow() {
    std::lock_guard guard(lock_);
    return alive_ && growLocked();
}

bool RObjectPool::growLocked() {
    const std::size_t itemStride = roundUp(objectSize_, alignment_) + headerSize_;
    // Dividing first keeps the product and the slack below from wrapping around.
    if (objectsPerChunk_ > (SIZE_MAX - alignment_ - headerSize_) / itemStride) return false;
    // With 8-byte pointers, alignment 16 and 2048 objects of 216 bytes, the stride is 224 + 16 =
    // 240 and the chunk 491552 bytes. The last 32 are slack for the chunk link and for aligning
    // the first item, which together need at most 23.
    const std::size_t bytes = itemStride * objectsPerChunk_ + alignment_ + headerSize_;
    auto* chunk = static_cast<std::byte*>(heapAlloc(heapIndex_, bytes, 4));
    if (!chunk) return false;
    // The first item starts on the alignment, at least one link word into the chunk.
    auto first = (reinterpret_cast<std::uintptr_t>(chunk) + sizeof(void*) + alignment_ - 1) &
                 ~std::uintptr_t(alignment_ - 1);
    auto* item = reinterpret_cast<std::byte*>(first);
    for (std::size_t i = 0; i + 1 < objectsPerChunk_; ++i, item += itemStride)
        linkOf(item) = item + itemStride;
    // The last new item leads on to the items that were already free, so growing loses none of
    // them.
    linkOf(item) = freeList_;
    freeList_ = reinterpret_cast<void*>(first);
    linkOf(chunk) = chunks_;
    chunks_ = chunk;
    capacity_ += objectsPerChunk_;
    return true;
}

void* RObjectPool::takeLocked() {
    if (!freeList_ && (fixed_ || !growLocked())) return nullptr;
    void* item = freeList_;
    freeList_ = linkOf(item);
    ++inUse_;
    return static_cast<std::byte*>(item) + headerSize_;
}

void* RObjectPool::alloc() {
    std::lock_guard guard(lock_);
    return alive_ ? takeLocked() : nullptr;
}

void* RObjectPool::allocObject(std::size_t size) {
    {
        std::lock_guard guard(lock_);
        // A full fixed pool answers null here; only a pool that is not alive or an object that is
        // too large falls through to heap 0.
        if (alive_ && size <= objectSize_) return takeLocked();
    }
    return heapAlloc(HEAP_MAIN, size, 4);
}

bool RObjectPool::ownsLocked(const void* object) const {
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    // Must match the size computed in growLocked, or items near a chunk's end would be sent to
    // heap 0.
    const std::size_t bytes = (roundUp(objectSize_, alignment_) + headerSize_) * objectsPerChunk_ +
                              alignment_ + headerSize_;
    for (void* chunk = chunks_; chunk; chunk = linkOf(chunk)) {
        const auto start = reinterpret_cast<std::uintptr_t>(chunk);
        if (address > start && address < start + bytes) return true;
    }
    return false;
}

void RObjectPool::free(void* object) {
    if (!object) return;
    {
        std::lock_guard guard(lock_);
        // Does not ask for alive_, so objects still find their way back into chunks kept after a
        // refused release.
        if (ownsLocked(object)) {
            void* item = static_cast<std::byte*>(object) - headerSize_;
            linkOf(item) = freeList_;
            freeList_ = item;
            --inUse_;
            return;
        }
    }
    heapFree(HEAP_MAIN, object);
}

void RObjectPool::releaseChunks() {
    std::lock_guard guard(lock_);
    releaseChunksLocked();
}

void RObjectPool::releaseChunksLocked() {
    // Cleared even when the chunks must stay, so no further items are handed out. A later
    // releaseChunks, configure or the destructor can return the chunks once inUse_ is 0.
    alive_ = false;
    // Objects still out would come back into released memory; keep the chunks for them.
    assert(inUse_ == 0 && "pool chunks released while objects are in use");
    if (inUse_ != 0) return;
    while (chunks_) {
        void* chunk = chunks_;
        // The link lies inside the chunk, so it is read before the chunk is freed.
        chunks_ = linkOf(chunk);
        heapFree(heapIndex_, chunk);
    }
    freeList_ = nullptr;
    capacity_ = 0;
}

bool RObjectPool::isAlive() const {
    std::lock_guard guard(lock_);
    return alive_;
}

std::size_t RObjectPool::capacity() const {
    std::lock_guard guard(lock_);
    return capacity_;
}

std::size_t RObjectPool::inUse() const {
    std::lock_guard guard(lock_);
    return inUse_;
}

std::size_t RObjectPool::headerSize() const {
    std::lock_guard guard(lock_);
    return headerSize_;
}

void releaseAllPools() {
    RObjectPoolRing::get().forEach([](RObjectPool& pool) { pool.releaseChunks(); });
}

RObjectPool* findObjectPool(std::string_view name) {
    RObjectPool* found = nullptr;
    RObjectPoolRing::get().forEach([&](RObjectPool& pool) {
        // Names are stored cut to 31 characters, so a longer name finds nothing; among equal names
        // the first one linked wins.
        if (!found && pool.name() == name) found = &pool;
    });
    return found;
}
