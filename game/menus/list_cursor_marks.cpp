/*
 * Shows, hides and places the marks of a list cursor on layers that the owner supplies. Without an
 * arrow, the cursor calls only record the row or do nothing.
 */
#include "game/menus/list_cursor_marks.h"

#include "game/menus/menu_screen_kit.h"
#include "game/ui/anime_layer.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer_behavior.h"

LListCursorMarks::~LListCursorMarks() {
    if (arrow) removeLayerBehaviors(arrow.get());
    if (bar) removeLayerBehaviors(bar.get());
}

void LListCursorMarks::place(int cursorRow, int rows, float arrowX, float barX, float y) {
    row = cursorRow;
    // The arrow stands for both marks: the bar is used unchecked below, so an owner that sets one
    // must set the other.
    if (!arrow) return;
    const bool shown = cursorRow >= 0 && cursorRow < rows;
    arrow->setVisible(shown);
    bar->setVisible(shown);
    if (!shown) return;
    arrow->setPosition(arrowX, y - 2.0f, 0.0f);
    bar->setTopLeft(barX, y);
}

void LListCursorMarks::setCursorVisible(bool visible) {
    if (!arrow) return;
    const bool shown = visible && row >= 0;
    arrow->setVisible(shown);
    bar->setVisible(shown);
}

void LListCursorMarks::setMoreArrows(bool above, bool below) {
    if (moreArrows) moreArrows->show(above, below);
}
