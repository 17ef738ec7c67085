/*
 * Resolves texture formats in steps: a small index becomes a format code, normaliseTextureFormat
 * folds the many requested codes into the few that buffers hold, and glTextureFormat gives the
 * upload parameters of a stored code. The tables are constant, so the lookups share no mutable
 * state. A code no mapping knows passes through normalisation unchanged and is turned down only by
 * the null from glTextureFormat.
 */
#include "engine/graphics/texture_format.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// The position is the index: 3 gives 30 and 6 gives 50. The zeros at 5, 7 and 9 fill unused
// indexes.
constexpr std::array<RPixelFormat, 11> kFormatByIndex = {1, 10, 21, 30, 40, 0, 50, 0, 60, 0, 100};

// Any code in requested is held as stored, and forced becomes forcePowerOfTwo in the result.
struct Mapping {
    RPixelFormat stored;
    bool forced;
    std::initializer_list<RPixelFormat> requested;
};

// Two rows share stored format 1 because only one of them forces powers of two: 0x101002 gives 1
// unforced, 0x11002 gives 1 forced. The first matching row wins, so a code belongs in one row
// only. Stored codes such as 10 are not listed and come back unchanged and unforced.
const Mapping kMappings[] = {
    {1,
     false,
     {0x101002, 0x101014, 0x200004, 0x400002, 0x800002, 0x800003, 0x800004, 0x8000003, 0x8000004,
      0x9000003, 0x9000004}},
    {1, true, {0x11002, 0x11014, 0x12002, 0x12014, 0x481002, 0x481014, 0x482002, 0x484002}},
    {3, false, {0x2000001, 0x2000002, 0xA000001, 0xA000002}},
    {10, false, {0x20000D, 0x40000D, 0x80000C, 0x200000C, 0x200000D}},
    {21, false, {0x200015, 0x400014, 0x1000003, 0x1000004, 0x1800003, 0x1800004}},
    {30, false, {0x20001F, 0x40001E, 0x200001E, 0x200001F, 0x1000001E, 0x1080001E}},
    {40, false, {0x200028, 0x20002B, 0x400028, 0x800028, 0x2000028}},
    {50, false, {51, 0x200032, 0x200034, 0x400033, 0x800032, 0x800033, 0x2000032}},
    {60, false, {0x20003C, 0x20003D, 0x40003C, 0x80003C, 0x200003C}},
    {0x81002, true, {0x2081002}},
    {0x81014, true, {0x2081014}},
    {0x82002, true, {0x2082002}},
    {0x84002, true, {0x2084002}},
};

// The bit count describes the client pixels, not OpenGL's copy: format 10 has 16 bits a pixel
// although its internal format is GL_RGBA8. The 24-bit rows use unpack alignment 1 because a row
// may not fill whole words: 5 pixels take 15 bytes.
struct GlRow {
    RPixelFormat stored;
    RGlTextureFormat gl;
};

// The 16-bit colours are held at eight bits a channel (each 4-bit value v as 17 v, the same
// texel): a driver free to keep them at four, as Mesa's software rasteriser does, filters them
// on a slower path than 8-bit texels.
const GlRow kGlFormats[] = {
    {1, {32, GL_BGRA, GL_RGBA, GL_UNSIGNED_BYTE, 4, false}},
    {2, {32, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 4, false}},
    {3, {32, GL_BGRA, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, 4, false}},
    {10, {16, GL_RGBA, GL_RGBA8, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, false}},
    {11, {16, GL_BGRA, GL_RGBA8, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, false}},
    {12, {16, GL_BGRA, GL_RGBA8, GL_UNSIGNED_SHORT_4_4_4_4, 2, false}},
    {13, {16, GL_RGBA, GL_RGBA8, GL_UNSIGNED_SHORT_4_4_4_4, 2, false}},
    {20, {24, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 1, false}},
    {21, {24, GL_BGR, GL_RGB, GL_UNSIGNED_BYTE, 1, false}},
    {30, {16, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, 2, false}},
    {31, {16, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, false}},
    {40, {8, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, false}},
    {100, {8, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, false}},
    {50, {16, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2, false}},
    {60, {8, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 1, false}},
    {0x81002, {4, 0, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 1, true}},
    {0x81014, {4, 0, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 1, true}},
    {0x82002, {8, 0, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 1, true}},
    {0x84002, {8, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 1, true}},
};

// BGR orders and packed pixel types entered core OpenGL with 1.2, so formats with alpha become 2
// (RGBA bytes) and those without become 20 (RGB bytes). The pixel size can grow, as 30 goes from
// 16 to 24 bits, so buffers must be sized from the result.
RPixelFormat below12Format(RPixelFormat format) {
    switch (format) {
        case 1:
        case 3:
        case 10:
        case 50:
        case 60:
        case 0x81002:
        case 0x81014:
        case 0x82002:
        case 0x84002:
            return 2;
        case 21:
        case 30:
        case 40:
            return 20;
        default:
            return format;
    }
}

}  // namespace

// Index 11, TEXTURE_FORMAT_FROM_FILE, also gives 0, since it names no fixed format.
RPixelFormat textureFormatForIndex(int index) {
    return index >= 0 && index < int(kFormatByIndex.size()) ? kFormatByIndex[std::size_t(index)]
                                                            : 0;
}

RStoredTextureFormat normaliseTextureFormat(RPixelFormat requested, bool below12) {
    RStoredTextureFormat result{requested, false};
    for (const Mapping& mapping : kMappings) {
        if (std::find(mapping.requested.begin(), mapping.requested.end(), requested) !=
            mapping.requested.end()) {
            result = {mapping.stored, mapping.forced};
            break;
        }
    }
    // This runs after the mapping because it knows only stored codes: 0x40001E becomes 30, then
    // 20. The power-of-two flag is kept.
    if (below12) result.format = below12Format(result.format);
    return result;
}

// The pointer leads into the constant table, so it stays valid and the caller does not own it.
const RGlTextureFormat* glTextureFormat(RPixelFormat stored) {
    for (const GlRow& row : kGlFormats)
        if (row.stored == stored) return &row.gl;
    return nullptr;
}
