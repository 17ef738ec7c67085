// The knight family's shared action set: the updates, handlers, think rules and starts that
// dknight (type 9) runs and its relatives reuse. dknight2 (type 10) and the guardian and the king
// (types 11 and 50, game/enemies) take these tables whole and put, drop or add only the rows in
// which they differ (table_delta.h), so every family behaviour is written once, here and in the
// knight_*.cpp files. Constant data; main thread only.
//
//   constexpr std::array<LActionRow, 2> kPut = {{{191, dknight2_updateDashWindup191}, ...}};
//   constexpr auto kActions = deriveRows<derivedRowCount(kKnightActions, kPut, kNoDrop)>(
//       kKnightActions, kPut, kNoDrop);
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/actions/think_rules.h"
#include "game/fighters/knight_starts.h"
#include "game/objects/chara_type_ops.h"

class LCharacter;

inline constexpr std::uint16_t kDknightTypeId = 9;
inline constexpr std::uint16_t kDknight2TypeId = 10;
// Both lane changes of every knight take this many steps.
inline constexpr float kKnightLaneFrames = 2.0f;
// The charge level's growth per held step and its shot's size (level x 10 + 4).
inline constexpr float kKnightChargeStep = 1.0f / 180.0f;
float knightChargeShotSize(float level);

// The B chain (65, 96, 99, 101, 104, 107) and the A chain (76, 108, 110, 112, 114) with their
// recoveries; both go on only after hits.
void updateComboAttack65To96(LCharacter& c);
void updateComboRecovery75To96(LCharacter& c);
void updateComboAttack96To99(LCharacter& c);
void updateComboRecovery98To99(LCharacter& c);
void updateComboAttack99To101(LCharacter& c);
void updateComboRecovery100To101(LCharacter& c);
void updateComboAttack101To104(LCharacter& c);
void updateComboRecovery103To104(LCharacter& c);
void updateComboAttack104To107(LCharacter& c);
void updateComboRecovery106To107(LCharacter& c);
void updateComboFinisher107(LCharacter& c);
void updateComboAttack76To108(LCharacter& c);
void updateComboRecovery77To108(LCharacter& c);
void updateComboAttack108To110(LCharacter& c);
void updateComboRecovery109To110(LCharacter& c);
void updateComboAttack110To112(LCharacter& c);
void updateComboRecovery111To112(LCharacter& c);
void updateComboAttack112To114(LCharacter& c);
void updateComboRecovery113To114(LCharacter& c);
void updateComboFinisher114(LCharacter& c);

// Ground specials: the advancing cut, the spell and its hold, the charge, the lunge, the dash.
void updateAdvanceThenAction125(LCharacter& c);
void updateSpellCast132(LCharacter& c);
// The spell with the cluster flare's damage given (the king's hits harder).
void castSpell132(LCharacter& c, std::int16_t flareDamage);
void updateSpellHold133(LCharacter& c);
void updateChargeWindup142(LCharacter& c);
void updateChargeHold143(LCharacter& c);
void updateLunge186(LCharacter& c);
void updateDash192(LCharacter& c);

// The leap and the air moves.
void updateLeapCrouch199(LCharacter& c);
void updateLeapRise200(LCharacter& c);
void updateAirAttack78(LCharacter& c);
void updateAirAttack79(LCharacter& c);
void updateAirStrike212(LCharacter& c);
void updateAirShot217(LCharacter& c);
void updateAirArcLandIdleThenAction219(LCharacter& c);

// Starts that write more than their descriptor.
void knight_startCharge143(LCharacter& c);
void knight_startAChain(LCharacter& c);
// The dash windup of the relatives that remember the button: variant 1 after A, else 0.
void knight_startDashVariant191(LCharacter& c);

// The family's handlers. The command handler runs the given rows, then the air leap while fewer
// than two leaps were made, and on the ground with nothing started it forgets the leaps.
bool dknight_handleButtonB(LCharacter& c);
bool dknight_handleButtonA(LCharacter& c);
bool knightHandleCommand(LCharacter& c, LHandlerRows rows);

// The think rules run in order; the MP rules also set the computer's special-move timer, some
// to a random count (knightThinkTimer).
void runKnightThink(LCharacter& c, LThinkRules rules);
// The predicates of the family's think rules.
bool knightOffLevel(const LCharacter& c, const LThinkView& v);  // |dy| >= 1
bool knightSpellReady(const LCharacter& c, const LThinkView& v);
bool knightShotReadyLevelLeft(const LCharacter& c, const LThinkView& v);
bool knightShotReadyLevelRight(const LCharacter& c, const LThinkView& v);
bool knightShotReady(const LCharacter& c, const LThinkView& v);
bool knightLevelLeft(const LCharacter& c, const LThinkView& v);
bool knightLevelRight(const LCharacter& c, const LThinkView& v);

// The action table of the family (dknight's own).
inline constexpr std::array<LActionRow, 46> kKnightActions = {{
    {65, updateComboAttack65To96},
    {75, updateComboRecovery75To96},
    {76, updateComboAttack76To108},
    {77, updateComboRecovery77To108},
    {78, updateAirAttack78},
    {79, updateAirAttack79},
    {80, updateAirArcLandIdle},
    {81, updateAirArcLandIdle},
    {96, updateComboAttack96To99},
    {98, updateComboRecovery98To99},
    {99, updateComboAttack99To101},
    {100, updateComboRecovery100To101},
    {101, updateComboAttack101To104},
    {103, updateComboRecovery103To104},
    {104, updateComboAttack104To107},
    {106, updateComboRecovery106To107},
    {107, updateComboFinisher107},
    {108, updateComboAttack108To110},
    {109, updateComboRecovery109To110},
    {110, updateComboAttack110To112},
    {111, updateComboRecovery111To112},
    {112, updateComboAttack112To114},
    {113, updateComboRecovery113To114},
    {114, updateComboFinisher114},
    {124, updateAdvanceThenAction125},
    {125, updateActionThen<startAction126Anim2330>},
    {126, updateActionThenIdle},
    {132, updateSpellCast132},
    {133, updateSpellHold133},
    {134, updateActionThenIdle},
    {142, updateChargeWindup142},
    {143, updateChargeHold143},
    {144, updateActionThenAction145},
    {145, updateActionThen<startAction146Anim2250>},
    {146, updateActionThenIdle},
    {186, updateLunge186},
    {191, updateActionThenAction192},
    {192, updateDash192},
    {193, updateActionThenIdle},
    {199, updateLeapCrouch199},
    {200, updateLeapRise200},
    {201, updateAirActionLandIdle},
    {212, updateAirStrike212},
    {217, updateAirShot217},
    {218, updateAirArcLandIdleThenAction219},
    {219, updateAirArcLandIdle},
}};

// The B handler: on the ground a side direction turns and cuts forward (124), down lunges, and
// with no chain running B begins it; in the air down strikes (212), anything else swings (78).
inline constexpr std::array<LHandlerRow, 5> kKnightButtonBOwn = {{
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {5, kInAir, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction212Anim4410StopZVariant},
    {6, kInAir, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction78Anim4010AlwaysStopZ},
    {7, kInAir, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction78Anim4010AlwaysStopZ},
    {8, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction78Anim4010AlwaysStopZ},
}};
inline constexpr auto kKnightButtonB =
    appendRows(sideRows(kOnGround, KEY_B, startAction124Anim2310Stop, startAction186Anim3410),
               kKnightButtonBOwn);
// The A handler's direction and air rows: on the ground a side direction turns into the charge
// windup (142), down casts the spell; in the air down strikes, and with no chain running A opens
// the air chain (79). dknight_handleButtonA then begins the A chain and offers the lock-on.
inline constexpr std::array<LHandlerRow, 4> kKnightButtonAOwn = {{
    {4, kInAir, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction212Anim4410StopZVariant},
    {5, kInAir, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, 0, &startAction79Anim4110StopZCombo1},
    {6, kInAir, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, 0, &startAction79Anim4110StopZCombo1},
    {7, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, 0, &startAction79Anim4110StopZCombo1},
}};
inline constexpr auto kKnightButtonA =
    appendRows(sideRows(kOnGround, KEY_A, startAction142Anim2210Stop, startAction132Anim2510Stop),
               kKnightButtonAOwn);
inline constexpr std::array<LHandlerRow, 1> kKnightLockOn = {{
    {1, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};

// The command rows (a done byte with A or B): the dash on down-left or down-right and the leap on
// down-down from the ground, the air shot on a double tap in the air. The air leap and the
// forgetting of leaps are knightHandleCommand's.
inline constexpr std::array<LHandlerRow, 5> kKnightCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction191Anim3510Stop},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction191Anim3510Stop},
    {3, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction199Anim3610StopVariantCounted},
    {4, kInAir, kCmdLeftLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, &startAction217Anim4510StopZ},
    {5, kInAir, kCmdRightRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction217Anim4510StopZ},
}};

// The think rules, tried in order. Every rule needs the target ahead (forward 0 or more) and
// within 1 in depth unless it says otherwise. A rule that writes "forward" or a command by facing
// is two rows, one per facing, which take one draw between them.
inline constexpr float kKnightDz = 1.0f;
inline constexpr std::array<LThinkRule, 17> kKnightThink = {{
    {1, kOnGround, 2.5f, kKnightDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {2, kOnGround, 2, kKnightDz, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0,
     thinkSameHeight},
    {3, kOnGround, 2, kKnightDz, kNoLimit, 10, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0,
     thinkSameHeight},
    {4, kOnGround, 2, kKnightDz, kNoLimit, 5, 0, KEY_B, true, kCmdDownDown, 0, thinkSameHeight},
    {5, kOnGround, 2, kKnightDz, 1, 20, KEY_LEFT, KEY_B, false, kNoThinkCommand, 0,
     thinkFacingLeft},
    {6, kOnGround, 2, kKnightDz, 1, 20, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0,
     thinkFacingRight},
    {7, kOnGround, 3, 5, kNoLimit, 20, KEY_DOWN, KEY_A, false, kNoThinkCommand, 0,
     knightSpellReady},
    {8, kOnGround, 4, kKnightDz, kNoLimit, 30, KEY_LEFT, KEY_A, false, kNoThinkCommand, 2,
     knightShotReadyLevelLeft},
    {9, kOnGround, 4, kKnightDz, kNoLimit, 30, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 2,
     knightShotReadyLevelRight},
    {10, kOnGround, 6, kKnightDz, kNoLimit, 20, 0, KEY_A, true, kCmdDownLeft, 4, knightLevelLeft},
    {11, kOnGround, 6, kKnightDz, kNoLimit, 20, 0, KEY_A, true, kCmdDownRight, 4, knightLevelRight},
    {12, kOnGround, 4, kKnightDz, kNoLimit, 5, 0, KEY_Y, false, kNoThinkCommand, 0,
     thinkSameHeight},
    {13, kInAir, 2, kKnightDz, kNoLimit, 20, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0,
     knightOffLevel},
    {14, kInAir, 2, kKnightDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {15, kInAir, 2, kKnightDz, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0},
    {16, kInAir, 4, kKnightDz, kNoLimit, 30, 0, KEY_A, true, kForwardTap, 0, knightShotReady},
    {17, kInAir, 3, kKnightDz, kNoLimit, 5, 0, KEY_A, true, kCmdDownDown, 0, knightOffLevel},
}};

// The starts the family's code runs, in parts that relatives join: the king has no dash tail
// (192, 193) and no leap of his own.
inline constexpr std::array<const LStart*, 41> kKnightCoreStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction75Anim2020AlwaysComboIfHit1,
    &startAction96Anim2030AlwaysTurnStopCombo2,
    &startAction98Anim2040AlwaysComboIfHit2,
    &startAction99Anim2050AlwaysTurnStopCombo3,
    &startAction100Anim2060AlwaysComboIfHit3,
    &startAction101Anim2070AlwaysTurnStopCombo4,
    &startAction103Anim2080AlwaysComboIfHit4,
    &startAction104Anim2090AlwaysTurnStopCombo5,
    &startAction106Anim2100AlwaysComboIfHit5,
    &startAction107Anim2110AlwaysTurnStopCombo6,
    &startAction76Anim2410TurnStopCombo7,
    &startAction77Anim2420AlwaysComboIfHit7,
    &startAction108Anim2430AlwaysTurnStopCombo8,
    &startAction109Anim2440AlwaysComboIfHit8,
    &startAction110Anim2450AlwaysTurnStopCombo9,
    &startAction111Anim2460AlwaysComboIfHit9,
    &startAction112Anim2470AlwaysTurnStopCombo10,
    &startAction113Anim2480AlwaysComboIfHit10,
    &startAction114Anim2490AlwaysTurnStopCombo11,
    &startAction124Anim2310Stop,
    &startAction125Anim2320,
    &startAction126Anim2330,
    &startAction132Anim2510Stop,
    &startAction133Anim2520,
    &startAction134Anim2530,
    &startAction142Anim2210Stop,
    &startAction143Anim2220ClearCharge,
    &startAction144Anim2230,
    &startAction145Anim2240,
    &startAction146Anim2250,
    &startAction186Anim3410,
    &startAction191Anim3510Stop,
    &startAction78Anim4010AlwaysStopZ,
    &startAction79Anim4110StopZCombo1,
    &startAction80Anim4120StopZComboIfHit1,
    &startAction81Anim4130StopZCombo2,
    &startAction212Anim4410StopZVariant,
    &startAction217Anim4510StopZ,
    &startAction218Anim4520StopZ,
    &startAction219Anim4530StopZ,
};
inline constexpr std::array<const LStart*, 2> kKnightDashTailStarts = {&startAction192Anim3520,
                                                                       &startAction193Anim3530};
inline constexpr std::array<const LStart*, 3> kKnightLeapStarts = {
    &startAction199Anim3610StopVariantCounted, &startAction200Anim3620, &startAction201Anim3630};

// The parts joined into one list.
template <std::size_t... N>
constexpr std::array<const LStart*, (N + ...)> joinStarts(
    const std::array<const LStart*, N>&... parts) {
    std::array<const LStart*, (N + ...)> out{};
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + std::ptrdiff_t(i)), i += N), ...);
    return out;
}
inline constexpr auto kKnightStarts =
    joinStarts(kKnightCoreStarts, kKnightDashTailStarts, kKnightLeapStarts);

// What dknight2 and the guardian share beyond the knight: a computer-driven one (controller 5 or
// more) in the charge windup while its special-move timer runs holds A, whatever its think last
// wrote, so that it charges on until its next computer turn.
void dknight2_holdChargeForComputer(LCharacter& c);
