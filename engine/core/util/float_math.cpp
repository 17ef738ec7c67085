/*
 * Wraps standard math functions for binary32 and adds a rounding rule and an exponent-bit test.
 */
#include "engine/core/util/float_math.h"

#include <bit>
#include <cmath>
#include <cstdint>

float floorFloat(float x) {
    return std::floor(x);
}

float roundFloat(float x) {
    // Negative values are mirrored first: -2.5 gives -floor(3.0) = -3, where floor(x + 0.5) would
    // give -2.
    return x >= 0 ? std::floor(x + 0.5f) : -std::floor(-x + 0.5f);
}

bool isNormalFloat(float x) {
    const std::uint32_t exponent = std::bit_cast<std::uint32_t>(x) >> 23 & 0xFF;
    // An exponent field of 0 means zero or subnormal, 255 infinity or NaN.
    return exponent != 0 && exponent != 0xFF;
}

float sinFloat(float x) {
    return float(std::sin(double(x)));
}
float cosFloat(float x) {
    return float(std::cos(double(x)));
}
float atan2Float(float y, float x) {
    return float(std::atan2(double(y), double(x)));
}
float sqrtFloat(float x) {
    return float(std::sqrt(double(x)));
}
float hypotFloat(float x, float y) {
    return float(std::hypot(double(x), double(y)));
}
