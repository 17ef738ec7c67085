// Writer of .rtex texture files: a 32-byte header and the rows as stored, uncompressed.
#pragma once

#include <cstdint>
#include <vector>

// width x height pixels of that pixel format code; `pixels` holds the rows, each
// width x bits-per-pixel / 8 bytes.
std::vector<std::uint8_t> writeRtex(std::uint16_t width, std::uint16_t height, std::uint32_t format,
                                    std::uint32_t bitsPerPixel,
                                    const std::vector<std::uint8_t>& pixels);

// Pixel format codes of the two layouts below.
constexpr std::uint32_t kRtexRgba8888 = 2;   // bytes R, G, B, A
constexpr std::uint32_t kRtexRgba4444 = 10;  // 16-bit: R bits 0-3, G 4-7, B 8-11, A 12-15

// An .rtex of 8-bit RGBA pixels (4 bytes each, rows top first), stored as they are or reduced to
// 4 bits per channel (rounded).
std::vector<std::uint8_t> writeRtexRgba8888(std::uint16_t width, std::uint16_t height,
                                            const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> writeRtexRgba4444(std::uint16_t width, std::uint16_t height,
                                            const std::vector<std::uint8_t>& rgba);
