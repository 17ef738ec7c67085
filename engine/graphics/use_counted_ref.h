// A cache entry: how many users registered the object, and one counted reference to it.
#pragma once

#include <cstdint>

#include "engine/core/memory/ref_counted.h"

template <class T>
struct UseCountedRef {
    std::uint32_t useCount = 0;
    RRef<T> ref;

    // Drops the reference (deleting the object when it was the last); the count stays.
    void release() { ref = nullptr; }
};
