// The guardian (type 11, asset "guardian"), a knight outside the fighters' roster built on the
// knight family (game/fighters/knight_family.h): a translucent knight whose dash command after A
// dashes twice, turning about in between, who powers himself up on down-down (Attack doubled for
// 600 steps, 200 MP) and leaps only in the air. Its set-up, tables and the updates it changes
// live in guardian.cpp. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kGuardianTypeId = 11;

// The power-up's start (re-entry test, vz 0).
inline constexpr LStart startAction162Anim2610StopZ{162, 2610, kStartStopZ};

LCharaTypeRow guardianTypeRow();
void guardian_init(LCharacter& c);
bool guardian_dispatchAction(LCharacter& c);
bool guardian_handleCommand(LCharacter& c);
bool guardian_think(LCharacter& c);
void guardian_updatePowerUp162(LCharacter& c);
void guardian_updateDashEnd193(LCharacter& c);
