// A heap without a block of its own: every request goes to the C runtime. Used for index 15
// "Secret/PC-Only". Any thread may allocate and free.
#pragma once

#include <cstdlib>

#include "engine/core/memory/heap.h"
#include "engine/core/memory/system_alloc.h"

class RFreeSizeHeap final : public RHeap {
public:
    using RHeap::RHeap;
    void* allocate(std::size_t size, std::size_t alignment) override {
        return systemAlloc(size, alignment);
    }
    void free(void* block) override { std::free(block); }
};
