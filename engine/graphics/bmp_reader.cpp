#include "engine/graphics/bmp_reader.h"

#include <cstdlib>

#include "engine/graphics/image_bytes_local.h"

namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;  // the fields read here; newer headers extend it
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

std::uint32_t padTo4(std::uint64_t bytes) {
    return std::uint32_t((bytes + 3) & ~std::uint64_t(3));
}

// Where the run-length decoder writes next. x starts at 0 and the row at the bottom of the picture.
// Pixels past the row end, of a run that passes it or of one that starts there (encoders write
// an odd row's pad pixel either way), are held back until the next code says what they are: an
// end of line or of the picture means the encoder padded the row, and they are dropped, as other
// decoders do; any other code, or the end of the data, means the stream continues into the next
// row, and they wrap there.
class RunLengthCursor {
public:
    RunLengthCursor(const RImageBuffer& out, const std::uint16_t (&palette)[256])
        : out_(out), palette_(palette), row_(out.height - 1) {}

    void put(std::uint8_t index) {
        if (x_ < out_.width && !failed_)
            write(index);
        else if (x_ >= out_.width)
            overflow_[overflowCount_++] = index;  // a run holds at most 255
    }
    bool failed() const { return failed_; }
    // Writes the held-back pixels into the rows that follow; false when they pass the last row.
    bool wrapOverflow() {
        for (int i = 0; i < overflowCount_ && !failed_; ++i) {
            if (x_ >= out_.width) wrap();
            if (!failed_) write(overflow_[i]);
        }
        overflowCount_ = 0;
        return !failed_;
    }
    void endLine() {
        overflowCount_ = 0;
        x_ = 0;
        --row_;
    }
    void move(std::uint8_t dx, std::uint8_t dy) {
        x_ += dx;
        row_ -= dy;
    }

private:
    void wrap() {
        x_ = 0;
        failed_ = --row_ < 0;
    }
    void write(std::uint8_t index) {
        if (row_ < 0) {
            failed_ = true;
            return;
        }
        std::uint8_t* p = out_.row(row_) + 2 * x_;
        p[0] = std::uint8_t(palette_[index]);
        p[1] = std::uint8_t(palette_[index] >> 8);
        ++x_;
    }

    const RImageBuffer& out_;
    const std::uint16_t (&palette_)[256];
    int x_ = 0, row_;
    bool failed_ = false;
    std::uint8_t overflow_[255];
    int overflowCount_ = 0;
};

}  // namespace

void RBmpReader::close() {
    RImageFileReader::close();
    indexed_ = false;
    compression_ = coloursUsed_ = dataOffset_ = fileRowBytes_ = paletteOffset_ = 0;
    bitCount_ = 0;
}

bool RBmpReader::open(const RRef<RMemBlock>& file) {
    close();
    if (!file || file->size() < kFileHeaderBytes + kInfoHeaderBytes) return false;
    const std::uint8_t* bytes = file->data();
    if (bytes[0] != 'B' || bytes[1] != 'M') return false;
    // The palette follows the info header the file has (40 bytes, or 108 and 124 in newer files).
    std::uint32_t headerBytes = readLe32(bytes + kFileHeaderBytes);
    if (headerBytes < kInfoHeaderBytes || !inBlock(kFileHeaderBytes, headerBytes, file->size()))
        return false;
    std::uint32_t dataOffset = readLe32(bytes + 10);
    auto width = std::int32_t(readLe32(bytes + 18)), height = std::int32_t(readLe32(bytes + 22));
    std::uint16_t bitCount = readLe16(bytes + 28);
    std::uint32_t compression = readLe32(bytes + 30), coloursUsed = readLe32(bytes + 46);
    std::uint64_t w = std::llabs(std::int64_t(width)), h = std::llabs(std::int64_t(height));
    if (!fitsTexture(w, h)) return false;

    bool indexed = false, direct = false;
    std::uint32_t rowBytes = 0, defaultColours = 0;
    bool palettised = bitCount == 4 || bitCount == 8;
    if (palettised && (compression == kRgb || compression == kRle8 || compression == kRle4)) {
        if ((compression == kRle8 && bitCount != 8) || (compression == kRle4 && bitCount != 4))
            return false;
        indexed = true;
        rowBytes = bitCount == 4 ? 4 * std::uint32_t((w + 7) / 8) : padTo4(w);
    } else if (compression == kRgb || compression == kBitFields) {
        direct = true;
        switch (bitCount) {
            case 1:
                rowBytes = 4 * std::uint32_t((w + 31) / 32);
                defaultColours = 2;
                break;
            case 4:
                rowBytes = 4 * std::uint32_t((w + 7) / 8);
                defaultColours = 16;
                break;
            case 8:
                rowBytes = padTo4(w);
                defaultColours = 256;
                break;
            case 16:
                rowBytes = padTo4(2 * w);
                break;
            case 24:
                rowBytes = padTo4(3 * w);
                break;
            case 32:
                rowBytes = std::uint32_t(4 * w);
                break;
            default:
                return false;
        }
    } else {
        return false;
    }
    // Plain rows must lie inside the file; run-length data is bounded while it is decoded.
    bool runLength = compression == kRle8 || compression == kRle4;
    std::uint64_t dataBytes = runLength ? 0 : std::uint64_t(rowBytes) * h;
    if (!inBlock(dataOffset, dataBytes, file->size())) return false;

    file_ = file;
    indexed_ = indexed;
    compression_ = compression;
    bitCount_ = bitCount;
    dataOffset_ = dataOffset;
    paletteOffset_ = kFileHeaderBytes + headerBytes;
    fileRowBytes_ = rowBytes;
    coloursUsed_ = coloursUsed != 0 ? coloursUsed : defaultColours;
    imageWidth_ = storedWidth_ = std::uint16_t(w);
    imageHeight_ = storedHeight_ = std::uint16_t(h);
    bitsPerPixel_ = bitCount;
    bottomUp_ = height > 0;
    hasAlpha_ = bitCount == 32;
    pixelFormat_ = runLength        ? 0xFF000
                   : bitCount == 1  ? 0
                   : bitCount == 4  ? 110
                   : bitCount == 8  ? 100
                   : bitCount == 32 ? 1
                                    : 21;
    if (direct) {
        pixels_ = const_cast<std::uint8_t*>(bytes) + dataOffset;
        pitch_ = bottomUp_ ? -std::int32_t(rowBytes) : std::int32_t(rowBytes);
        imageFormat_ = bitCount == 16 ? 13 : bitCount == 24 ? 21 : bitCount == 32 ? 1 : 0;
    }
    return true;
}

bool RBmpReader::decode(int heapIndex) {
    if (!indexed_ || !file_) return false;
    // The file's palette is never written: entries are copied and given their alpha here.
    std::uint16_t palette[256] = {};
    std::uint64_t available = (file_->size() - paletteOffset_) / 4;
    const std::uint8_t* entries = file_->data() + paletteOffset_;
    for (std::uint32_t i = 0; i < 256 && i < available; ++i) {
        const std::uint8_t* e = entries + 4 * i;
        std::uint8_t alpha = e[3];
        if (i < coloursUsed_) alpha = i == 0 ? 0 : 255;
        palette[i] =
            std::uint16_t((e[2] >> 4) << 12 | (e[1] >> 4) << 8 | (e[0] >> 4) << 4 | alpha >> 4);
    }

    RImageBuffer out;
    out.format = 13;
    out.width = imageWidth_;
    out.height = imageHeight_;
    out.bitsPerPixel = 16;
    std::uint32_t rowBytes = padTo4(2 * std::uint64_t(imageWidth_));
    out.pitch = bottomUp_ ? -std::int32_t(rowBytes) : std::int32_t(rowBytes);
    RRef<RMemBlock> block =
        RMemBlock_heap::create(std::size_t(rowBytes) * imageHeight_, 4, heapIndex);
    if (!block) return false;
    out.pixels = block->data();
    bool ok =
        compression_ == kRgb ? decodeIndexedRows(out, palette) : decodeRunLength(out, palette);
    if (!ok) return false;
    decoded_ = block;
    pixels_ = out.pixels;
    pitch_ = out.pitch;
    imageFormat_ = 13;
    bitsPerPixel_ = 16;
    indexed_ = false;
    return true;
}

bool RBmpReader::decodeIndexedRows(const RImageBuffer& out,
                                   const std::uint16_t (&palette)[256]) const {
    const std::uint8_t* rows = file_->data() + dataOffset_;
    std::uint32_t outRowBytes = out.pitchBytes();
    for (std::uint32_t r = 0; r < out.height; ++r) {
        const std::uint8_t* in = rows + std::size_t(r) * fileRowBytes_;
        std::uint8_t* target = out.pixels + std::size_t(r) * outRowBytes;  // same memory order
        for (std::uint32_t x = 0; x < out.width; ++x) {
            std::uint8_t index = bitCount_ == 8 ? in[x]
                                 : (x & 1)      ? in[x / 2] & 0xF
                                                : in[x / 2] >> 4;
            target[2 * x] = std::uint8_t(palette[index]);
            target[2 * x + 1] = std::uint8_t(palette[index] >> 8);
        }
    }
    return true;
}

bool RBmpReader::decodeRunLength(const RImageBuffer& out,
                                 const std::uint16_t (&palette)[256]) const {
    for (int r = 0; r < out.height; ++r)
        for (int x = 0; x < out.width; ++x) {
            out.row(r)[2 * x] = std::uint8_t(palette[0]);
            out.row(r)[2 * x + 1] = std::uint8_t(palette[0] >> 8);
        }
    const std::uint8_t* in = file_->data() + dataOffset_;
    const std::size_t size = file_->size() - dataOffset_;
    const bool four = compression_ == kRle4;
    RunLengthCursor cursor(out, palette);
    std::size_t at = 0;
    while (size - at >= 2) {
        std::uint8_t count = in[at], value = in[at + 1];
        at += 2;
        bool endsLine = count == 0 && (value == 0 || value == 1);
        if (!endsLine && !cursor.wrapOverflow()) return false;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                cursor.put(four ? (i & 1 ? value & 0xF : value >> 4) : value);
            if (cursor.failed()) return false;
        } else if (value == 0) {
            cursor.endLine();  // the row is checked at the next write: files often end a last line
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (size - at < 2) return false;
            cursor.move(in[at], in[at + 1]);
            at += 2;
        } else {
            std::size_t literalBytes = four ? (value + 1) / 2 : value;
            if (size - at < literalBytes) return false;
            for (int i = 0; i < value; ++i) {
                std::uint8_t byte = in[at + (four ? i / 2 : i)];
                cursor.put(four ? (i & 1 ? byte & 0xF : byte >> 4) : byte);
            }
            if (cursor.failed()) return false;
            at += (literalBytes + 1) & ~std::size_t(1);
            if (at > size) at = size;
        }
    }
    return cursor.wrapOverflow();  // a stream that stops without an end code still wraps
}
