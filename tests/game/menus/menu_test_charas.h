// Character ids the menu tests choose from.
#pragma once

// The fighter, character 1.
inline constexpr int kFighter = 1;
