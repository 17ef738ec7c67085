// Heaps and the heap table. Every engine allocation names the heap it comes from by index:
// 0 "Main", 1 and 3 "Device Heap" (one heap under two indices), 2 "BGM", 8 "Script" and 15
// "Secret/PC-Only"; other indices stay empty. Each heap locks around every operation, so any
// thread may allocate from any heap; the table is filled and cleared on the main thread at
// start-up and shutdown (RProcessHeaps). A null result is a failure the caller handles.
// Global operator new takes heap 0 once it is ready.
//
// With the build option AMBRELLE_SYSTEM_HEAPS every heap of the table passes its requests to
// the system allocator, so sanitizers see every block.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

enum HeapIndex : int {
    HEAP_MAIN = 0,
    HEAP_DEVICE = 1,
    HEAP_BGM = 2,
    HEAP_DEVICE_ALIAS = 3,
    HEAP_NETWORK = 4,
    HEAP_SCRIPT = 8,
    HEAP_SECRET = 15,
};
constexpr int kHeapTableSize = 16;

#if defined(AMBRELLE_SYSTEM_HEAPS) && AMBRELLE_SYSTEM_HEAPS
inline constexpr bool kSystemHeaps = true;
#else
inline constexpr bool kSystemHeaps = false;
#endif

struct RHeapStats {
    std::size_t total = 0;  // bytes the heap manages
    std::size_t freeBytes = 0;
    std::size_t inUse = 0;
    float usedFraction = 0;  // inUse / total
};

class RHeap {
public:
    explicit RHeap(std::string_view name);
    virtual ~RHeap() = default;
    RHeap(const RHeap&) = delete;
    RHeap& operator=(const RHeap&) = delete;

    // Null when the heap cannot serve the request; alignment is a power of two.
    virtual void* allocate(std::size_t size, std::size_t alignment) = 0;
    // Takes back a block of this heap; null is ignored.
    virtual void free(void* block) = 0;
    // Frees the block when it lies in the heap's own block, else leaves it alone and answers
    // false: global delete's test and free in one step.
    virtual bool freeIfContained(void* block);
    // Whether global allocation may use the heap.
    virtual bool isReady() const { return false; }
    // The heap's own block, [base, end); 0 for heaps without one.
    virtual std::uintptr_t baseAddress() const { return 0; }
    virtual std::uintptr_t endAddress() const { return 0; }
    virtual RHeapStats getStats() const { return {}; }
    // Shutdown: every entry's preRelease runs before any entry is released.
    virtual void preRelease() {}
    // Forgets the heap's block.
    virtual void release() {}

    // Runs the reset hook under the lock and marks the heap bound.
    void markBound();
    bool isBound() const { return bound_.load(std::memory_order_acquire); }
    void setBound(bool bound) { bound_.store(bound, std::memory_order_release); }
    bool contains(const void* block) const;
    const char* name() const { return name_; }

protected:
    // Called under the lock whenever the heap is bound.
    virtual void reset() {}

    mutable std::mutex lock_;

private:
    std::atomic<bool> bound_{false};
    char name_[16] = {};  // at most 15 characters
};

class RHeapTable {
public:
    bool isEnabled() const { return enabled_.load(std::memory_order_acquire); }
    void setEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_release); }
    // Null for an empty entry or an index outside the table.
    RHeap* heap(int index) const;
    // Entry 0 also records heap 0's block, which global delete recognises for good.
    void setHeap(int index, RHeap* heap);
    void clear();

private:
    std::atomic<bool> enabled_{false};
    std::array<std::atomic<RHeap*>, kHeapTableSize> heaps_{};
};

// The process's table; null while none is registered.
RHeapTable* heapTable();
void registerHeapTable(RHeapTable* table);
void clearHeapTable();

// Set once shutdown has given the heap blocks back: frees through the table are ignored from
// then on, so objects destroyed late never touch released memory.
bool heapsClosed();
void setHeapsClosed(bool closed);
// Whether the address lies in the block heap 0 was last bound over, also after shutdown.
bool inMainHeapBlock(const void* block);

// Allocates from the heap at that index; null when the table or the heap is missing or full.
void* heapAlloc(int heapIndex, std::size_t size, std::size_t alignment);
// Returns a block to the heap at that index; null is ignored.
void heapFree(int heapIndex, void* block);
// Heap 0 with alignment 4.
void* allocFromMainHeap(std::size_t size);
void freeToMainHeap(void* block);
