#include "game/online_modes/online_list_screen.h"

#include "engine/graphics/screen.h"
#include "game/anime/anime_sprite.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/menu_screen_kit.h"
#include "game/online/lobby/lobby_data.h"
#include "game/ui/anime_layer.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer_behavior.h"

namespace online_list_screen {
constexpr std::uint16_t kScreenSet = 72, kCornerSet = 36;
constexpr std::uint16_t kCornerFrame = 2;
// Larger priorities draw first. The texts stand at the dialogs' priority, not in front of it: a
// dialog opened over the list joins the screen after them and draws over them. The corner mark
// stands over the description window's corner, as on the character screens, and under the
// description, whose glyphs are made after it; so do the scroll arrows, the more-below one on the
// window's face.
constexpr int kHeaderPriority = 40, kBarPriority = 15, kArrowPriority = 5, kWindowPriority = 3,
              kCornerPriority = kWindowPriority - 1, kTextPriority = 2;
}  // namespace online_list_screen

void moveOnlineListCursor(LMenuContext& menu, int& cursor, int& firstRow, int count) {
    const int moved = moveMenuCursor(menu, cursor, count, kOnlineListRows);
    if (moved == cursor) return;
    cursor = moved;
    menu.playSoundEffect(kSeCursor);
    firstRow = scrollListWindow(cursor, firstRow, kOnlineListRows, count).first;
}

std::u16string_view fitTextWidth(RFontText& font, std::u16string_view text, float width) {
    while (!text.empty() && float(font.measureText(text, 0).width) > width)
        text = cutLobbyText(text, text.size() - 1);
    return text;
}

LOnlineListScreen::LOnlineListScreen() {
    using namespace online_list_screen;
    for (RFontText* text :
         {static_cast<RFontText*>(&listText), static_cast<RFontText*>(&descriptionText),
          static_cast<RFontText*>(&sideText)})
        text->setPriority(kTextPriority);
    descriptionText.setOrigin(36, 184);
    sideText.setOrigin(244, 184);
}

LOnlineListScreen::~LOnlineListScreen() = default;

void LOnlineListScreen::build(const LOnlineListLook& look, std::int32_t gold) {
    using namespace online_list_screen;
    header_[0] = makeFrameLayer(kScreenSet, 1, kHeaderPriority + 1, 0, 0);  // under the others
    header_[1] = makeFrameLayer(kScreenSet, 12, kHeaderPriority, 148, 0);
    header_[2] = makeFrameLayer(kScreenSet, look.headerFrame, kHeaderPriority, 0, 42);
    marks_.arrow = makeCursorArrow();
    marks_.bar = makeHighlightBar(kBarPriority);
    marks_.bar->width = look.barWidth;
    descriptionWindow_ = makeListDescriptionWindow(kWindowPriority);
    corner_ = makeFrameLayer(kCornerSet, kCornerFrame, kCornerPriority, 2, 168);
    marks_.moreArrows =
        std::make_unique<LScrollArrows>(kCornerPriority, look.arrowX, look.upArrowY, 176);
    gold_ = std::make_unique<LGoldCorner>(kArrowPriority);
    gold_->setGold(gold);
    placeCursor(-1);
}

void LOnlineListScreen::placeCursor(int row) {
    marks_.place(row, kOnlineListRows, float(kOnlineListX - 31), float(kOnlineListX - 10),
                 rowY(row));
}

void LOnlineListScreen::fadeCursorOut(int steps) {
    if (marks_.arrow)
        addLayerBehavior(
            std::make_unique<LLayerBehavior_changeAlpha>(marks_.arrow, steps, 1.0f, 0.0f));
}

bool LOnlineListScreen::cursorShown() const {
    return marks_.arrow && marks_.arrow->visible();
}
