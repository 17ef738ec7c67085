// A boundary-tag allocator over one caller-owned block: the allocator of the fixed-size heaps.
// Its record lives at the start of the block and the rest is carved into chunks: exact-fit
// small bins for chunks below 256 bytes, bitwise tries for larger ones, a designated victim
// (the remainder of the last split) and a top chunk. It never asks the system for memory: a
// request the block cannot serve yields null. Fresh memory reads 0xCC up to the requested size
// and freed memory 0xDD past the free-list links. A corrupted chunk header or list link found
// on the way aborts the process.
//
// Not thread-safe: the owning heap locks around every call.
#pragma once

#include <cstddef>
#include <cstdint>

class RBlockAllocator {
public:
    struct Stats {
        std::size_t total = 0;       // bytes of the block the allocator manages
        std::size_t freeBytes = 0;   // free chunks and the top chunk
        std::size_t inUse = 0;       // total - free: chunks in use and the allocator's record
        std::size_t freeChunks = 0;  // free chunks, the top one included
        std::size_t topSize = 0;
    };

    // Builds an allocator inside [base, base + size); null when the block is too small to hold
    // the allocator's record and one chunk. The block must outlive the allocator, which needs
    // no destruction.
    static RBlockAllocator* create(void* base, std::size_t size);

    // Memory aligned to 16 bytes, or null.
    void* allocate(std::size_t bytes);
    // Memory aligned to a power of two, or null.
    void* allocateAligned(std::size_t alignment, std::size_t bytes);
    // The same without the fill, for a caller that fills the memory itself with fillNew once
    // it has left its lock.
    void* allocateUnfilled(std::size_t bytes);
    void* allocateAlignedUnfilled(std::size_t alignment, std::size_t bytes);
    // The fill of fresh memory: the first `bytes` bytes read 0xCC.
    static void fillNew(void* mem, std::size_t bytes);
    // Returns memory from this allocator; null is ignored.
    void free(void* mem);

    // Walks every chunk, checking each header on the way (after merging the chunks the front
    // cache holds, so the figures show the block as plain frees would leave it).
    Stats stats() const;
    // Bytes usable at mem (at least what was asked for).
    std::size_t usableSize(const void* mem) const;

    static constexpr std::size_t kAlignment = 16;
    static constexpr std::size_t kMinChunkSize = 32;
    // The smallest chunk is made for requests up to this size.
    static constexpr std::size_t kMinChunkRequest = kMinChunkSize - sizeof(std::size_t);

private:
    // A chunk starts with the size of the previous chunk (valid only while that one is free)
    // and its own size with two flag bits; free chunks add their list links.
    struct Chunk {
        std::size_t prevFoot;
        std::size_t head;
        Chunk* fd;
        Chunk* bk;
    };
    struct TreeChunk {
        std::size_t prevFoot;
        std::size_t head;
        TreeChunk* fd;
        TreeChunk* bk;
        TreeChunk* child[2];
        TreeChunk* parent;
        std::uint32_t index;
    };
    static constexpr int kSmallBins = 32;
    static constexpr int kTreeBins = 32;

    RBlockAllocator() = default;

    // A front of recently freed chunks by exact size, ahead of the bins: a free files the chunk
    // there unmerged (still marked in use, with the cached bit), an allocation of that size
    // takes it back first. Anything that must see the merged block (statistics, a request the
    // bins cannot serve) empties it first.
    struct FrontCache;
    void* takeCached(std::size_t nb);
    bool putCached(Chunk* p, std::size_t size);
    void flushCache();

    void* allocateChunk(std::size_t nb);
    void* allocateFromBins(std::size_t nb);
    void* fromSmallBin(std::size_t nb, std::uint32_t index);
    void* splitSmallBin(std::size_t nb, std::uint32_t index);
    void* fromTreeSmall(std::size_t nb);
    void* fromTreeLarge(std::size_t nb);
    void* takeTreeChunk(TreeChunk* v, std::size_t nb, std::size_t rest, bool restBecomesVictim);
    void releaseChunk(Chunk* p, std::size_t size);

    void insertSmall(Chunk* p, std::size_t size);
    void unlinkSmall(Chunk* p, std::size_t size);
    void unlinkFirstSmall(Chunk* bin, Chunk* p, std::uint32_t index);
    void insertLarge(TreeChunk* x, std::size_t size);
    void unlinkLarge(TreeChunk* x);
    void insertChunk(Chunk* p, std::size_t size);
    void unlinkChunk(Chunk* p, std::size_t size);
    void replaceVictim(Chunk* p, std::size_t size);

    bool okAddress(const void* p) const;
    void checkMagic() const;
    Chunk* smallBin(std::uint32_t index) const;
    TreeChunk* treeRootMarker(std::uint32_t index) const;

    std::uint64_t magic_ = 0;
    std::uint32_t smallMap_ = 0;
    std::uint32_t treeMap_ = 0;
    std::size_t victimSize_ = 0;
    std::size_t topSize_ = 0;
    std::byte* leastAddress_ = nullptr;
    std::byte* blockEnd_ = nullptr;
    Chunk* victim_ = nullptr;
    Chunk* top_ = nullptr;
    std::size_t total_ = 0;
    FrontCache* cache_ = nullptr;  // a chunk of the block; null in small blocks
    std::size_t cachedBytes_ = 0;
    std::size_t cacheBudget_ = 0;
    TreeChunk* treeBins_[kTreeBins] = {};
    // Each small bin is a circular list through its sentinel chunk.
    Chunk smallBins_[kSmallBins] = {};
};
