// The spider (type 42): a big leaping spider that bites in a chain (124 to 126), pounces and
// glides through the air, and spits poison in volleys of one blob (started with KEY_B) or three
// (KEY_A alone), on the ground and in the air, 20 MP a blob. Its think scales its distance bands
// with its own horizontal size. The set-up, table, handlers and think are in spider.cpp, the
// updates in spider_updates.cpp. Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kSpiderTypeId = 42;
inline constexpr int kSpiderBlobMp = 20;
inline constexpr int kSpiderVolleyCounter = 2;  // index of air counter 3: 1 a three-blob volley
inline constexpr float kSpiderBiteReach = 1.44f;

LCharaTypeRow spiderTypeRow();
void spider_init(LCharacter& c);
bool spider_dispatchAction(LCharacter& c);
bool spider_handleButtonA(LCharacter& c);
bool spider_handleCommand(LCharacter& c);
bool spider_think(LCharacter& c);

// Starts (the re-entry test and the velocity zeroed unless said).
inline constexpr LStart spiderSpit142Numbers{142, 2810, kStartStop};
inline constexpr LStart spiderAction143Numbers{143, 2820, 0};         // velocity kept
inline constexpr LStart spider_startAction144Anim2830{144, 2830, 0};  // velocity kept
// Faces the held direction first; no re-entry test.
inline constexpr LStart spider_startPounce79{79, 4010, kStartAlways | kStartTurn | kStartStop};
inline constexpr LStart spider_startAction80Anim4020{80, 4020, kStartStop};
inline constexpr LStart spider_startAction81Anim4030{81, 4030, kStartStop};
inline constexpr LStart spider_startAction175Anim4120{175, 4120, kStartStop};
inline constexpr LStart spider_startGlide176{176, 4130, kStartStopYZ};  // x kept
inline constexpr LStart spider_startAction177Anim4140{177, 4140, kStartStopYZ};
inline constexpr LStart spiderAirSpit180Numbers{180, 4210, kStartStop};
inline constexpr LStart spider_startAction181Anim4220{181, 4220, kStartStop};
inline constexpr LStart spider_startAction182Anim4230{182, 4230, kStartStop};
// The spits set the volley flag: 1 when KEY_B was not pressed.
void spider_startSpit142(LCharacter& c);
void spider_startAirSpit180(LCharacter& c);
// Clears the low byte of the per-action word.
void spider_startAction143Anim2820(LCharacter& c);

// Updates.
void spider_updatePounce79(LCharacter& c);
void spider_updatePounce80(LCharacter& c);
void spider_updateSpit142(LCharacter& c);
void spider_updateAction174(LCharacter& c);
void spider_updateGlide176(LCharacter& c);
void spider_updateGlide177(LCharacter& c);
void spider_updateAirSpit180(LCharacter& c);
void spider_updateAction181(LCharacter& c);
