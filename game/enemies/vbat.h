// The bat (type 43): a flyer whose actions hardly look at the ground. It bites and heals itself
// with the follow-up, dashes ahead, dives at a slant (recoiling up and back when the dive hits,
// skidding when it misses), whirls to pull its lock-on target in, and by command dashes or blinks
// toward +x, -x, up or down in screen terms. Up-dashes and up-blinks are counted per jump (three
// each). The set-up, table, handlers and think are in vbat.cpp, the updates in vbat_updates.cpp.
// Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/start_descriptor.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kVbatTypeId = 43;
inline constexpr int kVbatDashCounter = 1;   // index of air counter 2: dashes of 132
inline constexpr int kVbatBlinkCounter = 2;  // index of air counter 3: up-blinks
inline constexpr int kVbatCountLimit = 3;
inline constexpr float kVbatDashSpeed = 12.0f, kVbatRecoilSpeed = 3.0f;
inline constexpr float kVbatWhirlSink = 0.005f;  // drop per step of the whirl and its wind-up
// The dash direction of 132 and 133 (the per-action word).
enum : std::int32_t { kVbatTowardPlusX = 0, kVbatTowardMinusX = 1, kVbatUp = 2, kVbatDown = 3 };

LCharaTypeRow vbatTypeRow();
void vbat_init(LCharacter& c);
bool vbat_dispatchAction(LCharacter& c);
bool vbat_handleCommand(LCharacter& c);
bool vbat_think(LCharacter& c);

// Starts ("StopZ" zeroes the depth velocity, "Stop" all three).
inline constexpr LStart startAction124Anim2210StopZ{124, 2210, kStartStopZ};
inline constexpr LStart startAction126Anim2230StopZ{126, 2230, kStartStopZ};
inline constexpr LStart startAction133Anim2320StopZ{133, 2320, kStartStopZ};
inline constexpr LStart startAction134Anim2330StopZ{134, 2330, kStartStopZ};
inline constexpr LStart startAction148Anim2520StopZ{148, 2520, kStartStopZ};
inline constexpr LStart startAction149Anim2530StopZ{149, 2530, kStartStopZ};
inline constexpr LStart startAction160Anim2650StopZ{160, 2650, kStartStopZ};
inline constexpr LStart startAction161Anim2660StopZ{161, 2660, kStartStopZ};
inline constexpr LStart startAction187Anim3420StopZ{187, 3420, kStartStopZ};
inline constexpr LStart startAction188Anim3430StopZ{188, 3430, kStartStopZ};
inline constexpr LStart startAction193Anim3530StopZ{193, 3530, kStartStopZ};
inline constexpr LStart startAction200Anim3620StopZ{200, 3620, kStartStopZ};
inline constexpr LStart startAction201Anim3630StopZ{201, 3630, kStartStopZ};
inline constexpr LStart startAction204Anim3710Stop{204, 3710, kStartStop};
inline constexpr LStart startAction205Anim3720StopZ{205, 3720, kStartStopZ};
inline constexpr LStart startAction206Anim3730StopZ{206, 3730, kStartStopZ};
inline constexpr LStart startAction213Anim4420StopZ{213, 4420, kStartStopZ};
// The numbers of the starts with extras (the functions below).
inline constexpr LStart vbatDash125Numbers{125, 2220, kStartStopZ};
inline constexpr LStart vbatDive157Numbers{157, 2620, kStartStopZ};
inline constexpr LStart vbatRecoil159Numbers{159, 2640, kStartStopZ};
inline constexpr LStart vbatDash132Numbers{132, 2310, kStartStop};
inline constexpr LStart vbatBlink199Numbers{199, 3610, kStartStop};
inline constexpr LStart vbatBite75Numbers{75, 2020, kStartAlways};
void vbat_startDash125(LCharacter& c);
void vbat_startDive157(LCharacter& c);
void vbat_startRecoil159(LCharacter& c);
// The second air counter gains 1 while below 3.
void vbat_startDash132Counted(LCharacter& c);
// The third air counter gains 1 while below 3.
void vbat_startBlink199Counted(LCharacter& c);

// Updates.
void vbat_updateBite65(LCharacter& c);
void vbat_updateBiteDrain75(LCharacter& c);
void vbat_updateDash125(LCharacter& c);
void vbat_updateDash133(LCharacter& c);
void vbat_updateWhirl148(LCharacter& c);
void vbat_updateDive157(LCharacter& c);
void vbat_updateSkid158(LCharacter& c);
void vbat_updateRecoil160(LCharacter& c);
// The heal of the bite's follow-up: (3 x Attack + 9) / 8.
int vbatDrainHeal(const LCharacter& c);
