/*
 * Unpacks 32-bit colours into floats and steps colours toward a target, channel by channel.
 */
#include "engine/graphics/color.h"

#include <cmath>

namespace {

float toward(float value, float target, float step) {
    step = std::fabs(step);
    // Lands on the target instead of passing it: 0.9 toward 1.0 by 0.25 gives 1.0.
    if (value < target) return value + step < target ? value + step : target;
    return value - step > target ? value - step : target;
}

}  // namespace

RColor RColor::fromRgba(std::uint32_t rgba) {
    return {float(rgba >> 24) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
            float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f};
}

void RColor::approach(const RColor& target, float stepR, float stepG, float stepB, float stepA) {
    r = toward(r, target.r, stepR);
    g = toward(g, target.g, stepG);
    b = toward(b, target.b, stepB);
    a = toward(a, target.a, stepA);
}
