// Tints the effects and shots share (red, green, blue, alpha in 0..1). Constant data; any thread.
#pragma once

#include "game/objects/vec3.h"

inline constexpr LColour kWhite{1, 1, 1, 1};
inline constexpr LColour kRed{1, 0.25f, 0.25f, 1};
inline constexpr LColour kOrange{1, 0.5f, 0.1f, 1};
inline constexpr LColour kGrey{0.5f, 0.5f, 0.5f, 1};
