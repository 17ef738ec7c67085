// Little-endian writes and the 64-bit read the session messages need beside byteorder's reads.
// The caller checks that the bytes lie inside its buffer first. Pure functions, any thread.
#pragma once

#include <cstdint>

#include "engine/core/util/byte_order.h"

namespace net_wire {
inline void putLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
inline void putLe32(std::uint8_t* p, std::uint32_t v) {
    putLe16(p, std::uint16_t(v));
    putLe16(p + 2, std::uint16_t(v >> 16));
}
inline void putLe64(std::uint8_t* p, std::uint64_t v) {
    putLe32(p, std::uint32_t(v));
    putLe32(p + 4, std::uint32_t(v >> 32));
}
inline std::uint64_t readLe64(const std::uint8_t* p) {
    return readLe32(p) | std::uint64_t(readLe32(p + 4)) << 32;
}
}  // namespace net_wire
