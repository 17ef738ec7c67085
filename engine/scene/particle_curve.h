// RParticleCurve: a parameter of a particle emitter that may change over time: a fixed value, a
// random value between two bounds drawn anew at each evaluation (from the general generator, so
// lock-step peers that evaluate in the same order agree), or a uniform Catmull-Rom spline through
// up to ten keys. Plain value; main thread only (RANDOM draws from the general generator).
#pragma once

#include <array>
#include <cstdint>

enum RParticleCurveKind : std::int32_t {
    PARTICLE_CURVE_FIXED = 0,
    PARTICLE_CURVE_CURVE = 1,
    PARTICLE_CURVE_RANDOM = 2,
};

struct RParticleKey {
    float time = 0.0f;
    float value = 0.0f;
};

struct RParticleCurve {
    static constexpr std::uint16_t kCapacity = 10;

    std::int32_t kind = PARTICLE_CURVE_FIXED;
    float fixedValue = 0.0f;
    float randomMin = 0.0f;
    float randomMax = 0.0f;
    std::uint16_t count = 4;
    // The first and last keys only shape the tangents: key 1 stands at t = 0, key count - 2 at
    // t = 1, and the keys between at their times.
    std::array<RParticleKey, kCapacity> keys{{{-1, 0}, {0, 0}, {1, 0}, {2, 0}}};

    // FIXED with this value, no random range, the four zero keys.
    void reset(float value);
    // The value at t (normalised time, 0..1); a FIXED curve ignores t, and a CURVE with the
    // four zero keys yields 0.
    float evaluate(float t) const { return kind == PARTICLE_CURVE_FIXED ? fixedValue : varying(t); }

private:
    // RANDOM and CURVE (any other kind reads as FIXED).
    float varying(float t) const;
};

inline RParticleCurve fixedParticleCurve(float value) {
    RParticleCurve c;
    c.fixedValue = value;
    return c;
}
