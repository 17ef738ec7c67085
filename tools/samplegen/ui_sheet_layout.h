// Where the user-interface sheet (effect textures 223 and 238) holds each picture, and how each
// is drawn. The game's anime set rows and gauges cut the same rectangles out of it.
#pragma once

#include <cstdint>
#include <vector>

enum class SheetStyle : std::uint8_t {
    Backdrop,    // a large panel with a frame
    Plate,       // a rounded name plate
    Strip,       // a thin row highlight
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
};

struct SheetRegion {
    int x, y, width, height;
    SheetStyle style;
    int arg = 0, arg2 = 0;
};

constexpr int kUiSheetSize = 1024;

// The quest select's header plate on the sheet; the language's word is drawn on it.
struct SheetBox {
    int x, y, width, height;
};
inline constexpr SheetBox kQuestHeader{840, 0, 152, 32};

const std::vector<SheetRegion>& uiSheetLayout();
