// The cursor step the list screens share: the move moveMenuCursor names, made with the cursor
// sound, and nothing at all when the keys leave the cursor where it is.
#include <gtest/gtest.h>

#include "engine/core/input/key_bits.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_mode_kit.h"
#include "tests/game/menus/fake_menu_context.h"

namespace {

struct CursorCase {
    const char* name;
    KeyBits pressed, repeating;
    int cursor, count, page;
    int cursorAfter;
};

// A step that sounds without a move (a held key at the end of the list, an empty list), or
// moves without a sound, shows here.
TEST(MenuCursorStep, MovesWithTheCursorSoundOrNotAtAll) {
    const CursorCase cases[] = {
        {"down", KEY_DOWN, 0, 1, 5, 4, 2},
        {"up wraps on a press", KEY_UP, 0, 0, 5, 4, 4},
        {"held up stops at the top", 0, KEY_UP, 0, 5, 4, 0},
        {"right by a page", KEY_RIGHT, 0, 0, 9, 4, 4},
        {"right stops at the end", 0, KEY_RIGHT, 8, 9, 4, 8},
        {"no key", 0, 0, 2, 5, 4, 2},
        {"empty list", KEY_DOWN, 0, 0, 0, 4, 0},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMenuContext menu;
        menu.keys = c.pressed;
        menu.repeats = c.repeating;
        int cursor = c.cursor;
        const bool moved = c.cursorAfter != c.cursor;
        EXPECT_EQ(stepMenuCursor(menu, cursor, c.count, c.page), moved);
        EXPECT_EQ(cursor, c.cursorAfter);
        EXPECT_EQ(menu.sounds, moved ? std::vector<int>{kSeCursor} : std::vector<int>{});
    }
}

}  // namespace
