/*
 * Shows a single centred notice by building a fresh frame and text for each show and swapping them
 * in for the old pair. create stores the skin that later frames use. hide empties the current
 * layers but keeps them, while release drops them and the skin.
 */
#include "game/ui/notice_window.h"

#include "game/ui/notice_popups.h"

namespace {
constexpr std::int32_t kNoticePriority = 2;
constexpr float kNoticeDepth = -4.0f;
}  // namespace

void LNoticeWindow::create(const RRef<LAnimeData>& skin) {
    skin_ = skin;
    frame_ = makeRef<LFrameLayer>(0, kNoticePriority, skin_);
    setWindowPieces(*frame_, bool(skin_), 0);
    frame_->setVisible(false);
    text_ = makeRef<LTextLayer>(0, kNoticePriority, LNoticePopups::kMessageFont, 0, 0);
    text_->setVisible(false);
    shown_ = false;
}

void LNoticeWindow::release() {
    frame_ = nullptr;
    text_ = nullptr;
    skin_ = nullptr;
    shown_ = false;
}

void LNoticeWindow::show(std::u16string_view text, int style) {
    hide();
    LColor4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    if (style != 1 && style != 2)
        colour = {160.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    RRef<LFrameLayer> frame = makeRef<LFrameLayer>(0, kNoticePriority, skin_);
    RRef<LTextLayer> label =
        makeRef<LTextLayer>(0, kNoticePriority, LNoticePopups::kMessageFont, 0, -2);
    label->setText(text);
    label->animate(0.0f);  // measures
    // A text of 100 x 20 gives a frame of 132 x 36 centred at (200, 120), with the label at (150,
    // 110), 8 below the frame's top.
    const float tw = label->measuredWidth(), th = label->measuredHeight();
    frame->width = tw + 32.0f;
    frame->height = th + 16.0f;
    frame->setPosition(200.0f, 120.0f, kNoticeDepth);
    // setWindowPieces numbers its styles differently: style 1 here is its 0, and the rest use its
    // other set.
    setWindowPieces(*frame, bool(skin_), style == 1 ? 0 : 1);
    frame->setColor(colour[0], colour[1], colour[2], colour[3]);
    label->setPosition((400.0f - tw) / 2.0f, (240.0f - (th + 16.0f)) / 2.0f + 8.0f, kNoticeDepth);
    frame_ = frame;
    text_ = label;
    shown_ = true;
}

void LNoticeWindow::hide() {
    if (frame_) frame_->setVisible(false);
    if (text_) {
        text_->setText(u"");
        text_->setVisible(false);
        // Must follow the emptied text, so that the layer processes the change at once although it
        // is hidden.
        text_->animate(0.0f);  // releases the glyphs
    }
    shown_ = false;
}
