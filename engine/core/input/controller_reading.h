// Turning a joystick position read into the engine's terms: the controller button word, key
// bits from axis thirds and hat angles, and axis values scaled to -1..1. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/input/key_bits.h"
#include "platform/input_backend.h"

inline constexpr std::uint32_t kControllerZHighBit = 1u << 21;  // "BUTTON_21"
inline constexpr std::uint32_t kControllerZLowBit = 1u << 22;   // "BUTTON_22"

// Bit i (1..16) while button i is down; bit 21 while Z is in its upper third, bit 22 while it
// is in its lower third, when the controller has a Z axis.
std::uint32_t controllerButtonWord(const platform::JoystickPosition& position,
                                   const platform::JoystickCaps& caps);

// The bits for a value below the lower third (low) or above the upper third (high) of its
// range. A range without extent gives nothing.
KeyBits axisThirdBits(std::uint32_t value, platform::JoystickAxisRange range, KeyBits low,
                      KeyBits high);

// The value scaled to -1..1 around the range's centre; a range without extent reads centred.
float scaledAxis(std::uint32_t value, platform::JoystickAxisRange range);
// Scaling with an explicit centre; a side without extent reads 0.
float scaleAxis(std::uint32_t value, std::uint32_t lo, std::uint32_t centre, std::uint32_t hi);

struct DirectionBits {
    KeyBits up, down, left, right;
};
inline constexpr DirectionBits kPadDirections{KEY_D_UP, KEY_D_DOWN, KEY_D_LEFT, KEY_D_RIGHT};

// The directions of a hat angle (hundredths of degrees; diagonals give two); none when centred.
KeyBits hatDirectionBits(std::uint32_t hat, const DirectionBits& bits);
// The single direction the key assignment screen reads from a hat angle, 0 when centred.
KeyBits hatAssignDirection(std::uint32_t hat);

// "BUTTON_%02d" with the number of the mask's lowest set bit; empty for 0.
std::string buttonName(std::uint32_t mask);
// 1 << n when the text has exactly 9 characters and its last two are the decimal digits of
// n < 32 (the first seven are not compared); else the same of the fallback when it is not
// empty; else 0.
std::uint32_t buttonMaskFromName(std::u16string_view text, std::u16string_view fallback = {});
