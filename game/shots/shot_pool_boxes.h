// The boxes a shot puts into the hit pools besides its plain attack entry: an attack entry built
// elsewhere, a kind-2 entry (the guard pool: an attack entry that other attacks meet as a guard
// box), a push box and a body box that attacks can hit. Each is dropped without notice when its
// pool already holds 256 entries. Main thread only, from a shot's update.
//
//   AttackEntry e = shotAttackEntry(s, kTowerAttack);
//   e.half = towerHalf(s);
//   addShotAttackEntry(e);
//   addShotGuardEntry(e);
//   addShotPushBox(s, s.position, e.half, kPushFixed);
#pragma once

#include <cstdint>

#include "game/objects/hit_pools.h"

class LShot;

void addShotAttackEntry(const AttackEntry& entry);
void addShotGuardEntry(const AttackEntry& entry);
// Push flags as the push pass reads them (kPushSmallerAxis, kPushFixed, kPushNone; 0 a plain
// push that moves both sides).
void addShotPushBox(const LShot& s, const LVec3& centre, const LVec3& half, std::uint8_t flags);
void addShotBodyBox(const LShot& s, const LVec3& centre, const LVec3& half);
