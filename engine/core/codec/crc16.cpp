/*
 * Computes the checksum a byte at a time through a table built at compile time.
 */
#include "engine/core/codec/crc16.h"

#include <array>

namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i << 8;
        // Shifts the byte out bit by bit; entry 1 becomes 0x1021. Bits above 16 do not affect the
        // test and the cast drops them.
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1;
        table[i] = std::uint16_t(crc);
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kTable = makeTable();

}  // namespace

std::uint16_t crc16(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i)
        crc = std::uint16_t(crc << 8 ^ kTable[(crc >> 8 ^ p[i]) & 0xFF]);
    return crc;
}
