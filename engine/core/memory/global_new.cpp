// Global operator new and delete. Once heap 0 is in the table and ready, new takes its memory
// from heap 0; before that (and once the heaps are closed) it takes it from the C runtime, keeping
// the raw address in the word before the block. Delete decides by address: a block inside heap 0's
// block goes back to heap 0 (or is left alone once the heaps are closed), any other block goes
// back to the C runtime. With system heaps the runtime's own operators stay in place.
#include "engine/core/memory/heap.h"

#if !(defined(AMBRELLE_SYSTEM_HEAPS) && AMBRELLE_SYSTEM_HEAPS)

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

void* runtimeAlloc(std::size_t size, std::size_t alignment) {
    if (size > SIZE_MAX - alignment - sizeof(void*)) return nullptr;
    void* raw = std::malloc(size + alignment + sizeof(void*));
    if (!raw) return nullptr;
    std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + alignment - 1) &
                           ~std::uintptr_t(alignment - 1);
    reinterpret_cast<void**>(start)[-1] = raw;
    return reinterpret_cast<void*>(start);
}

void* globalAlloc(std::size_t size, std::size_t alignment) {
    if (alignment < __STDCPP_DEFAULT_NEW_ALIGNMENT__) alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    // Closed heaps ignore frees, so heap 0 serves no new block once they are closed: a process
    // that runs on after shutdown (or runs the entry again) would otherwise use it up for good.
    RHeapTable* table = heapTable();
    if (table && table->isEnabled() && !heapsClosed()) {
        RHeap* main = table->heap(HEAP_MAIN);
        if (main && main->isReady()) return main->allocate(size, alignment);
    }
    return runtimeAlloc(size, alignment);
}

void globalFree(void* block) {
    if (!block) return;
    if (inMainHeapBlock(block)) {
        RHeapTable* table = heapTable();
        RHeap* main = table && table->isEnabled() ? table->heap(HEAP_MAIN) : nullptr;
        if (main && !heapsClosed()) main->freeIfContained(block);
        return;
    }
    std::free(static_cast<void**>(block)[-1]);
}

void* globalAllocOrThrow(std::size_t size, std::size_t alignment) {
    if (void* block = globalAlloc(size, alignment)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return globalAllocOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return globalAllocOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return globalAlloc(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return globalAlloc(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return globalAllocOrThrow(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return globalAllocOrThrow(size, std::size_t(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return globalAlloc(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return globalAlloc(size, std::size_t(alignment));
}

void operator delete(void* block) noexcept {
    globalFree(block);
}
void operator delete[](void* block) noexcept {
    globalFree(block);
}
void operator delete(void* block, std::size_t) noexcept {
    globalFree(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    globalFree(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    globalFree(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    globalFree(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    globalFree(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    globalFree(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    globalFree(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    globalFree(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    globalFree(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    globalFree(block);
}

#endif
