// Base of GPU-backed objects that hold a counted reference to themselves and sit in a
// per-class list; the per-frame sweep releases those that only their self reference holds,
// once their keep counter has run out. Sweeps run on the main thread. ListLock's static lock()
// and unlock() guard the list (re-entrantly), for classes whose objects are made and destroyed
// on other threads too; with the default RNoListLock the list is main thread only.
#pragma once

#include <cstdint>

#include "engine/core/memory/ref_counted.h"

struct RNoListLock {
    static void lock() {}
    static void unlock() {}
};

template <class T, class ListLock = RNoListLock>
class RSweptObject : public RRefCounted {
public:
    // Once per frame: counts down the keep counter of every object held only by itself, and
    // releases those whose counter is already 0.
    static void sweep() { sweepList(true); }
    // At render shutdown: releases every object held only by itself, without waiting.
    static void releaseUnreferenced() { sweepList(false); }
    static int liveCount() {
        ListGuard guard;
        return count_;
    }

    std::uint8_t keepCounter() const { return keep_; }

protected:
    explicit RSweptObject(std::uint8_t keepFrames) : keep_(keepFrames) {
        ListGuard guard;
        next_ = first_;
        if (first_) first_->prev_ = this;
        first_ = this;
        ++count_;
        retain();  // the self reference
    }
    ~RSweptObject() override {
        ListGuard guard;
        (prev_ ? prev_->next_ : first_) = next_;
        if (next_) next_->prev_ = prev_;
        --count_;
    }

private:
    struct ListGuard {
        ListGuard() { ListLock::lock(); }
        ~ListGuard() { ListLock::unlock(); }
        ListGuard(const ListGuard&) = delete;
        ListGuard& operator=(const ListGuard&) = delete;
    };

    static void sweepList(bool countDown) {
        ListGuard guard;
        for (RSweptObject* o = first_; o;) {
            RSweptObject* next = o->next_;  // o may be destroyed below
            if (o->refCount() == 1) {
                if (countDown && o->keep_ > 0)
                    --o->keep_;
                else
                    o->release();
            }
            o = next;
        }
    }

    static inline RSweptObject* first_ = nullptr;
    static inline int count_ = 0;
    RSweptObject* prev_ = nullptr;
    RSweptObject* next_ = nullptr;
    std::uint8_t keep_;
};
