// Run-length decoders of indexed animation images. Any thread.
// The stream: a non-zero byte v is one pixel of table[v]; a zero byte and a big-endian u16 n
// are n transparent pixels (value 0). Runs past the end of the image are cut there.
#pragma once

#include <cstdint>
#include <span>

#include "engine/graphics/pixel_format.h"

// 16-bit pixels. The stream is in tiled order unless the destination itself is tiled.
bool decodeIndexedRleImage16(const RImageBuffer& dst, std::span<const std::uint8_t> stream,
                             const std::uint16_t (&table)[256]);
// 32-bit pixels. The stream is in tiled order only when the destination is tiled.
bool decodeIndexedRleImage32(const RImageBuffer& dst, std::span<const std::uint8_t> stream,
                             const std::uint32_t (&table)[256]);
