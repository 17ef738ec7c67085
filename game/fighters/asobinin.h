// The jester (type 4, asset "asobinin"): a four-attack B chain whose blows send out shockwave
// rings, an eight-part A combination, a hopping slash, a stance, blue flare shots, a team
// power-up, a healing aura, an air combo that repeats while it connects, air dashes, a dive kick,
// a double jump once per stay in the air and a slam. The set-up, operations, action table, handler
// rows and think rules live in asobinin.cpp, the starts that do more than their descriptor in
// asobinin_starts.cpp and the updates in the asobinin_*_updates files, the power-up and the aura
// in files of their own; this header gives the registry row and the pieces the tests name.
// Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kAsobininTypeId = 4;

LCharaTypeRow asobininTypeRow();
void asobinin_init(LCharacter& c);
bool asobinin_handleButtonB(LCharacter& c);
bool asobinin_handleButtonA(LCharacter& c);
bool asobinin_handleCommand(LCharacter& c);
bool asobinin_think(LCharacter& c);
LThinkRules asobininThinkRules();

// The MP prices of the flares and the power-up, the longest stance and the power-up's reach
// (the team search adds 0.1 to it).
inline constexpr std::int16_t kAsobininFlareCost = 100;
inline constexpr std::int16_t kAsobininPowerUpCost = 150;
inline constexpr int kAsobininStanceSteps = 300;
inline constexpr float kAsobininPowerUpReach = 6.0f;
