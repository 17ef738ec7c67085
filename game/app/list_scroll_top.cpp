/*
 * Picks the scrolling step from how far the cursor moved, then clamps the new top row to the list.
 */
#include "game/app/list_scroll_top.h"

#include <algorithm>
#include <cstdlib>

int listScrollTop(int pageRows, int rowCount, int previousCursor, int cursor, int topRow) {
    // Without a previous cursor (negative), a cursor just outside the page counts as a one-row
    // move.
    const bool oneRow = previousCursor < 0 ? cursor == topRow + pageRows || cursor + 1 == topRow
                                           : std::abs(cursor - previousCursor) == 1;
    if (oneRow) {
        if (cursor < topRow) topRow = cursor;
        if (cursor >= topRow + pageRows) topRow = cursor - pageRows + 1;
    } else if (pageRows > 0) {
        while (cursor < topRow) topRow -= pageRows;
        while (cursor >= topRow + pageRows) topRow += pageRows;
    }
    // With 10 rows and pages of 4, a top of 8 becomes 6; a list shorter than a page gives 0.
    return std::max(std::min(topRow, rowCount - pageRows), 0);
}
