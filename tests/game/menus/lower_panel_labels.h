// The own character panel's labels as the lower display shows them: beside each number the panel
// writes (the level at (56, 33), the hit and skill points at (80, 51) and (233, 51), the six stats
// at (137, 78-102) and (285, 78-102)), left of it (or of its bar), a label; and in a stage, on the
// panel's tab (anime 54 frame 2 at (86, 210)) inside its rim. Boxes in the display's 320 x 240
// pixels, read wherever and at whatever size a picture shows the display.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "tests/game/menus/display_picture.h"

namespace lower_panel_labels {

// A box of the display, x1 and y1 past it.
struct LabelBox {
    const char* name;
    int x0, y0, x1, y1;
};

// Where each label is read: over the 34 columns before where it ends (the number's x, or its
// bar's), from 4 rows above the row it stands on to 12 below; with the tab, inside its rim.
inline std::vector<LabelBox> labelBoxes(bool withTab) {
    struct Label {
        const char* name;
        int end, row;
    };
    constexpr Label kLabels[] = {
        {"level", 54, 33},        {"hit points", 78, 51},  {"skill points", 231, 51},
        {"first stat", 54, 78},   {"second stat", 54, 90}, {"third stat", 54, 102},
        {"fourth stat", 202, 78}, {"fifth stat", 202, 90}, {"sixth stat", 202, 102}};
    std::vector<LabelBox> boxes;
    for (const Label& l : kLabels)
        boxes.push_back({l.name, l.end - 34, l.row - 4, l.end, l.row + 12});
    if (withTab) boxes.push_back({"tab", 92, 200, 232, 236});
    return boxes;
}

// The pixels of the box that stand apart from its commonest colour (its ground) by the contrast
// ratio or more: a word's, not its ground's. at(x, y) gives the picture's pixel at the display's
// (x, y).
template <class At>
int wordPixels(const At& at, const LabelBox& b, double ratio) {
    std::map<Pixel, int> counts;
    std::vector<Pixel> box;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const Pixel c = at(x, y);
            box.push_back(c), ++counts[c];
        }
    const Pixel ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& p, const auto& q) {
            return p.second < q.second;
        })->first;
    return int(std::count_if(box.begin(), box.end(),
                             [&](const Pixel& c) { return contrastRatio(c, ground) >= ratio; }));
}

// Whether a label stands in the box: eight or more of its pixels 3:1 apart from the commonest
// colour there.
template <class At>
bool labelReads(const At& at, const LabelBox& b) {
    return wordPixels(at, b, 3) >= 8;
}

}  // namespace lower_panel_labels
