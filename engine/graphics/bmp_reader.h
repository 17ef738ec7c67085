// Reader of Windows BMP files (BITMAPFILEHEADER and an info header of 40 bytes or more, the
// palette following it): direct 16, 24 and 32-bit pixels, and 4 and 8-bit palette images (plain
// or run-length) decoded to 16-bit 4444.
// See image_file_reader.h.
#pragma once

#include "engine/graphics/image_file_reader.h"

class RBmpReader final : public RImageFileReader {
public:
    bool open(const RRef<RMemBlock>& file) override;
    void close() override;
    RImageKind kind() const override { return kImageBmp; }
    bool needsDecode() const override { return indexed_; }
    // Turns palette images into format 13; the palette is read from a private copy.
    bool decode(int heapIndex) override;

private:
    bool decodeIndexedRows(const RImageBuffer& out, const std::uint16_t (&palette)[256]) const;
    bool decodeRunLength(const RImageBuffer& out, const std::uint16_t (&palette)[256]) const;

    bool indexed_ = false;  // palette pixels that decode turns into 16-bit colours
    std::uint32_t compression_ = 0;
    std::uint16_t bitCount_ = 0;
    std::uint32_t coloursUsed_ = 0;
    std::uint32_t dataOffset_ = 0;
    std::uint32_t paletteOffset_ = 0;  // just past the info header
    std::uint32_t fileRowBytes_ = 0;
};
