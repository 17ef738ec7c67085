#include "game/anime/anime_sets.h"

#include <algorithm>
#include <iterator>

namespace {

LEffectTextureService* g_service = nullptr;

// The rows' shape is fixed; their contents are game data. The first entries of sets 1, 4, 28,
// 52, 53, 54 and 77 are the game's, the later ones placeholders in the same sheets, and the
// other rows show one empty entry until the project's sample content fills them.
constexpr AnimeSetFrame kEmpty[] = {{0, 0, 0, 0, 0}};
constexpr AnimeSetFrame kSet1[] = {{152, 0, 0, 0, 0}, {153, 0, 0, 0, 0}, {154, 0, 0, 0, 0},
                                   {155, 0, 0, 0, 0}, {156, 0, 0, 0, 0}, {157, 0, 0, 0, 0},
                                   {158, 0, 0, 0, 0}, {159, 0, 0, 0, 0}, {160, 0, 0, 0, 0}};
constexpr AnimeSetFrame kSet4[] = {
    {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {5, 0, 0, 0, 0}, {6, 0, 0, 0, 0}};
constexpr AnimeSetFrame kSet28[] = {{0, 0, 0, 0, 0},         {223, 324, 196, 16, 16},
                                    {223, 356, 196, 16, 16}, {223, 388, 196, 16, 16},
                                    {223, 420, 196, 16, 16}, {223, 452, 196, 16, 16},
                                    {223, 324, 228, 16, 16}, {223, 356, 228, 16, 16},
                                    {223, 388, 228, 16, 16}, {223, 420, 228, 16, 16}};
// The lower display's character panel (sample content, tools/samplegen/ui_sheet_layout.h): the
// own panel with its labels (1), the touch button showing the picture (2) and the panel (3), the
// party form's backdrop (5, the plain lower-display panel of set 27 frame 1 open at the top, with
// no inner ring, so that the plates lie on its face), a player's and an empty slot's plate (6, 7),
// the rank box (9) and the local player's mark (10, the sheet's own-player badge). Frames 4 and 8
// are used by nothing.
constexpr AnimeSetFrame kSet54[] = {
    {0, 0, 0, 0, 0},           {223, 2, 2, 320, 240},     {223, 0, 1920, 148, 28},
    {223, 0, 1952, 148, 28},   {0, 0, 0, 0, 0},           {223, 316, 1560, 320, 240},
    {223, 152, 1920, 280, 52}, {223, 152, 1976, 280, 52}, {0, 0, 0, 0, 0},
    {223, 436, 1920, 104, 38}, {223, 328, 448, 16, 16}};

constexpr AnimeSetFrame kSet52[] = {
    {0, 0, 0, 0, 0}, {223, 426, 114, 64, 32}, {223, 446, 114, 64, 32}};
constexpr AnimeSetFrame kSet53[] = {{0, 0, 0, 0, 0}, {223, 462, 66, 48, 48}};

// Sample content: the shots' sets, one whole effect texture per entry (the sample data generator
// draws them, tools/samplegen/shot_art.cpp): the blast of explosions, bursts and puffs (2), the
// small blast of an explosion's sparks (3) and the spinning kunai (5).
template <std::size_t N>
constexpr std::array<AnimeSetFrame, N> textureRun(std::uint16_t firstTexture) {
    std::array<AnimeSetFrame, N> set{};
    for (std::size_t i = 0; i < N; ++i) set[i] = {std::uint16_t(firstTexture + i), 0, 0, 0, 0};
    return set;
}
constexpr std::array<AnimeSetFrame, 20> kSet2 = textureRun<20>(113);
constexpr std::array<AnimeSetFrame, 19> kSet3 = textureRun<19>(133);
constexpr std::array<AnimeSetFrame, 4> kSet5 = textureRun<4>(216);
// Sample content: the lobbed and thrown shots' sets, drawn the same way: the poison blob's wobble
// (10), the kobold's bomb (11), the small and the large bomb (15, 16) and the thrown rock (23, a
// stone fragment).
constexpr std::array<AnimeSetFrame, 15> kSet10 = textureRun<15>(53);
constexpr std::array<AnimeSetFrame, 4> kSet11 = textureRun<4>(170);
constexpr std::array<AnimeSetFrame, 3> kSet15 = textureRun<3>(196);
constexpr std::array<AnimeSetFrame, 3> kSet16 = textureRun<3>(193);
constexpr std::array<AnimeSetFrame, 1> kSet23 = textureRun<1>(36);
// Sample content: the flickering flame of the flame bursts (12) and the lightning bolt (13).
constexpr std::array<AnimeSetFrame, 3> kSet12 = textureRun<3>(27);
constexpr std::array<AnimeSetFrame, 4> kSet13 = textureRun<4>(43);

// Sample content: the equipment's field pictures, one set a category (17 weapons, 18 shields, 19
// armour, 20 helmets, 21 trinkets), each one 32 x 32 cell of the item sheet (effect texture 214;
// tools/samplegen/item_art.cpp draws it), whose first cell holds a treasure chest.
constexpr std::array<AnimeSetFrame, 1> equipmentFieldSet(std::uint16_t category) {
    return {{{214, std::uint16_t(32 * (category + 1)), 0, 32, 32}}};
}
// The consumables' field pictures (22): entry id shows consumable id 1-12, ids 1-6 in the sheet's
// second row of cells and 7-12 in its third.
constexpr std::array<AnimeSetFrame, 13> makeConsumableFieldSet() {
    std::array<AnimeSetFrame, 13> set{};
    for (std::uint16_t id = 1; id <= 12; ++id)
        set[id] = {214, std::uint16_t(32 * ((id - 1) % 6)), std::uint16_t(32 * (1 + (id - 1) / 6)),
                   32, 32};
    return set;
}
constexpr std::array<AnimeSetFrame, 13> kConsumableFieldSetFrames = makeConsumableFieldSet();
constexpr std::array<AnimeSetFrame, 1> kEquipmentFieldSets[] = {
    equipmentFieldSet(0), equipmentFieldSet(1), equipmentFieldSet(2), equipmentFieldSet(3),
    equipmentFieldSet(4)};

// Sample content: the user-interface sets drawn by the sample data generator into sheet 223
// (tools/samplegen/ui_sheet_layout.cpp holds the same rectangles).
constexpr AnimeSetFrame kSet25[] = {{0, 0, 0, 0, 0}, {223, 512, 760, 64, 24}};
constexpr AnimeSetFrame kSet26[] = {{223, 0, 512, 320, 80}};
constexpr AnimeSetFrame kSet27[] = {
    {0, 0, 0, 0, 0}, {223, 512, 0, 320, 240}, {223, 512, 256, 320, 240}};
constexpr AnimeSetFrame kSet29[] = {{0, 0, 0, 0, 0},         {223, 512, 512, 16, 16},
                                    {223, 544, 512, 16, 16}, {223, 576, 512, 16, 16},
                                    {223, 608, 512, 16, 16}, {223, 640, 512, 16, 16},
                                    {223, 512, 544, 16, 16}, {223, 544, 544, 16, 16},
                                    {223, 576, 544, 16, 16}, {223, 608, 544, 16, 16}};
// The description and event message windows: the dialog skin above drawn inside clear margins,
// six columns at either side and eight rows at the foot, for its corners and side and bottom
// edges (frames 1-4 and 7-9), with the skin's own top edge and face (6, 5): the windows the
// screens place past the display's foot (the description window by 4 rows, the message window
// by 8, and 6 past either side) show their rims inside the display. Then the name plate's left,
// centre and right pieces: the highlight bar's, ending in a dark edge above their clear last
// rows, so that the plate ends above the message's first line.
constexpr AnimeSetFrame kSet35[] = {
    {0, 0, 0, 0, 0},          {223, 544, 1920, 16, 16}, {223, 568, 1920, 16, 16},
    {223, 664, 512, 16, 16},  {223, 712, 512, 16, 16},  {223, 640, 512, 16, 16},
    {223, 512, 544, 16, 16},  {223, 688, 512, 16, 16},  {223, 592, 1920, 16, 16},
    {223, 616, 1920, 16, 16}, {0, 0, 0, 0, 0},          {223, 700, 624, 8, 16},
    {223, 708, 624, 16, 16},  {223, 724, 624, 8, 16}};
constexpr AnimeSetFrame kSet33[] = {
    {0, 0, 0, 0, 0}, {223, 700, 600, 8, 16}, {223, 708, 600, 16, 16}, {223, 724, 600, 8, 16}};
// The lists' up and down arrows (1, 2), flat heads 16 x 8 whose rows a list's gap above its first
// row and the description window's face above its text hold; and the password's (3, 4): 9 wide,
// placed by their left edge half a pixel right of the digit edited, the head's middle over the
// digit's.
constexpr AnimeSetFrame kSet34[] = {{0, 0, 0, 0, 0},
                                    {223, 796, 600, 16, 8},
                                    {223, 814, 600, 16, 8},
                                    {223, 140, 1796, 9, 12},
                                    {223, 152, 1796, 9, 12}};
// Frame 4, the pause menu's title sprite, is a picture of the display's top left part drawn at
// (0, 0): the panel and heading behind the menu's rows.
constexpr AnimeSetFrame kSet44[] = {
    {0, 0, 0, 0, 0},         {223, 0, 600, 112, 36},     {223, 720, 1496, 284, 34},
    {223, 200, 600, 16, 16}, {223, 416, 1320, 288, 208}, {223, 240, 600, 16, 16},
    {223, 260, 600, 16, 16}, {223, 120, 600, 68, 28}};
// The target gauge's frames: left end, stretched middle and right end of one sheet frame.
constexpr AnimeSetFrame kSet45[] = {
    {0, 0, 0, 0, 0}, {223, 0, 680, 16, 22}, {223, 16, 680, 128, 22}, {223, 144, 680, 16, 22}};
constexpr AnimeSetFrame kSet46[] = {
    {0, 0, 0, 0, 0}, {223, 0, 710, 16, 38}, {223, 16, 710, 128, 38}, {223, 144, 710, 16, 38}};
// Gauge bars are one pixel column of their sheet bar; the HUD stretches them to their length.
// As on the panels, the lower bar (the white part, drawn in front) is the bright one and the
// hit-point bar past its end shows the red part that can still be restored.
constexpr AnimeSetFrame kSet47[] = {
    {0, 0, 0, 0, 0}, {223, 245, 650, 1, 6}, {223, 245, 640, 1, 6}, {223, 245, 660, 1, 6}};
constexpr AnimeSetFrame kSet48[] = {{0, 0, 0, 0, 0}, {223, 245, 680, 1, 8}, {223, 245, 670, 1, 8}};
// The character panel's bars: party lower, hit points, revival (49); own experience, lower, skill
// gauge, stat and revival, hit points (55). The panels draw the lower bar over the hit-point bar,
// so the lower bar is the bright one and the hit-point bar shows the recoverable gap.
constexpr AnimeSetFrame kSet49[] = {
    {0, 0, 0, 0, 0}, {223, 245, 650, 1, 6}, {223, 245, 640, 1, 6}, {223, 245, 700, 1, 6}};
constexpr AnimeSetFrame kSet55[] = {{0, 0, 0, 0, 0},       {223, 245, 690, 1, 6},
                                    {223, 245, 650, 1, 6}, {223, 245, 660, 1, 6},
                                    {223, 245, 700, 1, 6}, {223, 245, 640, 1, 6}};

// Gauge and quest-line digits: the sheet's overhead digits 0-9, then '-' and ':' beside them;
// the space is an empty frame of a digit's size.
// Glyphs 13-19 (/ . △ % ↑ ↓ ^) stand in a row of their own.
constexpr AnimeSetFrame digitFrame(int glyph) {
    if (glyph == 10) return AnimeSetFrame{0, 0, 0, 8, 11};
    if (glyph >= 13) return AnimeSetFrame{223, std::uint16_t(300 + 10 * (glyph - 13)), 860, 8, 11};
    return AnimeSetFrame{223, std::uint16_t(402 + 8 * glyph), 267, 8, 11};
}
constexpr AnimeSetFrame kSet50[] = {digitFrame(10), digitFrame(0), digitFrame(1), digitFrame(2),
                                    digitFrame(3),  digitFrame(4), digitFrame(5), digitFrame(6),
                                    digitFrame(7),  digitFrame(8), digitFrame(9)};
constexpr AnimeSetFrame kSet51[] = {digitFrame(10), digitFrame(0), digitFrame(1), digitFrame(2),
                                    digitFrame(3),  digitFrame(4), digitFrame(5), digitFrame(6),
                                    digitFrame(7),  digitFrame(8), digitFrame(9), digitFrame(11),
                                    digitFrame(12)};
// The panel's glyph sets: " 0123456789-.△%↑↓^" (56) and " 0123456789/" (57). The stat changes
// put "^^" between the number and its arrow: glyph 17 is a narrow empty spacer. Set 57's glyphs
// are 10 wide, a row of their own: the password writes its digits with it 10 apart.
constexpr AnimeSetFrame kSet56[] = {digitFrame(10), digitFrame(0),  digitFrame(1),
                                    digitFrame(2),  digitFrame(3),  digitFrame(4),
                                    digitFrame(5),  digitFrame(6),  digitFrame(7),
                                    digitFrame(8),  digitFrame(9),  digitFrame(11),
                                    digitFrame(14), digitFrame(15), digitFrame(16),
                                    digitFrame(17), digitFrame(18), AnimeSetFrame{0, 0, 0, 3, 11}};
constexpr std::array<AnimeSetFrame, 12> makeSet57() {
    std::array<AnimeSetFrame, 12> set{};
    set[0] = {0, 0, 0, 10, 11};             // the space
    for (std::uint16_t g = 0; g < 11; ++g)  // 0-9, then '/'
        set[g + 1u] = {223, std::uint16_t(12 * g), 1796, 10, 11};
    return set;
}
constexpr std::array<AnimeSetFrame, 12> kSet57 = makeSet57();
// Rank titles 1-7, low pills that stand in the party panel's rank box above the rank, then the
// disconnected mark (the overhead gauges' badge 10).
constexpr AnimeSetFrame kSet58[] = {
    {0, 0, 0, 0, 0},         {223, 600, 570, 24, 12}, {223, 626, 570, 24, 12},
    {223, 652, 570, 24, 12}, {223, 678, 570, 24, 12}, {223, 704, 570, 24, 12},
    {223, 730, 570, 24, 12}, {223, 756, 570, 24, 12}, {223, 346, 384, 16, 16}};
// The item categories' icons, one per row of the panel's item list, then two gold coins (the
// quest result's gold rows and amounts).
constexpr AnimeSetFrame kSet41[] = {{0, 0, 0, 0, 0},         {223, 600, 880, 16, 16},
                                    {223, 618, 880, 16, 16}, {223, 636, 880, 16, 16},
                                    {223, 654, 880, 16, 16}, {223, 672, 880, 16, 16},
                                    {223, 690, 880, 16, 16}, {223, 708, 880, 16, 16}};

// Sample content: the title (59 its pictures, 60 its arrows, 61 and 62 the menu frame and entry
// labels of the two pages) and the list screens (72 background and side panels, 38 and 39 row
// backgrounds, 40 the new and cleared marks), cut from the same sheet.
// The upper display's pictures (the title's backdrop, bands and glow, the list screens'
// backdrop) are as wide as that display, 400 pixels; the lower screen's backdrop (59: 4) is 320.
// The glow (59: 5) lights only the display's top 100 rows, over the game's name.
constexpr AnimeSetFrame kSet59[] = {{0, 0, 0, 0, 0},           {223, 0, 1024, 400, 240},
                                    {223, 416, 1280, 400, 16}, {223, 416, 1300, 400, 16},
                                    {223, 512, 256, 320, 240}, {223, 416, 1024, 400, 100}};
constexpr AnimeSetFrame kSet60[] = {
    {0, 0, 0, 0, 0}, {223, 760, 600, 16, 16}, {223, 778, 600, 16, 16}};
// The menu frame holds the labels of its page, dark plates under the white names; the single-play
// page's frame is as much shorter as its page has fewer entries. A label's picture is as wide as
// the longer of its entry's English and Japanese labels: each language's sheet draws the plate as
// long as its own label from the picture's left edge, which the title places half that length left
// of the entry's middle.
constexpr AnimeSetFrame kTopMenuPage[] = {{0, 0, 0, 0, 0},           {223, 820, 1024, 190, 88},
                                          {223, 820, 1120, 134, 16}, {223, 820, 1138, 134, 16},
                                          {223, 820, 1156, 102, 16}, {223, 820, 1174, 140, 16},
                                          {223, 820, 1192, 124, 16}};
constexpr AnimeSetFrame kSinglePlayPage[] = {{0, 0, 0, 0, 0},           {223, 820, 1300, 190, 72},
                                             {223, 820, 1210, 114, 16}, {223, 820, 1228, 124, 16},
                                             {223, 820, 1246, 134, 16}, {223, 820, 1264, 130, 16}};
constexpr AnimeSetFrame kSet72Common[] = {
    {0, 0, 0, 0, 0}, {223, 0, 1280, 400, 240}, {223, 840, 0, 152, 32}};
// The row backgrounds (38, 39) are 212 wide, rounded at both ends: the room list places them at
// x 180, and they end 8 pixels inside the display's right edge.
constexpr AnimeSetFrame kSet38[] = {
    {0, 0, 0, 0, 0}, {223, 2, 306, 212, 16}, {223, 226, 306, 212, 16}};
constexpr AnimeSetFrame kSet39[] = {{223, 2, 306, 212, 16}};
// The new and cleared marks are small: placed 4 left of a row's icon or bar, over its corner.
constexpr AnimeSetFrame kSet40[] = {{0, 0, 0, 0, 0}, {223, 0, 1536, 9, 9}, {223, 12, 1536, 9, 9}};

// Sample content: the option screens' sheet (texture 229; tools/samplegen/option_sheet.cpp draws
// the same rectangles): the option backdrop (63), the slider knobs of steps 0-10 and the
// language mark (64), the button marks (36: 1 confirm prompt, 2 corner mark, 6 X, 7 A, 8 sort)
// and the level glyphs " L0123456789" (74).
constexpr AnimeSetFrame kSet63[] = {{0, 0, 0, 0, 0}, {229, 0, 0, 400, 240}};
constexpr std::array<AnimeSetFrame, 14> makeSet64() {
    std::array<AnimeSetFrame, 14> set{};
    for (std::uint16_t step = 0; step <= 10; ++step)
        set[step + 1u] = {229, std::uint16_t(18 * step), 244, 16, 20};
    set[12] = set[13] = {229, 0, 268, 80, 6};
    return set;
}
constexpr std::array<AnimeSetFrame, 14> kSet64 = makeSet64();
constexpr AnimeSetFrame kSet36[] = {
    {0, 0, 0, 0, 0},         {229, 0, 292, 72, 18},   {229, 76, 292, 48, 18},
    {0, 0, 0, 0, 0},         {0, 0, 0, 0, 0},         {0, 0, 0, 0, 0},
    {229, 124, 292, 20, 18}, {229, 148, 292, 20, 18}, {229, 172, 292, 56, 18}};
constexpr std::array<AnimeSetFrame, 12> makeSet74() {
    std::array<AnimeSetFrame, 12> set{};
    set[0] = {0, 0, 0, 8, 11};  // the space
    for (std::uint16_t i = 0; i < 11; ++i)
        set[i + 1u] = {229, std::uint16_t(2 + 10 * i), 316, 8, 11};
    return set;
}
constexpr std::array<AnimeSetFrame, 12> kSet74 = makeSet74();

// Sample content: the level-up screen's sheet (texture 230; tools/samplegen/level_up_sheet.cpp
// draws the same rectangles): the backdrop and panel (65), the row highlight (66), the row frame,
// the six stat labels and the points label (67), the raised and unchanged value glyphs
// " 0123456789" (68, 69) and the bar slivers (71).
constexpr AnimeSetFrame kSet65[] = {
    {0, 0, 0, 0, 0}, {230, 0, 0, 400, 240}, {230, 0, 244, 376, 234}};
constexpr AnimeSetFrame kSet66[] = {{0, 0, 0, 0, 0}, {230, 0, 480, 400, 16}};
constexpr std::array<AnimeSetFrame, 13> makeSet67() {
    std::array<AnimeSetFrame, 13> set{};
    set[1] = {230, 0, 500, 322, 12};
    // The stat labels, placed 3 pixels left of the display's edge, hold their word 15 pixels in,
    // inside the window.
    for (std::uint16_t k = 0; k < 6; ++k)
        set[k + 2u] = {230, std::uint16_t(40 * k + 1), 516, 36, 16};
    set[12] = {230, 250, 516, 60, 16};
    return set;
}
constexpr std::array<AnimeSetFrame, 13> kSet67 = makeSet67();
constexpr std::array<AnimeSetFrame, 11> digitGlyphs(std::uint16_t y) {
    std::array<AnimeSetFrame, 11> set{};
    set[0] = {0, 0, 0, 8, 11};  // the space
    for (std::uint16_t n = 0; n < 10; ++n)
        set[n + 1u] = {230, std::uint16_t(12 + 10 * n), y, 8, 11};
    return set;
}
constexpr std::array<AnimeSetFrame, 11> kSet68 = digitGlyphs(536);
constexpr std::array<AnimeSetFrame, 11> kSet69 = digitGlyphs(548);
constexpr AnimeSetFrame kSet71[] = {{0, 0, 0, 0, 0},
                                    {230, 205, 538, 2, 8},
                                    {230, 221, 538, 2, 8},
                                    {230, 237, 538, 2, 8},
                                    {230, 253, 538, 2, 8}};

// Sample content: the quest result's sheet (texture 233; tools/samplegen/result_sheet.cpp draws
// the same rectangles): the backdrop, header, list panel, experience panel and level-up sign
// (80: 1-5), the ranked result's class and row change markers (80: 6, 7 up and down the class,
// 8, 9 a row), outcome banners (80: 10 loss, 11 win, 12 draw) and row band (80: 13, the band in
// the lower half of its picture, which the result centres on each row's place), the next
// and back prompts (81) and the start and experience bar slivers (82).
constexpr AnimeSetFrame kSet80[] = {
    {0, 0, 0, 0, 0},         {233, 0, 0, 400, 240},   {233, 0, 244, 240, 26},
    {233, 0, 580, 372, 190}, {233, 0, 462, 240, 36},  {233, 0, 300, 96, 36},
    {233, 170, 500, 14, 12}, {233, 186, 500, 14, 12}, {233, 202, 500, 14, 12},
    {233, 218, 500, 14, 12}, {233, 0, 500, 160, 24},  {233, 0, 528, 160, 24},
    {233, 0, 556, 160, 24},  {233, 0, 380, 320, 56}};
constexpr AnimeSetFrame kSet81[] = {
    {0, 0, 0, 0, 0}, {233, 304, 274, 64, 18}, {233, 304, 296, 64, 18}};
constexpr AnimeSetFrame kSet82[] = {{0, 0, 0, 0, 0}, {233, 305, 348, 2, 8}, {233, 325, 348, 2, 8}};

// Sample content: the ranking screen's sheet (texture 232; tools/samplegen/ranking_sheet.cpp draws
// the same rectangles): the backdrop with the row bars and the tab strip (1), the lit tab labels
// of the world top, around the player and the friends top (2, 3, 4) and the arrows (5, 6).
constexpr AnimeSetFrame kSet79[] = {{0, 0, 0, 0, 0},         {232, 0, 0, 400, 240},
                                    {232, 0, 244, 56, 18},   {232, 60, 244, 56, 18},
                                    {232, 120, 244, 56, 18}, {232, 184, 244, 12, 18},
                                    {232, 200, 244, 12, 18}};

// A gem icon of the sample sheet, for the sets without a drawing of their own (32).
constexpr std::array<AnimeSetFrame, 2> gemSet(std::uint16_t k) {
    return {{{0, 0, 0, 0, 0}, {223, std::uint16_t(512 + 34 * (k % 14)), 800, 32, 32}}};
}
constexpr std::array<AnimeSetFrame, 2> kSet32 = gemSet(2);
// Sample content: set 31, the busy indicator in the display's bottom right corner (the interface
// sheet 223, tools/samplegen/ui_sheet_layout.h draws the same rectangles): its hub (1) and the
// arc (2) that turns about the pictures' top left corner, where both are placed; each lies
// within 14 pixels of that corner, so that a whole turn stays on the display.
constexpr AnimeSetFrame kSet31[] = {
    {0, 0, 0, 0, 0}, {223, 880, 600, 6, 6}, {223, 896, 600, 13, 13}};
// Set 30: the loading indicator, placed by the pictures' top left corners at (272, 220) and
// (288, 220): its hub (1), a small disc at (298, 226), and the busy indicator's arc (2), which
// turns about its corner, drawn at depth -8 a little toward the display's middle: its whole turn
// stays within 12 pixels of (282, 213), clear of the hub; and in frame 3 the busy spinner the
// online screens turn while they wait (a gem icon of its own hue).
constexpr AnimeSetFrame kSet30[] = {
    gemSet(0)[0], {223, 170, 1800, 32, 11}, {223, 896, 600, 13, 13}, gemSet(11)[1]};

// Sample content: the character screens' sheet (texture 226; tools/samplegen/modelist_sheet.cpp
// draws the same rectangles): set 72's headers (3 character select, 4 equipment), status backdrop
// (6), colour hint (9), shop hint (8), restock badge (11), exit label (21) and stat panel (22)
// beside the list screens' frames 1 and 2; the level bar's back and fill (75); the gold glyphs
// " 0123456789G" (76, the digits of set 50); the unequip icon (42), the equipped items' icons by
// category (43) and the locked character's icon (77, 0). The online screens' pictures lie in the
// interface sheet 223 (tools/samplegen/online_sheet.h): the top banner (12), the room's side rail
// (13), its member, open and closed plates (14, 15, 25), the room list's and the matching menu's
// tabs (17, 18), the search-again hint (26) and the connection bars 0-3 (27-30).
// The shop's header (5), its list panel (7) and its price column's caption (10) lie in the
// character screens' sheet too, below the others; the restock badge (11) is a wide frame whose tag,
// at its right end, stands above the shop hint's pill; the character reset's overlay (23), its
// caption ribbon in the display's top left corner, beside the shop's caption.
constexpr std::array<AnimeSetFrame, 31> makeSet72() {
    std::array<AnimeSetFrame, 31> set{};
    set[1] = kSet72Common[1];
    set[2] = kSet72Common[2];
    set[3] = {226, 0, 0, 104, 24};
    set[4] = {226, 108, 0, 104, 24};
    set[5] = {226, 0, 240, 104, 24};
    set[6] = {226, 131, 104, 136, 132};
    set[7] = {226, 0, 284, 398, 78};
    set[8] = {226, 268, 104, 252, 18};
    set[9] = {226, 216, 0, 88, 13};
    set[10] = {226, 108, 240, 72, 10};
    set[11] = {226, 0, 268, 286, 12};
    set[21] = {226, 216, 18, 64, 16};
    set[22] = {226, 0, 104, 128, 132};
    set[23] = {226, 290, 240, 132, 32};
    // The play-mode select's and the versus stage select's headers, in the interface sheet's
    // list band (tools/samplegen/ui_sheet_layout.h).
    set[16] = {223, 0, 1664, 152, 32};
    set[24] = {223, 160, 1664, 152, 32};
    set[12] = {223, 364, 948, 252, 34};
    set[13] = {223, 1000, 40, 24, 186};
    set[14] = {223, 0, 900, 360, 44};
    set[15] = {223, 0, 948, 360, 44};
    set[25] = {223, 364, 900, 360, 44};
    set[17] = {223, 840, 40, 128, 16};
    set[18] = {223, 840, 58, 128, 16};
    set[26] = {223, 832, 240, 176, 54};
    for (std::uint16_t bars = 0; bars < 4; ++bars)
        set[27u + bars] = {223, std::uint16_t(840 + 18 * bars), 96, 16, 16};
    return set;
}
constexpr std::array<AnimeSetFrame, 31> kSet72 = makeSet72();
// The room's ready and not-ready marks and rate icon (37: 4, 5, 6), its header plate and the
// countdown's label (78: 1, 4), from the same corner of sheet 223.
constexpr AnimeSetFrame kSet37[] = {
    {0, 0, 0, 0, 0},         {0, 0, 0, 0, 0},         {0, 0, 0, 0, 0},        {0, 0, 0, 0, 0},
    {223, 840, 116, 18, 16}, {223, 860, 116, 18, 16}, {223, 880, 116, 18, 16}};
constexpr AnimeSetFrame kSet78[] = {{0, 0, 0, 0, 0},
                                    {223, 620, 948, 160, 37},
                                    {0, 0, 0, 0, 0},
                                    {0, 0, 0, 0, 0},
                                    {223, 728, 900, 100, 20}};
constexpr AnimeSetFrame kSet75[] = {{0, 0, 0, 0, 0}, {226, 348, 0, 56, 8}, {226, 348, 10, 48, 6}};
constexpr AnimeSetFrame kSet76[] = {digitFrame(10), digitFrame(0), digitFrame(1),
                                    digitFrame(2),  digitFrame(3), digitFrame(4),
                                    digitFrame(5),  digitFrame(6), digitFrame(7),
                                    digitFrame(8),  digitFrame(9), {226, 408, 0, 8, 11}};
constexpr AnimeSetFrame kSet42[] = {{226, 420, 0, 16, 16}};
constexpr AnimeSetFrame kSet43[] = {{0, 0, 0, 0, 0},        {226, 340, 24, 16, 16},
                                    {226, 358, 24, 16, 16}, {226, 376, 24, 16, 16},
                                    {226, 394, 24, 16, 16}, {226, 412, 24, 16, 16}};

constexpr std::array<AnimeSetFrame, 63> makeSet77() {
    std::array<AnimeSetFrame, 63> set{};
    set[0] = {226, 461, 3, 18, 18};
    set[1] = {226, 501, 23, 18, 18};
    set[2] = {226, 481, 3, 18, 18};
    for (std::uint16_t i = 3; i < 63; ++i)
        set[i] = {226, std::uint16_t(1 + 20 * ((i - 3) % 24)),
                  std::uint16_t(43 + 20 * ((i - 3) / 24)), 18, 18};
    return set;
}
constexpr std::array<AnimeSetFrame, 63> kSet77 = makeSet77();

template <std::size_t N>
constexpr AnimeSetRow row(const AnimeSetFrame (&frames)[N], std::uint16_t divisor,
                          std::uint8_t loop) {
    return {frames, std::uint16_t(N), divisor, loop};
}

constexpr std::array<AnimeSetRow, kAnimeSetCount> makeSetTable() {
    std::array<AnimeSetRow, kAnimeSetCount> table{};
    for (AnimeSetRow& r : table) r = row(kEmpty, 0, 0);
    table[1] = row(kSet1, 3, 0);
    table[4] = row(kSet4, 3, 1);
    table[28] = row(kSet28, 0, 0);
    table[54] = row(kSet54, 0, 0);
    table[52] = row(kSet52, 0, 0);
    table[53] = row(kSet53, 0, 0);
    table[25] = row(kSet25, 0, 0);
    table[26] = row(kSet26, 0, 0);
    table[27] = row(kSet27, 0, 0);
    table[29] = row(kSet29, 0, 0);
    table[33] = row(kSet33, 0, 0);
    table[35] = row(kSet35, 0, 0);
    table[34] = row(kSet34, 0, 0);
    table[44] = row(kSet44, 0, 0);
    table[45] = row(kSet45, 0, 0);
    table[46] = row(kSet46, 0, 0);
    table[47] = row(kSet47, 0, 0);
    table[48] = row(kSet48, 0, 0);
    table[58] = row(kSet58, 0, 0);
    table[41] = row(kSet41, 0, 0);
    table[49] = row(kSet49, 0, 0);
    table[55] = row(kSet55, 0, 0);
    table[56] = row(kSet56, 0, 0);
    table[57] = {kSet57.data(), std::uint16_t(kSet57.size()), 0, 0};
    table[50] = row(kSet50, 0, 0);
    table[51] = row(kSet51, 0, 0);
    table[59] = row(kSet59, 0, 0);
    table[60] = row(kSet60, 0, 0);
    table[61] = row(kTopMenuPage, 0, 0);
    table[62] = row(kSinglePlayPage, 0, 0);
    table[72] = {kSet72.data(), std::uint16_t(kSet72.size()), 0, 0};
    table[75] = row(kSet75, 0, 0);
    table[37] = row(kSet37, 0, 0);
    table[78] = row(kSet78, 0, 0);
    table[76] = row(kSet76, 0, 0);
    table[42] = row(kSet42, 0, 0);
    table[43] = row(kSet43, 0, 0);
    table[63] = row(kSet63, 0, 0);
    table[64] = {kSet64.data(), std::uint16_t(kSet64.size()), 0, 0};
    table[36] = row(kSet36, 0, 0);
    table[74] = {kSet74.data(), std::uint16_t(kSet74.size()), 0, 0};
    table[38] = row(kSet38, 0, 0);
    table[39] = row(kSet39, 0, 0);
    table[40] = row(kSet40, 0, 0);
    table[32] = {kSet32.data(), std::uint16_t(kSet32.size()), 0, 0};
    table[77] = {kSet77.data(), std::uint16_t(kSet77.size()), 0, 0};
    table[2] = {kSet2.data(), std::uint16_t(kSet2.size()), 0, 0};
    table[3] = {kSet3.data(), std::uint16_t(kSet3.size()), 0, 0};
    table[5] = {kSet5.data(), std::uint16_t(kSet5.size()), 2, 1};
    table[10] = {kSet10.data(), std::uint16_t(kSet10.size()), 2, 1};
    table[11] = {kSet11.data(), std::uint16_t(kSet11.size()), 3, 1};
    table[15] = {kSet15.data(), std::uint16_t(kSet15.size()), 3, 1};
    table[16] = {kSet16.data(), std::uint16_t(kSet16.size()), 3, 1};
    table[23] = {kSet23.data(), std::uint16_t(kSet23.size()), 0, 1};
    table[12] = {kSet12.data(), std::uint16_t(kSet12.size()), 3, 1};
    table[13] = {kSet13.data(), std::uint16_t(kSet13.size()), 2, 1};
    table[65] = row(kSet65, 0, 0);
    table[66] = row(kSet66, 0, 0);
    table[67] = {kSet67.data(), std::uint16_t(kSet67.size()), 0, 0};
    table[68] = {kSet68.data(), std::uint16_t(kSet68.size()), 0, 0};
    table[69] = {kSet69.data(), std::uint16_t(kSet69.size()), 0, 0};
    table[71] = row(kSet71, 0, 0);
    table[80] = row(kSet80, 0, 0);
    table[81] = row(kSet81, 0, 0);
    table[82] = row(kSet82, 0, 0);
    table[79] = row(kSet79, 0, 0);
    table[30] = row(kSet30, 0, 0);
    table[31] = row(kSet31, 0, 0);
    table[kConsumableFieldSet] = {kConsumableFieldSetFrames.data(),
                                  std::uint16_t(kConsumableFieldSetFrames.size()), 0, 0};
    for (std::uint16_t c = 0; c < std::size(kEquipmentFieldSets); ++c)
        table[kEquipmentFieldSetFirst + c] = {kEquipmentFieldSets[c].data(), 1, 0, 1};
    return table;
}

constexpr std::uint16_t kGroup1[] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 23, 24, 27, 28, 29, 30, 31, 32, 33, 34,
    35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58};
constexpr std::uint16_t kGroup2[] = {59, 60, 61, 62};
constexpr std::uint16_t kGroup3[] = {63, 64};
constexpr std::uint16_t kGroup4[] = {65, 66, 67, 68, 69, 70, 71};
constexpr std::uint16_t kGroup5[] = {72, 73, 74, 75, 76, 77};
constexpr std::uint16_t kGroup6[] = {72, 73, 74, 75, 76, 77, 72, 78};
constexpr std::uint16_t kGroup7[] = {79};
constexpr std::uint16_t kGroup8[] = {0};
constexpr std::uint16_t kGroup9[] = {80, 81, 82};

template <std::size_t N>
constexpr AnimeSetGroupRow group(const std::uint16_t (&ids)[N]) {
    return {u"-", ids, std::uint32_t(N)};
}

// Japanese user-interface sheets follow the English ones 15 ids later.
constexpr std::uint32_t kSheetFirst = 222, kSheetLast = 236, kJapaneseSheetOffset = 15;

std::uint32_t releasedTextureId(std::uint32_t t, bool japanese, bool online) {
    if (online && t == 225)
        t = 227;
    else if (online && t == 226)
        t = 228;
    if (japanese && t >= kSheetFirst && t <= kSheetLast) t += kJapaneseSheetOffset;
    return t;
}

// What one acquisition of a group's textures took: the entries of both languages, or of the
// language it was made in, with or without online play's sheets. Its release gives back those
// very entries: the player may change the language in the options, or go online, while the
// group's mode runs, and the entries of the new language hold other groups' uses (the shared
// sets' sheets of both languages stay loaded from set-up to tear-down).
struct GroupHold {
    bool bothLanguages = false;
    bool japanese = false;
    bool online = false;
};
// A group is held once at a time by the mode machine; a few more are kept for tests that
// nest acquisitions. Past that the oldest is forgotten.
constexpr int kHoldsPerGroup = 4;
struct GroupHolds {
    std::array<GroupHold, kHoldsPerGroup> holds{};
    int count = 0;
};
std::array<GroupHolds, kAnimeSetGroupCount> g_holds{};

// The group's index, when the row is (or lists the sets of) a row of the table; -1 otherwise.
int groupIndexOf(const AnimeSetGroupRow& group) {
    for (std::size_t g = 0; g < kAnimeSetGroupTable.size(); ++g)
        if (&kAnimeSetGroupTable[g] == &group ||
            (group.setIds && group.count != 0 && kAnimeSetGroupTable[g].setIds == group.setIds))
            return int(g);
    return -1;
}

void pushHold(int groupIndex, const GroupHold& hold) {
    if (groupIndex < 0) return;
    GroupHolds& h = g_holds[std::size_t(groupIndex)];
    if (h.count == kHoldsPerGroup) {
        std::copy(h.holds.begin() + 1, h.holds.end(), h.holds.begin());
        --h.count;
    }
    h.holds[std::size_t(h.count++)] = hold;
}

// The latest acquisition not yet released; without one, the state the game is in now.
GroupHold popHold(int groupIndex, const LEffectTextureService& service) {
    GroupHolds& h = g_holds[std::size_t(groupIndex)];
    if (h.count > 0) return h.holds[std::size_t(--h.count)];
    return {false, service.language() == 1, service.onlinePlayActive()};
}

void releaseSetEntries(const AnimeSetGroupRow& group, bool japanese, bool online) {
    const std::uint16_t count = std::uint16_t(group.count);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t setId = group.setIds[i];
        if (setId >= kAnimeSetCount) continue;
        const AnimeSetRow& set = kAnimeSetTable[setId];
        for (std::uint16_t e = 0; e < set.frameCount; ++e) {
            const std::uint32_t t = set.frames[e].textureId;
            if (t > 0 && t < kEffectTextureCount)
                g_service->releaseEffectTextureUse(releasedTextureId(t, japanese, online));
        }
    }
}

}  // namespace

const std::array<AnimeSetRow, kAnimeSetCount> kAnimeSetTable = makeSetTable();
const std::array<AnimeSetGroupRow, kAnimeSetGroupCount> kAnimeSetGroupTable = {
    AnimeSetGroupRow{u"-", nullptr, 0},
    group(kGroup1),
    group(kGroup2),
    group(kGroup3),
    group(kGroup4),
    group(kGroup5),
    group(kGroup6),
    group(kGroup7),
    group(kGroup8),
    group(kGroup9)};
static_assert(kAnimeSetTable.size() == kAnimeSetCount);
static_assert(kAnimeSetGroupTable.size() == kAnimeSetGroupCount);

LEffectTextureService* effectTextureService() {
    return g_service;
}
void setEffectTextureService(LEffectTextureService* service) {
    g_service = service;
    g_holds = {};  // the uses they stood for were another service's
}

const AnimeSetFrame* lookupAnimeFrame(std::uint16_t setId, std::uint16_t position) {
    if (setId >= kAnimeSetCount) return nullptr;
    const AnimeSetRow& set = kAnimeSetTable[setId];
    const std::uint32_t entry = set.stepDivisor ? position / set.stepDivisor : position;
    return entry < set.frameCount ? &set.frames[entry] : nullptr;
}

void acquireAnimeSetTextures(bool bothLanguages, const AnimeSetGroupRow& group) {
    if (!g_service) return;
    const std::uint16_t count = std::uint16_t(group.count);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t setId = group.setIds[i];
        if (setId >= kAnimeSetCount) continue;
        const AnimeSetRow& set = kAnimeSetTable[setId];
        for (std::uint16_t e = 0; e < set.frameCount; ++e)
            if (set.frames[e].textureId != 0)
                g_service->preloadEffectTexture(set.frames[e].textureId, bothLanguages);
    }
    pushHold(groupIndexOf(group),
             {bothLanguages, g_service->language() == 1, g_service->onlinePlayActive()});
}

void releaseAnimeGroupTextures(int groupIndex) {
    if (!g_service || groupIndex < 0 || groupIndex >= kAnimeSetGroupCount) return;
    const AnimeSetGroupRow& group = kAnimeSetGroupTable[std::size_t(groupIndex)];
    const GroupHold hold = popHold(groupIndex, *g_service);
    if (hold.bothLanguages) {
        releaseSetEntries(group, false, hold.online);
        releaseSetEntries(group, true, hold.online);
    } else {
        releaseSetEntries(group, hold.japanese, hold.online);
    }
}
