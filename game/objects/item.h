// Items on the stage: a dropped item falls and bounces, a thrown one flies on an arc, and after
// 30 steps it offers a pick-up area in the push pool. A player-driven character of another team
// touching it picks it up: consumables restore hit points or the skill gauge at once, equipment
// goes into the local player's inventory. Ids at or beyond the item table spawn nothing. The
// drift and every other draw come from the game's random generator. Main thread only.
//
//   ObjectHandle herb = spawnItem(kItemHerb, x, y, z);
//   spawnThrownItem(kItemMeat, 0, thrower, catcher, 1, 0, 0, 0, 0);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

class LItem;
class LObject;
class LDisplay;

inline constexpr std::uint16_t kItemTypeId = 100;
inline constexpr std::uint16_t kItemTeam = 8;
inline constexpr int kItemPickupDelay = 30;  // steps before the pick-up area appears

// A resting item that falls and bounces from (x, y, z); 0 when refused.
ObjectHandle spawnItem(std::uint16_t itemId, float x, float y, float z);
// An item flying on an arc from the character `from` names (plus (x, y, z)), else from the point
// (x, y, z), toward the character `to` names, else along (dx, dy, dz); 0 when refused.
ObjectHandle spawnThrownItem(std::uint16_t itemId, float x, ObjectHandle from, ObjectHandle to,
                             float y, float z, float dx, float dy, float dz);

void itemThink(LObject& object);
void itemMove(LDisplay& object);
void itemPickup(LItem& item);
void itemFly(LItem& item);
void itemFall(LItem& item);
void itemArc(LItem& item);
// Marks an item, shot or effect finished (state 3): it is killed at its next think.
void finishObjectCallback(LItem& item);
