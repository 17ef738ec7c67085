/*
 * Puts the list screen together out of frame layers, the cursor marks, the description window and
 * the gold corner. The owner calls build() first; it replaces the earlier pictures and ends with
 * the cursor hidden. After that the owner fills the rows through row() and the public texts, and
 * moves the marks with placeCursor(). The look passed to build() is kept because placeCursor()
 * takes the bar's left edge from it.
 */
#include "game/menus/quest_list_screen.h"

#include "engine/graphics/screen.h"
#include "game/anime/anime_sprite.h"
#include "game/menus/menu_screen_kit.h"
#include "game/ui/anime_layer.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer_behavior.h"

namespace quest_list_screen {
constexpr std::uint16_t kScreenSet = 72, kCursorSet = 32, kBarSet = 33, kOrnamentSet = 36;
constexpr std::uint16_t kOrnamentFrame = 2;
// Larger priorities draw first. The ornament shares the window's priority and is made after it,
// so it draws over the window's corner and under the description. The scroll arrows draw over the
// window, on whose face the more-below arrow stands, at the texts' priority, made before them.
constexpr int kBackPriority = 40, kPanelPriority = 35, kRowPriority = 20, kBarPriority = 15,
              kArrowPriority = 5, kWindowPriority = 3, kOrnamentPriority = 3, kTextPriority = 2,
              kScrollArrowPriority = kWindowPriority - 1;

void sway(const RRef<LAnimeLayer>& layer, const LVec3& a, const LVec3& b) {
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(layer, a, b, 8, 22));
}
}  // namespace quest_list_screen

LQuestListScreen::LQuestListScreen() {
    using namespace quest_list_screen;
    // The three texts differ in capacity and so in type; the casts to their common base let one
    // loop set them.
    for (RFontText* text : {static_cast<RFontText*>(&listText), static_cast<RFontText*>(&timeText),
                            static_cast<RFontText*>(&descriptionText)})
        text->setPriority(kTextPriority);
    descriptionText.setOrigin(36, 184);
}

LQuestListScreen::~LQuestListScreen() = default;

void LQuestListScreen::build(const LQuestListLook& look, std::int32_t gold) {
    using namespace quest_list_screen;
    // Stored first, since the placeCursor() call at the end already reads barX from it.
    look_ = look;
    background_ = makeFrameLayer(kScreenSet, 1, kBackPriority, 0, 0);
    sidePanel_ = makeFrameLayer(kScreenSet, look.sidePanelFrame, kPanelPriority, 148, 0);
    marks_.arrow = makeFrameLayer(kCursorSet, 1, kArrowPriority, 0, 0);
    sway(marks_.arrow, LVec3{-2, 0, 0}, LVec3{2, 0, 0});
    marks_.bar = makeRef<LFrameLayer>(SCREEN_UI_WORLD0, kBarPriority);
    marks_.bar->setHorizontalPieces(kBarSet, 1, 2, 3);
    marks_.bar->width = look.barWidth;
    marks_.bar->height = float(kQuestListRowHeight);
    marks_.bar->setTint(look.barTint.r, look.barTint.g, look.barTint.b, look.barTint.a);
    // Row r stands at y 40 + 16 r, so the eight rows run from 40 to 152.
    for (int r = 0; r < kListVisibleRows; ++r)
        rows_[std::size_t(r)] =
            makeFrameLayer(0xFFFF, 0, kRowPriority, float(kQuestListX), rowY(r));
    descriptionWindow_ = makeListDescriptionWindow(kWindowPriority);
    // Assigning null drops an ornament left by an earlier build whose look asked for one.
    ornament_ = look.ornament
                    ? makeFrameLayer(kOrnamentSet, kOrnamentFrame, kOrnamentPriority, 2, 168)
                    : nullptr;
    marks_.moreArrows = std::make_unique<LScrollArrows>(kScrollArrowPriority, 134, 32, 176);
    gold_ = std::make_unique<LGoldCorner>(kArrowPriority);
    gold_->setGold(gold);
    placeCursor(-1);
}

LAnimeLayer* LQuestListScreen::row(int r) const {
    // Row 8 or -1 gives null instead of reading past the array.
    return r >= 0 && r < kListVisibleRows ? rows_[std::size_t(r)].get() : nullptr;
}

void LQuestListScreen::placeCursor(int cursorRow) {
    marks_.place(cursorRow, kListVisibleRows, float(kQuestListX - 31), look_.barX, rowY(cursorRow));
}
