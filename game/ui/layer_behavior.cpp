/*
 * Keeps the added behaviours in one doubly linked list that owns them, and turns step counts into
 * layer property values. stepLayerBehaviors drives the list and calls run, whose true result ends
 * the behaviour. The run methods raise a counter, then either finish or write a value through the
 * layer's setters. The destructor does the unlinking, so deleting a behaviour is the one way out
 * of the list.
 */
#include "game/ui/layer_behavior.h"

#include <algorithm>

class LLayerBehaviorList {
public:
    static void link(LLayerBehavior* b) {
        b->prev_ = nullptr;
        // On an empty list the conditional below picks tail, so the first behaviour becomes both
        // ends.
        b->next_ = head;
        (head ? head->prev_ : tail) = b;
        head = b;
        b->linked_ = true;
        ++count;
    }
    static void unlink(LLayerBehavior* b) {
        // A behaviour destroyed without having been added has null links; without this test they
        // would clear head and tail of the live list.
        if (!b->linked_) return;
        (b->prev_ ? b->prev_->next_ : head) = b->next_;
        (b->next_ ? b->next_->prev_ : tail) = b->prev_;
        b->next_ = b->prev_ = nullptr;
        b->linked_ = false;
        --count;
    }
    static LLayerBehavior* next(const LLayerBehavior* b) { return b->next_; }

    static inline LLayerBehavior* head = nullptr;
    static inline LLayerBehavior* tail = nullptr;
    static inline std::size_t count = 0;
};

LLayerBehavior::LLayerBehavior(const RRef<LLayer>& layer) : layer_(layer) {}

LLayerBehavior::~LLayerBehavior() {
    LLayerBehaviorList::unlink(this);
}

bool LLayerBehavior::refersTo(const LLayer* layer) const {
    return this->layer().get() == layer;
}

LLayerBehavior* addLayerBehavior(std::unique_ptr<LLayerBehavior> behavior) {
    LLayerBehavior* b = behavior.release();
    if (b) LLayerBehaviorList::link(b);
    return b;
}

void removeLayerBehaviors(const LLayer* layer) {
    for (LLayerBehavior* b = LLayerBehaviorList::head; b;) {
        // Read before the delete, which frees b along with its links.
        LLayerBehavior* next = LLayerBehaviorList::next(b);
        if (b->refersTo(layer)) delete b;
        b = next;
    }
}

// The destructor unlinks the head and so moves it on, which is what ends the loop.
void deleteAllLayerBehaviors() {
    while (LLayerBehaviorList::head) delete LLayerBehaviorList::head;
}

std::size_t layerBehaviorCount() {
    return LLayerBehaviorList::count;
}

void stepLayerBehaviors() {
    for (LLayerBehavior* b = LLayerBehaviorList::head; b;) {
        // Taken early because b may be deleted below. A behaviour added during the walk goes in at
        // the head, already passed, and gets its first turn on the next call.
        LLayerBehavior* next = LLayerBehaviorList::next(b);
        // This strong reference keeps the layer alive while run works on it.
        const RRef<LLayer> layer = b->layer();
        if (!layer) {
            delete b;
        } else if (layer->isActive()) {
            // With a delay of 2, two active steps only count down and the third makes the first
            // run.
            if (b->delay > 0)
                --b->delay;
            else if (b->run(*layer))
                delete b;
        }
        b = next;
    }
}

void animateLayerBehaviors() {
    for (LLayerBehavior* b = LLayerBehaviorList::head; b; b = LLayerBehaviorList::next(b)) {
        const RRef<LLayer> layer = b->layer();
        // A delay that has just reached 0 lets animate through before the first run.
        if (layer && layer->isActive() && b->delay <= 0) b->animate(*layer);
    }
}

float behaviorFraction(std::int32_t counter, std::int32_t frames) {
    // Avoids a division by zero and counts as arrived; otherwise 15 of 30 gives 0.5.
    if (frames == 0) return 1.0f;
    return std::clamp(float(counter) / float(frames), 0.0f, 1.0f);
}

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
LVec3 lerp(const LVec3& a, const LVec3& b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
void setAlpha(LLayer& layer, float alpha) {
    const LColor4& t = layer.tint();
    layer.setTint(t[0], t[1], t[2], alpha);
}
}  // namespace

LLayerBehavior_blinkAlpha::LLayerBehavior_blinkAlpha(const RRef<LLayer>& layer, std::int32_t period,
                                                     float alphaA, float alphaB)
    : LLayerBehavior(layer), a_(alphaA), b_(alphaB), period_(period) {}

// With a period of 30, run 30 reaches b_. Run 31 resets the counter and swaps the ends, so it
// writes that same alpha again as the new start; the swaps are therefore 31 runs apart.
bool LLayerBehavior_blinkAlpha::run(LLayer& layer) {
    if (++counter_ > period_) {
        counter_ = 0;
        std::swap(a_, b_);
    }
    setAlpha(layer, lerp(a_, b_, behaviorFraction(counter_, period_)));
    return false;
}

LLayerBehavior_changeAlpha::LLayerBehavior_changeAlpha(const RRef<LLayer>& layer,
                                                       std::int32_t frames, float start, float end)
    : LLayerBehavior(layer), start_(start), end_(end), frames_(frames) {}

// The bare start value is not written: with 4 frames from 0 to 1 the first run sets 0.25, the
// fourth 1, and the fifth only finishes. With 0 frames the first run finishes and the alpha stays
// as it was.
bool LLayerBehavior_changeAlpha::run(LLayer& layer) {
    if (++counter_ > frames_) {
        counter_ = 0;
        return true;
    }
    setAlpha(layer, lerp(start_, end_, behaviorFraction(counter_, frames_)));
    return false;
}

LLayerBehavior_changeScale::LLayerBehavior_changeScale(const RRef<LLayer>& layer,
                                                       std::int32_t frames, float start, float end)
    : LLayerBehavior(layer), start_{start, start}, end_{end, end}, frames_(frames) {}

bool LLayerBehavior_changeScale::run(LLayer& layer) {
    if (++counter_ > frames_) {
        counter_ = 0;
        return true;
    }
    const float t = behaviorFraction(counter_, frames_);
    layer.setScale(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
    return false;
}

LLayerBehavior_movePos::LLayerBehavior_movePos(const RRef<LLayer>& layer, std::int32_t frames,
                                               float startX, float startY, float endX, float endY)
    : LLayerBehavior(layer), start_{startX, startY}, end_{endX, endY}, frames_(frames) {
    // Going from 0 to 100 in 4 frames gives a share of 0.25 and a step of 25.
    const float share = frames ? std::clamp(1.0f / float(frames), 0.0f, 1.0f) : 1.0f;
    step_ = {(endX - startX) * share, (endY - startY) * share};
}

bool LLayerBehavior_movePos::run(LLayer& layer) {
    if (++counter_ > frames_) {
        counter_ = 0;
        return true;
    }
    // Adds to the current position, so other moves made meanwhile are kept and shift where the
    // layer ends up; z is left alone.
    const LVec3& p = layer.position();
    layer.setPosition(p.x + step_.x, p.y + step_.y, p.z);
    return false;
}

LLayerBehavior_moveOffset::LLayerBehavior_moveOffset(const RRef<LLayer>& layer, const LVec3& start,
                                                     const LVec3& end, std::int32_t frames)
    : LLayerBehavior(layer), start_(start), end_(end), frames_(frames) {}

bool LLayerBehavior_moveOffset::run(LLayer& layer) {
    if (++counter_ > frames_) {
        counter_ = 0;
        return true;
    }
    // Computed from the stored ends, so each run overwrites any offset set elsewhere, unlike
    // movePos.
    const LVec3 o = lerp(start_, end_, behaviorFraction(counter_, frames_));
    layer.setOffset(o.x, o.y, o.z);
    return false;
}

LLayerBehavior_loopMoveOffset::LLayerBehavior_loopMoveOffset(const RRef<LLayer>& layer,
                                                             const LVec3& a, const LVec3& b,
                                                             std::int32_t period,
                                                             std::int32_t nextPeriod)
    : LLayerBehavior(layer), a_(a), b_(b), period_(period), nextPeriod_(nextPeriod) {
    // Applied at construction, so the layer sits at a even while a delay is still counting down.
    if (layer) layer->setOffset(a.x, a.y, a.z);
}

bool LLayerBehavior_loopMoveOffset::run(LLayer& layer) {
    if (++counter_ > period_) {
        counter_ = 0;
        std::swap(a_, b_);
        // The lengths swap along with the ends, before the fraction is taken. With periods 10 and
        // 20, run 10 reaches b, run 11 writes b again as 0 of 20, and run 31 is back at a.
        std::swap(period_, nextPeriod_);
    }
    const LVec3 o = lerp(a_, b_, behaviorFraction(counter_, period_));
    layer.setOffset(o.x, o.y, o.z);
    return false;
}
