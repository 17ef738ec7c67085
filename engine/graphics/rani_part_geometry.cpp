/*
 * Turns the parts of one frame into an indexed triangle list, four vertices and twelve indices per
 * part, up to the first missing part. The output is cleared first, so a false result leaves it
 * empty.
 */
#include "engine/graphics/rani_part_geometry.h"

namespace {
constexpr float kGrow = 0.1f;  // px added around each quad, texels taken off its rectangle
}

bool buildRaniPartGeometry(const RaniView& view, std::uint16_t frame, float pixelScale,
                           RaniPartGeometry& out) {
    out.vertices.clear();
    out.indices.clear();
    RaniFrame f;
    RaniImage image;
    if (!view.frame(frame, f) || f.image == kRaniNone || !view.image(f.image, image)) return false;
    // The file's y runs down and the mesh's runs up, hence the minus sign.
    const float kx = float(f.scaleX) * pixelScale, ky = -float(f.scaleY) * pixelScale;
    const float iw = image.width, ih = image.height;
    for (int slot = 0; slot < f.partSlots; ++slot) {
        RaniPart part;
        const std::uint16_t id = f.partId(slot);
        if (id == kRaniNone || !view.part(id, part)) break;
        const float x = part.offsetX, y = part.offsetY, w = part.width, h = part.height;
        const float u = part.sourceX, v = part.sourceY;
        auto vertex = [&](float px, float py, float tu, float tv) {
            out.vertices.push_back({px * kx, py * ky, 0.0f, 1, 1, 1, 1, tu / iw, tv / ih});
        };
        // Corner order is top left, bottom right, bottom left, top right; the index list below
        // depends on it.
        vertex(x - kGrow, y - kGrow, u + kGrow, v + kGrow);
        vertex(x + w + kGrow, y + h + kGrow, u + w - kGrow, v + h - kGrow);
        vertex(x - kGrow, y + h + kGrow, u + kGrow, v + h - kGrow);
        vertex(x + w + kGrow, y - kGrow, u + w - kGrow, v + kGrow);
        // Stopping at a missing part, rather than skipping it, keeps 4 * slot equal to the part's
        // first vertex.
        const auto b = std::uint16_t(4 * slot);
        for (int k : {0, 2, 1, 0, 1, 3, 0, 1, 2, 0, 3, 1})
            out.indices.push_back(std::uint16_t(b + k));
    }
    return true;
}
