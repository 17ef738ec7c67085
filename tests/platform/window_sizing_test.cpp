#include "platform/window_sizing.h"

#include <gtest/gtest.h>

namespace platform {
namespace {
WindowSizingRule gameRule() {
    WindowSizingRule rule;
    rule.keepAspect = true;
    rule.aspect = 16.0f / 9.0f;
    rule.snapSizes = true;
    rule.snapBaseWidth = 1280;
    rule.snapBaseHeight = 720;
    rule.snapTolerance = 16;
    return rule;
}

struct SizingCase {
    const char* name;
    int edge;
    WindowRect proposed;
    WindowRect expected;
};

// Frame of 16 x 39 px around the client area, window at (100, 50).
constexpr int kFrameW = 16, kFrameH = 39;

TEST(WindowSizingRule, SnapsThenKeepsTheAspect) {
    const SizingCase cases[] = {
        // Client 1275 wide snaps to 1280 (within 16 of 1 x 1280); the bottom follows: 720.
        {"right edge snaps",
         kEdgeRight,
         {100, 50, 100 + 1275 + kFrameW, 50 + 600 + kFrameH},
         {100, 50, 100 + 1280 + kFrameW, 50 + 720 + kFrameH}},
        // The left edge moves instead of the right one.
        {"left edge snaps",
         kEdgeLeft,
         {105, 50, 100 + 1280 + kFrameW, 50 + 500 + kFrameH},
         {100, 50, 100 + 1280 + kFrameW, 50 + 720 + kFrameH}},
        // 1000 is near no multiple: no snap, the bottom follows (1000 / 1.7777778 = 562.5).
        {"no snap",
         kEdgeRight,
         {100, 50, 100 + 1000 + kFrameW, 50 + 300 + kFrameH},
         {100, 50, 100 + 1000 + kFrameW, 50 + 562 + kFrameH}},
        // Bottom edge: the height snaps to 2 x 720 and the right side follows.
        {"bottom edge snaps",
         kEdgeBottom,
         {100, 50, 100 + 500 + kFrameW, 50 + 1450 + kFrameH},
         {100, 50, 100 + 2560 + kFrameW, 50 + 1440 + kFrameH}},
        // Wide corner drag: the width stays, the height is derived (top moves for top corners).
        {"wide top-left corner",
         kEdgeTopLeft,
         {100, 50, 100 + 1000 + kFrameW, 50 + 400 + kFrameH},
         {100, 50 + 400 - 562, 100 + 1000 + kFrameW, 50 + 400 + kFrameH}},
        // Tall corner drag: the height stays, the width is derived (right moves).
        {"tall bottom-right corner",
         kEdgeBottomRight,
         {100, 50, 100 + 400 + kFrameW, 50 + 450 + kFrameH},
         {100, 50, 100 + 800 + kFrameW, 50 + 450 + kFrameH}},
    };
    for (const SizingCase& c : cases) {
        EXPECT_EQ(applyWindowSizingRule(gameRule(), c.edge, c.proposed, kFrameW, kFrameH),
                  c.expected)
            << c.name;
    }
}

TEST(WindowSizingRule, LeavesTheRectangleAloneWithoutRuleOrEdge) {
    const WindowRect r{0, 0, 1003, 611};
    EXPECT_EQ(applyWindowSizingRule(WindowSizingRule{}, kEdgeRight, r, 0, 0), r);
    EXPECT_EQ(applyWindowSizingRule(gameRule(), 0, r, 0, 0), r) << "no edge: only the snap";
}
}  // namespace
}  // namespace platform
