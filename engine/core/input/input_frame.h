// One input sample of a port. Online play exchanges it with peers field by field in this order
// (32 bytes), so the fields and their widths are fixed.
#pragma once

#include <cstdint>

#include "engine/core/input/key_bits.h"

struct InputFrame {
    KeyBits keys = 0;
    std::uint32_t pointerPressed = 0;  // 1 while a mouse button is held on the display
    float stickX = 0.0f;               // first stick, -1..1, left negative
    float axisU = 0.0f;                // -1..1
    float stickY = 0.0f;               // first stick, -1..1, up negative
    float axisR = 0.0f;                // -1..1
    std::int32_t pointerX = 0;         // display coordinates (px)
    std::int32_t pointerY = 0;

    friend bool operator==(const InputFrame&, const InputFrame&) = default;
};
static_assert(sizeof(InputFrame) == 32);
