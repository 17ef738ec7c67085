// What the samurai's files share: the frame prologue every one of his ground updates opens with,
// the stance test, his starts that do more than their descriptor, and his action updates (one
// per action or family, named by the action they run). Main thread only.
#pragma once

#include "game/objects/character.h"

inline constexpr float kSamuraiStep = 0.03f;  // the unit of his per-step moves

// Ground probe, the input windows, then the fall when off the ground: false when a handler or
// the fall began another action.
bool samuraiPrologue(LCharacter& c);
// The animation frame number lies in [from, to].
bool samuraiFrameIn(const LCharacter& c, int from, int to);
// A blow meets a stance: the connect latch is clear and another side's attack met his kind-2
// box of record 0 (its third contact value). The value is cleared when the blow counts.
bool samuraiBlowMet(LCharacter& c);
// A slash trail (effect animation 14) at (x, y, z), mirrored by his facing.
void samuraiSlashTrail(const LCharacter& c, float x, float y, float z);

// Starts with extras beyond their descriptor.
void startAction212Anim4410TurnStopVariant(LCharacter& c);
void samurai_startSwoop213(LCharacter& c);

// The chains.
void samurai_updateComboB132(LCharacter& c);
void samurai_updateComboRecovery133(LCharacter& c);
void samurai_updateComboB134(LCharacter& c);
void samurai_updateComboRecovery135(LCharacter& c);
void samurai_updateComboB136(LCharacter& c);
void samurai_updateComboA147(LCharacter& c);
void samurai_updateComboRecovery148(LCharacter& c);
void samurai_updateComboA149(LCharacter& c);
void samurai_updateComboRecovery150(LCharacter& c);
void samurai_updateComboA151(LCharacter& c);

// The charge ladder and its slashes.
void samurai_updateCharge191(LCharacter& c);
void samurai_updateCharge192(LCharacter& c);
void samurai_updateCharge194(LCharacter& c);
void samurai_updateChargeHold196(LCharacter& c);
void samurai_updateAction193(LCharacter& c);
void samurai_updateAction195(LCharacter& c);
void samurai_updateDashSlash197(LCharacter& c);

// Stances and counters.
void samurai_updateAction65(LCharacter& c);
void samurai_updateCounterStance66(LCharacter& c);
void samurai_updateAction142(LCharacter& c);
void samurai_updateCounterStance143(LCharacter& c);
void samurai_updateCounterLeap145(LCharacter& c);
void samurai_updateCounterStance153(LCharacter& c);
void samurai_updateAction217(LCharacter& c);
void samurai_updateAirCounterStance218(LCharacter& c);
void samurai_updateCounterStrike220(LCharacter& c);

// Other specials.
void samurai_updateAction186(LCharacter& c);
void samurai_updateRemoteSlash199(LCharacter& c);
void samurai_updateBackstep156(LCharacter& c);
void samurai_updateAction212(LCharacter& c);
void samurai_updateSwoop213(LCharacter& c);
