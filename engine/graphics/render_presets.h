// Presets through which 2D screens and the 3D world switch the cached render state between
// their kinds of drawing. Each writes the render cache's state and marks what changed.
// Main thread only.
#pragma once

#include <cstdint>

// Blend value: bits 0-2 the blend function (32 selects the ninth), bit 3 alpha test, bit 4
// keep depth writes with a blending function.
enum RBlendValueBits : std::uint32_t {
    BLEND_FUNCTION_MASK = 0x7,
    BLEND_ALPHA_TEST = 0x8,
    BLEND_KEEP_DEPTH_WRITES = 0x10,
};

void setBlendValue(std::uint32_t value);
// Before 3D draw lists: alpha test on, opaque, depth tested (less or equal) and written; the
// program is bound again at the next draw.
void resetState3d();
void disableDepthTest();
// After 3D draw lists: alpha test off, opaque, depth tested with the never function, no writes.
void overlayState3d();
