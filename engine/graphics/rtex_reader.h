// Reader of the engine's own texture files (.rtex): a 30-byte header and rows of pixels in any
// RPixelFormat, raw or as one "RZ" compressed block. See image_file_reader.h.
#pragma once

#include "engine/graphics/image_file_reader.h"

class RRtexReader final : public RImageFileReader {
public:
    bool open(const RRef<RMemBlock>& file) override;
    void close() override;
    RImageKind kind() const override { return kImageRtex; }
    bool needsDecode() const override { return compressed_; }
    bool decode(int heapIndex) override;
    // Decompresses into destination; false when the block declares more bytes than `size` or
    // holds fewer than it declares. The reader stays compressed.
    bool decodeInto(std::uint8_t* destination, std::size_t size) override;
    bool isCompressed() const { return compressed_; }
    // Bytes the pixel rows take once decompressed.
    std::size_t pixelBytes() const { return pixelBytes_; }

private:
    bool compressed_ = false;
    std::size_t dataOffset_ = 0;
    std::size_t pixelBytes_ = 0;
    std::uint32_t declaredSize_ = 0;  // of the RZ block
};
