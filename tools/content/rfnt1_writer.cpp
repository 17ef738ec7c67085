/*
 * Writes a bitmap font as a 32-byte header, the 16-bit character codes and a width table whose
 * entries match the characters by position.
 */
#include "tools/content/rfnt1_writer.h"

#include "tools/content/byte_writer.h"

using namespace content;

std::vector<std::uint8_t> writeRfnt1(const Rfnt1Spec& spec, Rfnt1Layout* layout) {
    const std::uint32_t count = std::uint32_t(spec.characters.size());
    // Table positions in the header count from the end of the header: 3 characters give 6 here,
    // which is byte 38 of the file.
    const std::uint32_t widthPosition = 2 * count;  // bytes from offset 32
    Bytes out(32, 0);
    out[0] = 'F';
    out[1] = 'D';
    out[2] = spec.fixedAdvance ? 1 : 0;
    putLe32(out, 8, 0);
    putLe32(out, 12, widthPosition);
    putLe16(out, 20, count);
    putLe16(out, 22, spec.widthStride);
    putLe16(out, 24, spec.cellWidth);
    putLe16(out, 26, spec.cellHeight);
    putLe16(out, 28, spec.glyphsPerColumn);
    for (char16_t c : spec.characters) appendLe16(out, c);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 32 + widthPosition + std::size_t(i) * spec.widthStride;
        out.resize(at + spec.widthStride, 0);
        // Entries narrower than 2 bytes cannot hold an advance and stay zero, as do characters
        // without one in advances.
        if (spec.widthStride >= 2)
            putLe16(out, at, i < spec.advances.size() ? spec.advances[i] : 0);
    }
    if (layout) *layout = {32, 32 + widthPosition};
    return out;
}
