/*
 * Draws a scrolling text list with its cursor and scroll arrows, plus a side text and a corner
 * text. The constructor places what stays put and gives the three arrows looping movements;
 * drawRows then rewrites the row text and moves the cursor from what the caller passes in. The
 * rows and the scroll position are not kept here, so a change to either shows at the next
 * drawRows. The cursor is visible when two flags agree, one set by drawRows and one by
 * setCursorShown, so those two can be called in either order.
 */
#include "game/menus/menu_list_screen.h"

#include "game/ui/anime_layer.h"
#include "game/ui/layer_behavior.h"

namespace {
constexpr std::int32_t kPriority = 7;
constexpr std::uint16_t kCursorSet = 32, kArrowSet = 34;
constexpr float kArrowX = 134, kUpArrowY = 32, kDownArrowY = 176;
constexpr float kSideX = 244, kSideY = 48;
constexpr float kCornerX = 8, kCornerY = 4;
constexpr std::int16_t kSideWidth = 148;

RRef<LAnimeLayer> animeLayer(std::uint16_t set, std::uint16_t frame) {
    RRef<LAnimeLayer> layer = makeRef<LAnimeLayer>(0, kPriority);
    layer->sprite()->animeId = set;
    layer->sprite()->position = frame;
    layer->sprite()->applyFrame();
    return layer;
}
}  // namespace

LMenuListScreen::LMenuListScreen()
    : cursor_(animeLayer(kCursorSet, 1)),
      upArrow_(animeLayer(kArrowSet, 1)),
      downArrow_(animeLayer(kArrowSet, 2)) {
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(cursor_, LVec3{-2, 0, 0},
                                                                     LVec3{2, 0, 0}, 8, 22));
    for (LAnimeLayer* arrow : {upArrow_.get(), downArrow_.get()}) {
        addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(
            RRef<LAnimeLayer>(arrow), LVec3{0, -1, 0}, LVec3{0, 1, 0}, 8, 22));
        arrow->setVisible(false);
    }
    upArrow_->setPosition(kArrowX, kUpArrowY, 0);
    downArrow_->setPosition(kArrowX, kDownArrowY, 0);
    cursor_->setVisible(false);
    for (RFontText* text : {static_cast<RFontText*>(&rows_), static_cast<RFontText*>(&side_),
                            static_cast<RFontText*>(&corner_)}) {
        text->setPriority(kPriority);
    }
    side_.setOrigin(std::int16_t(kSideX), std::int16_t(kSideY));
    side_.setBox(kSideWidth, 0);
    corner_.setOrigin(std::int16_t(kCornerX), std::int16_t(kCornerY));
}

// The movements are registered outside this object and were each handed a reference to their
// arrow, so dropping the members would not end them.
LMenuListScreen::~LMenuListScreen() {
    removeLayerBehaviors(cursor_.get());
    removeLayerBehaviors(upArrow_.get());
    removeLayerBehaviors(downArrow_.get());
}

void LMenuListScreen::drawRows(const std::vector<LMenuRow>& rows, int firstRow, int cursor,
                               const LMenuListGeometry& g) {
    rows_.clear();
    cursorOnRow_ = false;
    // Row r stands in slot r - firstRow. With y 40, rowHeight 16 and firstRow 3, row 5 is in slot
    // 2 at y 72, its text drawn at 71 and the cursor at 70. A negative firstRow ends the loop at
    // once and draws no rows.
    for (int i = 0; i < g.visibleRows; ++i) {
        const int r = firstRow + i;
        if (r < 0 || r >= int(rows.size())) break;
        const float y = float(g.y + g.rowHeight * i);
        rows_.setColor(rows[std::size_t(r)].colour);
        rows_.setPen(float(g.x + 18), y - 1.0f, 0.0f);
        rows_.append(rows[std::size_t(r)].text);
        if (r == cursor) {
            cursor_->setPosition(float(g.x - 31), y - 2.0f, 0.0f);
            cursorOnRow_ = true;
        }
    }
    cursor_->setVisible(cursorShown_ && cursorOnRow_);
    upArrow_->setVisible(firstRow > 0);
    // The size is made an int so that a short list gives a negative number instead of wrapping: 5
    // rows with 8 visible gives -3 and no arrow. With 10 rows the arrow shows at firstRow 0 and 1
    // and goes at 2.
    downArrow_->setVisible(firstRow < int(rows.size()) - g.visibleRows);
}

void LMenuListScreen::setSide(std::u16string_view text, const RColor& colour) {
    side_.clear();
    side_.setColor(colour);
    side_.setPen(kSideX, kSideY, 0.0f);
    side_.append(text);
}

void LMenuListScreen::setCorner(std::u16string_view text) {
    corner_.clear();
    corner_.setPen(kCornerX, kCornerY, 0.0f);
    corner_.append(text);
}

void LMenuListScreen::setCursorShown(bool shown) {
    cursorShown_ = shown;
    cursor_->setVisible(cursorShown_ && cursorOnRow_);
}
