// Little-endian byte output shared by the binary writers of this library.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace content {

using Bytes = std::vector<std::uint8_t>;

// Overwrites in place, or grows the buffer when the value reaches past its end, zero-filling any
// gap. Bits above the low 16 are dropped.
inline void putLe16(Bytes& out, std::size_t at, std::uint32_t v) {
    if (out.size() < at + 2) out.resize(at + 2);
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}
inline void putLe32(Bytes& out, std::size_t at, std::uint32_t v) {
    putLe16(out, at, v & 0xFFFF);
    putLe16(out, at + 2, v >> 16);
}
// Copies the bit pattern without converting the value: 1.0f is stored as 00 00 80 3F.
inline void putFloat(Bytes& out, std::size_t at, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    putLe32(out, at, bits);
}
inline void appendLe16(Bytes& out, std::uint32_t v) {
    putLe16(out, out.size(), v);
}
inline void appendLe32(Bytes& out, std::uint32_t v) {
    putLe32(out, out.size(), v);
}
inline void appendFloat(Bytes& out, float v) {
    putFloat(out, out.size(), v);
}
// Adds nothing when already aligned; size 5 with alignment 4 gets three zeros. The alignment must
// not be 0.
inline void padTo(Bytes& out, std::size_t alignment) {
    while (out.size() % alignment) out.push_back(0);
}

}  // namespace content
