/*
 * Runs each notice through waiting, appearing, showing and fading out, driven by a countdown that
 * update lowers once per call. Layers are built when a notice leaves the waiting state, and timed
 * layer behaviours do the sliding and fading. The entries stay in order of arrival, so older
 * notices lie higher in the stack; shift relies on this when it moves the first entries of the
 * list. visible_ and appearing_ decide whether a waiting notice may start.
 */
#include "game/ui/notice_popups.h"

#include <algorithm>

#include "game/ui/layer_behavior.h"

namespace {
constexpr float kDisplayWidth = 400.0f, kDisplayHeight = 240.0f;
constexpr float kTextScale = 0.725f;
constexpr float kPopupDepth = -3.0f;

float unit(std::uint8_t v) {
    return float(v) / 255.0f;
}
}  // namespace

void setWindowPieces(LFrameLayer& frame, bool hasSkin, int style) {
    if (!hasSkin) return;
    const std::uint16_t b = style == 0 ? 0 : 9;
    frame.setPieces(0, b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8);
}

LNoticePopup* LNoticePopups::add(std::u16string_view text, std::int32_t durationSteps) {
    if (entries_.size() >= kMaxPopups) return nullptr;
    auto popup = std::make_unique<Entry>();
    popup->text.assign(text);
    popup->durationSteps = durationSteps;
    entries_.push_back(std::move(popup));
    // The caller can still set style and colours through this pointer, since build does not read
    // them before a later update.
    return entries_.back().get();
}

void LNoticePopups::update() {
    for (std::size_t k = 0; k < entries_.size(); ++k) stepEntry(k);
    // Removal waits until every entry has been stepped, so the indexes used by stepEntry stay
    // valid. Going backwards keeps an erase from moving entries not yet checked.
    for (std::size_t k = entries_.size(); k-- > 0;) {
        if (!entries_[k]->done) continue;
        release(*entries_[k]);
        // Places are given back after the stepping pass, so a waiting notice can take one in the
        // next update at the earliest.
        --visible_;
        entries_.erase(entries_.begin() + std::ptrdiff_t(k));
    }
}

void LNoticePopups::stepEntry(std::size_t k) {
    Entry& popup = *entries_[k];
    // A countdown of 30 set in one update acts in the 30th update after it. A waiting entry starts
    // at 0, drops below it and so tries again on each update.
    if (--popup.countdown >= 1) return;
    switch (popup.state) {
        case Waiting:
            if (appearing_ || visible_ > kMaxVisible - 1) return;
            appearing_ = true;
            popup.shown = true;
            build(popup);
            // The order matters: build sets the height that the next two calls use, and appear
            // puts the notice below its place before shift reads the positions to start from.
            // shown is already set, so shift moves the new notice along with the older ones.
            appear(popup);
            shift(entries_.size(), -popup.frame->height);
            popup.countdown = kSlideSteps;
            popup.state = Appearing;
            return;
        case Appearing:
            // Entries are stepped in ascending order, so a later waiting notice can begin its
            // slide in this same update.
            appearing_ = false;
            popup.countdown = popup.durationSteps;
            popup.state = Showing;
            return;
        case Showing:
            addLayerBehavior(
                std::make_unique<LLayerBehavior_changeAlpha>(popup.label, kSlideSteps, 1.0f, 0.0f));
            // The frame fades from its own colour's alpha, so a translucent frame does not jump to
            // opaque first.
            addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(
                popup.frame, kSlideSteps, popup.frame->color()[3], 0.0f));
            popup.countdown = kSlideSteps;
            popup.state = FadingOut;
            return;
        case FadingOut:
            popup.shown = false;
            popup.done = true;
            // The first k entries are the older ones above this notice; they move down by its
            // height to close the gap.
            shift(k, popup.frame->height);
            return;
    }
}

// The frame is at least 140 x 32, its bottom-right corner on the display's; the text is centred
// in it, at least 6 below its top.
void LNoticePopups::build(Entry& popup) {
    popup.frame = makeRef<LFrameLayer>(0, 0, skin_);
    popup.label = makeRef<LTextLayer>(0, 0, kMessageFont, 0, 0);
    popup.label->setVisible(false);
    popup.label->setText(popup.text);
    popup.label->setScale(kTextScale, kTextScale);
    popup.label->animate(0.0f);  // measures
    // A text measuring 80 x 14 gets the minimum frame of 140 x 32, centred at (330, 224). The
    // label goes to x = 400 - 220 / 2 = 290, which leaves 30 on either side, and to y = 208 + 9 =
    // 217.
    const float tw = popup.label->measuredWidth(), th = popup.label->measuredHeight();
    const float w = std::max(tw + 32.0f, 140.0f), h = std::max(th + 12.0f, 32.0f);
    LFrameLayer& frame = *popup.frame;
    frame.setVisible(false);
    frame.width = w;
    frame.height = h;
    frame.setPosition(kDisplayWidth - w / 2.0f, kDisplayHeight - h / 2.0f, 0.0f);
    setWindowPieces(frame, bool(skin_), popup.style);
    const auto& fc = popup.frameColor;
    frame.setColor(unit(fc[0]), unit(fc[1]), unit(fc[2]), unit(fc[3]));
    const auto& tc = popup.textColor;
    popup.label->setColor(unit(tc[0]), unit(tc[1]), unit(tc[2]), unit(tc[3]));
    popup.label->setPosition(kDisplayWidth - (w + tw) / 2.0f,
                             kDisplayHeight - h + std::max((h - th) / 2.0f, 6.0f), 0.0f);
    // Counted from here until update removes the entry, so a notice that is fading out still takes
    // one of the five places.
    ++visible_;
}

void LNoticePopups::appear(Entry& popup) {
    const float h = popup.frame->height;
    for (LLayer* layer :
         {static_cast<LLayer*>(popup.frame.get()), static_cast<LLayer*>(popup.label.get())}) {
        layer->setVisible(true);
        const LColor4& tint = layer->tint();
        // Zero alpha keeps the layers from flashing at full strength before their fade has run.
        layer->setTint(tint[0], tint[1], tint[2], 0.0f);
        const LVec3 p = layer->position();
        // A frame 32 high with its centre at 224 is lowered to 256, just under the display's edge,
        // and shift slides it back.
        layer->setPosition(p.x, p.y + h, kPopupDepth);
    }
    addLayerBehavior(
        std::make_unique<LLayerBehavior_changeAlpha>(popup.label, kSlideSteps, 0.0f, 1.0f));
    addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(popup.frame, kSlideSteps, 0.0f,
                                                                  popup.frame->color()[3]));
}

void LNoticePopups::shift(std::size_t count, float dy) {
    count = std::min(count, entries_.size());
    for (std::size_t i = 0; i < count; ++i) {
        Entry& popup = *entries_[i];
        if (!popup.shown) continue;
        for (const RRef<LLayer>& layer : {RRef<LLayer>(popup.frame), RRef<LLayer>(popup.label)}) {
            const LVec3 p = layer->position();
            addLayerBehavior(std::make_unique<LLayerBehavior_movePos>(layer, kSlideSteps, p.x, p.y,
                                                                      p.x, p.y + dy));
        }
    }
}

void LNoticePopups::release(Entry& popup) {
    // Behaviours are found by layer pointer, so they go before the references are dropped. Entries
    // still waiting have no layers yet.
    if (popup.frame) removeLayerBehaviors(popup.frame.get());
    if (popup.label) removeLayerBehaviors(popup.label.get());
    popup.frame = nullptr;
    popup.label = nullptr;
}

void LNoticePopups::clear() {
    for (auto& popup : entries_) release(*popup);
    entries_.clear();
    visible_ = 0;
    // A slide cut short never reaches the state that resets this flag, and leaving it set would
    // hold back all later notices.
    appearing_ = false;
}
