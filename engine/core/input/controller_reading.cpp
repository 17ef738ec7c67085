/*
 * Converts raw joystick values with integer thirds, a piecewise linear scale and hat angle ranges.
 * The results depend on the arguments alone, so capture code and key assignment code can share
 * them.
 */
#include "engine/core/input/controller_reading.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace {
// Tested before any max - min, since that unsigned subtraction would wrap for a reversed range.
bool hasExtent(platform::JoystickAxisRange range) {
    return range.max > range.min;
}
std::uint32_t third(platform::JoystickAxisRange range) {
    return (range.max - range.min) / 3;
}
}  // namespace

std::uint32_t controllerButtonWord(const platform::JoystickPosition& position,
                                   const platform::JoystickCaps& caps) {
    // The shift moves the first button from bit 0 to bit 1, so raw 0x1 becomes 0x2, and the mask
    // keeps bits 1 to 16.
    std::uint32_t word = (position.buttons << 1) & 0x1FFFE;
    if (caps.hasZ)
        word |= axisThirdBits(position.z, caps.z, kControllerZLowBit, kControllerZHighBit);
    return word;
}

KeyBits axisThirdBits(std::uint32_t value, platform::JoystickAxisRange range, KeyBits low,
                      KeyBits high) {
    if (!hasExtent(range)) return 0;
    // For 0..65535 a third is 21845: values up to 21844 give low, values from 43691 give high, and
    // those between give nothing.
    const std::uint32_t t = third(range);
    if (value < range.min + t) return low;
    if (value > range.max - t) return high;
    return 0;
}

float scaleAxis(std::uint32_t value, std::uint32_t lo, std::uint32_t centre, std::uint32_t hi) {
    if (value < centre) {
        if (lo == centre) return 0.0f;
        // The divisor is negative, which gives the sign: lo 0, centre 100 and value 25 yield 75 /
        // -100 = -0.75. Doubles keep the unsigned differences from wrapping.
        const float v = float(double(centre) - double(value)) / float(double(lo) - double(centre));
        return std::clamp(v, -1.0f, 0.0f);
    }
    if (hi == centre) return 0.0f;
    const float v = float(double(value) - double(centre)) / float(double(hi) - double(centre));
    return std::clamp(v, 0.0f, 1.0f);
}

float scaledAxis(std::uint32_t value, platform::JoystickAxisRange range) {
    if (!hasExtent(range)) return 0.0f;
    return scaleAxis(value, range.min, range.min + (range.max - range.min) / 2, range.max);
}

KeyBits hatDirectionBits(std::uint32_t hat, const DirectionBits& bits) {
    if (hat == platform::kJoystickCentredHat) return 0;
    KeyBits result = 0;
    // The ranges overlap only on diagonals: 4500 gives right and up, while exactly 9000 gives
    // right alone and 18000 down alone.
    if (hat > 18000) result |= bits.left;
    if (hat >= 1 && hat <= 17999) result |= bits.right;
    if (hat > 27000 || hat < 9000) result |= bits.up;
    if (hat >= 9001 && hat <= 26999) result |= bits.down;
    return result;
}

KeyBits hatAssignDirection(std::uint32_t hat) {
    if (hat == platform::kJoystickCentredHat) return 0;
    // The sideways tests come first so that one direction wins: 4500 answers right, up is reached
    // only at 0 and down only at 18000.
    if (hat > 18000) return KEY_LEFT;
    if (hat >= 1 && hat <= 17999) return KEY_RIGHT;
    if (hat < 9000 || hat > 27000) return KEY_UP;
    if (hat >= 9001 && hat <= 26999) return KEY_DOWN;
    return 0;
}

std::string buttonName(std::uint32_t mask) {
    if (mask == 0) return {};
    char text[24];
    std::snprintf(text, sizeof text, "BUTTON_%02d", std::countr_zero(mask));
    return text;
}

std::uint32_t buttonMaskFromName(std::u16string_view text, std::u16string_view fallback) {
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (text.size() == 9 && isDigit(text[7]) && isDigit(text[8])) {
        const int n = (text[7] - u'0') * 10 + (text[8] - u'0');
        if (n < 32) return 1u << n;
    }
    // Numbers from 32 to 99 also end up here. The inner call gets an empty fallback, so the
    // recursion stops after one step.
    if (!fallback.empty()) return buttonMaskFromName(fallback, {});
    return 0;
}
