// Writers of small image files for tests and benchmarks: BMP, TGA and .rtex bytes by hand,
// PNG and JPEG through the libraries' encoders.
#pragma once

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/memory/mem_block.h"

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Overwrites two bytes already in `out`, low byte first. The vector is never grown here, so `at +
// 1` must lie below its size, and bits above the sixteenth are dropped: 0x12345 stores 45 23.
inline void putLe16(Bytes& out, std::size_t at, std::uint32_t v) {
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}
// Stores the low half first, so 0x81002 becomes the bytes 02 10 08 00. Four bytes from `at` must
// already exist.
inline void putLe32(Bytes& out, std::size_t at, std::uint32_t v) {
    putLe16(out, at, v & 0xFFFF);
    putLe16(out, at + 2, v >> 16);
}

// Copies the bytes into a block of their own, so later changes to the vector do not reach it. The
// check keeps memcpy away from the pointer of an empty vector, which may be null.
inline RRef<RMemBlock> toBlock(const Bytes& bytes) {
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size());
    if (!bytes.empty()) std::memcpy(block->data(), bytes.data(), bytes.size());
    return block;
}

// BMP with a 40-byte info header. `palette` holds B, G, R, X quads; `pixels` the stored rows
// (already padded) or the run-length stream.
inline Bytes bmp(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                 std::uint32_t compression, const Bytes& palette, const Bytes& pixels,
                 std::uint32_t coloursUsed = 0) {
    // The 14-byte file header and the 40-byte info header make 54; the pixels follow the palette,
    // so 256 palette entries put them at 54 + 1024 = 1078.
    std::uint32_t offset = 54 + std::uint32_t(palette.size());
    Bytes out(offset);
    out[0] = 'B';
    out[1] = 'M';
    putLe32(out, 2, offset + std::uint32_t(pixels.size()));
    putLe32(out, 10, offset);
    putLe32(out, 14, 40);
    putLe32(out, 18, std::uint32_t(width));
    // The cast keeps the two's complement bits: a height of -2 is stored as 0xFFFFFFFE, which is
    // how a BMP says that its rows run from the top down.
    putLe32(out, 22, std::uint32_t(height));
    putLe16(out, 26, 1);
    putLe16(out, 28, bitCount);
    putLe32(out, 30, compression);
    putLe32(out, 34, std::uint32_t(pixels.size()));
    putLe32(out, 46, coloursUsed);
    std::copy(palette.begin(), palette.end(), out.begin() + 54);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// TGA with an optional colour map (entries already in file order).
inline Bytes tga(std::uint8_t type, std::uint16_t width, std::uint16_t height, std::uint8_t depth,
                 std::uint8_t descriptor, const Bytes& data, const Bytes& colourMap = {},
                 std::uint16_t mapLength = 0, std::uint8_t mapEntryBits = 0) {
    // The 18 header bytes start as zeros. Byte 0, the length of the optional identification field,
    // stays zero, so the colour map or the pixels begin right behind the header.
    Bytes out(18);
    out[1] = colourMap.empty() ? 0 : 1;
    out[2] = type;
    putLe16(out, 5, mapLength);
    out[7] = mapEntryBits;
    putLe16(out, 12, width);
    putLe16(out, 14, height);
    out[16] = depth;
    out[17] = descriptor;
    out.reserve(out.size() + colourMap.size() + data.size());
    out.insert(out.end(), colourMap.begin(), colourMap.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// "RZ", a big-endian size and a zlib stream of `raw`.
inline Bytes rzBlock(const Bytes& raw, std::uint32_t declared) {
    // compressBound gives the worst case, and compress replaces it with the length really written;
    // the resize then cuts off the unused tail.
    uLongf bound = compressBound(uLong(raw.size()));
    Bytes out(6 + bound);
    compress(out.data() + 6, &bound, raw.data(), uLong(raw.size()));
    out.resize(6 + bound);
    out[0] = 'R';
    out[1] = 'Z';
    // `declared` is written as given and not compared with `raw`, which lets a test announce 70
    // bytes over a stream that holds 64.
    out[2] = std::uint8_t(declared >> 24);
    out[3] = std::uint8_t(declared >> 16);
    out[4] = std::uint8_t(declared >> 8);
    out[5] = std::uint8_t(declared);
    return out;
}

// Writes a 32-byte header and appends `data` unchanged, either raw rows or the result of rzBlock.
// Nothing is checked against anything else, so a test can make the sizes, pitch and data disagree.
// A negative pitch keeps its bits: -32 is stored as 0xFFE0.
inline Bytes rtex(std::uint16_t width, std::uint16_t height, std::uint16_t storedWidth,
                  std::uint16_t storedHeight, std::uint32_t format, std::int16_t pitch,
                  const Bytes& data) {
    Bytes out(32);
    std::memcpy(out.data(), "RTEX", 4);
    putLe16(out, 8, width);
    putLe16(out, 10, height);
    putLe16(out, 12, storedWidth);
    putLe16(out, 14, storedHeight);
    putLe32(out, 16, 32);
    putLe32(out, 24, format);
    putLe16(out, 28, std::uint16_t(pitch));
    out.reserve(out.size() + data.size());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The defaults describe an 8-bit RGB image. The palette and its alpha values are written when they
// are not empty, whatever the colour type, so the caller must keep the fields consistent.
struct PngOptions {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<png_color> palette;
    // One alpha value per palette entry, counted from the first; PNG takes the entries after the
    // last value as opaque.
    Bytes transAlpha;  // palette images
    bool greyTransparent = false;
};

// Rows are packed as libpng expects for the colour type and depth (16-bit big-endian).
inline Bytes png(int width, int height, const Bytes& rows, const PngOptions& options) {
    Bytes out;
    // No error handler and no jump target are set, so a libpng error does not return to the
    // caller: options and rows must be valid.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* target = static_cast<Bytes*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), options.bitDepth,
                 options.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!options.palette.empty())
        png_set_PLTE(png, info, options.palette.data(), int(options.palette.size()));
    if (!options.transAlpha.empty())
        png_set_tRNS(png, info, options.transAlpha.data(), int(options.transAlpha.size()), nullptr);
    // Zero-initialised, so the transparent colour is grey level 0.
    png_color_16 grey{};
    if (options.greyTransparent) png_set_tRNS(png, info, nullptr, 0, &grey);
    // Writes the chunks that precede the pixels, so the palette and the transparency must have
    // been set by now.
    png_write_info(png, info);
    // Derived from the buffer and not from the width, which suits packed depths too: two 2-bit
    // pixels are one byte. The height must not be zero.
    std::size_t rowBytes = rows.size() / std::size_t(height);
    for (int r = 0; r < height; ++r)
        png_write_row(png, const_cast<png_bytep>(rows.data() + std::size_t(r) * rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// `pixels` holds rows of width * components bytes without padding. Three components are taken as
// RGB and other counts as grey, so grey images pass 1.
inline Bytes jpeg(int width, int height, int components, const Bytes& pixels, int quality = 90) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer with size zero makes libjpeg allocate the output with malloc, which is why
    // this function frees it at the end.
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that is set first; the quality comes after
    // them because they would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() +
                                            std::size_t(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and the size are final only after jpeg_finish_compress, since the buffer may
    // move as it grows. Destroying the compressor does not release it.
    Bytes out(memory, memory + size);
    jpeg_destroy_compress(&info);
    std::free(memory);
    return out;
}

}  // namespace fixtures
