// Reader of PNG files through libpng: decodes to 8-bit grey, 24-bit B, G, R or 32-bit
// B, G, R, A, or (palette images) to indices with an R, G, B, A palette.
// See image_file_reader.h.
#pragma once

#include <cstddef>

#include "engine/graphics/image_file_reader.h"

struct png_struct_def;
struct png_info_def;

class RPngReader final : public RImageFileReader {
public:
    ~RPngReader() override;
    bool open(const RRef<RMemBlock>& file) override;
    void close() override;
    RImageKind kind() const override { return kImagePng; }
    bool needsDecode() const override { return pixels_ == nullptr; }
    bool hasPalette() const override { return paletteCount_ > 0; }
    bool decode(int heapIndex) override;
    RRef<RMemBlock> getIndexedImage(RIndexedImage& out) const override;
    bool decodeIndexed(int heapIndex) override;

    // Where libpng reads next; used by the read callback.
    struct Source {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        std::size_t at = 0;
    };

private:
    bool readRows(std::uint8_t* pixels, std::size_t rowBytes);

    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    Source source_;
    bool rowsRead_ = false;  // libpng reads the image once per open
    int colourType_ = 0;
    int bitDepth_ = 0;
    int paletteCount_ = 0;
    std::uint8_t palette_[256][3] = {};
    int transCount_ = 0;
    std::uint8_t transAlpha_[256] = {};
    bool hasTrns_ = false;
    int transIndex_ = 0;  // palette index of libpng's tRNS colour
    bool indexed_ = false;
};
