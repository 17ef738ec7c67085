/*
 * Holds the process-wide state behind engine allocation: the registered table, the closed flag and
 * the address range of heap 0's block. heapAlloc and heapFree look up the registered table, then
 * the entry at the index, and hand the request to that heap. Release stores pair with acquire
 * loads, so a thread that sees a heap pointer also sees what was set up before it was published.
 * Without system heaps, a free is dropped once the table is disabled or unregistered, or the heaps
 * are closed.
 */
#include "engine/core/memory/heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<RHeapTable*> registeredTable{nullptr};
std::atomic<bool> closed{false};
std::atomic<std::uintptr_t> mainBlockBase{0};
std::atomic<std::uintptr_t> mainBlockEnd{0};
}  // namespace

RHeap::RHeap(std::string_view name) {
    // At most 15 characters go into the zero-filled array, so name() stays terminated.
    std::memcpy(name_, name.data(), std::min(name.size(), sizeof(name_) - 1));
}

void RHeap::markBound() {
    std::lock_guard guard(lock_);
    // reset() runs with lock_ held, so an override must not take that lock again.
    reset();
    setBound(true);
}

bool RHeap::freeIfContained(void* block) {
    if (!contains(block)) return false;
    free(block);
    return true;
}

bool RHeap::contains(const void* block) const {
    auto address = reinterpret_cast<std::uintptr_t>(block);
    // When both addresses are 0 no address passes, so a heap without a block of its own contains
    // nothing.
    return address >= baseAddress() && address < endAddress();
}

RHeap* RHeapTable::heap(int index) const {
    if (index < 0 || index >= kHeapTableSize) return nullptr;
    return heaps_[std::size_t(index)].load(std::memory_order_acquire);
}

void RHeapTable::setHeap(int index, RHeap* heap) {
    if (index < 0 || index >= kHeapTableSize) return;
    heaps_[std::size_t(index)].store(heap, std::memory_order_release);
    // clear() and a null entry leave the recorded range alone, which keeps inMainHeapBlock
    // answering for the old block after shutdown.
    if (index == HEAP_MAIN && heap && heap->baseAddress() != 0) {
        mainBlockBase.store(heap->baseAddress(), std::memory_order_release);
        mainBlockEnd.store(heap->endAddress(), std::memory_order_release);
    }
}

void RHeapTable::clear() {
    for (auto& entry : heaps_) entry.store(nullptr, std::memory_order_release);
}

RHeapTable* heapTable() {
    return registeredTable.load(std::memory_order_acquire);
}
void registerHeapTable(RHeapTable* table) {
    registeredTable.store(table, std::memory_order_release);
}
void clearHeapTable() {
    registerHeapTable(nullptr);
}

bool heapsClosed() {
    return closed.load(std::memory_order_acquire);
}
void setHeapsClosed(bool value) {
    closed.store(value, std::memory_order_release);
}

bool inMainHeapBlock(const void* block) {
    auto address = reinterpret_cast<std::uintptr_t>(block);
    return address >= mainBlockBase.load(std::memory_order_acquire) &&
           address < mainBlockEnd.load(std::memory_order_acquire);
}

void* heapAlloc(int heapIndex, std::size_t size, std::size_t alignment) {
    RHeapTable* table = heapTable();
    RHeap* heap = table ? table->heap(heapIndex) : nullptr;
    return heap ? heap->allocate(size, alignment) : nullptr;
}

void heapFree(int heapIndex, void* block) {
    if (!block) return;
    RHeapTable* table = heapTable();
    RHeap* heap = table && table->isEnabled() ? table->heap(heapIndex) : nullptr;
    if constexpr (kSystemHeaps) {
        // No block is ever given back, so a late free is safe and keeps leak checkers quiet.
        if (heap)
            heap->free(block);
        else
            std::free(block);
        return;
    }
    if (heap && !heapsClosed()) heap->free(block);
}

void* allocFromMainHeap(std::size_t size) {
    return heapAlloc(HEAP_MAIN, size, 4);
}
void freeToMainHeap(void* block) {
    heapFree(HEAP_MAIN, block);
}
