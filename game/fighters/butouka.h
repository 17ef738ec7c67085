// The brawler (type 7, asset "butouka"): a two-hit B chain that A turns into a three-hit A
// chain, punches that flash, a ground slam, a rushing uppercut, a forward glide, a dive kick that
// bounces off what it touches, an energy orb with a blue flare stream, homing flares from the
// air, a power-up that doubles his Attack, a double jump and one rising A attack per airtime.
// His set-up, operations, action table, handler rows and think rules live in butouka.cpp, his
// updates, starts and shows in the other butouka_* files; this header gives his registry row and
// the pieces the tests name. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kButoukaTypeId = 7;

LCharaTypeRow butoukaTypeRow();
void butouka_init(LCharacter& c);
bool butouka_dispatchAction(LCharacter& c);
bool butouka_checkMoveInput(LCharacter& c);
bool butouka_handleButtonA(LCharacter& c);
bool butouka_handleCommand(LCharacter& c);
bool butouka_think(LCharacter& c);
