/*
 * Links objects through their own prev_ and next_ pointers, between a head and a tail sentinel
 * that init must create first. A linked object therefore has a neighbour on both sides, so
 * insertion and removal need no special case for the ends. pushFront and pushBack come down to
 * insertAfter and insertBefore, which, like unlink, finish by telling the owning screen through
 * invalidate.
 */
#include "engine/graphics/screen_chain.h"

#include "engine/graphics/screen.h"

bool R2dChain::init(R2dScreen* owner) {
    clear();
    RRef<R2dChainGuardian> head(new (std::nothrow) R2dChainGuardian(R2dChainGuardian::kHeadTag));
    RRef<R2dChainGuardian> tail(new (std::nothrow) R2dChainGuardian(R2dChainGuardian::kTailTag));
    // The members are set only after both allocations succeed, so a failure leaves the chain
    // cleared and isReady false.
    if (!head || !tail) return false;
    owner_ = owner;
    head_ = head;
    tail_ = tail;
    head_->next_ = tail_.get();
    tail_->prev_ = head_.get();
    return true;
}

void R2dChain::clear() {
    if (head_) head_->next_ = nullptr;
    if (tail_) tail_->prev_ = nullptr;
    head_ = nullptr;
    tail_ = nullptr;
    owner_ = nullptr;
}

R2dRenderObject* R2dChain::findAfter(const R2dRenderObject* start, std::int16_t tag) const {
    if (!start) return nullptr;
    for (R2dRenderObject* o = start->next_; !isEnd(o); o = o->next_) {
        if (o->tag_ == tag) return o;
    }
    return nullptr;
}

std::uint32_t R2dChain::count() const {
    std::uint32_t n = 0;
    for (R2dRenderObject* o = first(); !isEnd(o); o = o->next_) ++n;
    return n;
}

// The object must be unlinked beforehand, since old neighbours are not updated here. after->next_
// is overwritten last because it is still needed to reach the follower.
void R2dChain::insertAfter(R2dRenderObject* object, R2dRenderObject* after) {
    object->prev_ = after;
    object->next_ = after->next_;
    if (after->next_) after->next_->prev_ = object;
    after->next_ = object;
    invalidate();
}

void R2dChain::insertBefore(R2dRenderObject* object, R2dRenderObject* before) {
    object->next_ = before;
    object->prev_ = before->prev_;
    if (before->prev_) before->prev_->next_ = object;
    before->prev_ = object;
    invalidate();
}

void R2dChain::pushFront(R2dRenderObject* object) {
    if (head_) insertAfter(object, head_.get());
}

void R2dChain::pushBack(R2dRenderObject* object) {
    if (tail_) insertBefore(object, tail_.get());
}

void R2dChain::unlink(R2dRenderObject* object) {
    // An object in no chain has neither link; leaving early spares the screen a needless rebuild.
    if (!object->prev_ && !object->next_) return;
    if (object->prev_) object->prev_->next_ = object->next_;
    if (object->next_) object->next_->prev_ = object->prev_;
    object->prev_ = nullptr;
    object->next_ = nullptr;
    invalidate();
}

void R2dChain::invalidate() {
    if (owner_) owner_->invalidate();
}
