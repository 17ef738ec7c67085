// Making and killing game objects. createObject builds the class of a kind, registers it,
// appends it to the live list and calls its onCreate; the live list owns it from then on. Kills
// only mark: the object leaves the handle table at once but is deleted by the next purge
// (object_update.h). Main thread only; safe to call from think and move callbacks.
//
//   ObjectHandle h = createObject(ObjectKind::Effect, effectThink, "Skill Effect");
//   if (!h) return;  // the live count is at its limit for effects
#pragma once

#include "game/objects/game_object.h"

// Live-count limits: shots and effects are refused from 224 objects, items from 240, the rest
// from 256.
inline constexpr int kShotEffectLimit = 224;
inline constexpr int kItemLimit = 240;

// The new object's handle, or 0 when the limits refuse it, the kind names no class, memory ran
// out or every slot is taken. name may be null.
ObjectHandle createObject(ObjectKind kind, ObjectThink think, const char* name);
ObjectHandle createObject(int kind, ObjectThink think, const char* name);

// Kills one object (null: nothing). While a stage runs, a character is killed only when the
// stage's removal bookkeeping agrees.
void killObject(LObject* object);
// Kills every registered object in slot order.
void killAllObjects();
// Kills every live effect.
void killAllEffects();
