/*
 * Checks a TGA header, records the picture's size, row order and pixel size, and sets pixels_ to
 * the pixel data. Plain images are used in place: pixels_ points into the file block, which file_
 * holds. Colour-mapped and run-length images pass open() with needsDecode_ set, and decode() then
 * expands them into a new heap block held by decoded_.
 */
#include "engine/graphics/tga_reader.h"

#include <cstring>

#include "engine/graphics/image_bytes_local.h"

namespace {
constexpr std::uint32_t kTgaHeaderBytes = 18;
}

void RTgaReader::close() {
    RImageFileReader::close();
    needsDecode_ = false;
    type_ = depth_ = 0;
    mapLength_ = 0;
    idEnd_ = 0;
}

// Closes first, and sets the fields after the last check, so a refused file leaves the reader
// closed rather than half filled.
bool RTgaReader::open(const RRef<RMemBlock>& file) {
    close();
    if (!file || file->size() < kTgaHeaderBytes) return false;
    const std::uint8_t* h = file->data();
    std::uint8_t type = h[2], mapEntryBits = h[7], depth = h[16], descriptor = h[17];
    std::uint16_t mapLength = readLe16(h + 5), width = readLe16(h + 12), height = readLe16(h + 14);
    if (type != 1 && type != 2 && type != 3 && type != 10 && type != 11) return false;
    if (!fitsTexture(width, height)) return false;
    // A colour-mapped picture takes its pixel size from the map entries, as depth is then the
    // index size: 8-bit indices into 24-bit entries give 24-bit pixels.
    std::uint32_t bits = type == 1 ? mapEntryBits : depth;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    std::uint32_t rowBytes = bits / 8 * width;
    std::uint32_t idEnd = kTgaHeaderBytes + h[0];
    if (idEnd > file->size()) return false;
    bool direct = type == 2 || type == 3;
    // Only plain images can be measured here; the other types have their lengths checked while
    // decoding.
    if (direct && !inBlock(idEnd, std::uint64_t(rowBytes) * height, file->size())) return false;

    file_ = file;
    type_ = type;
    depth_ = depth;
    mapLength_ = mapLength;
    idEnd_ = idEnd;
    needsDecode_ = !direct;
    imageWidth_ = storedWidth_ = width;
    imageHeight_ = storedHeight_ = height;
    bitsPerPixel_ = std::uint16_t(bits);
    // A clear bit 0x20 means the bottom row is stored first, shown by a negative pitch: 100 pixels
    // of 24 bits give -300.
    bottomUp_ = (descriptor & 0x20) == 0;
    pitch_ = bottomUp_ ? -std::int32_t(rowBytes) : std::int32_t(rowBytes);
    hasAlpha_ = bits == 32;
    pixelFormat_ = type == 3 || type == 11 ? 40 : 2;
    imageFormat_ = bits == 24 ? 21 : bits == 32 ? 1 : 0;
    if (direct) pixels_ = const_cast<std::uint8_t*>(h) + idEnd;
    return true;
}

bool RTgaReader::decode(int heapIndex) {
    if (!needsDecode_ || !file_) return false;
    std::size_t outBytes = std::size_t(rowBytes()) * imageHeight_;
    RRef<RMemBlock> block = RMemBlock_heap::create(outBytes, 4, heapIndex);
    if (!block) return false;
    // A run-length stream that ends early still counts as decoded, so the pixels it never reaches
    // must be zero.
    std::memset(block->data(), 0, outBytes);
    if (type_ == 1) {
        if (!decodeColourMapped(block->data())) return false;
    } else {
        decodeRunLength(block->data(), outBytes);
    }
    decoded_ = block;
    pixels_ = block->data();
    needsDecode_ = false;
    return true;
}

bool RTgaReader::decodeColourMapped(std::uint8_t* out) const {
    std::uint32_t entryBytes = bitsPerPixel_ / 8, indexBytes = depth_ / 8;
    if (depth_ % 8 != 0 || indexBytes < 1 || indexBytes > 4) return false;
    std::uint64_t mapBytes = std::uint64_t(mapLength_) * entryBytes;
    std::uint64_t pixelCount = std::uint64_t(imageWidth_) * imageHeight_;
    if (!inBlock(idEnd_, mapBytes + pixelCount * indexBytes, file_->size())) return false;
    const std::uint8_t* map = file_->data() + idEnd_;
    const std::uint8_t* indices = map + mapBytes;
    for (std::uint64_t i = 0; i < pixelCount; ++i, indices += indexBytes) {
        std::uint32_t index = 0;
        // Indices are little-endian: bytes 34 12 (hex) give 0x1234.
        for (std::uint32_t b = 0; b < indexBytes; ++b)
            index |= std::uint32_t(indices[b]) << (8 * b);
        if (index >= mapLength_) return false;
        std::memcpy(out + i * entryBytes, map + std::size_t(index) * entryBytes, entryBytes);
    }
    return true;
}

// The low seven header bits hold the pixel count less one, the top bit marks a repeat. With 3-byte
// pixels, 0x83 reads 3 bytes and writes 12, while 0x03 reads and writes 12.
void RTgaReader::decodeRunLength(std::uint8_t* out, std::size_t outBytes) const {
    const std::size_t pixelBytes = bitsPerPixel_ / 8;
    const std::uint8_t* in = file_->data() + idEnd_;
    const std::size_t inBytes = file_->size() - idEnd_;
    std::size_t at = 0, written = 0;
    while (written < outBytes && at < inBytes) {
        std::uint8_t header = in[at++];
        std::size_t count = (header & 0x7F) + 1;
        if (count * pixelBytes > outBytes - written) return;  // a packet past the image ends it
        bool repeat = (header & 0x80) != 0;
        std::size_t readBytes = repeat ? pixelBytes : count * pixelBytes;
        if (readBytes > inBytes - at) return;
        for (std::size_t i = 0; i < count; ++i, written += pixelBytes)
            std::memcpy(out + written, in + at + (repeat ? 0 : i * pixelBytes), pixelBytes);
        at += readBytes;
    }
}
