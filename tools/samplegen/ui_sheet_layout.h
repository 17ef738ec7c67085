// Where the user-interface sheet (effect textures 223 and 238) holds each picture, and how each
// is drawn. The game's anime set rows and gauges cut the same rectangles out of it.
#pragma once

#include <cstdint>
#include <vector>

enum class SheetStyle : std::uint8_t {
    Backdrop,    // a large panel with a frame (arg2: its inner ring's inset, 0 for 6, -1 none)
    Plate,       // a rounded name plate
    Strip,       // a thin band (arg 0, 1: light; 2, 3: a list row's dark ground; arg2: clear
                 // rows at its top and foot)
    TitlePlate,  // a title entry's dark plate (arg: its entry of kTitleLabelWidths), as long as
                 // the sheet's language's label from the region's left, clear beyond
    SkinPiece,   // one of nine window pieces (arg: 0-8 top-left .. bottom-right; arg2: skin)
    GaugeFrame,  // the overhead gauge's frame
    Bar,         // a solid bar (arg: colour index)
    Digit,       // arg: 0-9, 10 blank, 11-19 - : / . △ % ↑ ↓ ^; arg2 1: the gauges' bold
                 // pixel figures (digits and ':')
    Badge,       // arg: player slot 0-3, 4 the local player, 5 disconnected
    Arrow,       // arg: 0 left, 1 right, 2 up, 3 down, 4 both ways; arg2 1: the title's, raised
                 // (kTitleArrowMiddle); 2: the password's (kPasswordArrowMiddle); 3: the lists'
                 // flat scroll arrows (kScrollArrowTop)
    Target,      // the lock-on ring
    HudFrame,    // a gauge frame of the HUD (arg2 1: hanging from the display's top edge, its
                 // top open; 2: reaching past the display's foot, its foot open)
    Gem,         // an icon (arg: hue index)
    Equipment,   // an equipment category's picture (arg: category 0-4)
    Cursor,
    ListCursor,  // the lists' cursor (set 32): a gem 14 across in the top rows of its picture
    Glow,        // a soft light from the middle of the top edge, fading out downwards and sideways
    PausePanel,  // the pause menu's panel and heading, placed in a picture of the display's
                 // top left corner
    Veil,        // plain opaque black, the displays' ground, tinted and stretched over a whole
                 // display
    OwnPanel,    // the lower display's own panel: a backdrop whose labels name the numbers and
                 // bars placed on it (kPanelLabels), the bars laid in troughs (kPanelTroughs)
    PanelTab,    // the panel's touch button, a word on a pill (arg 0: "Picture", 1: "Status";
                 // in Japanese "イラスト" and "ステータス")
    PartyPlate,  // a party panel's plate (arg 0: a player's, with the hit-point bar's trough;
                 // 1: an empty slot's)
    PartyBackdrop,  // the party panels' backdrop, open at the top (kPartyBackdrop)
    RankBox,        // a party panel's rank box, a rim labelled beside its rank and score
    RankBadge,      // a rank title's badge (arg: title 0-6), kRankBadgeTop to kRankBadgeBottom
    Busy,           // the busy indicator's pictures around their top left corner (arg: 0 its hub,
                    // 1 the arc that turns); arg 2: the loading indicator's hub (kLoadingHub)
};

// Of the 32 x 32 gems from (512, 800), the one the lists' cursor (set 32) shows.
inline constexpr int kListCursorGem = 2;

// The walnut skin (3) drawn inside clear margins of its 48 x 48, kWindowSideMargin columns at
// either side and kWindowFootMargin rows at its foot: the corner and edge pieces of the
// description and event message windows (set 35: 1-4 and 7-9; the top edge and the face are the
// walnut's own). The screens place the description window 4 rows past the display's foot and the
// message window 6 columns past either side and 8 rows past the foot: their rims lie inside the
// display, and clear of the screens' own frames at its edges.
inline constexpr int kInsetWalnutSkin = 4;
inline constexpr int kWindowSideMargin = 6, kWindowFootMargin = 8;
// The highlight bar's skin (2) whose middle pieces end in a dark edge three rows short of their
// foot, the rows below it clear: the event message's name plate, stretched to 32 rows about y 172,
// ends 6 rows above its foot (y 182), above the message's first line (from y 184).
inline constexpr int kNamePlateSkin = 5;
inline constexpr int kNamePlateClearRows = 3;

struct SheetRegion {
    int x, y, width, height;
    SheetStyle style;
    int arg = 0, arg2 = 0;
};

// The sheet's width, and its height: below the first 1024 rows lie the upper display's
// 400 x 240 backdrops (the title's and the list screens'), the title's glow and the full-width
// bands, and from row 1536 the later pictures in bands of 128 rows.
constexpr int kUiSheetSize = 1024, kUiSheetHeight = 2048;

// The quest select's header plate on the sheet; the language's word is drawn on it.
struct SheetBox {
    int x, y, width, height;
};
inline constexpr SheetBox kQuestHeader{840, 0, 152, 32};
// The list screens' band (rows 1664-1791): the headers of the play-mode select (72: 16) and of the
// versus stage select (72: 24), drawn and placed as the quest select's, at (148, 0).
inline constexpr SheetBox kPlayModeHeader{0, 1664, 152, 32}, kVersusStageHeader{160, 1664, 152, 32};
// The title's backdrop (set 59, frame 1), on which the game's name is drawn.
inline constexpr SheetBox kTitleBackdrop{0, 1024, 400, 240};
// The title's menu frames (frame 1 of sets 61 and 62), and its entries' labels from (x, y) down,
// 18 apart: the top menu's, then the single-play menu's. Each frame is 4 rows taller at top and
// foot than its page's labels (16 apart from 8 above the first entry's y): the top menu's five
// from y 124 to 212, the single-play menu's four from y 134 to 206, clear of the title's lower
// band from y 212. A label's picture is as wide as the longer of its two languages' labels; each
// language's sheet draws the plate as long as its own label from the picture's left edge, the rest
// clear: the title places the picture half that length left of the entry's middle, over which it
// writes the name, and its arrows at the plate's two ends.
inline constexpr SheetBox kTitleMenuFrame{820, 1024, 190, 88},
    kSinglePlayMenuFrame{820, 1300, 190, 72};
inline constexpr int kTitleLabelsX = 820, kTitleLabelsY = 1120;
struct TitleLabelWidth {
    int english, japanese;
    constexpr int picture() const { return english > japanese ? english : japanese; }
};
inline constexpr TitleLabelWidth kTitleLabelWidths[] = {{122, 134}, {134, 130}, {96, 102},
                                                        {140, 124}, {108, 124}, {114, 105},
                                                        {110, 124}, {134, 124}, {94, 130}};
// The title menu frames' inner ring stands this far in, outside their labels' strips, which keep
// a clear row at their top and foot: the ring never crosses a label.
inline constexpr int kTitleMenuRingInset = 3, kTitleLabelMargin = 1;
// The lists' scroll arrows (set 34: 1 more above, 2 more below), 16 x 8, each a flat head 13
// wide in its picture's rows kScrollArrowTop to kScrollArrowTop + kScrollArrowRows - 1, a clear
// row above and below for the bob of a pixel either way. The list screens place them by their top
// left corner at (134, 32) and (134, 176) (the room list at (164, 48) and (164, 176)), bobbing a
// pixel up and down: the more-above arrow stands in the gap above the first row (y 32 to 39, the
// row from 40; the room list's 48 to 55, from 56), the more-below arrow on the description
// window's face below its top border (y 172 to 175) and above the description's first line (from
// y 184), over the window, which it is drawn after.
inline constexpr SheetBox kMoreAboveArrow{796, 600, 16, 8}, kMoreBelowArrow{814, 600, 16, 8};
inline constexpr int kScrollArrowTop = 1, kScrollArrowRows = 6;
// The title's cursor arrows (set 60: 1 left, 2 right), 16 x 16: the game places a picture's top 5
// rows above its entry's middle (3 below that middle, less half the picture), so each arrow is
// drawn about this row of its picture, level with the entry's label.
inline constexpr float kTitleArrowMiddle = 5.0f;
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

// The lists' new and cleared marks (set 40: 1, 2), in the sheet's rows from 1536: small, placed
// by their top left corner 4 pixels left of the row's icon (or its row's bar), over the icon's
// corner: a gold star and a green disc with a white tick.
inline constexpr SheetBox kNewMark{0, 1536, 9, 9}, kClearedMark{12, 1536, 9, 9};

// Rows 1792 to 1919: the password's digits and arrows and the loading indicator's hub.
// The password's digits (set 57, " 0123456789/", which the lower display's level, hit and skill
// points also write), 10 wide as the password spaces its digits: glyph k (0-9, then '/') at
// x + kWideDigitPitch k, each centred in its frame.
inline constexpr SheetBox kWideDigits{0, 1796, 10, 11};
inline constexpr int kWideDigitPitch = 12;
// The password's arrows over and under the digit edited (set 34: 3 up, 4 down), placed by their
// left edge half a pixel right of the digit's: each head, 9 wide, has its middle
// kPasswordArrowMiddle from that edge, over the digit's middle. The up arrow points away from
// the digits in its picture's lower rows, the down arrow in its upper rows.
inline constexpr SheetBox kPasswordUp{140, 1796, 9, 12}, kPasswordDown{152, 1796, 9, 12};
inline constexpr float kPasswordArrowMiddle = 4.5f;
// The loading indicator's hub (set 30, frame 1), placed by its top left corner at (272, 220):
// a small disc about its picture's point (kLoadingHubMiddleX, kLoadingHubMiddleY). The arc (30: 2,
// the busy indicator's arc) is placed at (288, 220) at depth -8, which scales its place and size
// by 112/120 about the display's middle: its corner, about which it turns, shows at (282.1,
// 213.3), and its sweep reaches 11.2 from there. The hub stands at the arc's lower right, as the
// busy indicator's hub stands beside its arc, clear of the sweep.
inline constexpr SheetBox kLoadingHub{170, 1800, 32, 11};
inline constexpr float kLoadingHubMiddleX = 26, kLoadingHubMiddleY = 6;

// The lower display's character panel (set 54) and the windows' inset pieces, in the band of
// rows from 1920. The panel's touch button (frames 2 and 3), placed by its corner at (86, 210)
// on the 320 x 240 lower display: its pill starts kPanelTabTop rows down its picture, below the
// last party plate (rows 162 to 213), and ends above the display's foot. A party panel's plate
// (frame 6 a player's, 7 an empty slot's), placed at (36, 54 k): it ends at x 316, inside the
// display, and holds the slot's nickname (from its row 8), name line (row 24), hit-point bar
// (rows 43 to 48, from its column 25, 122 long) and, from its column 169, the rank box (frame 9,
// placed at (205, 54 k + 9)), whose rank and score the panel writes from its column 56, rows 12
// and 25.
inline constexpr SheetBox kPanelTabs[] = {{0, 1920, 148, 28}, {0, 1952, 148, 28}};
inline constexpr int kPanelTabTop = 5, kPanelTabBottom = 26;
inline constexpr SheetBox kPartyPlate{152, 1920, 280, 52}, kEmptyPartyPlate{152, 1976, 280, 52};
// The party panels' backdrop (54: 5), placed at (0, 0): the lower display's plain panel, open at
// the top where the first plate starts at row 0, with its border along the display's other edges
// only (no inner ring), so that the plates, which end at x 315 and row 213, lie on its face.
inline constexpr SheetBox kPartyBackdrop{316, 1560, 320, 240};
inline constexpr SheetBox kRankBox{436, 1920, 104, 38};
// The rank titles' badges (set 58, frames 1 to 7), the first at kRankBadges and each next
// kRankBadgePitch to its right. The party panel places a badge by its corner at (261, 54 k + 8),
// in the rank box (whose rim runs along row 54 k + 9) above the rank written from row 54 k + 21:
// a pill in the picture's rows kRankBadgeTop to kRankBadgeBottom, below the rim and clear of the
// rank's letters.
inline constexpr SheetBox kRankBadges{600, 570, 24, 12};
inline constexpr int kRankBadgePitch = 26, kRankBadgeTop = 2, kRankBadgeBottom = 10;
// The inset walnut's top corners and side edges (set 35: 1, 2, 8, 9); its bottom pieces stand
// where the description windows' bottom pieces always stood, from (664, 512).
inline constexpr SheetBox kInsetWindowPieces[] = {
    {544, 1920, 16, 16}, {568, 1920, 16, 16}, {592, 1920, 16, 16}, {616, 1920, 16, 16}};

// A word of the own panel (set 54 frame 1), in the lower display's units: centred in its box,
// beside the number or bar the panel places there (the level at (56, 33), the hit points at
// (80, 51) over their bar from (44, 65), the skill gauge at (233, 51) over its bar from
// (196, 65), the six stats at (137, 78 + 12 i) and (285, 78 + 12 i) right of their bars from
// (56, 80 + 12 i) and (204, 80 + 12 i), the experience bar from (80, 37), 174 long).
// A stat's label (stat 0-5: Vitality, Piety, Attack, Defence, Mind, Speed) writes in Japanese the
// level-up screen's name of the stat.
struct PanelLabel {
    const char32_t* text;
    int x, y, width, height;
    int stat = -1;  // the stat it names, -1 none
};
inline constexpr PanelLabel kPanelLabels[] = {
    {U"Lv", 34, 33, 20, 11},      {U"HP", 44, 51, 24, 11},      {U"MP", 196, 51, 24, 11},
    {U"VIT", 18, 78, 34, 11, 0},  {U"PIE", 18, 90, 34, 11, 1},  {U"ATK", 18, 102, 34, 11, 2},
    {U"DEF", 166, 78, 34, 11, 3}, {U"MND", 166, 90, 34, 11, 4}, {U"SPD", 166, 102, 34, 11, 5},
    {U"EXP", 258, 34, 30, 11},
};
// The troughs the own panel's bars fill, in the lower display's units: x, y, full length (the
// bars are 6 rows high).
struct PanelTrough {
    int x, y, length;
};
inline constexpr PanelTrough kPanelTroughs[] = {
    {80, 37, 174}, {44, 65, 96},  {196, 65, 96}, {56, 80, 76},   {56, 92, 76},
    {56, 104, 76}, {204, 80, 76}, {204, 92, 76}, {204, 104, 76},
};

const std::vector<SheetRegion>& uiSheetLayout();
