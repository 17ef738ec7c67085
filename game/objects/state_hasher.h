// The state hash of the stage world and of the parts it owns: each 64-bit word is folded in with
// one multiply and a shift that brings its high bits down into the low ones (a step per word, not
// per byte, as the world hashes a few hundred words per object every step). Plain value, any
// thread.
#pragma once

#include <bit>
#include <cstdint>

#include "game/objects/vec3.h"

class LStateHasher {
public:
    void add(std::uint64_t word) {
        hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
        hash_ ^= hash_ >> 29;
    }
    void add(float f) { add(std::uint64_t(std::bit_cast<std::uint32_t>(f))); }
    void add(const LVec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};
