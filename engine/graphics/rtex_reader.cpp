/*
 * Checks a texture file held in memory and exposes its pixels. open validates the header and
 * either points straight at raw rows or notes a compressed block, which decode later expands into
 * a block the reader keeps, or decodeInto expands into the caller's memory. Sizes are checked
 * before the reader takes on the file, so the decoding methods rely on a successful open.
 */
#include "engine/graphics/rtex_reader.h"

#include <cstring>

#include "engine/core/codec/compressed_block.h"
#include "engine/graphics/image_bytes_local.h"

namespace {

constexpr std::size_t kRtexHeaderBytes = 30;
constexpr std::size_t kRzHeaderBytes = 6;  // "RZ" and a big-endian u32 size
// zlib cannot expand beyond about 1032:1; a larger declared size is a lie.
constexpr std::uint64_t kMaxInflateRatio = 1032;

}  // namespace

void RRtexReader::close() {
    RImageFileReader::close();
    compressed_ = false;
    dataOffset_ = pixelBytes_ = 0;
    declaredSize_ = 0;
}

// Closes first, so a refused file does not leave the previous one open.
bool RRtexReader::open(const RRef<RMemBlock>& file) {
    close();
    if (!file || file->size() < kRtexHeaderBytes) return false;
    const std::uint8_t* bytes = file->data();
    const std::uint64_t size = file->size();
    if (std::memcmp(bytes, "RTEX", 4) != 0) return false;
    std::uint16_t width = readLe16(bytes + 8), height = readLe16(bytes + 10);
    std::uint16_t storedWidth = readLe16(bytes + 12), storedHeight = readLe16(bytes + 14);
    std::uint32_t dataOffset = readLe32(bytes + 16);
    RPixelFormat format = readLe32(bytes + 24);
    auto pitch = std::int16_t(readLe16(bytes + 28));
    // Only the magnitude of the pitch is used; widening before negating lets -32768 become 32768
    // without overflow.
    std::uint32_t rowBytes = pitch < 0 ? std::uint32_t(-std::int32_t(pitch)) : std::uint32_t(pitch);

    std::uint32_t bits = pixelFormatBits(format);
    if (bits == 0 || !fitsTexture(storedWidth, storedHeight)) return false;
    if (width > storedWidth || height > storedHeight || width == 0 || height == 0) return false;
    // Rounds a row up to whole bytes: 5 pixels of 4 bits are 20 bits and need a pitch of at least
    // 3.
    if ((std::uint64_t(storedWidth) * bits + 7) / 8 > rowBytes) return false;
    if (dataOffset > size) return false;
    std::int64_t needed = imageDataSize(format, storedWidth, storedHeight, rowBytes);

    const std::uint8_t* data = bytes + dataOffset;
    std::uint64_t left = size - dataOffset;
    if (left >= kRzHeaderBytes && data[0] == 'R' && data[1] == 'Z') {
        std::uint32_t declared = readBe32(data + 2);
        if (declared < std::uint64_t(needed)) return false;
        // Bounds the later allocation by the bytes present: 100 bytes after the RZ header allow at
        // most 103264 declared bytes.
        if (declared > (left - kRzHeaderBytes) * kMaxInflateRatio + 64) return false;
        compressed_ = true;
        declaredSize_ = declared;
    } else {
        if (!inBlock(dataOffset, std::uint64_t(needed), size)) return false;
        // Raw pixels are not copied: they point into the file's block, which file_ must keep
        // alive.
        pixels_ = const_cast<std::uint8_t*>(data);
    }
    file_ = file;
    dataOffset_ = dataOffset;
    pixelBytes_ = std::size_t(needed);
    pixelFormat_ = imageFormat_ = format;
    imageWidth_ = width;
    imageHeight_ = height;
    storedWidth_ = storedWidth;
    storedHeight_ = storedHeight;
    bitsPerPixel_ = std::uint16_t(bits);
    pitch_ = std::int32_t(rowBytes);
    hasAlpha_ = pixelFormatHasAlpha(format);
    return true;
}

bool RRtexReader::decodeInto(std::uint8_t* destination, std::size_t size) {
    if (!compressed_ || !destination || declaredSize_ > size) return false;
    std::size_t produced = 0;
    // The input starts at the RZ header itself, not after it.
    return rzUncompressInto(destination, declaredSize_, file_->data() + dataOffset_,
                            file_->size() - dataOffset_, &produced) &&
           produced == declaredSize_;
}

bool RRtexReader::decode(int heapIndex) {
    if (!compressed_) return false;
    RRef<RMemBlock> block = RMemBlock_heap::create(declaredSize_, 4, heapIndex);
    // On failure compressed_ stays true and pixels_ is untouched, so decoding can be tried again.
    if (!block || !decodeInto(block->data(), block->size())) return false;
    decoded_ = block;
    pixels_ = block->data();
    compressed_ = false;
    return true;
}
