// Per-class object pools: fixed-size items carved from large chunks of one heap, handed out
// and taken back through a free list under the pool's own lock. Every pooled class has one
// global pool record, linked into the ring of all pools when it is constructed at program
// start. The application configures and fills each pool by name during its set-up and
// releases the chunks (releaseAllPools) during its tear-down; while a pool is not configured
// its class takes heap 0 memory. Any thread may allocate and free.
//
//   // sprite.h
//   class RSprite : public RRefCounted {
//   public:
//       static void* operator new(std::size_t size) noexcept;  // null when a fixed pool is full
//       static void operator delete(void* object);
//   };
//   // sprite.cpp
//   RObjectPool spritePool("RSprite", sizeof(RSprite));
//   void* RSprite::operator new(std::size_t size) noexcept { return spritePool.allocObject(size); }
//   void RSprite::operator delete(void* object) { spritePool.freeObject(object); }
//   // the application's set-up
//   findObjectPool("RSprite")->configure(false, HEAP_MAIN, 4, 216, 2048);
#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>

#include "engine/core/memory/spin_lock.h"

class RObjectPool {
public:
    // The name keeps at most 31 characters. naturalObjectSize is the pooled class's own size: a
    // configured object size below it is raised to it.
    RObjectPool(std::string_view name, std::size_t naturalObjectSize);
    ~RObjectPool();
    RObjectPool(const RObjectPool&) = delete;
    RObjectPool& operator=(const RObjectPool&) = delete;

    // Makes the pool alive and fills it with one chunk from the heap of that index; false when
    // the heap had no room for it or objects of an earlier configuration are still out. Items are
    // aligned to at least 16 bytes. A fixed pool never grows beyond its first chunk.
    bool configure(bool fixed, int heapIndex, std::size_t alignment, std::size_t objectSize,
                   std::size_t objectsPerChunk);

    // An item of the pool, or null when it is not alive, full and fixed, or its heap is full.
    void* alloc();
    // Adds one chunk; false when the heap had no room.
    bool grow();
    // Gives an object back to where it came from, decided by its address: an item of one of
    // the pool's chunks returns to the free list (most recently freed is handed out first),
    // anything else to heap 0. Null is ignored.
    void free(void* object);

    // The operators of a pooled class: a pool item while the pool is alive and the object fits,
    // else heap 0 memory.
    void* allocObject(std::size_t size);
    void freeObject(void* object) { free(object); }

    // Gives every chunk back to its heap and ends the pool's alive state. Objects still in use
    // are a programmer error: debug builds stop, release builds keep the chunks until the
    // objects have come back.
    void releaseChunks();

    bool isAlive() const;
    std::string_view name() const { return name_; }
    std::size_t capacity() const;
    std::size_t inUse() const;
    std::size_t stride() const;
    std::size_t chunkBytes() const;
    std::size_t headerSize() const;

private:
    friend struct RObjectPoolRing;

    bool growLocked();
    void* takeLocked();
    void releaseChunksLocked();
    bool ownsLocked(const void* object) const;

    mutable RSpinLock lock_;  // held for a list step; a grow holds it across one heap call
    std::size_t naturalObjectSize_;
    bool alive_ = false;
    bool fixed_ = false;
    int heapIndex_ = 0;
    std::size_t alignment_ = 16;
    std::size_t objectSize_ = 0;
    std::size_t objectsPerChunk_ = 0;
    std::size_t capacity_ = 0;
    std::size_t inUse_ = 0;
    std::size_t headerSize_ = 0;
    void* chunks_ = nullptr;    // each chunk's first word links to the next
    void* freeList_ = nullptr;  // each free item's first word links to the next
    char name_[32] = {};
    RObjectPool* next_ = nullptr;
    RObjectPool* prev_ = nullptr;
};

// Releases the chunks of every pool.
void releaseAllPools();
// The pool of that name, or null.
RObjectPool* findObjectPool(std::string_view name);
