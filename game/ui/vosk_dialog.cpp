/*
 * Builds a dialog with an optional message window and an optional list of choices, and keeps its
 * cursor on the chosen row. The constructor does all the layout, working out first where the list
 * begins, because the message window is placed upward from that point. Afterwards flow_ handles
 * the keys and the result, and this class moves the cursor and bar when flow_ asks for a redraw. A
 * dialog without a message or without choices leaves the layers of that part null, so later
 * methods check for them.
 */
#include "game/ui/vosk_dialog.h"

#include <algorithm>

#include "game/ui/anime_layer.h"
#include "game/ui/dialog_screen.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer_behavior.h"

namespace {

constexpr std::uint16_t kCursorSet = 32, kBarSet = 33;

RRef<LFrameLayer> makeWindowFrame(std::uint16_t skin, float left, float top, float w, float h) {
    RRef<LFrameLayer> frame = makeRef<LFrameLayer>(0, kDialogPriority);
    frame->setPieces(skin, 1, 6, 2, 8, 5, 9, 3, 7, 4);
    frame->setColor(1, 1, 1, 229.0f / 255);
    frame->width = w;
    frame->height = h;
    frame->setTopLeft(left, top);
    return frame;
}

// A text origin within the fixed texts' 16-bit range: a line too wide for it starts far left of
// the screen either way, where the clamp keeps it.
std::int16_t textOrigin(float v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

// The same limit goes to flow_ as its choice count, so the cursor's rows match the texts laid out
// here.
std::vector<std::u16string> firstChoices(const std::vector<std::u16string>& choices) {
    const std::size_t n = std::min<std::size_t>(choices.size(), kVoskDialogMaxChoices);
    return {choices.begin(), choices.begin() + static_cast<std::ptrdiff_t>(n)};
}

}  // namespace

LSubMode_vosk_dialog::LSubMode_vosk_dialog(LVoskDialogListener* listener, bool skinFlag,
                                           std::u16string_view message, int initialChoice,
                                           int autoClose, KeyBits cancelMask,
                                           const std::vector<std::u16string>& allChoices)
    : flow_(listener, initialChoice, autoClose, cancelMask,
            static_cast<int>(std::min<std::size_t>(allChoices.size(), kVoskDialogMaxChoices))),
      skin_(skinFlag ? 28 : 29) {
    const std::vector<std::u16string> choices = firstChoices(allChoices);
    const int count = static_cast<int>(choices.size());
    const RTextSize text = message.empty() ? RTextSize{} : message_.measureText(message, 30);
    // The two cases meet at height 88, where 88 + 32 = 120. A message 100 high gives 132.
    float choiceTop = message.empty() || text.height < 88 ? 120.0f : text.height + 32.0f;
    // Each choice beyond 5, or beyond 4 without a message, lifts the list by 20 to make room
    // below. Six choices under a message 100 high start from 112; six without a message start from
    // 80.
    choiceTop -= 20.0f * std::max(0, count - (message.empty() ? 4 : 5));
    if (!message.empty()) layOutMessage(message, choiceTop, count > 0);
    if (count > 0) layOutChoices(choices, choiceTop + 5);
}

LSubMode_vosk_dialog::~LSubMode_vosk_dialog() = default;

void LSubMode_vosk_dialog::layOutMessage(std::u16string_view message, float choiceTop,
                                         bool hasChoices) {
    const RTextSize text = message_.measureText(message, 30);
    // The frame adds 32 at each side and 14 above and below the text, but is at least 280 wide:
    // text 200 wide gets 280, text 300 wide gets 364.
    const float w = std::max(280.0f, text.width + 64.0f), h = text.height + 28.0f;
    // With choices the window ends at choiceTop; alone it is centred on the screen. A message 100
    // high over a few choices has h 128 and choiceTop 132, so its top is at 4.
    const float top = hasChoices ? choiceTop - h : (kDialogScreenH - h) / 2;
    messageFrame_ = makeWindowFrame(skin_, (kDialogScreenW - w) / 2, top, w, h);
    message_.setPriority(kDialogPriority);
    message_.setOrigin(textOrigin((kDialogScreenW - text.width) / 2), textOrigin(top + 14));
    message_.setText(message);
}

float LSubMode_vosk_dialog::layOutChoices(const std::vector<std::u16string>& choices,
                                          float listStart) {
    float widest = 0, total = 0;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const RTextSize size = choices_[i].measureText(choices[i], 32);
        widest = std::max(widest, static_cast<float>(size.width));
        total += size.height;
    }
    // Rows are one line of the font apart (the choice texts keep line spacing 0), whatever a
    // choice's own height.
    rowStep_ = static_cast<float>(choices_[0].measureText(u"", 0).height);
    const float w = std::max(120.0f, widest + 84), h = total + 24;
    const float centreY = listStart + 1 + h / 2;
    choiceFrame_ = makeWindowFrame(skin_, (kDialogScreenW - w) / 2, centreY - h / 2, w, h);
    // Uses widest + 84 and not w, so the 120 minimum does not shift the names. Half of 84 is 42,
    // and 52 - 42 puts the block of names 10 right of the screen's centre, leaving room for the
    // cursor.
    const float textLeft = (kDialogScreenW - (widest + 84)) / 2 + 52;
    cursorX_ = textLeft - 38;
    cursorY0_ = listStart + 10;
    cursor_ = makeRef<LAnimeLayer>(0, kDialogPriority);
    cursor_->sprite()->animeId = kCursorSet;
    cursor_->sprite()->position = 1;
    cursor_->sprite()->applyFrame();
    // Cursor and bar stay hidden until drawCursor gives them a row.
    cursor_->setVisible(false);
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(cursor_, LVec3{-2, 0, 0},
                                                                     LVec3{2, 0, 0}, 8, 22));
    barWidth_ = widest + 48;
    bar_ = makeRef<LFrameLayer>(0, kDialogPriority);
    bar_->setHorizontalPieces(kBarSet, 1, 2, 3);
    bar_->width = barWidth_;
    bar_->height = 16;
    bar_->setColor(236.0f / 255, 215.0f / 255, 158.0f / 255, 1);
    bar_->setVisible(false);
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(bar_, 60, 1.0f, 0.2f));
    // The texts' glyphs join the screen after the bar: at one priority the screen draws in that
    // order, so the names stand on the bar rather than under it.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        choices_[i].setPriority(kDialogPriority);
        // With a row step of 16 the third name stands 32 below the first. The cursor uses the same
        // step from listStart + 10, so it stays 2 above its name's origin on every row.
        choices_[i].setOrigin(textOrigin(textLeft), textOrigin(listStart + 12 + i * rowStep_));
        choices_[i].setText(choices[i]);
    }
    return h;
}

void LSubMode_vosk_dialog::drawCursor() {
    // Checking the cursor is enough for the bar too, as layOutChoices makes both.
    if (!cursor_) return;
    const float y = cursorY0_ + flow_.cursor() * rowStep_;
    cursor_->setVisible(true);
    cursor_->setPosition(cursorX_, y, 0);
    bar_->setVisible(true);
    // The bar's left edge is 16 right of the cursor's x; half its width and 8, half its height of
    // 16, are added to get its centre. It begins 22 before the names and ends 26 past the widest.
    bar_->setPosition(cursorX_ + 16 + barWidth_ / 2, y + 3 + 8, 0);
}

int LSubMode_vosk_dialog::step(const LDialogKeys& keys) {
    const int done = flow_.step(keys);
    // Once the flow has ended, the cursor is left alone and takeRedraw is not called.
    if (done == 0 && flow_.takeRedraw()) drawCursor();
    return done;
}

int LSubMode_vosk_dialog::update() {
    return step(readDialogKeys(flow_.cancelMask()));
}

void LSubMode_vosk_dialog::suspend() {
    if (messageFrame_) messageFrame_->setVisible(false);
    message_.setVisible(false);
    if (cursor_) cursor_->setVisible(false);
    if (bar_) bar_->setVisible(false);
}

void LSubMode_vosk_dialog::resume() {
    if (messageFrame_) messageFrame_->setVisible(true);
    message_.setVisible(true);
    // drawCursor shows the cursor and bar again and also puts them on the flow's current row; a
    // dialog without choices has neither.
    if (flow_.choiceCount() > 0) drawCursor();
}
