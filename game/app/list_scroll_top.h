// The top row of a scrolling list after its cursor moved: a one-row move scrolls by one row, any
// other move by whole pages; the top never passes the last page. Any thread.
#pragma once

int listScrollTop(int pageRows, int rowCount, int previousCursor, int cursor, int topRow);
