// Tints the effects and shots of fighters and enemies share (red, green, blue, alpha in 0..1).
// Constant data; any thread may read them.
#pragma once

#include "game/objects/vec3.h"

inline constexpr LColour kEffectWhite{1, 1, 1, 1};
inline constexpr LColour kEffectRed{1, 0.25f, 0.25f, 1};
inline constexpr LColour kEffectBlue{0.1f, 0.25f, 1, 1};
inline constexpr LColour kEffectOrange{1, 0.5f, 0.1f, 1};
inline constexpr LColour kEffectGrey{0.5f, 0.5f, 0.5f, 1};
