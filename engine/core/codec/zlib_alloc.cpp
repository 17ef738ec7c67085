/*
 * Routes zlib's allocations and frees to the main heap.
 */
#include "engine/core/codec/zlib_alloc_local.h"

#include <cstdint>

#include "engine/core/memory/heap.h"

void* zlibHeapAlloc(void*, unsigned items, unsigned size) {
    // Multiplied in 64 bits, because the product can exceed 32.
    return heapAlloc(HEAP_MAIN, std::size_t(std::uint64_t(items) * size), 4);
}

void zlibHeapFree(void*, void* address) {
    heapFree(HEAP_MAIN, address);
}
