// Where the user-interface sheet (effect textures 223 and 238) holds each picture, and how each
// is drawn. The game's anime set rows and gauges cut the same rectangles out of it.
#pragma once

#include <cstdint>
#include <vector>

enum class SheetStyle : std::uint8_t {
    Backdrop,    // a large panel with a frame
    Plate,       // a rounded name plate
    Strip,       // a thin band (arg 0, 1: light; 2, 3: a list row's dark ground)
    SkinPiece,   // one of nine window pieces (arg: 0-8 top-left .. bottom-right; arg2: skin)
    GaugeFrame,  // the overhead gauge's frame
    Bar,         // a solid bar (arg: colour index)
    Digit,       // arg: 0-9, 10 blank, 11-19 - : / . △ % ↑ ↓ ^
    Badge,       // arg: player slot 0-3, 4 the local player, 5 disconnected
    Arrow,       // arg: 0 left, 1 right, 2 up, 3 down, 4 both ways
    Target,      // the lock-on ring
    HudFrame,    // a gauge frame of the HUD
    Gem,         // an icon (arg: hue index)
    Equipment,   // an equipment category's picture (arg: category 0-4)
    Cursor,
    ListCursor,  // the lists' cursor (set 32): a gem 14 across in the top rows of its picture
    Glow,        // a soft light from the middle of the top edge, fading out downwards and sideways
    PausePanel,  // the pause menu's panel and heading, placed in a picture of the display's
                 // top left corner
    Veil,        // plain opaque white, tinted and stretched over a whole display
    Busy,        // the busy indicator's pictures around their top left corner (arg: 0 its hub,
                 // 1 the arc that turns)
};

// Of the 32 x 32 gems from (512, 800), the one the lists' cursor (set 32) shows.
inline constexpr int kListCursorGem = 2;

// The walnut skin (3) drawn 44 rows tall in its 48: the description windows' bottom pieces.
inline constexpr int kShortWalnutSkin = 4;
// The highlight bar's skin (2) whose side rims stop three rows short of its middle pieces' foot:
// the event message's name plate, stretched to 32 rows, under whose last rows the message's first
// line runs, keeps its dark body there.
inline constexpr int kNamePlateSkin = 5;

struct SheetRegion {
    int x, y, width, height;
    SheetStyle style;
    int arg = 0, arg2 = 0;
};

// The sheet's width, and its height: below the first 1024 rows lie the upper display's
// 400 x 240 backdrops (the title's and the list screens'), the title's glow and the full-width
// bands.
constexpr int kUiSheetSize = 1024, kUiSheetHeight = 1536;

// The quest select's header plate on the sheet; the language's word is drawn on it.
struct SheetBox {
    int x, y, width, height;
};
inline constexpr SheetBox kQuestHeader{840, 0, 152, 32};
// The title's backdrop (set 59, frame 1), on which the game's name is drawn.
inline constexpr SheetBox kTitleBackdrop{0, 1024, 400, 240};
// The title's menu frame (sets 61 and 62, frame 1), and its entries' labels from (x, y) down,
// 18 apart, by width: the top menu's, then the single-play menu's.
inline constexpr SheetBox kTitleMenuFrame{820, 1024, 190, 88};
inline constexpr int kTitleLabelsX = 820, kTitleLabelsY = 1120;
inline constexpr int kTitleLabelWidths[] = {122, 134, 96, 140, 108, 114, 110, 134, 94};
// The stage's quest line box (set 44, frame 2), placed at (116, 0): it runs to the display's
// right edge around the counts, the target picture and the timer.
inline constexpr SheetBox kQuestLineBox{720, 1496, 284, 34};
// The pause menu's picture (set 44, frame 4), drawn from the display's top left: its panel lies
// behind the menu's rows (their texts from x 160, y 144 to 196).
inline constexpr SheetBox kPausePicture{416, 1320, 288, 208}, kPausePanel{116, 112, 168, 92};

// The busy indicator (set 31): its hub (frame 1) and the arc that turns around it (frame 2). The
// game places both with their top left corner at (376, 226) of the 400 x 240 display and turns
// the arc about that corner, so each is drawn as a quarter around the corner, no pixel farther
// than kBusyReach from it: turned a whole way it stays 24 units from the right edge and 14 from
// the bottom.
inline constexpr SheetBox kBusyHub{880, 600, 6, 6}, kBusyArc{896, 600, 13, 13};
inline constexpr float kBusyReach = 14;

const std::vector<SheetRegion>& uiSheetLayout();
