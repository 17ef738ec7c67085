// The elements the quest flow's list screens draw on the 400 x 240 screen 0: the rows of a list
// (text, one colour a row) with the bobbing cursor arrow and the scroll arrows, a side panel text
// (a name and a description, a stat panel) and a corner text (the gold, the points). Made by a
// mode's start and dropped with the mode. Main thread only.
//
//   LMenuListScreen screen;
//   screen.drawRows(rows, firstRow, cursor, {32, 40, 16});
//   screen.setSide(u"Vosk\nA travelling swordsman.");
#pragma once

#include <string>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/color.h"
#include "game/ui/fixed_text.h"

class LAnimeLayer;

struct LMenuRow {
    std::u16string text;
    RColor colour{1.0f, 1.0f, 1.0f, 1.0f};
};

struct LMenuListGeometry {
    int x = 32, y = 40, rowHeight = 16, visibleRows = 8;
};

class LMenuListScreen {
public:
    LMenuListScreen();
    ~LMenuListScreen();
    LMenuListScreen(const LMenuListScreen&) = delete;
    LMenuListScreen& operator=(const LMenuListScreen&) = delete;

    // The visible rows from firstRow, the cursor arrow beside the cursor row (hidden when it is
    // not a visible row), and the arrows where rows lie above or below.
    void drawRows(const std::vector<LMenuRow>& rows, int firstRow, int cursor,
                  const LMenuListGeometry& geometry);
    void setSide(std::u16string_view text, const RColor& colour = {1.0f, 1.0f, 1.0f, 1.0f});
    void setCorner(std::u16string_view text);
    // Hides the cursor arrow while a dialog covers the screen.
    void setCursorShown(bool shown);

private:
    RRef<LAnimeLayer> cursor_, upArrow_, downArrow_;
    LText1024 rows_;
    LText256 side_;
    LText64 corner_;
    bool cursorShown_ = true;
    bool cursorOnRow_ = false;
};
