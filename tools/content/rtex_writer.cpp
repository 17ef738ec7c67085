/*
 * Builds a texture file in memory by filling a zeroed 32-byte header and appending the pixel bytes
 * unchanged. Both RGBA functions end in writeRtex; the 4444 one first packs each four-byte pixel
 * into two bytes.
 */
#include "tools/content/rtex_writer.h"

#include <cstring>

#include "tools/content/byte_writer.h"

std::vector<std::uint8_t> writeRtex(std::uint16_t width, std::uint16_t height, std::uint32_t format,
                                    std::uint32_t bitsPerPixel,
                                    const std::vector<std::uint8_t>& pixels) {
    content::Bytes out(32, 0);
    std::memcpy(out.data(), "RTEX", 4);
    content::putLe16(out, 8, width);
    content::putLe16(out, 10, height);
    content::putLe16(out, 12, width);
    content::putLe16(out, 14, height);
    content::putLe32(out, 16, 32);
    content::putLe32(out, 24, format);
    // Bytes per row: 256 pixels of 32 bits give 1024. The field has 16 bits, so a row must stay
    // below 65536 bytes.
    content::putLe16(out, 28, width * bitsPerPixel / 8);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<std::uint8_t> writeRtexRgba8888(std::uint16_t width, std::uint16_t height,
                                            const std::vector<std::uint8_t>& rgba) {
    return writeRtex(width, height, kRtexRgba8888, 32, rgba);
}

std::vector<std::uint8_t> writeRtexRgba4444(std::uint16_t width, std::uint16_t height,
                                            const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> packed(rgba.size() / 2);
    // Adding 127 before the division rounds to the nearest step: 8 gives 0, 9 gives 1, 128 gives 8
    // and 255 gives 15.
    auto nibble = [](std::uint8_t v) { return std::uint32_t(v * 15 + 127) / 255; };
    for (std::size_t p = 0; p + 3 < rgba.size(); p += 4) {
        // Red lands in the lowest bits: (255, 0, 128, 255) packs to 0xF80F, stored as 0F F8.
        const std::uint32_t v = nibble(rgba[p]) | nibble(rgba[p + 1]) << 4 |
                                nibble(rgba[p + 2]) << 8 | nibble(rgba[p + 3]) << 12;
        packed[p / 2] = std::uint8_t(v);
        packed[p / 2 + 1] = std::uint8_t(v >> 8);
    }
    return writeRtex(width, height, kRtexRgba4444, 16, packed);
}
