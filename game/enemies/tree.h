// The tree (type 41): a walking tree whose own moves are a spin that draws its lock-on target in
// while pulling everyone around along (148), a root that bursts from the ground 3.8 or 5 ahead or
// under the target and grips it (186 to 188), and a diving air attack (174 to 178); its other
// moves are plain attacks of shared starts and updates. The set-up, table, handlers and think are
// in tree.cpp, the updates in tree_updates.cpp. Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"
#include "game/enemies/enemy_shared_starts.h"

inline constexpr std::uint16_t kTreeTypeId = 41;

LCharaTypeRow treeTypeRow();
void tree_init(LCharacter& c);
bool tree_dispatchAction(LCharacter& c);
bool tree_think(LCharacter& c);

// Starts.
inline constexpr LStart treeRootWindup186Numbers{186, 2810, kStartStop};
inline constexpr LStart startAction187Anim2820{187, 2820, 0};
inline constexpr LStart startAction177Anim4140{177, 4140, 0};
inline constexpr LStart startAction178Anim4150{178, 4150, 0};
inline constexpr LStart treeAirAttack79{79, 4010, kStartAlways | kStartStop};
inline constexpr LStart treeDrop175{175, 4120, 0};
inline constexpr LStart treeLanding176{176, 4130, 0};
// The variant (low 16 bits of the per-action word): 1 when KEY_B was not pressed.
void tree_startRootWindup186(LCharacter& c);

// Updates.
void tree_updateHold138(LCharacter& c);
void tree_updateSpin148(LCharacter& c);
void tree_updateAirAttack174(LCharacter& c);
void tree_updateDrop175(LCharacter& c);
void tree_updateRootAttack187(LCharacter& c);
