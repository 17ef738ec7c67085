// Reader of JPEG files through libjpeg: decodes to 8-bit grey or 24-bit R, G, B.
// See image_file_reader.h.
#pragma once

#include "engine/graphics/image_file_reader.h"

struct RJpegState;

class RJpegReader final : public RImageFileReader {
public:
    ~RJpegReader() override;
    bool open(const RRef<RMemBlock>& file) override;
    void close() override;
    RImageKind kind() const override { return kImageJpeg; }
    bool needsDecode() const override { return pixels_ == nullptr; }
    bool decode(int heapIndex) override;
    // The last libjpeg message, for diagnostics.
    const char* lastMessage() const;

private:
    RJpegState* state_ = nullptr;
    bool started_ = false;  // libjpeg decompresses once per open
    int components_ = 0;
};
