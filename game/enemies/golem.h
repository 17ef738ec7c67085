// The golem (type 44): a slow heavy without armour that rolls forward while B is held, sprays
// mud, sets off an explosion ahead of itself, throws a burst of streak flares and has short air
// moves. Operations, action table, handler rows and think rules in golem.cpp; the updates in
// golem_updates.cpp. Its 79 start and its 124 update are borrowed by other enemies
// (enemy_shared_starts.h, enemy_shared_updates.h). Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"
#include "game/enemies/enemy_shared_starts.h"

inline constexpr std::uint16_t kGolemTypeId = 44;

// MP prices: the full explosion (short of it the weaker one empties the MP), each streak flare.
inline constexpr int kGolemExplosionMp = 50, kGolemStreakFlareMp = 20;
// The computer's roll: rule 4 holds B for kGolemRollHoldBase + randomInt(kGolemRollHoldSpread).
inline constexpr int kGolemRollHoldBase = 180, kGolemRollHoldSpread = 300;

// The golem's own starts.
inline constexpr LStart startAction66Anim2020Always{66, 2020, kStartAlways};
inline constexpr LStart startAction96Anim2030TurnStep1{96, 2030, kStartTurn | kStartStep, 1};
inline constexpr LStart startAction98Anim2040{98, 2040, 0};
inline constexpr LStart startAction162Anim2810TurnStop{162, 2810, kStartTurn | kStartStop};
inline constexpr LStart startAction163Anim2820{163, 2820, 0};
inline constexpr LStart startAction164Anim2830{164, 2830, 0};
inline constexpr LStart startAction174Anim4110TurnStopYZ{174, 4110, kStartTurn | kStartStopYZ};

LCharaTypeRow golemTypeRow();
void golem_init(LCharacter& c);
bool golem_dispatchAction(LCharacter& c);
bool golem_handleButtonB(LCharacter& c);
bool golem_handleButtonA(LCharacter& c);
bool golem_handleCommand(LCharacter& c);
bool golem_think(LCharacter& c);

// The updates (golem_updates.cpp).
void golem_updateAction65(LCharacter& c);
void golem_updateRoll96(LCharacter& c);
void golem_updateMudSpray125(LCharacter& c);
void golem_updateAction137(LCharacter& c);
void golem_updateExplosion148(LCharacter& c);
void golem_updateAction162(LCharacter& c);
void golem_updateStreakFlares163(LCharacter& c);
void golem_updateAction78(LCharacter& c);
void golem_updateAction79(LCharacter& c);
void golem_updateAction174(LCharacter& c);
