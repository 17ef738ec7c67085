// The option ring (type 18): a floating satellite the fighting demon lord summons. It never
// flinches (super armour every step), charges a crimson orb for 240 action frames and then fires
// a flare stream at its lock-on target, and dies with its summoner (the owner handle) or when the
// summoner reaches its final phase. Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kOptionringTypeId = 18;
// The charge's frames: the orb on the first, the stream on this one, idle from 30 after.
inline constexpr int kOptionringStreamFrame = 240;

inline constexpr LStart optionring_startAction65Anim2010Stop{65, 2010, kStartStop};

LCharaTypeRow optionringTypeRow();
void optionring_init(LCharacter& c);
bool optionring_dispatchAction(LCharacter& c);
bool optionring_think(LCharacter& c);
// Kills the ring when its summoner is gone, defeated or in its final phase (a ring already at 0
// HP is left as it is).
void optionring_checkBond(LCharacter& c);
