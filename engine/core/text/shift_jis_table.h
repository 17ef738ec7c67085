// Microsoft code page 932 (Shift-JIS), generated at build time from the 7915 codes of the
// published mapping: the single bytes 0x00-0x7F and 0xA1-0xDF and the double-byte codes with
// lead bytes 0x81-0x9F and 0xE0-0xFC, less the user-defined area (lead bytes 0xF0-0xF9). The
// mapping is held as direct look-up tables in both directions. Constant data, readable from any
// thread.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kCp932PairCount = 7915;

inline constexpr bool isCp932LeadByte(int b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The value of a single byte; kCp932None for a lead byte or a byte that is not a code.
inline constexpr std::uint16_t kCp932None = 0xFFFF;
extern const std::uint16_t kCp932SingleBytes[256];

// The value of a double-byte code at [cp932LeadRow(lead) * kCp932TrailCount + trail -
// kCp932FirstTrail]; 0 where there is no code. Trail bytes lie in 0x40-0xFC.
inline constexpr std::size_t kCp932LeadRows = 60;
inline constexpr int kCp932FirstTrail = 0x40;
inline constexpr std::size_t kCp932TrailCount = 0xFD - 0x40;
inline constexpr int cp932LeadRow(int lead) {
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
}
extern const std::uint16_t kCp932DoubleBytes[kCp932LeadRows * kCp932TrailCount];

// The code of a value of 0x80 or more at [kCp932EncodeBlockOfHighByte[value >> 8] * 256 +
// (value & 0xFF)]; 0 where the value has none (block 0 is empty). A code above 0xFF is
// (lead << 8) | trail. Of a value's several codes, the one Windows writes.
extern const std::uint16_t kCp932EncodeBlockOfHighByte[256];
extern const std::uint16_t kCp932EncodeBlocks[];
