// The composite effects the common actions show through the effect spawners (game/shots): the
// hit counter over a character, a critical hit's spark, the counter's colour ring, the revive
// rings, the lock-on attack's zooms, a leaving character's dust and the skill aura's rings.
// Single effects are spawned where they happen. Main thread only, from the fixed step.
#pragma once

#include "game/objects/vec3.h"

class LCharacter;

void showHitCount(const LCharacter& c, int count);
void showCriticalSpark(const LVec3& at);
void showColourRing(const LCharacter& c);
void showReviveRings(const LCharacter& c);
void showLockOnZooms(const LCharacter& c);
void showDustPuff(const LCharacter& c);
// Two rings of an effect texture growing around the body.
void showExpandingRings(const LCharacter& c, int texture);
