#include "engine/core/heap.h"

#include <cstdint>
#include <cstdlib>

// Until the heaps are bound every index is served by the C runtime. The raw address sits in
// the word before the returned block.
void* heapAlloc(int heapIndex, std::size_t size, std::size_t alignment) {
    if (heapIndex < 0 || heapIndex >= kHeapTableSize) return nullptr;
    if (alignment < alignof(void*)) alignment = alignof(void*);
    if (size > SIZE_MAX - alignment - sizeof(void*)) return nullptr;
    void* raw = std::malloc(size + alignment + sizeof(void*));
    if (!raw) return nullptr;
    auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    start = (start + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    reinterpret_cast<void**>(start)[-1] = raw;
    return reinterpret_cast<void*>(start);
}

void heapFree(int heapIndex, void* block) {
    if (!block || heapIndex < 0 || heapIndex >= kHeapTableSize) return;
    std::free(static_cast<void**>(block)[-1]);
}

void* allocFromMainHeap(std::size_t size) { return heapAlloc(HEAP_MAIN, size, 4); }
void freeToMainHeap(void* block) { heapFree(HEAP_MAIN, block); }
