/*
 * Recolours a palette by mixing each channel with the entry's grey level and then adding or
 * multiplying a colour term. The arithmetic runs on a 0 to 255 scale, and nibble brings the result
 * back to four bits.
 */
#include "game/objects/palette_tint.h"

#include <algorithm>

namespace {

struct TintRule {
    bool additive;
    float red, green, blue, keep;  // colour terms and the share of the original channel
};

// By tint kind 1..5.
constexpr std::array<TintRule, 5> kTints = {{
    {true, 0.6f, 0.0f, 0.0f, 0.4f},
    {true, 0.0f, 0.0f, 0.4f, 0.4f},
    {false, 0.5f, 0.5f, 1.0f, 0.25f},
    {false, 0.5f, 0.5f, 0.5f, 0.1f},
    {false, 1.2f, 0.8f, 0.5f, 0.0f},
}};

float tintChannel(const TintRule& rule, float channel, float luminance, float term) {
    const float base = channel * rule.keep + luminance;
    return rule.additive ? base + term * 255 : base * term;
}

std::uint16_t nibble(float value) {
    // Clamped before the shift: kind 5 can reach 240 x 1.2 = 288, which would give 18 and spill
    // into the next channel's bits.
    return std::uint16_t(int(std::clamp(value, 0.0f, 255.0f)) >> 4);
}

}  // namespace

void applyPaletteTint(LPalette4444& palette, int kind) {
    if (kind < 1 || kind > int(kTints.size())) return;
    const TintRule& rule = kTints[kind - 1];
    for (std::uint16_t& entry : palette) {
        const float r = float((entry & 0xF) << 4);
        const float g = float((entry >> 4 & 0xF) << 4);
        const float b = float((entry >> 8 & 0xF) << 4);
        // The kept share and the grey share add up to 1, so a grey entry is unchanged until its
        // term applies. For kind 1, pure red 15 (240) has luminance 43 and ends as red 15, green
        // 2, blue 2.
        const float luminance = (0.299f * r + 0.587f * g + 0.114f * b) * (1 - rule.keep);
        const std::uint16_t red = nibble(tintChannel(rule, r, luminance, rule.red));
        const std::uint16_t green = nibble(tintChannel(rule, g, luminance, rule.green));
        const std::uint16_t blue = nibble(tintChannel(rule, b, luminance, rule.blue));
        entry = std::uint16_t(red | green << 4 | blue << 8 | (entry & 0xF000));
    }
}
