// The main window's sizing rule: snap the client area to multiples of a base size and keep its
// aspect ratio while the user drags a border. Pure; any thread may call.
#pragma once

namespace platform {
struct WindowSizingRule {
    bool keepAspect = false;
    float aspect = 1.0f;  // client width / client height
    bool snapSizes = false;
    int snapBaseWidth = 0;
    int snapBaseHeight = 0;
    int snapTolerance = 16;  // px
};

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const WindowRect&) const = default;
};

// The border being dragged.
enum WindowEdge : int {
    kEdgeLeft = 1,
    kEdgeRight = 2,
    kEdgeTop = 3,
    kEdgeTopLeft = 4,
    kEdgeTopRight = 5,
    kEdgeBottom = 6,
    kEdgeBottomLeft = 7,
    kEdgeBottomRight = 8,
};

// The window rectangle the rule makes of a proposed one. frameWidth and frameHeight are what
// the window adds around its client area.
WindowRect applyWindowSizingRule(const WindowSizingRule& rule, int edge, WindowRect proposed,
                                 int frameWidth, int frameHeight);
}  // namespace platform
