/*
 * Turns direction keys into a list cursor and fits the visible window around it, keeping no state
 * between calls. Callers hold the cursor and the first visible row, move the cursor first and then
 * pass it to scrollListWindow.
 */
#include "game/menus/menu_cursor.h"

#include <algorithm>

#include "engine/core/input/key_bits.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_mode_kit.h"

int moveMenuCursor(const LMenuContext& keys, int cursor, int count, int page) {
    if (count <= 0) return cursor;
    const int last = count - 1;
    // The first matching key decides and the rest are ignored, in the order up, down, left, right.
    if (keys.repeated(KEY_UP)) {
        if (cursor < 0) return 0;
        if (cursor > 0) return cursor - 1;
        return keys.pressed(KEY_UP) ? last : cursor;
    }
    if (keys.repeated(KEY_DOWN)) {
        if (cursor < 0) return 0;
        if (cursor < last) return cursor + 1;
        return keys.pressed(KEY_DOWN) ? 0 : cursor;
    }
    if (keys.repeated(KEY_LEFT)) return page > 0 ? std::max(cursor - page, 0) : 0;
    if (keys.repeated(KEY_RIGHT))
        return page > 0 ? std::min(std::max(cursor, 0) + page, last) : last;
    return cursor;
}

bool stepMenuCursor(LMenuContext& menu, int& cursor, int count, int page) {
    const int moved = moveMenuCursor(menu, cursor, count, page);
    // A held key resting at either end changes nothing, so it makes no sound.
    if (moved == cursor) return false;
    cursor = moved;
    menu.playSoundEffect(kSeCursor);
    return true;
}

bool movePortCursor(const LMenuPortKeys& keys, int& cursor, int count, int page) {
    constexpr KeyBits kCursorKeys = KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT;
    if (!(keys.repeated & kCursorKeys) || count == 0) return false;
    const int last = count - 1;
    // The key still acts after this, so down takes a cursor of -1 to row 1, where moveMenuCursor
    // stops at 0.
    if (cursor < 0) cursor = 0;
    if ((keys.repeated & KEY_UP) && ((keys.pressed & KEY_UP) || cursor != 0))
        cursor = cursor == 0 ? last : cursor - 1;
    if ((keys.repeated & KEY_DOWN) && ((keys.pressed & KEY_DOWN) || cursor != last))
        cursor = cursor == last ? 0 : cursor + 1;
    if (keys.repeated & KEY_LEFT) cursor = std::max(cursor - page, 0);
    if (keys.repeated & KEY_RIGHT) cursor = std::min(cursor + page, last);
    // True means that a key acted, even if the cursor is where it was, as with left on row 0.
    return true;
}

LListWindow scrollListWindow(int cursor, int first, int visible, int count) {
    LListWindow window;
    if (cursor < first) first = cursor;
    if (cursor >= first + visible) first = cursor - visible + 1;
    // With 5 visible of 10 rows, cursor 7 and first 2, the window moves to 3 and has rows beyond
    // both ends. A list shorter than the window makes count - visible negative, and the outer max
    // then holds first at 0.
    window.first = std::max(std::min(first, count - visible), 0);
    window.moreAbove = window.first > 0;
    window.moreBelow = window.first < count - visible;
    return window;
}
