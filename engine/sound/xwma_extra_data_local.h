// The WMA decoder's extra data as an xWMA "fmt " chunk gives it: the chunk's extension bytes when
// it has them, else what a version 2 stream written without them implies. Pure; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct RiffChunk;

// The format tags of WMA version 1, version 2 and WMA Pro streams.
inline constexpr std::uint16_t kTagWmaV1 = 0x160;
inline constexpr std::uint16_t kTagWmaV2 = 0x161;
inline constexpr std::uint16_t kTagWmaPro = 0x162;

// At most this many extension bytes are passed on (WMA Pro's are 18).
constexpr std::uint32_t kXwmaMaxExtraBytes = 64;

struct XwmaExtraData {
    std::array<std::uint8_t, kXwmaMaxExtraBytes> bytes{};
    std::uint32_t size = 0;

    std::span<const std::uint8_t> view() const { return {bytes.data(), size}; }
};

// The extra data for a chunk of format tag tag (0x160, 0x161 or 0x162) that holds at least the
// 16 bytes of a wave format; empty when the decoder is to get none.
XwmaExtraData xwmaExtraData(const RiffChunk& fmt);
