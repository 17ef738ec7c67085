// Explicit byte-order reads and range checks for the image readers. Callers check the range
// first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/util/byte_order.h"

// True when [offset, offset + length) lies inside a block of `size` bytes.
inline bool inBlock(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}
