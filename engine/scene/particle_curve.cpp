/*
 * Evaluates a particle parameter that is not fixed, either by a random draw between two bounds or
 * by finding the spline segment that holds t and blending its four key values.
 */
#include "engine/scene/particle_curve.h"

#include "engine/core/util/random.h"

void RParticleCurve::reset(float value) {
    kind = PARTICLE_CURVE_FIXED;
    fixedValue = value;
    randomMin = 0.0f;
    randomMax = 0.0f;
    count = 4;
    keys = {{{-1, 0}, {0, 0}, {1, 0}, {2, 0}}};
}

float RParticleCurve::varying(float t) const {
    if (kind == PARTICLE_CURVE_RANDOM) {
        const float u = generalRandom().nextFloatClosed();
        return randomMin + u * (randomMax - randomMin);
    }
    if (kind != PARTICLE_CURVE_CURVE) return fixedValue;
    // A segment needs four keys, so fewer count as none and yield 0; a count above the array's
    // capacity is cut to it.
    const int n = count < 4 ? 0 : count > kCapacity ? kCapacity : count;
    if (n == 0) return 0.0f;
    // Walk the inner keys to the segment holding t; u is the position inside it.
    int segment = n - 4;
    float start = 0.0f, u = 0.0f;
    bool found = false;
    for (int i = 2; i <= n - 3; ++i) {
        // With five keys and key 2 at 0.4, t = 0.7 passes the first step and leaves 0.3; the last
        // segment then spans 0.6, so u is 0.5.
        const float d = keys[i].time - start;
        // Two keys at one time would make a segment of no length and a division by zero.
        if (d == 0.0f) continue;
        if (d > t) {
            segment = i - 2;
            u = t / d;
            found = true;
            break;
        }
        t -= d;
        start += d;
    }
    if (!found) u = (1.0f - start) == 0.0f ? 1.0f : t / (1.0f - start);
    u = u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f;  // NaN becomes 0
    const float p0 = keys[segment].value, p1 = keys[segment + 1].value;
    const float p2 = keys[segment + 2].value, p3 = keys[segment + 3].value;
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 this is p1 and at u = 1 it is p2, so neighbouring segments meet at their shared
    // key.
    return p1 + u / 2 * (p2 - p0) + u2 / 2 * (2 * p0 - 5 * p1 + 4 * p2 - p3) +
           u3 / 2 * (-p0 + 3 * p1 - 3 * p2 + p3);
}
