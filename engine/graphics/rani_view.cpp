/*
 * Reads the tables of an animation file in place, decoding little-endian entries on request
 * instead of keeping copies. setUp takes the table offsets from the header and checkTables tests
 * them; if either refuses, the view stays empty. Lookups then form a chain: animation and step
 * give a frame id, the frame gives an image index and part ids, and those give the image and part
 * entries. Ranges in the bytes are tested through at(), except where an earlier check has covered
 * them.
 */
#include "engine/graphics/rani_view.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/image_bytes_local.h"

namespace {

constexpr std::uint32_t kImageEntryBytes = 20;
constexpr std::uint32_t kPartEntryBytes = 12;
constexpr std::uint32_t kAnimationEntryBytes = 8;
constexpr std::uint32_t kFrameHeaderBytes = 6;  // image, scales, 2 unread

float readFloat(const std::uint8_t* p) {
    std::uint32_t bits = readLe32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

}  // namespace

RPixelFormat raniNormaliseFormat(RPixelFormat code) {
    // The indexed codes carry the 0x100000 bit too, so they are tested before the general rule,
    // which would turn 0x100078 into 0x200078 instead of 120.
    if (code == 0x100078) return kRaniIndexed16;
    if (code == 0x100079) return kRaniIndexed32;
    if (code & 0x100000) return (code & ~RPixelFormat(0x100000)) | 0x200000;
    return code;
}

std::uint16_t raniDefaultPaletteEntry(int i) {
    // Four neighbouring entries share a value. n is the base level, and q raises alpha first, then
    // blue and green, then red. Entry 26 has n = 1 and q = 2, giving 0x2221; entry 255 would reach
    // 16 and is held at 15, giving 0xFFFF.
    const int n = i / 16, q = (i / 4) % 4;
    auto channel = [&](bool raised) { return std::min(raised ? n + 1 : n, 15); };
    const int alpha = channel(q >= 1), blueGreen = channel(q >= 2), red = channel(q == 3);
    return std::uint16_t(red | blueGreen << 4 | blueGreen << 8 | alpha << 12);
}

std::uint16_t RaniFrame::partId(int slot) const {
    return slot < partSlots ? readLe16(partIds + 2 * slot) : kRaniNone;
}

const std::uint8_t* RaniView::at(std::uint64_t offset, std::uint64_t length) const {
    return inBlock(offset, length, bytes_.size()) ? bytes_.data() + offset : nullptr;
}

bool RaniView::setUp(std::span<const std::uint8_t> bytes, std::uint32_t fileSize, bool whole) {
    reset();
    if (bytes.size() < kRaniHeaderSize || bytes.size() > fileSize) return false;
    const std::uint8_t* h = bytes.data();
    bytes_ = bytes;
    fileSize_ = fileSize;
    imageTable_ = readLe32(h + 16);
    partTable_ = readLe32(h + 20);
    frameTable_ = readLe32(h + 24);
    animationTable_ = readLe32(h + 28);
    // For a partial read the header's end mark is cut to the bytes present, so inMemoryEnd_ cannot
    // pass the end of the buffer.
    inMemoryEnd_ = whole ? std::uint32_t(bytes.size())
                         : std::min<std::uint32_t>(readLe32(h + 36), std::uint32_t(bytes.size()));
    paletteTable_ = readLe32(h + 40);
    canvasWidth_ = readLe16(h + 48);
    canvasHeight_ = readLe16(h + 50);
    format_ = readLe32(h + 52);
    const float scale = readFloat(h + 56);
    pixelScale_ = scale == 0.0f ? kRaniDefaultPixelScale : scale;
    if (!checkTables()) {
        reset();
        return false;
    }
    return true;
}

bool RaniView::checkTables() {
    if (canvasWidth_ == 0 || canvasHeight_ == 0) return false;
    // The start of each table must be present, which also means that adding 4 or 8 to these
    // offsets later cannot wrap 32 bits.
    if (!at(imageTable_, 4) || !at(partTable_, 4) || !at(frameTable_, 8)) return false;
    if (paletteTable_ != 0 && !at(paletteTable_, 12)) return false;
    frameStride_ = readLe16(bytes_.data() + frameTable_ + 2);
    partSlots_ = bytes_[frameTable_ + 4];
    // An entry must hold its 6 header bytes and two per slot: 8 slots need a stride of at least
    // 22.
    if (frameStride_ < kFrameHeaderBytes + 2u * partSlots_) return false;

    const std::uint8_t* table = at(animationTable_, 4);
    if (!table) return false;
    animationCount_ = readLe16(table);
    if (!at(animationTable_ + 4, std::uint64_t(kAnimationEntryBytes) * animationCount_))
        return false;
    for (std::uint16_t a = 0; a < animationCount_; ++a) {
        const std::uint8_t* entry = bytes_.data() + animationTable_ + 4 + kAnimationEntryBytes * a;
        // Flag bit 1 means four ids per step, so 10 steps take 40 ids or 80 bytes. frameId reads
        // the ids without another range check because of this test.
        const std::uint64_t ids = std::uint64_t(readLe16(entry + 2)) * ((entry[0] & 2) ? 4 : 1);
        if (!at(readLe32(entry + 4), ids * 2)) return false;
    }
    return true;
}

bool RaniView::image(std::uint16_t index, RaniImage& out) const {
    const std::uint8_t* e =
        at(imageTable_ + 4 + std::uint64_t(kImageEntryBytes) * index, kImageEntryBytes);
    if (!e) return false;
    RaniImage image{readLe32(e), readLe32(e + 4), raniNormaliseFormat(readLe32(e + 8)),
                    readLe16(e + 12), readLe16(e + 14)};
    // Held against the whole file, since the data may still have to be read from it.
    if (!inBlock(image.dataOffset, image.dataSize, fileSize_)) return false;
    // Data that starts in the bytes read must lie whole inside them.
    if (image.dataOffset < inMemoryEnd_ && !at(image.dataOffset, image.dataSize)) return false;
    RImageBuffer layout;
    const std::int64_t needed = imageBufferSize(layout, image.format, image.width, image.height);
    if (needed <= 0 || std::uint64_t(needed) > image.dataSize) return false;
    out = image;
    return true;
}

std::span<const std::uint8_t> RaniView::imageData(const RaniImage& image) const {
    if (image.dataOffset >= inMemoryEnd_) return {};
    const std::uint8_t* p = at(image.dataOffset, image.dataSize);
    return p ? std::span<const std::uint8_t>(p, image.dataSize) : std::span<const std::uint8_t>();
}

bool RaniView::part(std::uint16_t id, RaniPart& out) const {
    const std::uint8_t* e =
        at(partTable_ + 4 + std::uint64_t(kPartEntryBytes) * id, kPartEntryBytes);
    if (!e) return false;
    out = {readLe16(e),
           readLe16(e + 2),
           std::int16_t(readLe16(e + 4)),
           std::int16_t(readLe16(e + 6)),
           readLe16(e + 8),
           readLe16(e + 10)};
    return true;
}

bool RaniView::frame(std::uint16_t id, RaniFrame& out) const {
    if (id == kRaniNone) return false;
    const std::uint64_t offset = frameTable_ + 8 + std::uint64_t(frameStride_) * id;
    // Just the header and slots must be present, not the full stride, so the last frame may lack
    // its padding.
    const std::uint8_t* e = at(offset, kFrameHeaderBytes + 2u * partSlots_);
    if (!e) return false;
    out.image = readLe16(e);
    out.scaleX = e[2] ? e[2] : 1;
    out.scaleY = e[3] ? e[3] : 1;
    out.partSlots = partSlots_;
    out.partIds = e + kFrameHeaderBytes;
    return true;
}

std::uint16_t RaniView::stepCount(std::uint16_t animation) const {
    if (animation >= animationCount_) return 0;
    return readLe16(bytes_.data() + animationTable_ + 4 + kAnimationEntryBytes * animation + 2);
}

bool RaniView::loops(std::uint16_t animation) const {
    if (animation >= animationCount_) return false;
    return (bytes_[animationTable_ + 4 + kAnimationEntryBytes * animation] & 1) != 0;
}

std::uint16_t RaniView::frameId(std::uint16_t animation, std::uint16_t step,
                                std::int16_t variant) const {
    const std::uint16_t steps = stepCount(animation);
    if (steps == 0 || step >= steps) return kRaniNone;
    const std::uint8_t* entry =
        bytes_.data() + animationTable_ + 4 + kAnimationEntryBytes * animation;
    const std::uint8_t* ids = bytes_.data() + readLe32(entry + 4);
    // One id per step here, and variant plays no part. With four ids, step 3 and variant 1 read id
    // 13, at byte 26.
    if (!(entry[0] & 2)) return readLe16(ids + 2 * step);
    if (variant >= 4) return kRaniNone;
    const std::uint32_t index = variant >= 0 ? 4u * step + std::uint32_t(variant) : 2u * step;
    return readLe16(ids + 2 * index);
}

const std::uint8_t* RaniView::palette(std::uint16_t n, std::size_t entryBytes) const {
    if (paletteTable_ == 0) return nullptr;
    const std::uint8_t* table = bytes_.data() + paletteTable_;
    const std::uint16_t count = readLe16(table), stride = readLe16(table + 2);
    if (count == 0) return nullptr;
    if (n >= count) n = 0;
    // The stride counts bytes: with 512, palette 2 starts 1036 bytes after the table does.
    return at(paletteTable_ + 12 + std::uint64_t(stride) * n, 256 * entryBytes);
}
