// Microsoft code page 932 (Shift-JIS) as (code, Unicode value) pairs, generated at build time.
// A double-byte code is held as (lead << 8) | trail. The pairs are held twice: by ascending
// code for decoding, and by ascending Unicode value (equal values by code) for encoding; 396
// values have more than one code. Constant data, readable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kCp932PairCount = 7915;

extern const std::uint16_t kCp932DecodeCodes[kCp932PairCount];
extern const std::uint16_t kCp932DecodeValues[kCp932PairCount];
extern const std::uint16_t kCp932EncodeValues[kCp932PairCount];
extern const std::uint16_t kCp932EncodeCodes[kCp932PairCount];
