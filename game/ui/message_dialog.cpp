#include "game/ui/message_dialog.h"

#include <algorithm>
#include <cmath>

#include "game/app/game_app.h"
#include "game/ui/frame_layer.h"
#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"

namespace {

constexpr float kScreenW = 400, kScreenH = 240, kRowGap = 0.5f, kListBottom = 224;
constexpr std::int32_t kPriority = 2;
constexpr float kDepth = -6.0f;  // every layer of the dialog

RRef<LAnimeData> commonUiAnime() {
    GameApp* app = GameApp::instance();
    return app ? app->getAnimeData(0) : RRef<LAnimeData>();
}

RRef<LFrameLayer> makeFrame(int style, float left, float top, float w, float h) {
    RRef<LFrameLayer> frame = makeRef<LFrameLayer>(0, kPriority, commonUiAnime());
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

}  // namespace

LSubMode_dialog::LSubMode_dialog(LVoskDialogListener* listener, int style,
                                 std::u16string_view message, int initialChoice, int autoClose,
                                 KeyBits cancelMask, const std::vector<std::u16string>& choices)
    : rowTexts_(choices) {
    layOut(style, message, choices);
    flow_ = std::make_unique<LMessageDialogFlow>(listener, initialChoice, autoClose, cancelMask,
                                                 static_cast<int>(choices.size()), pageRows_);
}

LSubMode_dialog::~LSubMode_dialog() = default;

void LSubMode_dialog::layOut(int style, std::u16string_view message,
                             const std::vector<std::u16string>& choices) {
    const int count = static_cast<int>(choices.size());
    const RTextSize text = message_.measureText(message, 0);
    const float frameW = text.width + 32.0f, frameH = text.height + 16.0f;
    const float top = count == 0 ? (kScreenH - frameH) / 2 : count <= 4 ? 120 - frameH : 20;
    messageFrame_ = makeFrame(style, (kScreenW - frameW) / 2, top, frameW, frameH);
    message_.setSpacing(0, -2);
    message_.setPriority(kPriority);
    message_.setOrigin(static_cast<std::int16_t>((kScreenW - text.width) / 2),
                       static_cast<std::int16_t>(top + 8));
    message_.setPen(message_.penX(), message_.penY(), kDepth);
    message_.setText(message);
    if (count == 0) return;

    float widest = 0;
    for (const std::u16string& choice : choices) {
        rows_.push_back(std::make_unique<LText128>());
        widest = std::max(widest, static_cast<float>(rows_.back()->measureText(choice, 0).width));
    }
    // One line of the font, whatever a row's own height (at least 1 without a font).
    const float lineHeight =
        std::max(static_cast<float>(rows_.front()->measureText(u"", 0).height), 1.0f);
    const float spaceTop = frameH + 20, space = kListBottom - spaceTop;
    const bool fits = count * lineHeight + (count - 1) * kRowGap <= space;
    pageRows_ = fits ? count : std::max(1, static_cast<int>(std::floor(space / lineHeight)));
    const float listH = std::floor(pageRows_ * lineHeight + (pageRows_ - 1) * kRowGap);
    const float listTop = spaceTop + (space - listH) / 2;
    const float frameLeft = (kScreenW - (widest + 49)) / 2;
    listFrame_ = makeFrame(style, frameLeft, listTop, widest + 49, listH + 16);
    rowX_ = (kScreenW - (widest + 33)) / 2 + 17;
    rowY_ = listTop + 8;
    rowStep_ = lineHeight + kRowGap;
    barX_ = frameLeft - 8;
    barY_ = listTop + 9;
    barWidth_ = widest + 33;
    bar_ = makeRef<LFrameLayer>(0, kPriority, commonUiAnime());
    bar_->setHorizontalPieces(0, 21, 22, 23);
    bar_->width = barWidth_;
    bar_->height = lineHeight;
    bar_->setColor(236.0f / 255, 215.0f / 255, 158.0f / 255, 1);
    bar_->setVisible(false);
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(bar_, 60, 1.0f, 0.2f));
    for (int i = 0; i < count; ++i) {
        rows_[i]->setSpacing(0, -2);
        rows_[i]->setPriority(kPriority);
    }
}

void LSubMode_dialog::start() {
    pushLayerStepMask();
    setLayerStepMask(layerStepMask() & ~kDialogPausedLayerBit);
    savedMask_ = true;
}

void LSubMode_dialog::finish() {
    if (savedMask_) popLayerStepMask();
    savedMask_ = false;
}

void LSubMode_dialog::drawRows() {
    const int top = flow_->topRow();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const bool inside = i >= top && i < top + flow_->pageRows();
        rows_[i]->setVisible(inside);
        if (!inside) continue;
        rows_[i]->setOrigin(static_cast<std::int16_t>(rowX_),
                            static_cast<std::int16_t>(rowY_ + (i - top) * rowStep_));
        rows_[i]->setPen(rows_[i]->penX(), rows_[i]->penY(), kDepth);
        rows_[i]->setText(rowTexts_[i]);
    }
    bar_->setVisible(true);
    bar_->setPosition(barX_ + 16 + barWidth_ / 2,
                      barY_ + (flow_->cursor() - top) * rowStep_ + bar_->height / 2, kDepth);
}

int LSubMode_dialog::step(const LDialogKeys& keys) {
    const int done = flow_->step(keys);
    if (done == 0 && flow_->takeRedraw()) drawRows();
    return done;
}

int LSubMode_dialog::update() {
    return step(readDialogKeys(flow_->cancelMask()));
}

void LSubMode_dialog::showAll(bool shown) {
    if (messageFrame_) messageFrame_->setVisible(shown);
    if (listFrame_) listFrame_->setVisible(shown);
    message_.setVisible(shown);
    if (!shown) {
        if (bar_) bar_->setVisible(false);
        for (auto& row : rows_) row->setVisible(false);
    }
}

void LSubMode_dialog::suspend() {
    showAll(false);
}

void LSubMode_dialog::resume() {
    if (finishRequested) return;
    showAll(true);
    if (!rows_.empty()) drawRows();
}
