// Four floats in one vector register (GCC and Clang vector extensions), for the matrix maths.
// Lane-wise arithmetic only. Pure; any thread may use it.
#pragma once

#include <cstring>

typedef float RFloat4 __attribute__((vector_size(16)));

inline RFloat4 loadFloat4(const float* p) {
    RFloat4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void storeFloat4(float* p, RFloat4 v) {
    std::memcpy(p, &v, sizeof v);
}

inline RFloat4 splatFloat4(float x) {
    return RFloat4{x, x, x, x};
}

// Lane i of v in every lane.
template <int i>
inline RFloat4 laneSplatFloat4(RFloat4 v) {
    return __builtin_shufflevector(v, v, i, i, i, i);
}

template <int i>
inline float laneFloat4(RFloat4 v) {
    return laneSplatFloat4<i>(v)[0];
}
