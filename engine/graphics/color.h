// RColor: a colour of four float channels (red, green, blue, alpha; 1 is full), as texts and
// glyph sprites carry it. A plain value; any thread.
#pragma once

#include <array>
#include <cstdint>

struct RColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    // From 0xRRGGBBAA: each byte divided by 255.
    static RColor fromRgba(std::uint32_t rgba);
    // Moves each channel toward the target's by at most its step (steps are magnitudes).
    void approach(const RColor& target, float stepR, float stepG, float stepB, float stepA);
    std::array<float, 4> toArray() const { return {r, g, b, a}; }
    friend bool operator==(const RColor&, const RColor&) = default;
};
