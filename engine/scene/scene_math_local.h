// Trigonometry of the scene graph's single-precision maths: each function computes in double
// precision and rounds once, so results are the same on every build.
#pragma once

#include <cmath>

#include "engine/core/util/float_math.h"

inline float sinFloat(float x) {
    return float(std::sin(double(x)));
}
inline float tanFloat(float x) {
    return float(std::tan(double(x)));
}
inline float asinFloat(float x) {
    return float(std::asin(double(x)));
}
