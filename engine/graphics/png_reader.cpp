/*
 * Decodes a PNG held in a memory block through libpng. open checks the signature, reads the header
 * and copies palette and transparency into the object; after that either decode or decodeIndexed
 * may fetch the rows, once per open. Both go through prepareRows, which sets the transformations,
 * and readRows, which fills the new block. A libpng error jumps back into the small helper that
 * called setjmp and comes out as false, so the methods themselves see plain return values.
 */
#include "engine/graphics/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/graphics/gl_limits.h"

// The functions that call setjmp hold no object with a destructor: libpng's error exit jumps
// back into them across C frames only.
namespace {

// Plain data that readHeader fills. The pointers lead into memory held by libpng's structures, so
// open copies what it keeps before those can be destroyed.
struct PngHeader {
    png_uint_32 width, height;
    int bitDepth, colourType;
    int paletteCount;
    png_colorp palette;
    int transCount;
    png_bytep transAlpha;
    png_color_16p transColour;
    bool hasTrns;
};

// libpng requires that this handler never returns. The jump lands in the setjmp of whichever
// helper is running, which then returns false; the message is dropped.
void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}
// Must use the same heap as pngFree, since libpng releases through that callback what it obtained
// here.
png_voidp pngAlloc(png_structp, png_alloc_size_t size) {
    return heapAlloc(HEAP_MAIN, size, 4);
}
void pngFree(png_structp, png_voidp block) {
    heapFree(HEAP_MAIN, block);
}

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<RPngReader::Source*>(png_get_io_ptr(png));
    // Compared with the bytes left, not as at + length, which could wrap for a huge length. The
    // position never passes the size, so the subtraction cannot wrap, and png_error does not
    // return, so the copy runs only when it fits.
    if (length > source->size - source->at) png_error(png, "read past the end of the file");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

bool readHeader(png_structp png, png_infop info, PngHeader* out) {
    // Each helper sets its own jump point, because one set in a function that has already returned
    // must not be jumped to.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &out->width, &out->height, &out->bitDepth, &out->colourType, nullptr,
                 nullptr, nullptr);
    // Defaults come first because the getters leave their outputs alone when the file has no such
    // chunk.
    out->paletteCount = 0;
    out->palette = nullptr;
    png_get_PLTE(png, info, &out->palette, &out->paletteCount);
    out->transCount = 0;
    out->transAlpha = nullptr;
    out->transColour = nullptr;
    out->hasTrns =
        png_get_tRNS(png, info, &out->transAlpha, &out->transCount, &out->transColour) != 0;
    return true;
}

// Sets the transformations and reports the rows libpng will deliver.
bool prepareRows(png_structp png, png_infop info, bool indices, png_size_t* rowBytes,
                 int* channels) {
    if (setjmp(png_jmpbuf(png))) return false;
    int colourType = png_get_color_type(png, info), bitDepth = png_get_bit_depth(png, info);
    if (indices) {
        // Unpacks 1, 2 and 4-bit indices to one per byte without scaling them, so they still
        // number palette entries.
        if (bitDepth < 8) png_set_packing(png);
    } else {
        // For pixel output palette indices become colours, grey with alpha becomes colour with
        // alpha, tRNS data becomes an alpha channel and 16-bit samples keep their high byte.
        if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
        if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
        if (bitDepth == 16) png_set_strip_16(png);
        if (bitDepth < 8) {
            if (colourType & PNG_COLOR_MASK_COLOR)
                png_set_packing(png);
            else
                png_set_expand(png);
        }
        png_set_bgr(png);
    }
    png_set_interlace_handling(png);
    // Has to follow all the transformations and precede the two queries below, which then describe
    // the converted rows and not the stored ones.
    png_read_update_info(png, info);
    *rowBytes = png_get_rowbytes(png, info);
    *channels = png_get_channels(png, info);
    return true;
}

bool readImage(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to the end of the file, so damage after the last row also makes the decode fail.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

RPngReader::~RPngReader() {
    close();
}

void RPngReader::close() {
    // Frees the info structure along with the read structure. Either may be missing, after a
    // failed or absent open, so close can be called at any time.
    if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    png_ = nullptr;
    info_ = nullptr;
    RImageFileReader::close();
    source_ = {};
    rowsRead_ = indexed_ = hasTrns_ = false;
    colourType_ = bitDepth_ = paletteCount_ = transCount_ = transIndex_ = 0;
}

bool RPngReader::open(const RRef<RMemBlock>& file) {
    close();
    // The size is tested before the signature so that eight bytes exist to compare.
    if (!file || file->size() < 8 || png_sig_cmp(file->data(), 0, 8) != 0) return false;
    png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning, nullptr,
                                    pngAlloc, pngFree);
    if (!png_) return false;
    info_ = png_create_info_struct(png_);
    if (!info_) {
        close();
        return false;
    }
    // libpng keeps the address of source_, which is why it is a member. Reading starts at 0
    // because the signature test above consumed nothing, and libpng checks those bytes itself.
    source_ = {file->data(), file->size(), 0};
    png_set_read_fn(png_, &source_, pngRead);
    // libpng refuses larger images while it reads the header, before allocating rows.
    png_set_user_limits(png_, maxTextureSize(), maxTextureSize());
    PngHeader header{};
    if (!readHeader(png_, info_, &header) || !fitsTexture(header.width, header.height)) {
        close();
        return false;
    }
    // The rows are read only at decode, from the raw pointer in source_, so the file block must
    // stay alive until then.
    file_ = file;
    colourType_ = header.colourType;
    bitDepth_ = header.bitDepth;
    // The local tables have 256 entries, so both counts are cut to that before copying.
    paletteCount_ = header.paletteCount > 256 ? 256 : header.paletteCount;
    for (int i = 0; i < paletteCount_; ++i) {
        palette_[i][0] = header.palette[i].red;
        palette_[i][1] = header.palette[i].green;
        palette_[i][2] = header.palette[i].blue;
    }
    hasTrns_ = header.hasTrns;
    transCount_ = header.transCount > 256 ? 256 : header.transCount;
    if (header.transAlpha) std::memcpy(transAlpha_, header.transAlpha, std::size_t(transCount_));
    transIndex_ = header.transColour ? header.transColour->index : 0;
    imageWidth_ = storedWidth_ = std::uint16_t(header.width);
    imageHeight_ = storedHeight_ = std::uint16_t(header.height);
    // Any image with a palette counts as having alpha, even without tRNS data.
    hasAlpha_ = (colourType_ & PNG_COLOR_MASK_ALPHA) || paletteCount_ > 0 || hasTrns_;
    switch (colourType_) {
        case PNG_COLOR_TYPE_GRAY:
            pixelFormat_ = 40;
            break;
        case PNG_COLOR_TYPE_RGB:
            pixelFormat_ = 20;
            break;
        case PNG_COLOR_TYPE_PALETTE:
            pixelFormat_ = 100;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            pixelFormat_ = 50;
            break;
        default:
            pixelFormat_ = 2;
            break;
    }
    // Bits as stored in the file: 4 for a 4-bit palette image, 48 for 16-bit RGB. A successful
    // decode replaces this with the size of the decoded pixel.
    bitsPerPixel_ = std::uint16_t(png_get_channels(png_, info_) * bitDepth_);
    return true;
}

bool RPngReader::readRows(std::uint8_t* pixels, std::size_t rowBytes) {
    auto** rows =
        static_cast<png_bytep*>(heapAlloc(HEAP_MAIN, sizeof(png_bytep) * imageHeight_, 4));
    if (!rows) return false;
    for (std::size_t r = 0; r < imageHeight_; ++r) rows[r] = pixels + r * rowBytes;
    // Set before reading, so a failed attempt counts too: libpng cannot start the rows again, and
    // another try needs a new open.
    rowsRead_ = true;
    bool ok = readImage(png_, rows);
    // Reached after errors as well, because readImage catches the jump and returns.
    heapFree(HEAP_MAIN, rows);
    return ok;
}

bool RPngReader::decode(int heapIndex) {
    if (!png_ || rowsRead_) return false;
    png_size_t rowBytes = 0;
    int channels = 0;
    if (!prepareRows(png_, info_, false, &rowBytes, &channels)) return false;
    // Requires exactly one byte per channel with no padding, which the bit count and pitch set
    // below rely on.
    if (rowBytes != std::size_t(channels) * imageWidth_) return false;
    RRef<RMemBlock> block = RMemBlock_heap::create(rowBytes * imageHeight_, 4, heapIndex);
    if (!block || !readRows(block->data(), rowBytes)) return false;
    // The result is published only once all rows have arrived, so a failed decode leaves no
    // half-filled image behind.
    decoded_ = block;
    pixels_ = block->data();
    bitsPerPixel_ = std::uint16_t(8 * channels);
    pitch_ = std::int32_t(rowBytes);
    imageFormat_ = channels == 1 ? 40 : channels == 3 ? 21 : channels == 4 ? 1 : 0;
    return true;
}

bool RPngReader::decodeIndexed(int heapIndex) {
    if (!png_ || rowsRead_ || colourType_ != PNG_COLOR_TYPE_PALETTE || bitDepth_ > 8) return false;
    png_size_t rowBytes = 0;
    int channels = 0;
    if (!prepareRows(png_, info_, true, &rowBytes, &channels)) return false;
    if (rowBytes != imageWidth_) return false;
    // 256 entries of 4 bytes sit in front of the indices in the same block, so one reference keeps
    // both alive.
    constexpr std::size_t kPaletteBytes = 1024;
    RRef<RMemBlock> block =
        RMemBlock_heap::create(kPaletteBytes + rowBytes * imageHeight_, 4, heapIndex);
    if (!block || !readRows(block->data() + kPaletteBytes, rowBytes)) return false;
    std::uint8_t* palette = block->data();
    // Entries beyond the file's palette stay zero, which is transparent black, so every 8-bit
    // index finds a defined entry.
    std::memset(palette, 0, kPaletteBytes);
    for (int i = 0; i < paletteCount_; ++i) {
        std::memcpy(palette + 4 * i, palette_[i], 3);
        palette[4 * i + 3] = 255;
    }
    // tRNS may list fewer values than the palette has colours: with two values only entries 0 and
    // 1 change and the rest stay opaque.
    for (int i = 0; i < transCount_; ++i) palette[4 * i + 3] = transAlpha_[i];
    // libpng names index 0 as the tRNS colour of palette images: that entry is transparent.
    if (hasTrns_) palette[4 * transIndex_ + 3] = 0;
    decoded_ = block;
    pixels_ = block->data() + kPaletteBytes;
    bitsPerPixel_ = 8;
    pitch_ = std::int32_t(rowBytes);
    imageFormat_ = 100;
    indexed_ = true;
    return true;
}

// Works only after decodeIndexed has succeeded. The pointers in out lead into the returned block,
// so the caller must hold that reference while using them. Palette format 2 matches the R, G, B, A
// order written there.
RRef<RMemBlock> RPngReader::getIndexedImage(RIndexedImage& out) const {
    if (!indexed_ || bitsPerPixel_ != 8) return {};
    out.indices = pixels_;
    out.width = imageWidth_;
    out.height = imageHeight_;
    out.bitsPerPixel = 8;
    out.pitch = std::uint16_t(pitch_);
    out.palette = decoded_->data();
    out.paletteFormat = 2;
    out.paletteEntries = 256;
    return decoded_;
}
