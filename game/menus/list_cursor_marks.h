#pragma once

#include <memory>

#include "engine/core/memory/ref_counted.h"

class LAnimeLayer;
class LFrameLayer;
class LScrollArrows;

// The marks of a list's cursor that the owner's screen made (main thread only): the arrow and the
// highlight bar at the cursor's row, and the more-above and more-below arrows. Their layer
// behaviours go with them.
struct LListCursorMarks {
    RRef<LAnimeLayer> arrow;
    RRef<LFrameLayer> bar;
    std::unique_ptr<LScrollArrows> moreArrows;
    int row = -1;  // the visible row the cursor is at (-1 none)

    LListCursorMarks() = default;
    LListCursorMarks(const LListCursorMarks&) = delete;
    LListCursorMarks& operator=(const LListCursorMarks&) = delete;
    ~LListCursorMarks();
    // Hides the arrow and the bar; a row below `rows` shows them there, the arrow at (arrowX,
    // y - 2) and the bar's top left at (barX, y).
    void place(int row, int rows, float arrowX, float barX, float y);
    void setCursorVisible(bool visible);
    void setMoreArrows(bool above, bool below);
};
