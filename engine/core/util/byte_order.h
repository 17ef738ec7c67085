// Explicit byte-order reads of unaligned bytes, for every reader of binary data. The caller
// checks that the bytes lie inside its buffer first. Pure functions, any thread.
#pragma once

#include <cstdint>

constexpr std::uint16_t readLe16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
constexpr std::uint32_t readLe32(const std::uint8_t* p) {
    return p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
constexpr std::uint32_t readBe24(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}
constexpr std::uint32_t readBe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | readBe24(p + 1);
}
