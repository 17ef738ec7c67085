/*
 * Serialises a RaniSpec into one byte buffer: a 128-byte header, then palettes, parts, frames,
 * animations, the image table and the image data. Each section writer appends to the shared buffer
 * and returns the offset where its table begins. Those offsets go into the header at the end, when
 * all of them are known. The order of the calls therefore fixes the file layout, and the image
 * data comes last so that the file can be cut after the leading images.
 */
#include "tools/content/rani_writer.h"

#include <algorithm>

#include "tools/content/byte_writer.h"

using namespace content;

namespace {

// Returns 0 for no palettes, which cannot be mistaken for a table because the header occupies
// offset 0.
std::uint32_t writePalettes(Bytes& out, const RaniSpec& spec) {
    if (spec.palettes.empty()) return 0;
    padTo(out, 4);
    const std::uint32_t table = std::uint32_t(out.size());
    std::size_t stride = 0;
    // Entries are found by a single stride, so the largest palette sets it and shorter ones are
    // filled with zeros: sizes 512 and 1024 give two entries of 1024 bytes.
    for (const auto& palette : spec.palettes) stride = std::max(stride, palette.size());
    appendLe16(out, std::uint32_t(spec.palettes.size()));
    appendLe16(out, std::uint32_t(stride));
    out.resize(out.size() + 8, 0);
    for (const auto& palette : spec.palettes) {
        std::size_t at = out.size();
        out.insert(out.end(), palette.begin(), palette.end());
        out.resize(at + stride, 0);
    }
    return table;
}

std::uint32_t writeParts(Bytes& out, const RaniSpec& spec) {
    padTo(out, 4);
    const std::uint32_t table = std::uint32_t(out.size());
    out.resize(out.size() + 4, 0);
    for (const RaniPartSpec& p : spec.parts) {
        appendLe16(out, p.sourceX);
        appendLe16(out, p.sourceY);
        appendLe16(out, std::uint16_t(p.offsetX));
        appendLe16(out, std::uint16_t(p.offsetY));
        appendLe16(out, p.width);
        appendLe16(out, p.height);
    }
    return table;
}

// Each frame takes 6 fixed bytes and 2 per part slot, so 4 slots give a stride of 14. Part ids
// beyond partSlots are dropped and unused slots hold 0xFFFF.
std::uint32_t writeFrames(Bytes& out, const RaniSpec& spec) {
    padTo(out, 4);
    const std::uint32_t table = std::uint32_t(out.size());
    const std::uint32_t stride = 6 + 2u * spec.partSlots;
    appendLe16(out, 0);
    appendLe16(out, stride);
    out.push_back(spec.partSlots);
    out.resize(out.size() + 3, 0);
    for (const RaniFrameSpec& f : spec.frames) {
        appendLe16(out, f.image);
        out.push_back(f.scaleX);
        out.push_back(f.scaleY);
        appendLe16(out, 0);
        for (std::size_t i = 0; i < spec.partSlots; ++i)
            appendLe16(out, i < f.parts.size() ? f.parts[i] : 0xFFFF);
    }
    return table;
}

// Reserves all 8-byte entries first and appends the id lists behind them, filling in each entry
// once the offset of its list is known.
std::uint32_t writeAnimations(Bytes& out, const RaniSpec& spec) {
    padTo(out, 4);
    const std::uint32_t table = std::uint32_t(out.size());
    appendLe16(out, std::uint32_t(spec.animations.size()));
    appendLe16(out, 0);
    const std::size_t entries = out.size();
    out.resize(entries + 8 * spec.animations.size(), 0);
    for (std::size_t a = 0; a < spec.animations.size(); ++a) {
        const RaniAnimationSpec& anim = spec.animations[a];
        // With flag bit 1 set a step uses four ids, so 8 ids make 2 steps; without it they make 8.
        const std::size_t perStep = (anim.flags & 2) ? 4 : 1;
        const int steps =
            anim.stepCount >= 0 ? anim.stepCount : int(anim.frameIds.size() / perStep);
        padTo(out, 2);
        const std::uint32_t ids = std::uint32_t(out.size());
        for (std::uint16_t id : anim.frameIds) appendLe16(out, id);
        const std::size_t at = entries + 8 * a;
        out[at] = anim.flags;
        putLe16(out, at + 2, std::uint32_t(steps));
        putLe32(out, at + 4, ids);
    }
    return table;
}

}  // namespace

std::vector<std::uint8_t> writeRani(const RaniSpec& spec, RaniLayout* layout) {
    RaniLayout l;
    Bytes out(128, 0);
    putLe32(out, 0, 0x494E4152);  // "RANI"
    putLe32(out, 4, spec.flags);
    putLe16(out, 48, spec.width);
    putLe16(out, 50, spec.height);
    putLe32(out, 52, spec.format);
    putFloat(out, 56, spec.pixelScale);
    l.paletteTable = writePalettes(out, spec);
    l.partTable = writeParts(out, spec);
    l.frameTable = writeFrames(out, spec);
    l.animationTable = writeAnimations(out, spec);

    padTo(out, 4);
    l.imageTable = std::uint32_t(out.size());
    out.resize(out.size() + 4 + 20 * spec.images.size(), 0);
    // The default of leadingImages is the largest size_t, which this reduces to the image count.
    const std::size_t leading = std::min(spec.leadingImages, spec.images.size());
    l.leadingSize = 0;
    for (std::size_t i = 0; i < spec.images.size(); ++i) {
        // Taken before the padding, so the leading part ends right after the last leading image's
        // data. With 3 images and leading 1, that is the end of image 0.
        if (i == leading) l.leadingSize = std::uint32_t(out.size());
        padTo(out, 4);
        const RaniImageSpec& image = spec.images[i];
        const std::size_t at = l.imageTable + 4 + 20 * i;
        l.imageOffsets.push_back(std::uint32_t(out.size()));
        putLe32(out, at, std::uint32_t(out.size()));
        putLe32(out, at + 4, std::uint32_t(image.data.size()));
        putLe32(out, at + 8, image.format);
        putLe16(out, at + 12, image.width);
        putLe16(out, at + 14, image.height);
        out.insert(out.end(), image.data.begin(), image.data.end());
    }
    // When every image is leading the loop never reaches that index, so the leading part is the
    // whole file.
    if (leading == spec.images.size()) l.leadingSize = std::uint32_t(out.size());
    l.fileSize = std::uint32_t(out.size());
    putLe32(out, 8, l.fileSize);
    putLe32(out, 12, l.leadingSize);
    putLe32(out, 16, l.imageTable);
    putLe32(out, 20, l.partTable);
    putLe32(out, 24, l.frameTable);
    putLe32(out, 28, l.animationTable);
    putLe32(out, 36, l.leadingSize);
    putLe32(out, 40, l.paletteTable);
    if (layout) *layout = l;
    return out;
}

std::vector<std::uint8_t> raniPalette16(const std::vector<std::array<std::uint8_t, 4>>& colours) {
    Bytes out(512, 0);
    // Adding 127 before the division rounds to the nearest of 16 levels: 8 becomes 0, 9 becomes 1,
    // 128 becomes 8 and 255 becomes 15.
    auto nibble = [](std::uint8_t v) { return std::uint32_t(v * 15 + 127) / 255; };
    for (std::size_t i = 0; i < colours.size() && i < 256; ++i) {
        const auto& c = colours[i];
        putLe16(out, 2 * i,
                nibble(c[0]) | nibble(c[1]) << 4 | nibble(c[2]) << 8 | nibble(c[3]) << 12);
    }
    return out;
}
