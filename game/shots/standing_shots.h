// Shots that stand in one place or ride on their caster and fill three hit pools: attack entries,
// kind-2 entries (which other attacks meet as a guard box) and push boxes that shove objects of
// other teams aside while the shot itself stands fast. Out, owner and target work as in
// shot_spawners.h; the damage is scaled by the owner's Mind as there. Neither ends by a hit.
// Main thread only, from the fixed step.
//
//   spawnStoneTowerShot(nullptr, 40, x, me.handle, me.lockOnTarget, 0, z, 3);
//   spawnHealAuraShot(nullptr, 20, 0, me.handle, 0, 1, 0, 4, 300);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// The stone tower: a rock pillar that rises out of the ground at groundY (under the target when
// it is a character), hurting while it rises, stands 240 steps blocking attacks, then sinks back.
// Always team 6, so it hurts everyone else. Plays the rock-lifting sound when it exists.
void spawnStoneTowerShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                         ObjectHandle target, float groundY, float z, float size);
// The heal aura: a ring that grows to size over 10 steps around its owner (at the offset; at the
// offset as a stage position without an owner character), pulses for duration steps, hurting
// every 8 of them, then shrinks over 10 steps. It ends when an owner it was given is gone.
void spawnHealAuraShot(ObjectHandle* out, std::int16_t damage, float xOffset, ObjectHandle owner,
                       ObjectHandle target, float yOffset, float zOffset, float size,
                       std::int16_t duration);
