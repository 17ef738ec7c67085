// The chain of a 2D screen: an intrusive doubly linked list of its objects between two sentinel
// objects (guardians). New objects go right after the head, so the chain runs from the newest
// object to the oldest. Every link change marks the owning screen for an entry rebuild.
// The chain holds its guardians counted and its objects uncounted. Main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/render_object.h"

class R2dScreen;

// A sentinel at either end of a chain; never drawn, never sorted, takes no slot.
class R2dChainGuardian final : public R2dRenderObject {
public:
    static constexpr std::int16_t kHeadTag = -1;  // 0xFFFF
    static constexpr std::int16_t kTailTag = -2;  // 0xFFFE
    explicit R2dChainGuardian(std::int16_t tag) : R2dRenderObject(tag) {}
    int kind() const override { return R2D_KIND_GUARDIAN; }

private:
    ~R2dChainGuardian() override = default;
};

class R2dChain {
public:
    R2dChain() = default;
    ~R2dChain() { clear(); }
    R2dChain(const R2dChain&) = delete;
    R2dChain& operator=(const R2dChain&) = delete;

    // Makes the two guardians (their screen the owner) and links them; false when allocation
    // fails.
    bool init(R2dScreen* owner);
    // Unlinks the guardians and forgets the owner; the objects' own links are left alone.
    void clear();
    bool isReady() const { return head_ != nullptr; }

    R2dRenderObject* first() const { return head_ ? head_->next_ : nullptr; }
    R2dRenderObject* last() const { return tail_ ? tail_->prev_ : nullptr; }
    R2dRenderObject* end() const { return tail_.get(); }
    // Null, the head and the tail.
    bool isEnd(const R2dRenderObject* object) const {
        return !object || object == head_.get() || object == tail_.get();
    }
    // The first object after start (the head for find) with the tag; null when none.
    R2dRenderObject* find(std::int16_t tag) const { return findAfter(head_.get(), tag); }
    R2dRenderObject* findAfter(const R2dRenderObject* start, std::int16_t tag) const;
    std::uint32_t count() const;

    void pushFront(R2dRenderObject* object);
    void pushBack(R2dRenderObject* object);
    void insertBefore(R2dRenderObject* object, R2dRenderObject* before);
    void insertAfter(R2dRenderObject* object, R2dRenderObject* after);
    // Joins the object's neighbours and clears its links; nothing when it has none.
    void unlink(R2dRenderObject* object);
    void invalidate();

    static R2dRenderObject* next(const R2dRenderObject* object) { return object->next_; }
    static R2dRenderObject* previous(const R2dRenderObject* object) { return object->prev_; }

private:
    R2dScreen* owner_ = nullptr;
    RRef<R2dChainGuardian> head_;
    RRef<R2dChainGuardian> tail_;
};
