// The skeleton (type 45): a sword fighter with an aimed slash and a two-step combo, armoured
// lunges, two air attacks that bounce off a hit into an air combo, a lie-down feint, a 100 MP
// power-up of its own Attack and a 300 MP power-up of its group, whose aura ends when the
// skeleton is hit. Registry row, slot functions and the think rules the tests name. Constant
// data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kSkeletonTypeId = 45;
inline constexpr int kSkeletonPowerUpMp = 100;
inline constexpr int kSkeletonGroupPowerUpMp = 300;
inline constexpr float kSkeletonGroupRadius = 6.0f;

LCharaTypeRow skeletonTypeRow();
void skeleton_init(LCharacter& c);
bool skeleton_dispatchAction(LCharacter& c);
bool skeleton_handleButtonB(LCharacter& c);
bool skeleton_handleButtonA(LCharacter& c);
bool skeleton_handleCommand(LCharacter& c);
bool skeleton_think(LCharacter& c);
