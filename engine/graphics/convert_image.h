// Copies or converts one image into another: clipping, channel reordering and repacking,
// DXT decompression and the tiled and swizzled layouts. Any thread; temporaries come from
// heap 0 and live only during the call.
#pragma once

#include <cstdint>

#include "engine/graphics/pixel_format.h"

struct RConvertOptions {
    std::uint16_t clippedWidth = 0;   // written: px converted per row
    std::uint16_t clippedHeight = 0;  // written: rows converted
    bool blend = false;               // read: same 32-bit format 1 or 2 blends by the source alpha
};

// Converts the top-left min(width, both widths) x min(height, both heights) pixels of src into
// dst. False for an empty clip, a pair without a converter, a compressed class without a
// decoder, a swizzle of sides that are not powers of two, a tiled depth other than 8-32 bits
// or a failed temporary; dst may then be partly written.
bool convertImage(const RImageBuffer& dst, const RImageBuffer& src, int width, int height,
                  RConvertOptions* options = nullptr);

// Decompresses a DXT1/3/5 source through libsquish into a format-2 destination at least as
// large as the source, with a positive pitch.
bool decodeDxtImage(const RImageBuffer& dst, const RImageBuffer& src);
