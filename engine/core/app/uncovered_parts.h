// The parts of a display's window viewport that the displays drawn after it leave showing. A
// display that begins with an opaque fill of its whole viewport hides whatever an earlier display
// drew beneath it; the frame loop draws a display only inside these parts.
// Pure arithmetic on window rectangles (origin top-left); any thread.
#pragma once

#include <array>
#include <span>

#include "engine/core/app/frame_services.h"

struct RUncoveredParts {
    static constexpr int kMaxParts = 8;
    std::array<RViewportRect, kMaxParts> parts{};
    int count = 0;
    // No cover touches the viewport inside the window: draw it as it is, unscissored further.
    bool whole = false;
};

// rect minus every cover, within the window (0, 0, width, height). Should the parts grow
// past kMaxParts, the answer is the rect within the window, whole; a rect with nothing inside
// the window (an empty one, or a window not sized yet) is answered whole as it is.
RUncoveredParts uncoveredParts(const RViewportRect& rect, std::span<const RViewportRect> covers,
                               int windowWidth, int windowHeight);
