// What lobbed and thrown shots leave behind, shared by the kinds that end alike: the bombs' blast
// by attribute, the kobold bombs' red explosion and the green poison splash. Each leaves the shot
// finished. Main thread only, as end callbacks.
#pragma once

#include <cstdint>

#include "game/objects/object_classes.h"

// Attribute 7: green splashes; 4: a blue explosion carrying the shot's damage; other: a red
// explosion of damage 50 at 1.5 times the shot's height.
void bombShotExplode(LShot& s);
// A red explosion of damage 50 at 1.5 times the shot's height.
void kobombShotExplode(LShot& s);
// Green splashes thrown along the shot's x speed.
void poisonShotSplash(LShot& s);
// The rock's end: a loud blow and four stone fragments.
void rockShotShatter(LShot& s);

// The bombs keep their attribute (which picks their tint and their end) in the first spare value.
inline std::uint16_t bombAttribute(const LShot& s) {
    return std::uint16_t(s.spare[0]);
}
inline void setBombAttribute(LShot& s, std::uint16_t attribute) {
    s.spare[0] = float(attribute);
}

// The green of poison splashes and blobs.
inline constexpr LColour kPoisonGreen{0.25f, 1, 0.25f, 1};
