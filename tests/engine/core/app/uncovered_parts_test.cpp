/*
 * Checks which parts of a rectangle stay visible once later rectangles cover it inside a 1280 by
 * 720 window. A table pairs each rectangle and its covers with the expected parts, in order, and
 * with the flag saying it was left uncut. A separate test passes the limit on parts.
 */
#include "engine/core/app/uncovered_parts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rects = std::vector<RViewportRect>;

// Only the first count entries of parts belong to the answer, so the rest are left out of the
// comparison.
Rects partsOf(const RUncoveredParts& shown) {
    return Rects(shown.parts.begin(), shown.parts.begin() + shown.count);
}

TEST(UncoveredParts, WhatLaterDisplaysLeaveShowing) {
    const RViewportRect window{0, 0, 1280, 720};
    const struct Case {
        const char* name;
        RViewportRect rect;
        // For the cover {10, 20, 30, 40} in a 100 by 100 rectangle, the cover ends at x 40 and y
        // 60. That leaves full-width bands above 20 and below 60, then side pieces 10 and 60 wide
        // between them.
        Rects covers;
        Rects parts;
        bool whole;
    } cases[] = {
        {"no cover: whole", window, {}, {window}, true},
        {"a cover beside it: whole",
         {0, 0, 100, 100},
         {{200, 0, 100, 100}},
         {{0, 0, 100, 100}},
         true},
        {"the game view: two strips",
         window,
         {{40, 0, 1200, 720}},
         {{0, 0, 40, 720}, {1240, 0, 40, 720}},
         false},
        {"a cover inside: four bands",
         {0, 0, 100, 100},
         {{10, 20, 30, 40}},
         {{0, 0, 100, 20}, {0, 60, 100, 40}, {0, 20, 10, 40}, {40, 20, 60, 40}},
         false},
        {"covered whole: nothing", {40, 0, 1200, 720}, {window}, {}, false},
        {"two covers together: nothing", window, {{0, 0, 640, 720}, {640, 0, 640, 720}}, {}, false},
        {"cut to the window", {-100, -100, 300, 300}, {}, {{0, 0, 200, 200}}, true},
        {"outside the window: as it is", {1300, 0, 100, 100}, {}, {{1300, 0, 100, 100}}, true},
        {"empty: as it is", {0, 0, 0, 0}, {window}, {{0, 0, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        const RUncoveredParts shown = uncoveredParts(c.rect, c.covers, 1280, 720);
        EXPECT_EQ(partsOf(shown), c.parts) << c.name;
        EXPECT_EQ(shown.whole, c.whole) << c.name;
    }
}

// Covers that would cut it into more parts than it holds leave the rectangle whole.
TEST(UncoveredParts, TooManyPartsGiveTheWholeRectangle) {
    Rects covers;
    // The covers lie on a diagonal from (10, 10) to (110, 110) without touching, so each one cuts
    // further.
    for (int i = 0; i < 6; ++i) covers.push_back({10 + 20 * i, 10 + 20 * i, 5, 5});
    const RUncoveredParts shown = uncoveredParts({0, 0, 200, 200}, covers, 1280, 720);
    EXPECT_EQ(partsOf(shown), (Rects{{0, 0, 200, 200}}));
    EXPECT_TRUE(shown.whole);
}

}  // namespace
