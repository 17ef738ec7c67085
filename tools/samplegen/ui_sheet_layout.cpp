#include "tools/samplegen/ui_sheet_layout.h"

#include <iterator>

namespace ui_sheet_layout {

using S = SheetStyle;

// Frame numbers of the nine window pieces in skin sets, by piece (top-left .. bottom-right).
constexpr int kSkinFrameOfPiece[9] = {1, 6, 2, 8, 5, 9, 3, 7, 4};

void addSkin(std::vector<SheetRegion>& out, int skin, int firstX, int firstY, int stepX,
             int stepY) {
    for (int piece = 0; piece < 9; ++piece) {
        const int f = kSkinFrameOfPiece[piece] - 1;  // frames 1-5 in the first row, 6-9 below
        out.push_back({firstX + stepX * (f % 5), firstY + stepY * (f / 5), 16, 16, S::SkinPiece,
                       piece, skin});
    }
}

std::vector<SheetRegion> build() {
    std::vector<SheetRegion> r;
    // The lower screen's own panel (set 54 frame 1); its other pictures lie in the band from
    // row 1920 (below).
    r.push_back({2, 2, 320, 240, S::OwnPanel});
    // The list rows' dark grounds (sets 38 and 39), 212 wide, rounded at both ends: set 38's two
    // frames stand at x 32 on the quest select and at x 180 on the room list, where they end 8
    // pixels inside the display's right edge.
    r.push_back({2, 306, 212, 16, S::Strip, 3});
    r.push_back({226, 306, 212, 16, S::Strip, 3});
    addSkin(r, 0, 324, 196, 32, 32);  // set 28
    // The overhead gauge: frame, revival-wait, hit-point and white bars, digits, badges.
    r.push_back({391, 14, 41, 6, S::GaugeFrame});
    r.push_back({338, 6, 1, 2, S::Bar, 3});
    r.push_back({477, 14, 1, 2, S::Bar, 0});
    r.push_back({473, 14, 1, 2, S::Bar, 2});
    // 0-9, the blank, - and :
    for (int g = 0; g <= 12; ++g) r.push_back({402 + 8 * g, 267, 8, 11, S::Digit, g, 1});
    for (int k = 0; k < 5; ++k) r.push_back({328, 384 + 16 * k, 16, 16, S::Badge, k});
    r.push_back({346, 384, 16, 16, S::Badge, 5});
    // The off-screen arrow (set 52, both edges) and the marker its sprite is made with (53): no
    // other picture is drawn across their rectangles, which the game fixes.
    r.push_back({426, 114, 84, 32, S::Arrow, 4});
    r.push_back({462, 66, 48, 48, S::Target});
    // The sample's own sets.
    r.push_back({512, 0, 320, 240, S::Backdrop, 1});    // set 27
    r.push_back({512, 256, 320, 240, S::Backdrop, 2});  // set 27
    r.push_back({0, 512, 320, 80, S::Veil});            // set 26
    addSkin(r, 3, 512, 512, 32, 32);                    // sets 29 and 35
    // The description and message windows' bottom corners and edge (35: 3, 7, 4), of the inset
    // walnut skin; its top corners and side edges lie in the band from row 1920.
    for (int piece = 6; piece < 9; ++piece)
        r.push_back({664 + 24 * (piece - 6), 512, 16, 16, S::SkinPiece, piece, kInsetWalnutSkin});
    r.push_back({512, 760, 64, 24, S::Plate, 5});        // set 25
    r.push_back({700, 600, 8, 16, S::SkinPiece, 3, 2});  // set 33: bar left, centre, right
    r.push_back({708, 600, 16, 16, S::SkinPiece, 4, 2});
    r.push_back({724, 600, 8, 16, S::SkinPiece, 5, 2});
    r.push_back({700, 624, 8, 16, S::SkinPiece, 3, kNamePlateSkin});  // set 35: name plate
    r.push_back({708, 624, 16, 16, S::SkinPiece, 4, kNamePlateSkin});
    r.push_back({724, 624, 8, 16, S::SkinPiece, 5, kNamePlateSkin});
    for (int k = 0; k < 2; ++k)  // set 60, the title's, raised
        r.push_back({760 + 18 * k, 600, 16, 16, S::Arrow, k, 1});
    // Set 34: the lists' more-above (up) and more-below (down) arrows, flat.
    r.push_back({kMoreAboveArrow.x, kMoreAboveArrow.y, kMoreAboveArrow.width,
                 kMoreAboveArrow.height, S::Arrow, 2, 3});
    r.push_back({kMoreBelowArrow.x, kMoreBelowArrow.y, kMoreBelowArrow.width,
                 kMoreBelowArrow.height, S::Arrow, 3, 3});
    // Set 44's frames placed at the display's top edge (the own gauge's at (2, 0), the quest
    // line's and the versus timer's) hang from it: open at the top, so the numbers the game
    // writes from row 1 stand on their face, on no border.
    r.push_back({0, 600, 112, 36, S::HudFrame, 0, 1});  // set 44
    // The quest line's box from x 116 to the display's right edge: the defeats left at x 172,
    // the enemies at 288, the target picture centred on (324, 23) and the timer from 338.
    r.push_back({kQuestLineBox.x, kQuestLineBox.y, kQuestLineBox.width, kQuestLineBox.height,
                 S::HudFrame, 1, 1});
    r.push_back({120, 600, 68, 28, S::HudFrame, 2, 1});
    // The target gauge's icons (set 44: 3 over the low gauge, whose frame's top rim lies in the
    // icon's rows 12 and 13; 5 and 6 over the tall one, whose rim lies in rows 2 and 3), each gem
    // clear of that rim: above it, or inside the frame below it.
    for (int k = 0; k < 4; ++k) r.push_back({200 + 20 * k, k < 2 ? 600 : 604, 16, 12, S::Gem, k});
    // The target gauge's frames (sets 45 and 46), centred 9 and 17 rows above the display's
    // foot, reach 2 rows past it: open at the foot, so no rim lies where it is not seen.
    r.push_back({0, 680, 160, 22, S::HudFrame, 1, 2});  // set 45
    r.push_back({0, 710, 160, 38, S::HudFrame, 3, 2});  // set 46
    r.push_back({200, 640, 91, 6, S::Bar, 1});          // set 47: hit points, lower, mana
    r.push_back({200, 650, 91, 6, S::Bar, 0});
    r.push_back({200, 660, 91, 6, S::Bar, 4});
    r.push_back({200, 670, 91, 8, S::Bar, 1});  // set 48: hit points, lower
    r.push_back({200, 680, 91, 8, S::Bar, 0});
    r.push_back({200, 690, 91, 6, S::Bar, 5});  // sets 49 and 55: experience, stats, revival
    r.push_back({200, 700, 91, 6, S::Bar, 6});
    // The panel's glyphs beyond the digits: / . △ % ↑ ↓ ^ (sets 56 and 57).
    for (int g = 13; g <= 19; ++g) r.push_back({300 + 10 * (g - 13), 860, 8, 11, S::Digit, g});
    for (int k = 0; k < 7; ++k)  // set 58
        r.push_back({kRankBadges.x + kRankBadgePitch * k, kRankBadges.y, kRankBadges.width,
                     kRankBadges.height, S::RankBadge, k});
    for (int k = 0; k < 12; ++k)
        r.push_back({512 + 34 * k, 800, 32, 32, k == kListCursorGem ? S::ListCursor : S::Gem, k});
    for (int k = 0; k < 5; ++k) r.push_back({600 + 18 * k, 880, 16, 16, S::Equipment, k});  // 41
    // The coins (41: 6, 7), 10 pixels across about the fifth row of their 16 x 16 pictures
    // (which start at y 880): placed 2 below a line of the message font, as the quest result's
    // gold rows and amounts place them, a coin's middle is the letters'.
    for (int k = 0; k < 2; ++k) r.push_back({690 + 18 * k, 879, 16, 11, S::Gem, 3 + 8 * k});
    r.push_back({840, 600, 16, 16, S::Cursor});
    r.push_back({kBusyHub.x, kBusyHub.y, kBusyHub.width, kBusyHub.height, S::Busy, 0});  // 31
    r.push_back({kBusyArc.x, kBusyArc.y, kBusyArc.width, kBusyArc.height, S::Busy, 1});
    // The password's digits and arrows (sets 57 and 34) and the loading indicator's hub (30).
    for (int g = 0; g <= 10; ++g)
        r.push_back({kWideDigits.x + kWideDigitPitch * g, kWideDigits.y, kWideDigits.width,
                     kWideDigits.height, S::Digit, g < 10 ? g : 13});
    r.push_back(
        {kPasswordUp.x, kPasswordUp.y, kPasswordUp.width, kPasswordUp.height, S::Arrow, 2, 2});
    r.push_back({kPasswordDown.x, kPasswordDown.y, kPasswordDown.width, kPasswordDown.height,
                 S::Arrow, 3, 2});
    r.push_back({kLoadingHub.x, kLoadingHub.y, kLoadingHub.width, kLoadingHub.height, S::Busy, 2});
    // The quest select's header (set 72, frame 2), which the producer labels per language.
    r.push_back(
        {kQuestHeader.x, kQuestHeader.y, kQuestHeader.width, kQuestHeader.height, S::Plate, 0});
    // The upper display's backdrops, as wide as the display: the title's (set 59, frame 1), which
    // the producer names the game on, and the list screens' (72: 1); the title's glow (59: 5),
    // a light over the game's name in the display's top 100 rows; and the title's upper and
    // lower bands (59: 2, 3). The glow's picture changes every step of its fade and is redrawn
    // with everything under and over it, so it covers no more of the display than it lights.
    r.push_back({kTitleBackdrop.x, kTitleBackdrop.y, kTitleBackdrop.width, kTitleBackdrop.height,
                 S::Backdrop, 1});
    r.push_back({416, 1024, 400, 100, S::Glow});
    // The list screens' backdrop has no inner ring: their cursor gem sways from x 2 to 18 along
    // its left edge, beside the rows.
    r.push_back({0, 1280, 400, 240, S::Backdrop, 2, -1});
    r.push_back({416, 1280, 400, 16, S::Strip, 0});
    r.push_back({416, 1300, 400, 16, S::Strip, 1});
    // The title's menu frames, 8 pixels taller than their page's rows of labels, and each
    // entry's label as wide as the longer of its languages' (sets 61 and 62): the top menu's
    // five, then the single-play menu's four.
    for (const SheetBox& f : {kTitleMenuFrame, kSinglePlayMenuFrame})
        r.push_back({f.x, f.y, f.width, f.height, S::Backdrop, 3, kTitleMenuRingInset});
    r.push_back({kPausePicture.x, kPausePicture.y, kPausePicture.width, kPausePicture.height,
                 S::PausePanel});
    for (std::size_t k = 0; k < std::size(kTitleLabelWidths); ++k)
        r.push_back({kTitleLabelsX, kTitleLabelsY + 18 * int(k), kTitleLabelWidths[k].picture(), 16,
                     S::TitlePlate, int(k), kTitleLabelMargin});
    // The list screens' band: the play-mode select's and the versus stage select's headers, which
    // the producer labels per language.
    for (const SheetBox& h : {kPlayModeHeader, kVersusStageHeader})
        r.push_back({h.x, h.y, h.width, h.height, S::Plate, 0});
    // The band from row 1920: the character panel's touch button, party plates and rank box
    // (set 54: 2, 3, 6, 7, 9), and the inset walnut's top corners and side edges (set 35: 1, 2,
    // 8, 9).
    for (int k = 0; k < 2; ++k) {
        const SheetBox& t = kPanelTabs[k];
        r.push_back({t.x, t.y, t.width, t.height, S::PanelTab, k});
    }
    const SheetBox &plate = kPartyPlate, &empty = kEmptyPartyPlate;
    r.push_back({plate.x, plate.y, plate.width, plate.height, S::PartyPlate, 0});
    r.push_back({empty.x, empty.y, empty.width, empty.height, S::PartyPlate, 1});
    r.push_back({kRankBox.x, kRankBox.y, kRankBox.width, kRankBox.height, S::RankBox});
    r.push_back({kPartyBackdrop.x, kPartyBackdrop.y, kPartyBackdrop.width, kPartyBackdrop.height,
                 S::PartyBackdrop});
    constexpr int kInsetPieces[] = {0, 2, 3, 5};  // top-left, top-right, left, right
    for (int k = 0; k < 4; ++k) {
        const SheetBox& b = kInsetWindowPieces[k];
        r.push_back({b.x, b.y, b.width, b.height, S::SkinPiece, kInsetPieces[k], kInsetWalnutSkin});
    }
    return r;
}

}  // namespace ui_sheet_layout

const std::vector<SheetRegion>& uiSheetLayout() {
    using namespace ui_sheet_layout;
    static const std::vector<SheetRegion> layout = build();
    return layout;
}
