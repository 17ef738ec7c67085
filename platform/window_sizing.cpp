#include "platform/window_sizing.h"

#include <cstdlib>

namespace platform {
namespace {
constexpr float kSnapFactors[] = {0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f};

bool dragsLeft(int edge) { return edge == kEdgeLeft || edge == kEdgeTopLeft || edge == kEdgeBottomLeft; }
bool dragsRight(int edge) {
    return edge == kEdgeRight || edge == kEdgeTopRight || edge == kEdgeBottomRight;
}
bool dragsTop(int edge) { return edge == kEdgeTop || edge == kEdgeTopLeft || edge == kEdgeTopRight; }
bool dragsBottom(int edge) {
    return edge == kEdgeBottom || edge == kEdgeBottomLeft || edge == kEdgeBottomRight;
}

// How far the size must move to land on the first multiple of base within the tolerance; 0
// when none is near.
int snapDistance(int size, int base, int tolerance) {
    for (float factor : kSnapFactors) {
        const int target = static_cast<int>(factor * static_cast<float>(base));
        if (std::abs(size - target) <= tolerance) return target - size;
    }
    return 0;
}
}  // namespace

WindowRect applyWindowSizingRule(const WindowSizingRule& rule, int edge, WindowRect r,
                                 int frameWidth, int frameHeight) {
    int w = r.right - r.left - frameWidth;
    int h = r.bottom - r.top - frameHeight;
    if (rule.snapSizes) {
        const int dx = snapDistance(w, rule.snapBaseWidth, rule.snapTolerance);
        if (dragsLeft(edge)) r.left -= dx;
        if (dragsRight(edge)) r.right += dx;
        const int dy = snapDistance(h, rule.snapBaseHeight, rule.snapTolerance);
        if (dragsTop(edge)) r.top -= dy;
        if (dragsBottom(edge)) r.bottom += dy;
        w = r.right - r.left - frameWidth;
        h = r.bottom - r.top - frameHeight;
    }
    if (!rule.keepAspect || w == 0 || h == 0 || edge < kEdgeLeft || edge > kEdgeBottomRight) {
        return r;
    }
    const float ratio = rule.aspect;
    const auto widthFor = [&](int height) { return static_cast<int>(ratio * height); };
    const auto heightFor = [&](int width) { return static_cast<int>(width / ratio); };
    switch (edge) {
        case kEdgeTop:
        case kEdgeBottom:
            r.right = r.left + frameWidth + widthFor(h);
            break;
        case kEdgeLeft:
        case kEdgeRight:
            r.bottom = r.top + frameHeight + heightFor(w);
            break;
        default:  // corners
            if (static_cast<float>(w) / h > ratio) {
                if (dragsTop(edge)) {
                    r.top = r.bottom - frameHeight - heightFor(w);
                } else {
                    r.bottom = r.top + frameHeight + heightFor(w);
                }
            } else if (dragsLeft(edge)) {
                r.left = r.right - frameWidth - widthFor(h);
            } else {
                r.right = r.left + frameWidth + widthFor(h);
            }
            break;
    }
    return r;
}
}  // namespace platform
