/*
 * Cuts a viewport into the rectangles that later covers leave showing. uncoveredParts() clips it
 * to the window, then takes the covers one at a time, and subtract() splits every part left so far
 * into a fresh list.
 */
#include "engine/core/app/uncovered_parts.h"

#include <algorithm>

namespace {

// Appends r minus c (up to four bands: above, below, left and right of c); false when full.
bool subtract(const RViewportRect& r, const RViewportRect& c, RUncoveredParts& out) {
    const RViewportRect overlap = intersect(r, c);
    // Above and below take the full width, left and right just the overlap's height, so no bands
    // overlap. Taking {20, 30, 40, 50} from {0, 0, 100, 100} gives {0, 0, 100, 30}, {0, 80, 100,
    // 20}, {0, 30, 20, 50} and {60, 30, 40, 50}.
    const RViewportRect bands[4] = {
        {r.x, r.y, r.width, overlap.y - r.y},
        {r.x, overlap.y + overlap.height, r.width, r.y + r.height - overlap.y - overlap.height},
        {r.x, overlap.y, overlap.x - r.x, overlap.height},
        {overlap.x + overlap.width, overlap.y, r.x + r.width - overlap.x - overlap.width,
         overlap.height},
    };
    if (overlap.empty()) {
        if (out.count == RUncoveredParts::kMaxParts) return false;
        out.parts[std::size_t(out.count++)] = r;
        return true;
    }
    for (const RViewportRect& band : bands) {
        if (band.empty()) continue;
        if (out.count == RUncoveredParts::kMaxParts) return false;
        out.parts[std::size_t(out.count++)] = band;
    }
    return true;
}

}  // namespace

RUncoveredParts uncoveredParts(const RViewportRect& rect, std::span<const RViewportRect> covers,
                               int windowWidth, int windowHeight) {
    const RViewportRect shown = intersect(rect, {0, 0, windowWidth, windowHeight});
    RUncoveredParts result;
    result.count = 1;
    if (shown.empty()) {  // nothing of it shows in any case: drawn as it is
        result.parts[0] = rect;
        result.whole = true;
        return result;
    }
    result.parts[0] = shown;
    bool touched = false;
    for (const RViewportRect& cover : covers) {
        if (intersect(shown, cover).empty()) continue;
        touched = true;
        RUncoveredParts next;
        for (int i = 0; i < result.count; ++i) {
            if (!subtract(result.parts[std::size_t(i)], cover, next)) {
                RUncoveredParts whole;
                whole.parts[0] = shown;
                whole.count = 1;
                whole.whole = true;
                return whole;
            }
        }
        result = next;
    }
    // A fully covered viewport ends with count 0 and whole false: nothing is left to draw.
    result.whole = !touched;
    return result;
}
