// The five screen layouts: where each of the four displays lies in the design area, in which
// order it is drawn, whether it is drawn and whether whole-screen fades cover it. The player
// cycles rows 1 to 4; row 2 is the layout after set-up.
#pragma once

#include <array>
#include <cstdint>

struct LDisplayEntry {
    std::int32_t x0, y0, x1, y1;         // design px
    std::int32_t order;                  // draw order, smaller first
    std::uint8_t kind;                   // 1 whole window, 2 fit inside, 3 cover, 0 design layout
    bool hidden;                         // nothing is drawn on it
    bool enabled;                        // whole-screen fades and their queries include it
    bool excluded;                       // left out of the content bounds
    float contentScaleX, contentScaleY;  // the user interface's scale on the display
};

struct LScreenLayout {
    std::array<LDisplayEntry, 4> displays;
    bool fit;
    bool explicitBounds;
    std::int32_t bounds[4];  // x0, y0, x1, y1 when explicitBounds
};

constexpr int kScreenLayoutCount = 5;
extern const std::array<LScreenLayout, kScreenLayoutCount> kScreenLayoutTable;

constexpr bool isScreenLayout(int row) {
    return row >= 0 && row < kScreenLayoutCount;
}

// Hands the row's displays to the render context one at a time (and its bounds when it has
// them); displays of equal order keep the order the last row drew them in.
void applyScreenLayout(int row);
