/*
 * Converts between bytes and base64 text in groups of three bytes and four characters. Encoding
 * indexes the alphabet; decoding uses a reverse table built from that alphabet at compile time.
 */
#include "engine/core/codec/base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 128> makeValues() {
    std::array<std::uint8_t, 128> values{};
    values.fill(kInvalid);
    for (std::uint8_t i = 0; i < 64; ++i) values[std::uint8_t(kAlphabet[i])] = i;
    return values;
}

constexpr std::array<std::uint8_t, 128> kValues = makeValues();

// The six bits of a character, or kInvalid.
std::uint8_t valueOf(char16_t c) {
    return c < 128 ? kValues[c] : kInvalid;
}

}  // namespace

std::u16string base64Encode(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    // Rounds up to whole groups, so 4 bytes give 8 characters. Filling with '=' first means the
    // tail below writes only the characters that carry data.
    std::u16string text((count + 2) / 3 * 4, u'=');
    char16_t* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= count; i += 3, out += 4) {
        // The bytes of "Man" form 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        const std::uint32_t group = p[i] << 16 | p[i + 1] << 8 | p[i + 2];
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[group >> 12 & 63];
        out[2] = kAlphabet[group >> 6 & 63];
        out[3] = kAlphabet[group & 63];
    }
    // One byte left over fills two characters: "M" (77) gives 19 and 16, so "TQ==".
    if (count - i == 1) {
        out[0] = kAlphabet[p[i] >> 2];
        out[1] = kAlphabet[(p[i] & 3) << 4];
    } else if (count - i == 2) {
        out[0] = kAlphabet[p[i] >> 2];
        out[1] = kAlphabet[(p[i] & 3) << 4 | p[i + 1] >> 4];
        out[2] = kAlphabet[(p[i + 1] & 15) << 2];
    }
    return text;
}

RRef<RMemBlock> base64Decode(const char16_t* text, std::size_t count) {
    if (count % 4 != 0) return {};
    // Sized for text without padding; the end of the function cuts it to what was produced.
    RRef<RMemBlock> block = RMemBlock_heap::create(count / 4 * 3);
    if (!block) return {};
    std::uint8_t* out = block->data();
    std::size_t produced = 0;
    for (std::size_t i = 0; i < count; i += 4) {
        const char16_t* c = text + i;
        const std::uint8_t a = valueOf(c[0]), b = valueOf(c[1]), d = valueOf(c[2]),
                           e = valueOf(c[3]);
        // Valid values stay below 64, so bit 7 is set only if at least one of the four is
        // kInvalid.
        if (((a | b | d | e) & 0x80) == 0) {
            out[produced] = std::uint8_t(a << 2 | b >> 4);
            out[produced + 1] = std::uint8_t(b << 4 | d >> 2);
            out[produced + 2] = std::uint8_t(d << 6 | e);
            produced += 3;
            continue;
        }
        // A bad character or padding.
        if (a == kInvalid || b == kInvalid) return {};
        // For "TQ==" this is 19 << 2 | 16 >> 4 = 77, the single byte "M".
        out[produced++] = std::uint8_t(a << 2 | b >> 4);
        if (c[2] == u'=') break;
        if (d == kInvalid) return {};
        out[produced++] = std::uint8_t(b << 4 | d >> 2);
        if (c[3] == u'=') break;
        return {};
    }
    if (produced == block->size()) return block;
    return block->makeSubBlock(0, produced);
}
