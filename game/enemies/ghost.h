// The ghost (type 28): a floating spell-caster that throws a homing blue flare (142, 143, 144),
// calls a flame burst under its target (147 to 150) and holds a spell beam (186, 187), each paid
// with MP and skipped, its animation still played, when MP is short. A computer ghost holds its
// beam while its special-move timer runs. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kGhostTypeId = 28;
inline constexpr int kGhostFlareMp = 50, kGhostFlameMp = 80, kGhostBeamMp = 20;

LCharaTypeRow ghostTypeRow();
void ghost_init(LCharacter& c);
bool ghost_dispatchAction(LCharacter& c);
bool ghost_handleButtonB(LCharacter& c);
bool ghost_handleButtonA(LCharacter& c);
bool ghost_handleCommand(LCharacter& c);
bool ghost_think(LCharacter& c);
LThinkRules ghostThinkRules();

void ghost_updateFlare143(LCharacter& c);
void ghost_updateAction147(LCharacter& c);
void ghost_updateFlame149(LCharacter& c);
void ghost_updateSpellBeam186(LCharacter& c);
