// The quest result pages' list of five rows over a page's entries: the top row, how far it may
// go, the cursor keys that scroll it (one row, or a page of five) and whether the rows need
// drawing again. Main thread only.
//
//   LResultListView view;
//   view.reset(entries.size());
//   if (view.scroll(repeatedKeys)) playSoundEffect(1);
#pragma once

#include <cstddef>

#include "engine/core/input/key_bits.h"

inline constexpr int kResultRowsShown = 5;

class LResultListView {
public:
    // A page of that many entries, scrolled to the top and to be drawn.
    void reset(std::size_t entries);
    // The keys pressed or repeating this step; true when a cursor key acted (also at an end, so
    // the cursor sound plays). A list of five or fewer entries does not scroll.
    bool scroll(KeyBits repeated);
    // True once after the top row changed (or after a reset): the rows are to be drawn again.
    bool takeRedraw();

    int count() const { return count_; }
    int top() const { return top_; }
    int maxTop() const { return maxTop_; }
    bool scrollable() const { return maxTop_ != 0; }
    bool upArrow() const { return top_ > 0; }
    bool downArrow() const { return top_ < maxTop_; }

private:
    int count_ = 0;
    int top_ = 0;
    int drawnTop_ = -1;
    int maxTop_ = 0;
};
