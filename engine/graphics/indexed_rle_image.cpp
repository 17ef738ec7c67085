/*
 * Decodes run-length streams of 8-bit indices into 16-bit or 32-bit pixels through a 256-entry
 * table. Each entry point checks the destination, then chooses between a straight decode and one
 * that untiles through scratch memory; both rely on decodeStream to expand the data. After a
 * failure the straight path may leave the destination partly written, while the tiled path touches
 * it only once the whole stream has decoded.
 */
#include "engine/graphics/indexed_rle_image.h"

#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/graphics/tile_order_local.h"

namespace {

// Writes width x height pixels in stream order into rows of `pitch` bytes from `base`.
// False when the stream ends before the image is full or inside an item.
template <class Pixel>
bool decodeStream(std::uint8_t* base, std::int64_t pitch, int width, int height,
                  std::span<const std::uint8_t> stream, const Pixel (&table)[256]) {
    const std::int64_t total = std::int64_t(width) * height;
    std::int64_t written = 0;
    std::size_t at = 0;
    auto put = [&](Pixel value) {
        // The running pixel number gives the place: with width 16, pixel 35 goes to row 2, column
        // 3. A negative pitch moves later rows to lower addresses.
        std::uint8_t* p =
            base + written / width * pitch + written % width * std::int64_t(sizeof(Pixel));
        std::memcpy(p, &value, sizeof(Pixel));
        ++written;
    };
    while (written < total) {
        if (at >= stream.size()) return false;
        std::uint8_t v = stream[at++];
        if (v != 0) {
            put(table[v]);
            continue;
        }
        // The zero byte is already consumed, and two length bytes must follow it. at never exceeds
        // the size, so the subtraction cannot wrap.
        if (stream.size() - at < 2) return false;
        // The length is stored high byte first: the bytes 0, 1, 4 stand for 260 pixels. They get
        // the value 0 itself, so table[0] is never read.
        std::int64_t run = std::int64_t(stream[at]) << 8 | stream[at + 1];
        at += 2;
        // A run reaching past the last pixel is cut there and does not count as an error.
        if (run > total - written) run = total - written;
        for (std::int64_t i = 0; i < run; ++i) put(Pixel(0));
    }
    // Bytes left in the stream after the last pixel are ignored.
    return true;
}

// Decodes into a tiled scratch image of the destination's stored size, gathers its whole tiles
// into linear rows (bottom row first) and writes those rows top-first into the destination.
template <class Pixel>
bool decodeTiledStream(const RImageBuffer& dst, std::span<const std::uint8_t> stream,
                       const Pixel (&table)[256]) {
    const int width = dst.width, height = dst.height;
    const std::int64_t pitch = dst.pitchBytes();
    const std::int64_t storedHeight = nextTextureSize(height);
    const std::int64_t rowBytes = std::int64_t(width) * sizeof(Pixel);
    if (pitch < rowBytes) return false;
    auto* tiled =
        static_cast<std::uint8_t*>(heapAlloc(HEAP_MAIN, std::size_t(pitch * storedHeight), 4));
    auto* rows =
        static_cast<std::uint8_t*>(heapAlloc(HEAP_MAIN, std::size_t(rowBytes * height + 1), 4));
    bool ok = tiled && rows;
    if (ok) {
        std::memset(tiled, 0, std::size_t(pitch * storedHeight));
        std::memset(rows, 0, std::size_t(rowBytes * height));
        ok = decodeStream(tiled, pitch, width, height, stream, table);
    }
    if (ok) {
        std::int64_t lead = (storedHeight - height) / 8;
        // A tile's 64 pixels lie one after another, so tile column 2 begins 128 pixels into its
        // tile row. tileX and tileY turn place k into the column and row inside the tile.
        for (int tileRow = 0; tileRow < height / 8; ++tileRow)
            for (int tileColumn = 0; tileColumn < width / 8; ++tileColumn)
                for (int k = 0; k < 64; ++k)
                    std::memcpy(
                        rows + (tileRow * 8 + tileY(k)) * rowBytes +
                            (tileColumn * 8 + tileX(k)) * std::int64_t(sizeof(Pixel)),
                        tiled + (lead + tileRow) * 8 * pitch +
                            (std::int64_t(tileColumn) * 64 + k) * std::int64_t(sizeof(Pixel)),
                        sizeof(Pixel));
        for (int row = 0; row < height; ++row)
            std::memcpy(dst.row(row), rows + (height - 1 - row) * rowBytes, std::size_t(rowBytes));
    }
    heapFree(HEAP_MAIN, tiled);
    heapFree(HEAP_MAIN, rows);
    return ok;
}

template <class Pixel>
bool decodeStraight(const RImageBuffer& dst, std::span<const std::uint8_t> stream,
                    const Pixel (&table)[256]) {
    if (dst.pitchBytes() < std::uint32_t(dst.width) * sizeof(Pixel)) return false;
    // The signed pitch is passed on, so the rows may run in either direction from row 0.
    return decodeStream(dst.row(0), dst.pitch, dst.width, dst.height, stream, table);
}

}  // namespace

bool decodeIndexedRleImage16(const RImageBuffer& dst, std::span<const std::uint8_t> stream,
                             const std::uint16_t (&table)[256]) {
    // An empty image is a failure here, though decodeStream alone would return true for it.
    if (!dst.pixels || dst.width == 0 || dst.height == 0) return false;
    return pixel_format::isTiled(dst.format) ? decodeStraight(dst, stream, table)
                                             : decodeTiledStream(dst, stream, table);
}

bool decodeIndexedRleImage32(const RImageBuffer& dst, std::span<const std::uint8_t> stream,
                             const std::uint32_t (&table)[256]) {
    if (!dst.pixels || dst.width == 0 || dst.height == 0) return false;
    return pixel_format::isTiled(dst.format) ? decodeTiledStream(dst, stream, table)
                                             : decodeStraight(dst, stream, table);
}
