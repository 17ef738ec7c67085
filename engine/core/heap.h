// The heap table: every engine allocation names the heap it comes from by index.
// Any thread may allocate from any heap. A null result is a failure the caller handles.
#pragma once

#include <cstddef>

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

// Allocates from the heap at that index; null when the table or the heap is missing or full.
void* heapAlloc(int heapIndex, std::size_t size, std::size_t alignment);
// Returns a block to the heap at that index; null is ignored.
void heapFree(int heapIndex, void* block);
// Heap 0 with alignment 4.
void* allocFromMainHeap(std::size_t size);
void freeToMainHeap(void* block);
