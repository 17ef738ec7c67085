// What the jester's files share: the starts that do more than their descriptor, the shockwave
// ring and the blue flare her updates send out, and her action updates (one per action or family,
// named by the action they run). Main thread only.
#pragma once

#include <cstdint>

#include "game/objects/character.h"
#include "game/objects/vec3.h"

// Air counters: 1 counts slams, 2 air dashes and air shots, 3 marks the double jump as used.
inline std::int16_t& slamCount(LCharacter& c) {
    return c.typeWork.airCounters[0];
}
inline std::int16_t& airDashCount(LCharacter& c) {
    return c.typeWork.airCounters[1];
}
inline std::int16_t& airJumpUsed(LCharacter& c) {
    return c.typeWork.airCounters[2];
}
// The 16-bit variant flag of 148 to 150 (a follow-up was asked for) and 156 to 157 (the power-up
// was paid).
inline bool asobininVariant(const LCharacter& c) {
    return (c.work.word & 0xffff) != 0;
}
inline void setAsobininVariant(LCharacter& c, bool on) {
    c.work.word = on ? 1 : 0;
}

// The distance d toward the facing.
float asobininForward(const LCharacter& c, float d);
// True on the first update of the action whose action frame counter is n or later (at a time
// rate below 1 the update may not see every counter value).
inline bool asobininCounterReached(const LCharacter& c, int n) {
    return c.actionFrame >= n && c.seenActionFrame < n;
}
// The animation frame number lies in [from, to].
bool asobininFrameIn(const LCharacter& c, int from, int to);
// A white shockwave ring around the body (texture 32, or 33 when `bright`) growing from 5 to
// size over 10 steps, turned by rotation and moving by velocity each step.
void sendAsobininRing(const LCharacter& c, float size, bool bright = false,
                      const LVec3& velocity = {}, const LVec3& rotation = {});
// With 100 MP or more: a blue flare from the chest toward the lock-on target along the heading
// (forward, dy), paying 100 MP whether or not the flare could be made.
void fireAsobininFlare(LCharacter& c, float forward, float dy, float topSpeed);

// Starts with extras beyond their descriptor.
void asobinin_start132(LCharacter& c);
void asobinin_start148(LCharacter& c);
void asobinin_start156(LCharacter& c);
void asobinin_start177(LCharacter& c);
void asobinin_start213(LCharacter& c);
void asobinin_start217(LCharacter& c);
void asobinin_start218(LCharacter& c);
void asobinin_start219(LCharacter& c);
void asobinin_start220(LCharacter& c);
void asobinin_start222(LCharacter& c);
void asobinin_start228(LCharacter& c);

// The B chain and the A combination.
void asobinin_updateAction65(LCharacter& c);
void asobinin_updateAction66(LCharacter& c);
void asobinin_updateAction96(LCharacter& c);
void asobinin_updateAction98(LCharacter& c);
void asobinin_updateAction99(LCharacter& c);
void asobinin_updateAction100(LCharacter& c);
void asobinin_updateAction101(LCharacter& c);
void asobinin_updateAction124(LCharacter& c);
void asobinin_updateAction125(LCharacter& c);
void asobinin_updateAction126(LCharacter& c);
void asobinin_updateAction127(LCharacter& c);
void asobinin_updateAction128(LCharacter& c);
void asobinin_updateAction129(LCharacter& c);
void asobinin_updateAction130(LCharacter& c);

// Ground specials.
void asobinin_updateAction132(LCharacter& c);
void asobinin_updateAction133(LCharacter& c);
void asobinin_updateStance138(LCharacter& c);
void asobinin_updateAction147(LCharacter& c);
void asobinin_updateAction148(LCharacter& c);
void asobinin_updateAction150(LCharacter& c);
void asobinin_updatePowerUp156(LCharacter& c);
void asobinin_updateAction157(LCharacter& c);
void asobinin_updateHealingAura187(LCharacter& c);
void asobinin_updateAction191(LCharacter& c);

// In the air.
void asobinin_updateAirAttack78(LCharacter& c);
void asobinin_updateAirAttack79(LCharacter& c);
void asobinin_updateAirAttack80(LCharacter& c);
void asobinin_updateDiveKick174(LCharacter& c);
void asobinin_updateAction176(LCharacter& c);
void asobinin_updateAction212(LCharacter& c);
void asobinin_updateAirDash217(LCharacter& c);
void asobinin_updateAirShot219(LCharacter& c);
void asobinin_updateAction220(LCharacter& c);
void asobinin_updateSlam221(LCharacter& c);
void asobinin_updateAirJump228(LCharacter& c);
