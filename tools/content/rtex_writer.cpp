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
    content::putLe16(out, 28, width * bitsPerPixel / 8);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}
