/*
 * Builds the message window and its optional list, then keeps the layers in step with
 * LMessageDialogFlow. Layout happens once, in the constructor, and stores the row and bar origins
 * that drawRows later combines with the flow's top row and cursor. Each update reads the keys,
 * steps the flow and redraws the list when the flow asks for it. start and finish bracket the
 * change of step mask, while suspend and resume change visibility alone.
 */
#include "game/ui/message_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "game/anime/anime_data.h"
#include "game/ui/dialog_screen.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/text_layer.h"

namespace {

constexpr float kRowGap = 0.5f, kListBottom = 224;
constexpr std::uint16_t kFontId = 1;
constexpr std::int16_t kLineSpacing = -2;
constexpr float kDepth = -6.0f;  // every layer of the dialog

}  // namespace

// Style 0 takes pieces 0 to 8, any other style 9 to 17. setTopLeft takes no depth, so setPosition
// supplies kDepth first.
RRef<LFrameLayer> LSubMode_dialog::makeFrame(int style, float left, float top, float w,
                                             float h) const {
    RRef<LFrameLayer> frame = makeRef<LFrameLayer>(0, kDialogPriority, skin_);
    const std::uint16_t base = style == 0 ? 0 : 9;
    frame->setPieces(0, base, base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7,
                     base + 8);
    if (style == 0 || style == 1)
        frame->setColor(1, 1, 1, 1);
    else
        frame->setColor(160.0f / 255, 128.0f / 255, 128.0f / 255, 1);
    frame->width = w;
    frame->height = h;
    frame->setPosition(0, 0, kDepth);
    frame->setTopLeft(left, top);
    return frame;
}

namespace {

// A text of the message font, measured at once (hidden while it measures, so that no glyph is
// made for a place it does not keep) and then shown or hidden.
RRef<LTextLayer> makeMeasuredText(std::u16string_view text, bool shown) {
    RRef<LTextLayer> layer = makeRef<LTextLayer>(0, kDialogPriority, kFontId, 0, kLineSpacing);
    layer->setVisible(false);
    layer->setText(text);
    layer->layOutIfDirty();
    layer->setVisible(shown);
    return layer;
}

}  // namespace

LSubMode_dialog::LSubMode_dialog(RRef<LAnimeData> skin, LVoskDialogListener* listener, int style,
                                 std::u16string_view message, int initialChoice, int autoClose,
                                 KeyBits cancelMask, const std::vector<std::u16string>& choices)
    : skin_(std::move(skin)) {
    // The layout must come first: it works out pageRows_, which the flow is given. Without choices
    // pageRows_ stays 0.
    layOut(style, message, choices);
    flow_ = std::make_unique<LMessageDialogFlow>(listener, initialChoice, autoClose, cancelMask,
                                                 static_cast<int>(choices.size()), pageRows_);
}

LSubMode_dialog::~LSubMode_dialog() = default;

bool LSubMode_dialog::rowShown(int i) const {
    // An index outside the list, negative ones included, makes at() throw.
    return rows_.at(std::size_t(i))->visible();
}

void LSubMode_dialog::layOut(int style, std::u16string_view message,
                             const std::vector<std::u16string>& choices) {
    const int count = static_cast<int>(choices.size());
    message_ = makeMeasuredText(message, true);
    const float textW = message_->measuredWidth(), textH = message_->measuredHeight();
    const float frameW = textW + 32.0f, frameH = textH + 16.0f;
    // Without choices the frame is centred. With one to four its foot rests at 120, so a frame 56
    // high starts at 64. Longer lists pin it to 20 to leave more room below.
    const float top = count == 0 ? (kDialogScreenH - frameH) / 2 : count <= 4 ? 120 - frameH : 20;
    messageFrame_ = makeFrame(style, (kDialogScreenW - frameW) / 2, top, frameW, frameH);
    message_->setPosition((kDialogScreenW - textW) / 2, top + 8, kDepth);
    // From here on listFrame_ and bar_ stay null and rows_ empty, which is why showAll tests the
    // pointers.
    if (count == 0) return;

    float widest = 0;
    for (const std::u16string& choice : choices) {
        rows_.push_back(makeMeasuredText(choice, false));
        widest = std::max(widest, rows_.back()->measuredWidth());
    }
    // One line of the font, whatever a row's own height (at least 1 without a font).
    const float lineHeight = std::max(rows_.front()->lineHeight(), 1.0f);
    // The list's space runs from the message window's foot, so that the list never covers it.
    const float spaceTop = top + frameH, space = kListBottom - spaceTop;
    const bool fits = count * lineHeight + (count - 1) * kRowGap <= space;
    // With the message foot at 76 the space is 148. Ten rows of 16 need 160 + 4.5, which does not
    // fit, so a page holds floor(148 / 16) = 9 rows. The minimum of one row covers a message that
    // leaves less than a line of space.
    pageRows_ = fits ? count : std::max(1, static_cast<int>(std::floor(space / lineHeight)));
    const float listH = std::floor(pageRows_ * lineHeight + (pageRows_ - 1) * kRowGap);
    const float listTop = spaceTop + (space - listH) / 2;
    const float frameLeft = (kDialogScreenW - (widest + 49)) / 2;
    listFrame_ = makeFrame(style, frameLeft, listTop, widest + 49, listH + 16);
    // This comes to frameLeft + 25. For a widest row of 100 the frame is 149 wide, leaving 24 to
    // the right of that row; shorter rows start at the same x.
    rowX_ = (kDialogScreenW - (widest + 33)) / 2 + 17;
    rowY_ = listTop + 8;
    rowStep_ = lineHeight + kRowGap;
    barX_ = frameLeft - 8;
    barY_ = listTop + 9;
    barWidth_ = widest + 33;
    bar_ = makeRef<LFrameLayer>(0, kDialogPriority, skin_);
    bar_->setHorizontalPieces(0, 21, 22, 23);
    bar_->width = barWidth_;
    bar_->height = lineHeight;
    bar_->setColor(236.0f / 255, 215.0f / 255, 158.0f / 255, 1);
    // The bar has no place until drawRows has read the cursor, so it starts hidden.
    bar_->setVisible(false);
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(bar_, 60, 1.0f, 0.2f));
}

// The mask in force (an override mask included) loses the paused bit for layers and scene
// nodes alike.
void LSubMode_dialog::start() {
    pushDefaultStepMask();
    setDefaultStepMask(currentStepMask() & ~kDialogPausedLayerBit);
    savedMask_ = true;
}

void LSubMode_dialog::finish() {
    // The flag pairs the pop with start's push: finishing twice, or without a start, must not pop
    // a mask that someone else saved.
    if (savedMask_) popDefaultStepMask();
    savedMask_ = false;
}

// Shows the rows from topRow on, one page long, and places them relative to that top: with top 2
// and nine rows a page, rows 2 to 10 show and row 5 sits three steps below rowY_. It needs a list,
// since bar_ is null without choices.
void LSubMode_dialog::drawRows() {
    const int top = flow_->topRow();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const bool inside = i >= top && i < top + flow_->pageRows();
        rows_[std::size_t(i)]->setVisible(inside);
        if (inside) rows_[std::size_t(i)]->setPosition(rowX_, rowY_ + (i - top) * rowStep_, kDepth);
    }
    bar_->setVisible(true);
    // A frame layer is placed by its centre, hence the half sizes. With barX_ at frameLeft - 8,
    // the bar's left edge lies 8 inside the list frame.
    bar_->setPosition(barX_ + 16 + barWidth_ / 2,
                      barY_ + (flow_->cursor() - top) * rowStep_ + bar_->height / 2, kDepth);
}

int LSubMode_dialog::step(const LDialogKeys& keys) {
    const int done = flow_->step(keys);
    // Once the flow reports a result the redraw request is left untaken and the list stays as it
    // was.
    if (done == 0 && flow_->takeRedraw()) drawRows();
    return done;
}

int LSubMode_dialog::update() {
    return step(readDialogKeys(flow_->cancelMask()));
}

void LSubMode_dialog::showAll(bool shown) {
    if (messageFrame_) messageFrame_->setVisible(shown);
    if (listFrame_) listFrame_->setVisible(shown);
    message_->setVisible(shown);
    // Hiding covers the bar and rows too, but showing leaves them hidden, because drawRows decides
    // which rows are inside the page. resume therefore calls it afterwards.
    if (!shown) {
        if (bar_) bar_->setVisible(false);
        for (auto& row : rows_) row->setVisible(false);
    }
}

void LSubMode_dialog::suspend() {
    showAll(false);
}

void LSubMode_dialog::resume() {
    // A dialog already asked to finish stays hidden instead of appearing again.
    if (finishRequested) return;
    showAll(true);
    if (!rows_.empty()) drawRows();
}
