#include "engine/core/memory/block_allocator.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr std::size_t kAlignMask = RBlockAllocator::kAlignment - 1;
constexpr std::size_t kOverhead = sizeof(std::size_t);        // the head word of an in-use chunk
constexpr std::size_t kHeaderSize = 2 * sizeof(std::size_t);  // chunk start to memory
constexpr std::size_t kMinChunk = RBlockAllocator::kMinChunkSize;
constexpr std::size_t kMinRequest = kMinChunk - kOverhead - 1;
constexpr std::size_t kMaxRequest = std::size_t(0) - (kMinChunk << 2);
constexpr std::size_t kMinLargeSize = 256;
constexpr std::size_t kMaxSmallRequest = kMinLargeSize - 1 - kAlignMask - kOverhead;
// The fencepost after the top chunk: a prevFoot and a head word.
constexpr std::size_t kTopFoot = 2 * sizeof(std::size_t);
// Free chunks keep these many leading bytes (header and links) out of the free fill.
constexpr std::size_t kSmallFreeKeep = 4 * sizeof(void*);
constexpr std::size_t kLargeFreeKeep = 8 * sizeof(void*);

constexpr std::size_t kPinuse = 1;  // the previous chunk is in use
constexpr std::size_t kCinuse = 2;  // this chunk is in use
constexpr std::size_t kCached = 4;  // freed into the front cache: still in use to its neighbours
constexpr std::size_t kInuseBits = kPinuse | kCinuse;
constexpr std::size_t kFlagBits = 7;

constexpr unsigned char kAllocFill = 0xCC;
constexpr unsigned char kFreeFill = 0xDD;

#if defined(__x86_64__)
// Fills past 64 bytes with 32-byte vector stores: one unaligned store at each end and aligned
// stores between. On blocks of a few KiB they beat the C library's memset, which hands such
// sizes to `rep stosb`, and 64-byte stores, which measured slower on heap-sized fills.
__attribute__((target("avx2"))) void fillAvx2(std::byte* d, unsigned char value, std::size_t n) {
    const __m256i v = _mm256_set1_epi8(char(value));
    std::byte* const end = d + n;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
    auto* a = reinterpret_cast<std::byte*>((reinterpret_cast<std::uintptr_t>(d) + 32) &
                                           ~std::uintptr_t(31));
    for (; a + 32 <= end; a += 32) _mm256_store_si256(reinterpret_cast<__m256i*>(a), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 32), v);
}
#endif

void fillWithMemset(std::byte* d, unsigned char value, std::size_t n) {
    std::memset(d, value, n);
}

using LongFill = void (*)(std::byte*, unsigned char, std::size_t);

// Chosen once, on first use: the heaps fill before static initialisers have all run.
LongFill longFill() {
    static const LongFill chosen = [] {
#if defined(__x86_64__)
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2")) return &fillAvx2;
#endif
        return &fillWithMemset;
    }();
    return chosen;
}

// Most blocks are small: fills up to 64 bytes are done inline with overlapping 16-byte stores.
inline void fill(void* dst, unsigned char value, std::size_t n) {
    auto* d = static_cast<std::byte*>(dst);
    if (n > 64) {
        longFill()(d, value, n);
        return;
    }
    if (n >= 16) {
        std::byte pattern[16];
        std::memset(pattern, value, sizeof pattern);
        std::memcpy(d, pattern, 16);
        if (n > 32) std::memcpy(d + 16, pattern, 16);
        if (n > 48) std::memcpy(d + 32, pattern, 16);
        std::memcpy(d + n - 16, pattern, 16);
    } else {
        for (std::size_t i = 0; i < n; ++i) d[i] = std::byte(value);
    }
}

constexpr std::size_t padRequest(std::size_t bytes) {
    return (bytes + kOverhead + kAlignMask) & ~kAlignMask;
}

// The front cache: chunks up to the size that serves 4 KiB, at most 16 of each size, and at most
// a sixteenth of the block (8 MiB at most) in all. Blocks under 1 MiB have none.
constexpr std::size_t kMaxCachedChunk = padRequest(4096);
constexpr std::size_t kCacheClasses = kMaxCachedChunk / RBlockAllocator::kAlignment + 1;
constexpr std::uint8_t kCacheDepth = 16;
constexpr std::size_t kCacheMinBlock = std::size_t(1) << 20;
constexpr std::size_t kMaxCacheBytes = std::size_t(8) << 20;
constexpr std::size_t requestToSize(std::size_t bytes) {
    return bytes < kMinRequest ? kMinChunk : padRequest(bytes);
}
static_assert(requestToSize(RBlockAllocator::kMinChunkRequest) == kMinChunk);
static_assert(padRequest(kMaxSmallRequest) < kMinLargeSize);

constexpr bool isSmall(std::size_t size) {
    return size < kMinLargeSize;
}
constexpr std::uint32_t smallIndex(std::size_t size) {
    return std::uint32_t(size >> 3);
}
constexpr std::size_t smallIndexToSize(std::uint32_t index) {
    return std::size_t(index) << 3;
}
constexpr std::uint32_t bitFor(std::uint32_t index) {
    return 1u << index;
}
constexpr std::uint32_t leftBits(std::uint32_t x) {
    return (x << 1) | (0u - (x << 1));
}
constexpr std::uint32_t lowestBitIndex(std::uint32_t x) {
    return std::uint32_t(std::countr_zero(x));
}

std::uint32_t treeIndex(std::size_t size) {
    std::size_t x = size >> 8;
    if (x == 0) return 0;
    if (x > 0xFFFF) return 31;
    auto k = std::uint32_t(std::bit_width(x) - 1);
    return (k << 1) + std::uint32_t((size >> (k + 7)) & 1);
}
// Shift that brings the first size bit that tells the two subtrees of a bin apart to the top.
std::uint32_t treeLeftShift(std::uint32_t index) {
    constexpr std::uint32_t kBits = sizeof(std::size_t) * 8;
    return index == 31 ? 0 : (kBits - 1) - ((index >> 1) + 8 - 2);
}

std::uint64_t processMagic() {
    static const std::uint64_t magic = [] {
        auto ticks = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return ((ticks ^ 0x55555555u) | 8u) & ~std::uint64_t(7);
    }();
    return magic;
}

[[noreturn]] void corrupted() {
    std::abort();
}

}  // namespace

// Chunk helpers. Pointers into the block are reinterpreted as chunk headers throughout, as
// every boundary-tag allocator does.
namespace {
template <class C>
std::size_t chunkSize(const C* p) {
    return p->head & ~kFlagBits;
}
template <class C>
bool cinuse(const C* p) {
    return p->head & kCinuse;
}
template <class C>
bool pinuse(const C* p) {
    return p->head & kPinuse;
}
template <class C>
C* offsetChunk(C* p, std::ptrdiff_t offset) {
    return reinterpret_cast<C*>(reinterpret_cast<std::uintptr_t>(p) + offset);
}
template <class C>
void* memOf(C* p) {
    return reinterpret_cast<std::byte*>(p) + kHeaderSize;
}
template <class C>
void setInuseAndPinuse(C* p, std::size_t size) {
    p->head = size | kPinuse | kCinuse;
    offsetChunk(p, std::ptrdiff_t(size))->head |= kPinuse;
}
template <class C>
void setSizeAndPinuseOfInuse(C* p, std::size_t size) {
    p->head = size | kPinuse | kCinuse;
}
template <class C>
void setSizeAndPinuseOfFree(C* p, std::size_t size) {
    p->head = size | kPinuse;
    offsetChunk(p, std::ptrdiff_t(size))->prevFoot = size;
}
template <class C>
void setFreeWithPinuse(C* p, std::size_t size, C* next) {
    next->head &= ~kPinuse;
    setSizeAndPinuseOfFree(p, size);
}
}  // namespace

struct RBlockAllocator::FrontCache {
    Chunk* heads[kCacheClasses];  // by chunk size / 16, linked through fd
    std::uint8_t counts[kCacheClasses];
};

RBlockAllocator* RBlockAllocator::create(void* base, std::size_t size) {
    if (!base) return nullptr;
    auto start = reinterpret_cast<std::uintptr_t>(base);
    if (size > UINTPTR_MAX - start) return nullptr;
    const std::uintptr_t end = (start + size) & ~std::uintptr_t(kAlignMask);
    const std::uintptr_t record =
        (start + alignof(RBlockAllocator) - 1) & ~std::uintptr_t(alignof(RBlockAllocator) - 1);
    const std::uintptr_t first = (record + sizeof(RBlockAllocator) + kAlignMask) & ~kAlignMask;
    // Room for the fencepost and a top chunk that can still serve the smallest request.
    if (end < first || end - first < kTopFoot + kMinChunk + kAlignment) return nullptr;

    auto* space = new (reinterpret_cast<void*>(record)) RBlockAllocator();
    space->magic_ = processMagic();
    for (Chunk& bin : space->smallBins_) bin.fd = bin.bk = &bin;
    space->leastAddress_ = reinterpret_cast<std::byte*>(first);
    space->blockEnd_ = reinterpret_cast<std::byte*>(end);
    space->total_ = end - start;
    space->topSize_ = end - first - kTopFoot;
    space->top_ = reinterpret_cast<Chunk*>(first);
    space->top_->prevFoot = 0;
    space->top_->head = space->topSize_ | kPinuse;
    Chunk* fence = offsetChunk(space->top_, std::ptrdiff_t(space->topSize_));
    fence->prevFoot = 0;
    fence->head = kTopFoot | kCinuse;
    // The cache's own table is a chunk that stays in use for the allocator's life.
    if (size >= kCacheMinBlock) {
        if (void* table = space->allocateFromBins(requestToSize(sizeof(FrontCache)))) {
            space->cache_ = new (table) FrontCache{};
            space->cacheBudget_ = std::min(space->total_ / 16, kMaxCacheBytes);
        }
    }
    return space;
}

bool RBlockAllocator::okAddress(const void* p) const {
    auto* b = static_cast<const std::byte*>(p);
    return b >= leastAddress_ && b < blockEnd_;
}

void RBlockAllocator::checkMagic() const {
    if (magic_ != processMagic()) corrupted();
}

RBlockAllocator::Chunk* RBlockAllocator::smallBin(std::uint32_t index) const {
    return const_cast<Chunk*>(&smallBins_[index]);
}

RBlockAllocator::TreeChunk* RBlockAllocator::treeRootMarker(std::uint32_t index) const {
    // Only compared, never followed: the parent of a bin's root.
    return reinterpret_cast<TreeChunk*>(const_cast<TreeChunk**>(&treeBins_[index]));
}

// ---- small bins -------------------------------------------------------------------------

void RBlockAllocator::insertSmall(Chunk* p, std::size_t size) {
    const std::uint32_t index = smallIndex(size);
    Chunk* bin = smallBin(index);
    Chunk* f = bin;
    if (!(smallMap_ & bitFor(index))) {
        smallMap_ |= bitFor(index);
    } else {
        f = bin->fd;
        if (!okAddress(f)) corrupted();
    }
    bin->fd = p;
    f->bk = p;
    p->fd = f;
    p->bk = bin;
}

void RBlockAllocator::unlinkSmall(Chunk* p, std::size_t size) {
    const std::uint32_t index = smallIndex(size);
    Chunk* bin = smallBin(index);
    Chunk* f = p->fd;
    Chunk* b = p->bk;
    if (!(f == bin || (okAddress(f) && f->bk == p))) corrupted();
    if (b == f) {
        smallMap_ &= ~bitFor(index);
    } else if (b == bin || (okAddress(b) && b->fd == p)) {
        f->bk = b;
        b->fd = f;
    } else {
        corrupted();
    }
}

void RBlockAllocator::unlinkFirstSmall(Chunk* bin, Chunk* p, std::uint32_t index) {
    Chunk* f = p->fd;
    if (chunkSize(p) != smallIndexToSize(index) || p->bk != bin) corrupted();
    if (bin == f) {
        smallMap_ &= ~bitFor(index);
    } else if (okAddress(f) && f->bk == p) {
        f->bk = bin;
        bin->fd = f;
    } else {
        corrupted();
    }
}

// ---- tree bins --------------------------------------------------------------------------

void RBlockAllocator::insertLarge(TreeChunk* x, std::size_t size) {
    const std::uint32_t index = treeIndex(size);
    TreeChunk** root = &treeBins_[index];
    x->index = index;
    x->child[0] = x->child[1] = nullptr;
    if (!(treeMap_ & bitFor(index))) {
        treeMap_ |= bitFor(index);
        *root = x;
        x->parent = treeRootMarker(index);
        x->fd = x->bk = x;
        return;
    }
    TreeChunk* t = *root;
    std::size_t key = size << treeLeftShift(index);
    for (;;) {
        if (chunkSize(t) != size) {
            TreeChunk** c = &t->child[(key >> (sizeof(std::size_t) * 8 - 1)) & 1];
            key <<= 1;
            if (*c) {
                t = *c;
            } else if (okAddress(t)) {
                *c = x;
                x->parent = t;
                x->fd = x->bk = x;
                return;
            } else {
                corrupted();
            }
        } else {
            // Same size: joins the ring of the tree node, outside the tree.
            TreeChunk* f = t->fd;
            if (!okAddress(t) || !okAddress(f)) corrupted();
            t->fd = f->bk = x;
            x->fd = f;
            x->bk = t;
            x->parent = nullptr;
            return;
        }
    }
}

void RBlockAllocator::unlinkLarge(TreeChunk* x) {
    TreeChunk* xp = x->parent;
    TreeChunk* r;
    if (x->bk != x) {
        TreeChunk* f = x->fd;
        r = x->bk;
        if (!(okAddress(f) && f->bk == x && r->fd == x)) corrupted();
        f->bk = r;
        r->fd = f;
    } else {
        // Replace x by its rightmost leaf.
        TreeChunk** rp;
        if ((r = *(rp = &x->child[1])) != nullptr || (r = *(rp = &x->child[0])) != nullptr) {
            TreeChunk** cp;
            while (*(cp = &r->child[1]) != nullptr || *(cp = &r->child[0]) != nullptr)
                r = *(rp = cp);
            if (!okAddress(rp)) corrupted();
            *rp = nullptr;
        }
    }
    if (!xp) return;  // a ring member outside the tree
    TreeChunk** root = &treeBins_[x->index];
    if (x == *root) {
        if ((*root = r) == nullptr) treeMap_ &= ~bitFor(x->index);
    } else if (okAddress(xp)) {
        if (xp->child[0] == x)
            xp->child[0] = r;
        else
            xp->child[1] = r;
    } else {
        corrupted();
    }
    if (!r) return;
    if (!okAddress(r)) corrupted();
    r->parent = xp;
    for (int side = 0; side < 2; ++side) {
        if (TreeChunk* c = x->child[side]) {
            if (!okAddress(c)) corrupted();
            r->child[side] = c;
            c->parent = r;
        }
    }
}

void RBlockAllocator::insertChunk(Chunk* p, std::size_t size) {
    if (isSmall(size))
        insertSmall(p, size);
    else
        insertLarge(reinterpret_cast<TreeChunk*>(p), size);
}

void RBlockAllocator::unlinkChunk(Chunk* p, std::size_t size) {
    if (isSmall(size))
        unlinkSmall(p, size);
    else
        unlinkLarge(reinterpret_cast<TreeChunk*>(p));
}

void RBlockAllocator::replaceVictim(Chunk* p, std::size_t size) {
    if (victimSize_ != 0) insertChunk(victim_, victimSize_);
    victim_ = p;
    victimSize_ = size;
}

// ---- bins -------------------------------------------------------------------------------

void* RBlockAllocator::fromSmallBin(std::size_t, std::uint32_t index) {
    Chunk* bin = smallBin(index);
    Chunk* p = bin->fd;
    unlinkFirstSmall(bin, p, index);
    setInuseAndPinuse(p, smallIndexToSize(index));
    return memOf(p);
}

void* RBlockAllocator::splitSmallBin(std::size_t nb, std::uint32_t index) {
    const std::uint32_t candidates = (smallMap_ >> index << index) & leftBits(bitFor(index));
    const std::uint32_t i = lowestBitIndex(candidates);
    Chunk* bin = smallBin(i);
    Chunk* p = bin->fd;
    unlinkFirstSmall(bin, p, i);
    const std::size_t rest = smallIndexToSize(i) - nb;
    if (rest < kMinChunk) {
        setInuseAndPinuse(p, smallIndexToSize(i));
    } else {
        setSizeAndPinuseOfInuse(p, nb);
        Chunk* r = offsetChunk(p, std::ptrdiff_t(nb));
        setSizeAndPinuseOfFree(r, rest);
        replaceVictim(r, rest);
    }
    return memOf(p);
}

namespace {
template <class T>
T* leftmostChild(T* t) {
    return t->child[0] ? t->child[0] : t->child[1];
}
}  // namespace

// Unlinks tree chunk v and serves nb bytes from it. A remainder too small for a chunk stays
// with v; a larger one becomes the designated victim or goes back into the bins.
void* RBlockAllocator::takeTreeChunk(TreeChunk* v, std::size_t nb, std::size_t rest,
                                     bool restBecomesVictim) {
    if (!okAddress(v)) corrupted();
    auto* r = offsetChunk(reinterpret_cast<Chunk*>(v), std::ptrdiff_t(nb));
    unlinkLarge(v);
    if (rest < kMinChunk) {
        setInuseAndPinuse(v, rest + nb);
    } else {
        setSizeAndPinuseOfInuse(v, nb);
        setSizeAndPinuseOfFree(r, rest);
        if (restBecomesVictim)
            replaceVictim(r, rest);
        else
            insertChunk(r, rest);
    }
    return memOf(v);
}

// The smallest tree chunk, for a small request.
void* RBlockAllocator::fromTreeSmall(std::size_t nb) {
    TreeChunk* t = treeBins_[lowestBitIndex(treeMap_)];
    TreeChunk* v = t;
    std::size_t rest = chunkSize(t) - nb;
    while ((t = leftmostChild(t)) != nullptr) {
        std::size_t left = chunkSize(t) - nb;
        if (left < rest) {
            rest = left;
            v = t;
        }
    }
    return takeTreeChunk(v, nb, rest, true);
}

// The best-fitting tree chunk for a large request, unless the victim fits better.
void* RBlockAllocator::fromTreeLarge(std::size_t nb) {
    constexpr std::uint32_t kTopBit = sizeof(std::size_t) * 8 - 1;
    TreeChunk* v = nullptr;
    std::size_t rest = std::size_t(0) - nb;
    const std::uint32_t index = treeIndex(nb);
    TreeChunk* t = treeBins_[index];
    if (t) {
        // Walk down the trie along nb's bits, remembering the closest larger subtree.
        std::size_t sizeBits = nb << treeLeftShift(index);
        TreeChunk* rightSubtree = nullptr;
        for (;;) {
            std::size_t left = chunkSize(t) - nb;
            if (left < rest) {
                v = t;
                if ((rest = left) == 0) break;
            }
            TreeChunk* rt = t->child[1];
            t = t->child[(sizeBits >> kTopBit) & 1];
            if (rt && rt != t) rightSubtree = rt;
            if (!t) {
                t = rightSubtree;
                break;
            }
            sizeBits <<= 1;
        }
    }
    if (!t && !v) {
        // The root of the next non-empty larger bin.
        std::uint32_t larger = leftBits(bitFor(index)) & treeMap_;
        if (larger) t = treeBins_[lowestBitIndex(larger)];
    }
    while (t) {
        std::size_t left = chunkSize(t) - nb;
        if (left < rest) {
            rest = left;
            v = t;
        }
        t = leftmostChild(t);
    }
    if (!v || rest >= victimSize_ - nb) return nullptr;
    return takeTreeChunk(v, nb, rest, false);
}

// ---- front cache ------------------------------------------------------------------------

bool RBlockAllocator::putCached(Chunk* p, std::size_t size) {
    if (!cache_ || size > kMaxCachedChunk || cachedBytes_ + size > cacheBudget_) return false;
    const std::size_t index = size / kAlignment;
    if (cache_->counts[index] == kCacheDepth) return false;
    p->head |= kCached;
    p->fd = cache_->heads[index];
    cache_->heads[index] = p;
    ++cache_->counts[index];
    cachedBytes_ += size;
    return true;
}

namespace {
// A cached chunk of that size, whose link stays inside the block; anything else is corruption.
template <class C, class InBlock>
C* checkedCacheLink(C* p, std::size_t size, InBlock inBlock) {
    if (!inBlock(p) || (p->head & (kCached | kCinuse)) != (kCached | kCinuse) ||
        chunkSize(p) != size || (p->fd && !inBlock(p->fd)))
        corrupted();
    return p->fd;
}
}  // namespace

void* RBlockAllocator::takeCached(std::size_t nb) {
    if (!cache_ || nb > kMaxCachedChunk) return nullptr;
    const std::size_t index = nb / kAlignment;
    Chunk* p = cache_->heads[index];
    if (!p) return nullptr;
    Chunk* next = checkedCacheLink(p, nb, [this](const void* a) { return okAddress(a); });
    if (next) __builtin_prefetch(&next->head);  // the next request of this size finds it in cache
    cache_->heads[index] = next;
    --cache_->counts[index];
    cachedBytes_ -= nb;
    p->head &= ~kCached;
    return memOf(p);
}

void RBlockAllocator::flushCache() {
    if (!cache_ || cachedBytes_ == 0) return;
    for (std::size_t index = 0; index < kCacheClasses; ++index) {
        const std::size_t size = index * kAlignment;
        Chunk* p = cache_->heads[index];
        cache_->heads[index] = nullptr;
        cache_->counts[index] = 0;
        while (p) {
            Chunk* next = checkedCacheLink(p, size, [this](const void* a) { return okAddress(a); });
            p->head &= ~(kCached | kCinuse);
            releaseChunk(p, size);  // merges with neighbours already released
            p = next;
        }
    }
    cachedBytes_ = 0;
}

// ---- allocation -------------------------------------------------------------------------

void* RBlockAllocator::allocateChunk(std::size_t nb) {
    if (void* mem = takeCached(nb)) return mem;
    if (void* mem = allocateFromBins(nb)) return mem;
    if (cachedBytes_ == 0) return nullptr;
    flushCache();  // merged, the cached chunks may make room
    return allocateFromBins(nb);
}

void* RBlockAllocator::allocateFromBins(std::size_t nb) {
    if (isSmall(nb)) {
        const std::uint32_t index = smallIndex(nb);
        const std::uint32_t smallBits = smallMap_ >> index;
        if (smallBits & 3u) return fromSmallBin(nb, index + (~smallBits & 1u));
        if (nb > victimSize_) {
            if (smallBits) return splitSmallBin(nb, index);
            if (treeMap_)
                if (void* mem = fromTreeSmall(nb)) return mem;
        }
    } else if (treeMap_) {
        if (void* mem = fromTreeLarge(nb)) return mem;
    }

    if (nb <= victimSize_) {
        const std::size_t rest = victimSize_ - nb;
        Chunk* p = victim_;
        if (rest >= kMinChunk) {
            Chunk* r = victim_ = offsetChunk(p, std::ptrdiff_t(nb));
            victimSize_ = rest;
            setSizeAndPinuseOfFree(r, rest);
            setSizeAndPinuseOfInuse(p, nb);
        } else {
            const std::size_t whole = victimSize_;
            victimSize_ = 0;
            victim_ = nullptr;
            setInuseAndPinuse(p, whole);
        }
        return memOf(p);
    }
    if (nb < topSize_) {
        const std::size_t rest = topSize_ -= nb;
        Chunk* p = top_;
        Chunk* r = top_ = offsetChunk(p, std::ptrdiff_t(nb));
        r->head = rest | kPinuse;
        setSizeAndPinuseOfInuse(p, nb);
        return memOf(p);
    }
    return nullptr;  // the block is full: it never grows
}

void RBlockAllocator::fillNew(void* mem, std::size_t bytes) {
    fill(mem, kAllocFill, bytes);
}

void* RBlockAllocator::allocate(std::size_t bytes) {
    void* mem = allocateUnfilled(bytes);
    if (mem) fillNew(mem, bytes);
    return mem;
}

void* RBlockAllocator::allocateAligned(std::size_t alignment, std::size_t bytes) {
    void* mem = allocateAlignedUnfilled(alignment, bytes);
    if (mem) fillNew(mem, bytes);
    return mem;
}

void* RBlockAllocator::allocateUnfilled(std::size_t bytes) {
    checkMagic();
    if (bytes >= kMaxRequest) return nullptr;
    return allocateChunk(requestToSize(bytes));
}

void* RBlockAllocator::allocateAlignedUnfilled(std::size_t alignment, std::size_t bytes) {
    if (alignment <= kAlignment) return allocateUnfilled(bytes);
    if (alignment > (std::size_t(1) << 40)) return nullptr;
    alignment = std::bit_ceil(alignment);
    if (bytes >= kMaxRequest - alignment - kMinChunk) return nullptr;
    checkMagic();
    const std::size_t nb = requestToSize(bytes);
    // Room to move the chunk start up to the alignment and still leave a chunk in front.
    void* mem = allocateChunk(requestToSize(nb + alignment + kMinChunk - kOverhead));
    if (!mem) return nullptr;
    auto* p = reinterpret_cast<Chunk*>(static_cast<std::byte*>(mem) - kHeaderSize);
    if (reinterpret_cast<std::uintptr_t>(mem) % alignment != 0) {
        auto aligned = (reinterpret_cast<std::uintptr_t>(mem) + alignment - 1) & ~(alignment - 1);
        auto* start = reinterpret_cast<std::byte*>(aligned) - kHeaderSize;
        if (start - reinterpret_cast<std::byte*>(p) < std::ptrdiff_t(kMinChunk)) start += alignment;
        auto* alignedChunk = reinterpret_cast<Chunk*>(start);
        const std::size_t lead = std::size_t(start - reinterpret_cast<std::byte*>(p));
        alignedChunk->head = (chunkSize(p) - lead) | kPinuse | kCinuse;
        p->head = (p->head & kPinuse) | lead | kCinuse;
        releaseChunk(p, lead);  // clears the new chunk's previous-in-use bit
        p = alignedChunk;
    }
    const std::size_t size = chunkSize(p);
    if (size > nb + kMinChunk) {
        Chunk* rem = offsetChunk(p, std::ptrdiff_t(nb));
        p->head = (p->head & kPinuse) | nb | kCinuse;
        rem->head = (size - nb) | kPinuse | kCinuse;
        releaseChunk(rem, size - nb);
    }
    return memOf(p);
}

// ---- free -------------------------------------------------------------------------------

void RBlockAllocator::free(void* mem) {
    if (!mem) return;
    checkMagic();
    auto* p = reinterpret_cast<Chunk*>(static_cast<std::byte*>(mem) - kHeaderSize);
    if (!okAddress(p) || (p->head & (kCinuse | kCached)) != kCinuse)
        corrupted();  // foreign pointer or second free
    const std::size_t size = chunkSize(p);
    Chunk* next = offsetChunk(p, std::ptrdiff_t(size));
    if (size < kMinChunk || !(p < next) || !okAddress(next)) corrupted();
    // The next header is usually out of cache: it is fetched while the fill runs, and checked
    // before the chunk goes anywhere.
    __builtin_prefetch(&next->head);
    const std::size_t keep = isSmall(size) ? kSmallFreeKeep : kLargeFreeKeep;
    fill(reinterpret_cast<std::byte*>(p) + keep, kFreeFill, size - keep);
    if (!pinuse(next)) corrupted();
    if (putCached(p, size)) return;
    p->head &= ~kCinuse;  // a later second free of this chunk is caught even after a merge
    releaseChunk(p, size);
}

// Merges the chunk with free neighbours and files it in a bin, the victim or the top.
void RBlockAllocator::releaseChunk(Chunk* p, std::size_t size) {
    Chunk* next = offsetChunk(p, std::ptrdiff_t(size));
    if (!pinuse(p)) {
        const std::size_t prevSize = p->prevFoot;
        if (prevSize < kMinChunk || (prevSize & kAlignMask)) corrupted();
        Chunk* prev = offsetChunk(p, -std::ptrdiff_t(prevSize));
        if (!okAddress(prev)) corrupted();
        size += prevSize;
        p = prev;
        if (p != victim_) {
            unlinkChunk(p, prevSize);
        } else if ((next->head & kInuseBits) == kInuseBits) {
            victimSize_ = size;
            setFreeWithPinuse(p, size, next);
            return;
        }
    }
    if (!cinuse(next)) {
        if (next == top_) {
            topSize_ += size;
            top_ = p;
            p->head = topSize_ | kPinuse;
            if (p == victim_) {
                victim_ = nullptr;
                victimSize_ = 0;
            }
            return;
        }
        if (next == victim_) {
            victimSize_ += size;
            victim_ = p;
            setSizeAndPinuseOfFree(p, victimSize_);
            return;
        }
        const std::size_t nextSize = chunkSize(next);
        size += nextSize;
        unlinkChunk(next, nextSize);
        setSizeAndPinuseOfFree(p, size);
        if (p == victim_) {
            victimSize_ = size;
            return;
        }
    } else {
        setFreeWithPinuse(p, size, next);
    }
    insertChunk(p, size);
}

// ---- queries ----------------------------------------------------------------------------

RBlockAllocator::Stats RBlockAllocator::stats() const {
    checkMagic();
    // Emptying the cache changes no figure a caller can see: its chunks count as free either way.
    const_cast<RBlockAllocator*>(this)->flushCache();
    Stats stats;
    stats.total = total_;
    stats.topSize = topSize_;
    stats.freeBytes = topSize_;
    stats.freeChunks = 1;
    auto* q = reinterpret_cast<const Chunk*>(leastAddress_);
    while (q != top_) {
        if (q > top_ || !okAddress(q)) corrupted();
        const std::size_t size = chunkSize(q);
        if (size < kMinChunk) corrupted();
        if (!cinuse(q)) {
            stats.freeBytes += size;
            ++stats.freeChunks;
        }
        q = offsetChunk(q, std::ptrdiff_t(size));
    }
    stats.inUse = stats.total - stats.freeBytes;
    return stats;
}

std::size_t RBlockAllocator::usableSize(const void* mem) const {
    auto* p = reinterpret_cast<const Chunk*>(static_cast<const std::byte*>(mem) - kHeaderSize);
    return cinuse(p) ? chunkSize(p) - kOverhead : 0;
}
