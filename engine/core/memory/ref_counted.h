// Intrusive reference counting for shared engine objects.
// RRef<T> holds one count; the count falling from 1 to 0 deletes the object through its
// virtual destructor, outside any lock. RWeakRef<T> refers to an object without keeping it
// alive and locks to a counted pointer, or to null once the object is gone. Counts change
// under one process-wide lock, so objects may be passed between threads: any thread may copy,
// drop and lock these pointers (one pointer object is not itself shared between threads).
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

    // The object's weak record, made on first use, with one weak count added for the caller;
    // null when no record could be allocated.
    RWeakPtrSharedData* acquireWeakData();

protected:
    virtual ~RRefCounted();

private:
    friend class RWeakPtrSharedData;
    int refCount_ = 0;
    RWeakPtrSharedData* weakData_ = nullptr;
};

// Shared by every weak reference to one object; outlives the object while weak references
// remain. Comes from the "RWeakPtrSharedData" object pool (heap 0 while it is not configured).
class RWeakPtrSharedData {
public:
    void retain();
    // Drops one weak count; the last one frees the record.
    void release();
    // The object with one count added for the caller, or null once the object has died (a
    // count that reached 0 is never revived).
    RRefCounted* lockObject();
    int weakCount() const;

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* record);

private:
    friend class RRefCounted;
    explicit RWeakPtrSharedData(RRefCounted* object) : object_(object) {}
    RRefCounted* object_;
    int weakCount_ = 0;
};

template <class T>
class RRef {
public:
    RRef() = default;
    RRef(std::nullptr_t) {}
    RRef(T* object) : p_(object) {
        if (p_) p_->retain();
    }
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
    RRef& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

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
    // Takes over a count the caller already holds.
    static RRef adopt(T* object) {
        RRef ref;
        ref.p_ = object;
        return ref;
    }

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
    template <class U>
    RWeakRef(const RRef<U>& ref) : data_(ref ? ref->acquireWeakData() : nullptr) {}
    RWeakRef(const RWeakRef& other) : data_(other.data_) {
        if (data_) data_->retain();
    }
    RWeakRef(RWeakRef&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
    ~RWeakRef() { reset(); }

    RWeakRef& operator=(const RWeakRef& other) {
        if (other.data_ != data_) {
            if (other.data_) other.data_->retain();
            RWeakPtrSharedData* old = std::exchange(data_, other.data_);
            if (old) old->release();
        }
        return *this;
    }
    RWeakRef& operator=(RWeakRef&& other) noexcept {
        if (this != &other) {
            RWeakPtrSharedData* old = std::exchange(data_, std::exchange(other.data_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    void reset() {
        if (RWeakPtrSharedData* old = std::exchange(data_, nullptr)) old->release();
    }

    // A counted pointer to the object, or null once it is gone.
    RRef<T> lock() const {
        if (!data_) return {};
        return RRef<T>::adopt(static_cast<T*>(data_->lockObject()));
    }
    // The shared record, for identity checks; null for an empty reference.
    const RWeakPtrSharedData* sharedData() const { return data_; }

private:
    RWeakPtrSharedData* data_ = nullptr;
};
