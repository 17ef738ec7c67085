// The list conventions every menu mode shares: how port 0's keys move a cursor
// and how the visible window of a list follows it. Main thread only.
#pragma once

class LMenuContext;
struct LMenuPortKeys;

// The cursor after this step's keys over count rows: up and down act on the press-or-repeat
// mask and wrap between the first and last row only on a fresh press, so a held key stops at
// either end; a cursor of -1 becomes 0 with either. Left and right move by page rows and stop at
// the ends; with page 0 they go to the first and the last row. An empty list keeps the cursor.
int moveMenuCursor(const LMenuContext& keys, int cursor, int count, int page);

// moveMenuCursor's move made, with the cursor sound: true when the cursor moved.
bool stepMenuCursor(LMenuContext& menu, int& cursor, int count, int page);

// Moves cursor over count rows by this step's port keys, each held key acting in turn: a cursor
// of -1 first becomes 0; up and down wrap between the first and last row only on a fresh press;
// left and right move by page rows and stop at the ends. False, the cursor kept, when no cursor
// key is held or the list is empty.
bool movePortCursor(const LMenuPortKeys& keys, int& cursor, int count, int page);

// The first visible row that keeps the cursor inside a window of visible rows over count rows,
// and whether rows lie beyond it above and below.
struct LListWindow {
    int first = 0;
    bool moreAbove = false;
    bool moreBelow = false;
};
LListWindow scrollListWindow(int cursor, int first, int visible, int count);
