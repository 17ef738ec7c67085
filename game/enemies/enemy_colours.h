// Tints several enemies give their effects (rings, flares, streams), as RGBA in 0..1. Constant
// data; any thread may read them.
#pragma once

#include "game/objects/vec3.h"

inline constexpr LColour kEffectWhite{1, 1, 1, 1};
inline constexpr LColour kEffectRed{1, 0.25f, 0.25f, 1};
inline constexpr LColour kEffectBlue{0.1f, 0.25f, 1, 1};
inline constexpr LColour kEffectOrange{1, 0.5f, 0.1f, 1};
