// The demon lord in its two forms. Type 16 is the figure of scripted scenes: no actions, handlers
// or think of its own, so it plays only the common actions the scenes give it. Type 17 is the
// fighting form: a caster whose phase follows its hit points while a computer drives it (phase 1
// summons option rings, phase 2 keeps MP full and asks for burst mode), with a four-hit B chain
// that goes on whether or not a hit landed, armoured spells paid with MP, ring summons capped at
// four and a lane hop in place of its guard step. The phase and the ring count live where
// summon_state.h says. Operations, tables and handler rows in maou2.cpp, the chain and spells in
// maou2_spells.cpp, the lane hop in maou2_lane_hop.cpp, the think in maou2_think.cpp. Constant
// data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kMaou1TypeId = 16;
inline constexpr std::uint16_t kMaou2TypeId = 17;

// MP prices of the spells.
inline constexpr int kMaouTentacleMp = 50, kMaouVolleyMp = 50, kMaouBeamMp = 100, kMaouTowerMp = 20,
                     kMaouAuraMp = 200, kMaouMagentaMp = 200, kMaouStreamCircleMp = 500,
                     kMaouFanMp = 200;
inline constexpr int kMaouTowerCount = 3;  // towers of one tower spell at most
inline constexpr int kMaouRingCap = 4;     // living summoned rings at most

LCharaTypeRow maou1TypeRow();
void maou1_init(LCharacter& c);
bool maou1_dispatchAction(LCharacter& c);
bool maou1_think(LCharacter& c);

LCharaTypeRow maou2TypeRow();
void maou2_init(LCharacter& c);
bool maou2_dispatchAction(LCharacter& c);
bool maou2_think(LCharacter& c);
// The think's spell rules (after the chain and the summon, before the lock-on), for the tests.
LThinkRules maou2SpellRules();

// The phase the hit points give (0 above M/4 x 3, 1 down to M/8 exclusive, 2 at M/8 and below,
// integer division of the maximum M).
std::uint8_t maou2PhaseOfHp(int hp, int maxHp);
// What the dispatcher does before its switch while a computer drives a living boss: the phase,
// the camera mode of phases 1 and 2, and in phase 2 the burst request and full MP.
void maou2_updatePhase(LCharacter& c);
