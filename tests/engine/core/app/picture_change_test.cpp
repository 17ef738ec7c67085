// Where two pictures differ, as the frame loop redraws it: a few boxes, merged when they overlap or
// are too many, so that no changed pixel is ever left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/app/picture_record.h"

namespace picture_change_test {

using Boxes = std::vector<RViewportRect>;

// Sorts a copy by x, then y, so the comparisons below do not depend on the order in which merging
// leaves the boxes. Expected lists must follow the same order: {0, 100, 10, 10} comes before {100,
// 0, 10, 10}.
Boxes boxesOf(const RPictureChange& change) {
    Boxes out(change.placed().begin(), change.placed().end());
    std::ranges::sort(out, [](const RViewportRect& a, const RViewportRect& b) {
        return std::tie(a.x, a.y) < std::tie(b.x, b.y);
    });
    return out;
}

// The cases pin a limit of four boxes. In the fifth-box case the new box spans x 12 to 22, 2 from
// the one ending at 10, so those two become {0, 0, 22, 10}. In the last case the gap of 1 between
// the first two is the smallest, so they join and the new box stays whole.
TEST(RPictureChange, BoxesJoinWhenTheyOverlapOrAreTooMany) {
    const struct {
        const char* name;
        Boxes added;
        Boxes expected;  // sorted by corner
    } cases[] = {
        {"empty boxes add nothing", {{5, 5, 0, 10}, {5, 5, 10, 0}}, {}},
        {"apart", {{0, 0, 10, 10}, {100, 0, 10, 10}}, {{0, 0, 10, 10}, {100, 0, 10, 10}}},
        {"overlapping ones join", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"a join that reaches a third takes it too",
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {5, 0, 20, 5}},
         {{0, 0, 30, 10}}},
        {"a fifth box joins the nearest pair",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {0, 100, 10, 10}, {100, 100, 10, 10}, {12, 0, 10, 10}},
         {{0, 0, 22, 10}, {0, 100, 10, 10}, {100, 0, 10, 10}, {100, 100, 10, 10}}},
        {"or two of the four when they lie nearer",
         {{0, 0, 10, 10}, {11, 0, 10, 10}, {0, 200, 10, 10}, {200, 200, 10, 10}, {200, 0, 10, 10}},
         {{0, 0, 21, 10}, {0, 200, 10, 10}, {200, 0, 10, 10}, {200, 200, 10, 10}}},
    };
    for (const auto& c : cases) {
        RPictureChange change;
        for (const RViewportRect& box : c.added) change.add(box);
        // Adding placed boxes, even more than four, must not fall back to a change that may be
        // anywhere.
        EXPECT_FALSE(change.anywhere) << c.name;
        EXPECT_EQ(boxesOf(change), c.expected) << c.name;
        // Every added pixel is inside some box.
        for (const RViewportRect& box : c.added) {
            // An empty box is not kept, so the search below would find nothing to hold it.
            if (box.empty()) continue;
            EXPECT_TRUE(std::ranges::any_of(change.placed(), [&](const RViewportRect& b) {
                // Equality holds only if the added box lies wholly within this one box, not spread
                // over several.
                return intersect(b, box) == box;
            })) << c.name;
        }
    }
}

// The first box spans -5 to 5 and keeps its 5 by 5 corner, the second is inside and unchanged, and
// the third starts at x 300, past the edge at 200, and vanishes.
TEST(RPictureChange, ClippingDropsWhatLeavesTheWindow) {
    RPictureChange change;
    change.add({-5, -5, 10, 10});
    change.add({100, 100, 10, 10});
    change.add({300, 0, 10, 10});
    change.clip({0, 0, 200, 200});
    EXPECT_EQ(boxesOf(change), (Boxes{{0, 0, 5, 5}, {100, 100, 10, 10}}));
}

// Records cut into parts: one that may draw anywhere (a screen's set-up) and sprites placed by
// their areas. Parts compare by bytes and areas.
struct Part {
    int value;
    std::optional<RViewportRect> area;
};
RPictureRecord recordOf(const std::vector<Part>& parts) {
    RPictureRecord r;
    for (const Part& p : parts) {
        r.add(p.value);
        // Closes the part over the bytes just added; an empty area marks it as one that may draw
        // anywhere.
        r.endPart(p.area);
    }
    return r;
}

TEST(RPictureChange, RecordsDifferWhereTheirPlacedPartsDiffer) {
    // No two of these overlap, so each changed sprite shows up as its own box.
    const RViewportRect a{0, 0, 10, 10}, b{100, 0, 10, 10}, c{0, 100, 10, 10}, d{50, 50, 5, 5};
    const std::optional<RViewportRect> anywhere;
    const struct {
        const char* name;
        std::vector<Part> before, after;
        bool anywhere;
        Boxes expected;
    } cases[] = {
        {"equal", {{1, anywhere}, {2, a}}, {{1, anywhere}, {2, a}}, false, {}},
        {"one sprite changes",
         {{1, anywhere}, {2, a}, {3, b}},
         {{1, anywhere}, {2, a}, {4, b}},
         false,
         {b}},
        {"one sprite moves",
         {{1, anywhere}, {2, a}, {3, b}},
         {{1, anywhere}, {2, a}, {3, c}},
         false,
         {c, b}},
        {"a sprite joins between two",
         {{1, anywhere}, {2, a}, {3, b}},
         {{1, anywhere}, {2, a}, {9, d}, {3, b}},
         false,
         {d}},
        {"sprites join under two set-ups",
         {{1, anywhere}, {2, a}, {5, anywhere}, {3, b}},
         {{1, anywhere}, {2, a}, {9, d}, {5, anywhere}, {9, c}, {3, b}},
         false,
         {c, d}},
        {"a set-up changes", {{1, anywhere}, {2, a}}, {{7, anywhere}, {2, a}}, true, {}},
        {"a set-up joins",
         {{1, anywhere}, {2, a}},
         {{1, anywhere}, {2, a}, {5, anywhere}},
         true,
         {}},
    };
    for (const auto& c : cases) {
        const RPictureChange change = changedArea(recordOf(c.before), recordOf(c.after));
        EXPECT_EQ(change.anywhere, c.anywhere) << c.name;
        // A moved sprite yields both its old and new areas, here b and c. When the change is
        // anywhere, the boxes are not compared.
        if (!c.anywhere) EXPECT_EQ(boxesOf(change), c.expected) << c.name;
    }
}

}  // namespace picture_change_test
