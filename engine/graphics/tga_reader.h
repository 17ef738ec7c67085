// Reader of TGA files: true-colour and grey images, plain, run-length or colour-mapped.
// See image_file_reader.h.
#pragma once

#include "engine/graphics/image_file_reader.h"

class RTgaReader final : public RImageFileReader {
public:
    bool open(const RRef<RMemBlock>& file) override;
    void close() override;
    RImageKind kind() const override { return kImageTga; }
    bool needsDecode() const override { return needsDecode_; }
    bool decode(int heapIndex) override;

private:
    bool decodeColourMapped(std::uint8_t* out) const;
    void decodeRunLength(std::uint8_t* out, std::size_t outBytes) const;

    bool needsDecode_ = false;
    std::uint8_t type_ = 0;
    std::uint8_t depth_ = 0;  // bits per stored pixel or colour-map index
    std::uint16_t mapLength_ = 0;
    std::uint32_t idEnd_ = 0;  // offset just past the header and the id field
};
