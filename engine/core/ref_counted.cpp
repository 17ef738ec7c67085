/*
 * Moves objects and their weak records through their lifetimes. Strong counts change under one
 * process-wide recursive lock; weak counts, and the record's pointer to its object, change under a
 * separate mutex. The destructor clears that pointer, after which lockObject yields null.
 */
#include "engine/core/ref_counted.h"

#include <mutex>

namespace {
// Every count of the process changes under this lock; no destructor runs under it.
std::recursive_mutex& refCountLock() {
    static std::recursive_mutex lock;
    return lock;
}
std::mutex& weakRefLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

void RRefCounted::retain() {
    std::lock_guard guard(refCountLock());
    ++refCount_;
}

void RRefCounted::release() {
    bool last;
    {
        std::lock_guard guard(refCountLock());
        last = --refCount_ == 0;
    }
    // Deleting after the guard's scope lets the destructor release other objects without this lock
    // held.
    if (last) delete this;
}

int RRefCounted::refCount() const {
    std::lock_guard guard(refCountLock());
    return refCount_;
}

RWeakPtrSharedData* RRefCounted::weakData() {
    std::lock_guard guard(refCountLock());
    if (!weakData_) weakData_ = new RWeakPtrSharedData(this);
    return weakData_;
}

RRefCounted::~RRefCounted() {
    if (!weakData_) return;
    RWeakPtrSharedData* orphan = nullptr;
    {
        std::lock_guard guard(weakRefLock());
        weakData_->object_ = nullptr;
        // With no weak references left the record goes with the object; otherwise the last weak
        // release frees it.
        if (weakData_->weakCount_ == 0) orphan = weakData_;
    }
    delete orphan;
}

void RWeakPtrSharedData::retain() {
    std::lock_guard guard(weakRefLock());
    ++weakCount_;
}

void RWeakPtrSharedData::release() {
    bool last;
    {
        std::lock_guard guard(weakRefLock());
        last = --weakCount_ == 0;
        // The living object must forget a record about to be freed; its next weakData call makes a
        // new one.
        if (last && object_) object_->weakData_ = nullptr;
    }
    if (last) delete this;
}

int RWeakPtrSharedData::weakCount() const {
    std::lock_guard guard(weakRefLock());
    return weakCount_;
}

RRefCounted* RWeakPtrSharedData::lockObject() {
    std::lock_guard guard(refCountLock());
    if (!object_ || object_->refCount_ <= 0) return nullptr;
    ++object_->refCount_;
    return object_;
}
