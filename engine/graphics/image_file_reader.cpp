/*
 * Picks an image reader from a file's first bytes and holds the state handling the readers share.
 * detectImageFormat gives the kind and makeImageReader turns it into a closed reader. Once that
 * reader has set its pixel fields, getImage describes them and returns the block that keeps them
 * alive.
 */
#include "engine/graphics/image_file_reader.h"

#include <cstring>

#include "engine/graphics/bmp_reader.h"
#include "engine/graphics/gl_limits.h"
#include "engine/graphics/image_bytes_local.h"
#include "engine/graphics/jpeg_reader.h"
#include "engine/graphics/png_reader.h"
#include "engine/graphics/rtex_reader.h"
#include "engine/graphics/tga_reader.h"

namespace {

// TGA has no leading signature, so this checks that header fields agree: type 1 needs a colour
// map, while types 2, 3, 10 and 11 must have none. A type 2 header with a map length of 256 is
// therefore refused.
bool looksLikeTga(const std::uint8_t* header) {
    std::uint8_t mapType = header[1], type = header[2];
    if (mapType > 1) return false;
    if (type != 1 && type != 2 && type != 3 && type != 10 && type != 11) return false;
    bool mapPresent = readLe16(header + 3) != 0 || readLe16(header + 5) != 0 || header[7] != 0;
    return type == 1 ? mapPresent : !mapPresent;
}

}  // namespace

RImageKind detectImageFormat(const RRef<RMemBlock>& file) {
    // The minimum size covers the fixed reads below, which reach no further than byte 7.
    if (!file || file->size() < 16) return kImageNone;
    const std::uint8_t* bytes = file->data();
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(bytes, "RTEX", 4) == 0) return kImageRtex;
    if (bytes[0] == 'B' && bytes[1] == 'M') return kImageBmp;
    if (std::memcmp(bytes, pngSignature, 8) == 0) return kImagePng;
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return kImageJpeg;
    // Tried last, as it is the loosest test and rests on plausible fields alone.
    if (looksLikeTga(bytes)) return kImageTga;
    return kImageNone;
}

void RImageFileReader::close() {
    file_ = nullptr;
    decoded_ = nullptr;
    pixels_ = nullptr;
    pixelFormat_ = imageFormat_ = 0;
    pitch_ = 0;
    imageWidth_ = imageHeight_ = storedWidth_ = storedHeight_ = bitsPerPixel_ = 0;
    hasAlpha_ = bottomUp_ = false;
}

bool RImageFileReader::fitsTexture(std::uint64_t width, std::uint64_t height) const {
    // The 64-bit parameters let a header's size be compared before it is narrowed to the 16-bit
    // fields.
    std::uint64_t limit = maxTextureSize();
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

RRef<RMemBlock> RImageFileReader::getImage(RImageBuffer& out) const {
    if (!pixels_ || imageFormat_ == 0) return {};
    out.pixels = pixels_;
    out.format = imageFormat_;
    out.width = imageWidth_;
    out.height = imageHeight_;
    out.bitsPerPixel = std::uint16_t(pixelFormatBits(imageFormat_));
    out.pitch = pitch_;
    // A decoded block takes precedence; without one the file's own block is returned as the holder
    // of the pixels.
    return decoded_ ? decoded_ : file_;
}

RRef<RImageFileReader> makeImageReader(RImageKind kind) {
    switch (kind) {
        case kImageRtex:
            return makeRef<RRtexReader>();
        case kImageBmp:
            return makeRef<RBmpReader>();
        case kImageTga:
            return makeRef<RTgaReader>();
        case kImagePng:
            return makeRef<RPngReader>();
        case kImageJpeg:
            return makeRef<RJpegReader>();
        default:
            return {};
    }
}
