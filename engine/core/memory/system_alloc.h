// Aligned blocks straight from the C runtime, given back with std::free. Any thread may call.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdlib>

// size bytes (at least 1) aligned to the alignment rounded up to a power of two, 16 at least;
// null when the runtime has none.
inline void* systemAlloc(std::size_t size, std::size_t alignment) {
    if (alignment > (std::size_t(1) << 40)) return nullptr;
    alignment = std::bit_ceil(alignment < 16 ? std::size_t(16) : alignment);
    void* block = nullptr;
    return posix_memalign(&block, alignment, size ? size : 1) == 0 ? block : nullptr;
}
