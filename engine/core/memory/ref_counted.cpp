#include "engine/core/memory/ref_counted.h"

#include <mutex>
#include <new>

#include "engine/core/memory/object_pool.h"

namespace {
// Every count of the process changes under this lock; no destructor runs under it. It is the
// innermost lock: nothing else is taken while it is held.
std::mutex refCountLock;
// Guards weak counts, each object's link to its weak record and the record's link back. Taken
// before refCountLock where both are needed.
std::mutex weakRefLock;

// Never destroyed: weak records may be given back during static destruction.
RObjectPool& weakDataPool() {
    alignas(RObjectPool) static unsigned char storage[sizeof(RObjectPool)];
    static RObjectPool* pool =
        new (storage) RObjectPool("RWeakPtrSharedData", sizeof(RWeakPtrSharedData));
    return *pool;
}
// The pool exists from program start, so the application finds it by name.
[[maybe_unused]] RObjectPool& weakDataPoolAtStart = weakDataPool();
}  // namespace

void RRefCounted::retain() {
    std::lock_guard guard(refCountLock);
    ++refCount_;
}

void RRefCounted::release() {
    bool last;
    {
        std::lock_guard guard(refCountLock);
        last = --refCount_ == 0;
    }
    if (last) delete this;
}

int RRefCounted::refCount() const {
    std::lock_guard guard(refCountLock);
    return refCount_;
}

RWeakPtrSharedData* RRefCounted::acquireWeakData() {
    std::lock_guard guard(weakRefLock);
    if (!weakData_) {
        weakData_ = new RWeakPtrSharedData(this);
        if (!weakData_) return nullptr;
    }
    ++weakData_->weakCount_;
    return weakData_;
}

RRefCounted::~RRefCounted() {
    // From here on every lock() of a weak reference yields null; the record lives on until its
    // last weak reference goes.
    std::lock_guard guard(weakRefLock);
    if (weakData_) weakData_->object_ = nullptr;
    weakData_ = nullptr;
}

void RWeakPtrSharedData::retain() {
    std::lock_guard guard(weakRefLock);
    ++weakCount_;
}

void RWeakPtrSharedData::release() {
    {
        std::lock_guard guard(weakRefLock);
        if (--weakCount_ != 0) return;
        if (object_) object_->weakData_ = nullptr;
    }
    delete this;
}

int RWeakPtrSharedData::weakCount() const {
    std::lock_guard guard(weakRefLock);
    return weakCount_;
}

RRefCounted* RWeakPtrSharedData::lockObject() {
    // The object's destructor clears object_ under weakRefLock, so the object stays readable
    // while this lock is held and object_ is set.
    std::lock_guard weakGuard(weakRefLock);
    if (!object_) return nullptr;
    std::lock_guard guard(refCountLock);
    if (object_->refCount_ <= 0) return nullptr;
    ++object_->refCount_;
    return object_;
}

void* RWeakPtrSharedData::operator new(std::size_t size) noexcept {
    return weakDataPool().allocObject(size);
}

void RWeakPtrSharedData::operator delete(void* record) {
    weakDataPool().freeObject(record);
}
