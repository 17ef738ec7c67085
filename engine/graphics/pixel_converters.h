// Row converters between the uncompressed layout ids of RPixelFormat. Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Converts `rows` rows of `width` pixels; pitches are signed byte steps between rows.
using RRowConverter = void (*)(std::uint8_t* dst, const std::uint8_t* src, int width, int rows,
                               std::ptrdiff_t dstPitch, std::ptrdiff_t srcPitch);

// The converter for (destination id, source id): nullptr for equal ids (a plain copy),
// nullopt for a pair that cannot be converted.
std::optional<RRowConverter> selectPixelConverter(std::uint32_t dstId, std::uint32_t srcId);

// Blends source over destination for 32-bit ids 1 and 2 by the source's fourth byte; the
// destination's fourth byte stays.
void blendRows(std::uint8_t* dst, const std::uint8_t* src, int width, int rows,
               std::ptrdiff_t dstPitch, std::ptrdiff_t srcPitch);
