// The list screen the play-mode select and the quest select share: background and side panel,
// the cursor arrow and highlight bar, one row background per visible row, the description
// window with its text, the ornament on the window's corner where the look asks for it, the
// more-above and more-below arrows and the gold. Rows are 16 pixels apart from (32, 40); the
// owner fills the rows' texts and pictures. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/color.h"
#include "game/menus/list_cursor_marks.h"
#include "game/ui/fixed_text.h"

class LAnimeLayer;
class LFrameLayer;
class LGoldCorner;

inline constexpr int kListVisibleRows = 8;
inline constexpr int kQuestListX = 32, kQuestListY = 40, kQuestListRowHeight = 16;

struct LQuestListLook {
    std::uint16_t sidePanelFrame = 2;
    // The ornament (set 36 frame 2) at (2, 168), over the description window's top left corner.
    bool ornament = false;
    float barWidth = 260.0f;
    float barX = kQuestListX - 10;  // the highlight bar's left edge
    // The bar's pieces drawn times this colour, so that the white names stay readable on it.
    RColor barTint{236.0f / 255.0f, 215.0f / 255.0f, 158.0f / 255.0f, 1.0f};
};

class LQuestListScreen {
public:
    LQuestListScreen();
    ~LQuestListScreen();
    LQuestListScreen(const LQuestListScreen&) = delete;
    LQuestListScreen& operator=(const LQuestListScreen&) = delete;

    // Builds the screen's pictures anew, with the gold.
    void build(const LQuestListLook& look, std::int32_t gold);
    // The row background of visible row r (null when not built).
    LAnimeLayer* row(int r) const;
    // Hides the arrow and the bar; cursorRow shows them at that visible row (-1 none).
    void placeCursor(int cursorRow);
    void setCursorVisible(bool visible) { marks_.setCursorVisible(visible); }
    void setMoreArrows(bool above, bool below) { marks_.setMoreArrows(above, below); }

    static float rowY(int r) { return float(kQuestListY + kQuestListRowHeight * r); }

    LText1024 listText;  // the rows' names, white or grey glyphs
    LText256 timeText;
    LText1024 descriptionText;

private:
    LQuestListLook look_;
    RRef<LAnimeLayer> background_, sidePanel_, ornament_;
    RRef<LFrameLayer> descriptionWindow_;
    LListCursorMarks marks_;
    std::array<RRef<LAnimeLayer>, kListVisibleRows> rows_;
    std::unique_ptr<LGoldCorner> gold_;
};
