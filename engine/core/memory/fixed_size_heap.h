// A heap over one fixed block that it never grows beyond: the block allocator lives inside the
// block. Bind it to its block once (the program entry does, or online play for its network
// heap); a request the block cannot serve yields null. With system backing (the default in
// builds with AMBRELLE_SYSTEM_HEAPS) a bound heap passes requests to the system allocator
// instead, so sanitizers see each block. Any thread may allocate and free.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/block_allocator.h"
#include "engine/core/memory/heap.h"

class RFixedSizeHeap final : public RHeap {
public:
    enum class Backing { Block, System };

    explicit RFixedSizeHeap(std::string_view name,
                            Backing backing = kSystemHeaps ? Backing::System : Backing::Block)
        : RHeap(name), backing_(backing) {}

    // Binds the heap to [base, base + size) (size rounded down to a multiple of 4). A block too
    // small for the allocator, or a null one, leaves the heap without allocator space.
    void bind(int heapIndex, void* base, std::size_t size);

    void* allocate(std::size_t size, std::size_t alignment) override;
    void free(void* block) override;
    bool freeIfContained(void* block) override;
    bool isReady() const override { return true; }
    std::uintptr_t baseAddress() const override;
    std::uintptr_t endAddress() const override;
    RHeapStats getStats() const override;
    void release() override;

    int heapIndex() const;
    bool hasAllocatorSpace() const;
    Backing backing() const { return backing_; }

private:
    const Backing backing_;
    int heapIndex_ = -1;
    std::byte* base_ = nullptr;
    std::size_t size_ = 0;
    RBlockAllocator* space_ = nullptr;
};
