// Intrusive reference counting for shared engine objects.
// RRef<T> holds one count; the count falling from 1 to 0 deletes the object through its
// virtual destructor, outside any lock. RWeakRef<T> refers to an object without keeping it
// alive and locks to a counted pointer, or to null once the object is gone. Counts may change
// on any thread.
#pragma once

#include <cstddef>
#include <utility>

class RWeakPtrSharedData;

class RRefCounted {
public:
    RRefCounted() = default;
    RRefCounted(const RRefCounted&) = delete;
    RRefCounted& operator=(const RRefCounted&) = delete;

    void retain();
    // Drops one count; deletes the object when it was the last.
    void release();
    int refCount() const;

    // The object's weak record, made on first use.
    RWeakPtrSharedData* weakData();

protected:
    virtual ~RRefCounted();

private:
    friend class RWeakPtrSharedData;
    int refCount_ = 0;
    RWeakPtrSharedData* weakData_ = nullptr;
};

// Shared by every weak reference to one object; outlives the object while weak references remain.
class RWeakPtrSharedData {
public:
    explicit RWeakPtrSharedData(RRefCounted* object) : object_(object) {}
    void retain();
    void release();
    // A counted object, or null once the object has died (its count is never revived).
    RRefCounted* lockObject();
    int weakCount() const;

private:
    friend class RRefCounted;
    RRefCounted* object_;
    int weakCount_ = 0;
};

template <class T>
class RRef {
public:
    RRef() = default;
    RRef(std::nullptr_t) {}
    RRef(T* object) : p_(object) { if (p_) p_->retain(); }
    RRef(const RRef& other) : RRef(other.p_) {}
    RRef(RRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U>
    RRef(const RRef<U>& other) : RRef(static_cast<T*>(other.get())) {}
    template <class U>
    RRef(RRef<U>&& other) noexcept : p_(other.detach()) {}
    ~RRef() { reset(); }

    RRef& operator=(const RRef& other) { return assignRaw(other.p_); }
    RRef& operator=(RRef&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(p_, std::exchange(other.p_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RRef& operator=(std::nullptr_t) { reset(); return *this; }

    // The new object gains its count before the old one loses its own, so an object kept
    // alive only by the one being replaced survives.
    RRef& assignRaw(T* object) {
        if (object == p_) return *this;
        if (object) object->retain();
        T* old = std::exchange(p_, object);
        if (old) old->release();
        return *this;
    }
    void reset() {
        if (T* old = std::exchange(p_, nullptr)) old->release();
    }
    // Gives up the count without releasing it.
    T* detach() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const RRef& a, const RRef& b) { return a.p_ == b.p_; }
    friend bool operator==(const RRef& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// Makes a new counted object: RRef<RTexture> t = makeRef<RTexture>(...).
template <class T, class... Args>
RRef<T> makeRef(Args&&... args) {
    return RRef<T>(new T(std::forward<Args>(args)...));
}

template <class T>
class RWeakRef {
public:
    RWeakRef() = default;
    RWeakRef(const RRef<T>& ref) { if (ref) set(ref->weakData()); }
    RWeakRef(const RWeakRef& other) { set(other.data_); }
    RWeakRef& operator=(const RWeakRef& other) {
        if (other.data_ != data_) {
            RWeakPtrSharedData* old = data_;
            data_ = nullptr;
            set(other.data_);
            if (old) old->release();
        }
        return *this;
    }
    ~RWeakRef() { if (data_) data_->release(); }

    RRef<T> lock() const {
        if (!data_) return {};
        RRefCounted* object = data_->lockObject();
        if (!object) return {};
        RRef<T> result(static_cast<T*>(object));
        object->release();  // the counted pointer holds its own count now
        return result;
    }

private:
    void set(RWeakPtrSharedData* data) {
        data_ = data;
        if (data_) data_->retain();
    }
    RWeakPtrSharedData* data_ = nullptr;
};
