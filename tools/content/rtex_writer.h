// Writer of .rtex texture files: a 32-byte header and the rows as stored, uncompressed.
#pragma once

#include <cstdint>
#include <vector>

// width x height pixels of that pixel format code; `pixels` holds the rows, each
// width x bits-per-pixel / 8 bytes.
std::vector<std::uint8_t> writeRtex(std::uint16_t width, std::uint16_t height, std::uint32_t format,
                                    std::uint32_t bitsPerPixel,
                                    const std::vector<std::uint8_t>& pixels);
