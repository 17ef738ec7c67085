/*
 * Keeps the top row of a five-row window between 0 and maxTop_, and finds out whether to redraw by
 * comparing it with the top row drawn last.
 */
#include "game/menus/result_list_view.h"

#include <algorithm>
#include <climits>

void LResultListView::reset(std::size_t entries) {
    count_ = int(std::min<std::size_t>(entries, INT_MAX));
    top_ = 0;
    drawnTop_ = -1;
    // With 12 entries the last top row is 7, which shows entries 7 to 11.
    maxTop_ = count_ > kResultRowsShown ? count_ - kResultRowsShown : 0;
}

bool LResultListView::scroll(KeyBits repeated) {
    if (!scrollable()) return false;
    struct Move {
        KeyBits key;
        int rows;
    };
    constexpr Move kMoves[] = {
        {KEY_UP, -1}, {KEY_DOWN, 1}, {KEY_LEFT, -kResultRowsShown}, {KEY_RIGHT, kResultRowsShown}};
    bool acted = false;
    for (Move m : kMoves) {
        if (!(repeated & m.key)) continue;
        top_ = std::clamp(std::max(top_, 0) + m.rows, 0, maxTop_);
        acted = true;
    }
    return acted;
}

bool LResultListView::takeRedraw() {
    if (top_ == drawnTop_) return false;
    drawnTop_ = top_;
    return true;
}
