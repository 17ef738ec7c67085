// The quads of a rani frame for a mesh (game characters): each part becomes four vertices in
// world units (pixels times the pixel scale, y up) with white colour and texture coordinates
// in the frame's image, enlarged by 0.1 pixel and with the texture rectangle shrunk by 0.1
// texel on each side, and twelve indices that make the quad visible from both sides. The
// mesh owner copies them into its buffers. Any thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/graphics/rani_view.h"

struct RaniPartVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};
static_assert(sizeof(RaniPartVertex) == 36);

struct RaniPartGeometry {
    std::vector<RaniPartVertex> vertices;  // 4 per part
    std::vector<std::uint16_t> indices;    // 12 per part
};

// Vertices and indices of the frame's parts (up to its part slots, ending at 0xFFFF); false
// for frame 0xFFFF, a frame without image or an image outside the file. Part ids outside the
// file end the parts.
bool buildRaniPartGeometry(const RaniView& view, std::uint16_t frame, float pixelScale,
                           RaniPartGeometry& out);
