/*
 * Builds and moves the layers shared by the character screens. The constructor makes the layers
 * with the cursor hidden, and the mode then places the cursor and fills in the texts. Whether the
 * arrow and bar can be seen depends on two things kept apart: whether they have been placed, and
 * whether the cursor is shown at all. Both must hold, and setCursorShown() is the one place that
 * combines them.
 */
#include "game/menus/chara_screen_frame.h"

#include "game/menus/menu_screen_kit.h"
#include "game/ui/layer_behavior.h"

namespace {
constexpr std::uint16_t kCharaFrameScreenSet = 72, kCharaFrameCornerSet = 36;
constexpr std::uint16_t kBackdropFrame = 1, kStatusFrame = 6, kCornerFrame = 2;
constexpr float kNameCentreX = 328, kNameY = 50;
}  // namespace

// The corner mark's priority is 4 - 1 = 3, which puts it over the window at 4 and under the texts
// at 2.
LCharaScreenFrame::LCharaScreenFrame(std::uint16_t headerFrame)
    : backdrop_(
          makeFrameLayer(kCharaFrameScreenSet, kBackdropFrame, kCharaScreenBackPriority, 0, 0)),
      header_(makeFrameLayer(kCharaFrameScreenSet, headerFrame, kCharaScreenPanelPriority, 148, 0)),
      status_(
          makeFrameLayer(kCharaFrameScreenSet, kStatusFrame, kCharaScreenPanelPriority, 260, 40)),
      corner_(makeFrameLayer(kCharaFrameCornerSet, kCornerFrame, kCharaScreenWindowPriority - 1, 2,
                             168)),
      gold_(kCharaScreenRowPriority),
      arrow_(makeCursorArrow()),
      scrollArrows_(kCharaScreenArrowsPriority, kCharaScreenArrowsX, kCharaScreenAboveY,
                    kCharaScreenBelowY),
      bar_(makeHighlightBar(kCharaScreenBarPriority)),
      window_(makeDescriptionWindow(kCharaScreenWindowPriority)),
      preview_(makeCharaPreviewLayer(kCharaScreenPreviewPriority)) {
    hideCursor();
    name_.setPriority(kCharaScreenTextPriority);
    description_.setPriority(kCharaScreenTextPriority);
    description_.setOrigin(36, 184);
    description_.setSpacing(0, -2);
}

// The arrow and the bar have different layer types, so both are cast to the common base to share
// one loop.
LCharaScreenFrame::~LCharaScreenFrame() {
    for (LLayer* layer : {static_cast<LLayer*>(arrow_.get()), static_cast<LLayer*>(bar_.get())})
        removeLayerBehaviors(layer);
}

// With listX 32, y 56 and barX 27 the arrow goes to (1, 54) and the bar's top left to (27, 56).
// Placing while the cursor is switched off keeps it hidden until setCursorShown(true).
void LCharaScreenFrame::placeCursor(float listX, float y, float barX, bool barShown) {
    arrow_->setPosition(listX - 31, y - 2, 0);
    bar_->setTopLeft(barX, y);
    cursorPlaced_ = true;
    barPlaced_ = barShown;
    setCursorShown(cursorShown_);
}

void LCharaScreenFrame::hideCursor() {
    cursorPlaced_ = barPlaced_ = false;
    setCursorShown(cursorShown_);
}

void LCharaScreenFrame::setCursorShown(bool shown) {
    cursorShown_ = shown;
    arrow_->setVisible(shown && cursorPlaced_);
    bar_->setVisible(shown && barPlaced_);
}

// Only the arrow gets the fade; the bar is left as it is.
void LCharaScreenFrame::fadeCursorOut() {
    constexpr std::int32_t kFadeSteps = 10;
    addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(arrow_, kFadeSteps, 1.0f, 0.0f));
}

void LCharaScreenFrame::setScrollArrows(bool up, bool down) {
    scrollArrows_.show(up, down);
}

void LCharaScreenFrame::setName(std::u16string_view name, const RColor& colour) {
    name_.clear();
    // An empty name just clears the old one.
    if (name.empty()) return;
    const float width = float(name_.measureText(name, 0).width);
    name_.setColor(colour);
    // A name 100 wide starts at 328 - 50 = 278.
    name_.setPen(kNameCentreX - width / 2, kNameY, 0);
    name_.append(name);
}

void LCharaScreenFrame::setDescription(std::u16string_view text) {
    description_.clear();
    description_.setColor({1.0f, 1.0f, 1.0f, 1.0f});
    description_.setPen(36, 184, 0);
    description_.append(text);
}

void LCharaScreenFrame::setGold(std::int32_t gold) {
    gold_.setGold(gold);
}
