// What the knight family's files share: the sounds, effect textures and colours of its moves and
// the small placement helpers. Main thread only.
#pragma once

#include <cstdint>
#include <numbers>

#include "game/objects/character.h"
#include "game/objects/vec3.h"

inline constexpr int kSeAccumMagic = 79, kSeMagicSquare = 80, kSeStrikeBlow = 83,
                     kSeKatanaSwing = 114;
inline constexpr std::uint16_t kTexKnightFlare = 19, kTexKnightCircle = 26, kTexRedStreak = 27,
                               kTexKnightRing = 32, kTexWhiteStreak = 34;
inline constexpr std::uint16_t kAnimOrangeSpark = 4, kAnimSlashSpark = 14;
inline constexpr std::uint32_t kKnightBlend = 2, kFlatDrawMode = 4;
inline constexpr LColour kKnightRed{1, 0.25f, 0.25f, 1};
inline constexpr LColour kKnightBlue{0.1f, 0.25f, 1, 1};
inline constexpr LColour kKnightWhite{1, 1, 1, 1};
inline constexpr float kKnightPi = std::numbers::pi_v<float>;
inline constexpr std::int16_t kKnightShotCost = 100, kKnightSpellCost = 200;

// d toward the facing.
inline float knightForward(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}
// A streak's turn about z: -pi/2 facing right, +pi/2 facing left.
inline float knightStreakTurn(const LCharacter& c) {
    return c.facingLeft() ? kKnightPi / 2 : -kKnightPi / 2;
}
// The lock-on target while it is a live character, else null.
LCharacter* knightLockOnTarget(const LCharacter& c);
// The two red magic circles at a point (following the owner when it is not 0): one growing 1.25
// to 5 spinning -pi/30 a step about the vertical, one growing 2.5 to 10 spinning +pi/30.
void knightMagicCircles(ObjectHandle owner, const LVec3& at, std::uint16_t lifetime);
