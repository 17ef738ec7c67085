// The list screen the matching top menu and the room list share: the header sprites, the cursor
// arrow and blinking highlight bar, the description window with its text, the corner sprite, the
// more-above and more-below arrows and the gold. Seven rows 16 pixels apart from (32, 56); the
// owner writes the rows' texts and places the cursor. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/color.h"
#include "game/menus/list_cursor_marks.h"
#include "game/ui/fixed_text.h"

class LAnimeLayer;
class LFrameLayer;
class LGoldCorner;
class LMenuContext;
class RFontText;

inline constexpr int kOnlineListRows = 7;
inline constexpr int kOnlineListX = 32, kOnlineListY = 56, kOnlineListPitch = 16;
inline constexpr RColor kOnlineListWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr RColor kOnlineListGrey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};

// Moves the cursor over count rows by this step's keys (a page is the seven visible rows), with
// the cursor sound when it moved, and keeps the first visible row following it.
void moveOnlineListCursor(LMenuContext& menu, int& cursor, int& firstRow, int count);

// The longest start of `text` that the text's font draws within `width` pixels, never splitting a
// surrogate pair: names from other players are cut to their fields, never drawn past them.
std::u16string_view fitTextWidth(RFontText& font, std::u16string_view text, float width);

struct LOnlineListLook {
    std::uint16_t headerFrame = 18;  // the third header sprite's frame
    float barWidth = 260.0f;
    float arrowX = 134.0f, upArrowY = 32.0f;  // the down arrow is at (arrowX, 176)
};

class LOnlineListScreen {
public:
    LOnlineListScreen();
    ~LOnlineListScreen();
    LOnlineListScreen(const LOnlineListScreen&) = delete;
    LOnlineListScreen& operator=(const LOnlineListScreen&) = delete;

    void build(const LOnlineListLook& look, std::int32_t gold);
    // Hides the arrow and the bar; row shows them at that visible row (-1 none).
    void placeCursor(int row);
    void setCursorVisible(bool visible) { marks_.setCursorVisible(visible); }
    void setMoreArrows(bool above, bool below) { marks_.setMoreArrows(above, below); }
    // The cursor arrow's alpha runs from 1 to 0 over that many steps.
    void fadeCursorOut(int steps);
    bool cursorShown() const;

    static float rowY(int r) { return float(kOnlineListY + kOnlineListPitch * r); }

    LText1024 listText;  // the rows' texts, white or grey
    LText1024 descriptionText;
    LText256 sideText;  // a second line beside the description (the room list's difficulty)

private:
    RRef<LAnimeLayer> header_[3], corner_;
    RRef<LFrameLayer> descriptionWindow_;
    LListCursorMarks marks_;
    std::unique_ptr<LGoldCorner> gold_;
};
