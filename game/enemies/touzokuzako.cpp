/*
 * Binds two henchman types to their constant tables. A set-up hands the character its operation
 * table; from there the handlers pick a start, and the dispatcher runs the update listed for the
 * current action number until that update starts the next action. Both types share the button
 * handlers, the hop and the air dive; the first type adds the slide rows 199 to 202 and the
 * commands that open them. The think rules press keys and enter commands, so the computer goes
 * through the same handlers as a player.
 */
#include "game/enemies/touzokuzako.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action202_anim3640.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_shared_updates.h"
#include "game/enemies/foot_soldier_moves.h"
#include "game/enemies/soldier.h"
#include "game/enemies/touzokuzako_moves.h"

namespace {

constexpr float kTouzokuzakoLaneFrames = 12.0f;
constexpr float kTouzokuzakoLane = 1, kTouzokuzakoNear = 8;

// touzokuzako2's rows are the first nine; touzokuzako1 adds its slide.
constexpr std::array<LActionRow, 13> kActions1 = {{
    {79, updateAirActionLandIdle},
    {142, updateActionThenIdle},
    {186, e_soldier_zako_updatePowerUp186},
    {191, touzokuzako1_updateWindup191},
    {192, touzokuzako1_updateHop192},
    {193, touzokuzako1_updateHopFall193},
    {194, updateActionThenIdle},
    {199, touzokuzako1_updateSlideStart199},
    {200, touzokuzako1_updateSlide200},
    {201, touzokuzako1_updateSlideEnd201},
    {202, updateActionThenIdle},
    {217, touzokuzako1_updateAirDive217},
    {218, updateActionThenIdle},
}};
// The first type's rows without the slide's 199 to 202: 13 less 4 leaves 9. A new action that both
// types use needs a row in both tables.
constexpr std::array<LActionRow, 9> kActions2 = {{
    {79, updateAirActionLandIdle},
    {142, updateActionThenIdle},
    {186, e_soldier_zako_updatePowerUp186},
    {191, touzokuzako1_updateWindup191},
    {192, touzokuzako1_updateHop192},
    {193, touzokuzako1_updateHopFall193},
    {194, updateActionThenIdle},
    {217, touzokuzako1_updateAirDive217},
    {218, updateActionThenIdle},
}};

// Either key starts the move; the difference lies in the variant the start stores. A without B
// sets it, which makes the hop twice as fast, 0.1 against 0.05. On the ground down-down gives the
// hop, in the air the dive.
constexpr std::array<LHandlerRow, 2> kCommand2 = {{
    {3, kOnGround, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction191Anim3510StopVariantNoB},
    {4, kInAir, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep, &startAction217Anim4510StopZ},
}};
// The slide takes two rows because the facing is forced to the command's side; both lead to the
// same start. The last two rows are copied from kCommand2, so a change there reaches both types.
constexpr std::array<LHandlerRow, 4> kCommand1 = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     startAction199Anim3610StopVariant},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     startAction199Anim3610StopVariant},
    kCommand2[0],
    kCommand2[1],
}};

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward).
constexpr LThinkRule kCloseA{1,     kOnGround,       2, kTouzokuzakoLane, 2,  40,  0, KEY_A,
                             false, kNoThinkCommand, 0, nullptr,          -1, true};
// Covers the same box as kCloseA but with chance 50 and no arrow held, while kCloseA holds the
// forward arrow along with A.
constexpr LThinkRule kCloseB{2, kOnGround, 2,     kTouzokuzakoLane, 2, 50,
                             0, KEY_B,     false, kNoThinkCommand,  0};
// Has no far limit: it opens at 6 ahead, beyond the attack bands that end at 4, and
// thinkSpecialReady must agree too. It holds down and presses B instead of entering a command.
constexpr LThinkRule kRare{
    9,     kOnGround,       kNoLimit, kTouzokuzakoLane,  kNoLimit, 10, KEY_DOWN, KEY_B,
    false, kNoThinkCommand, 6,        thinkSpecialReady, 600};
constexpr LThinkRule kTouzokuzakoAirA{
    20, kInAir, 2,     kTouzokuzakoLane, kNoLimit, 30,
    0,  KEY_A,  false, kNoThinkCommand,  0,        thinkTargetFarAbove};
constexpr LThinkRule kTouzokuzakoAirB{21, kInAir, 2,     kTouzokuzakoLane, 3, 50,
                                      0,  KEY_B,  false, kNoThinkCommand,  0};

// Rules 3 to 6 split by distance: below 2 ahead B asks for the short variant, from 2 up to 4 A
// asks for the long one. The slide rules 3 and 4 accept a depth gap below 8, the hop rules 5 and 6
// below 1. A target 3 ahead and 5 off in depth can thus draw rule 4 but not rule 6.
constexpr std::array<LThinkRule, 9> kThink1 = {{
    kCloseA,
    kCloseB,
    {3, kOnGround, 2, kTouzokuzakoNear, kNoLimit, 20, 0, KEY_B, true, kFacingDiagonal, 0},
    {4, kOnGround, 4, kTouzokuzakoNear, kNoLimit, 30, 0, KEY_A, true, kFacingDiagonal, 2},
    {5, kOnGround, 2, kTouzokuzakoLane, kNoLimit, 20, 0, KEY_B, true, kCmdDownDown, 0},
    {6, kOnGround, 4, kTouzokuzakoLane, kNoLimit, 30, 0, KEY_A, true, kCmdDownDown, 2},
    kRare,
    kTouzokuzakoAirA,
    kTouzokuzakoAirB,
}};
// Without a slide the diagonal rules are gone and down-down takes ids 3 and 4. Rule 4 starts at 0
// rather than 2, so at 1 ahead both the B and the A hop can be chosen.
constexpr std::array<LThinkRule, 7> kThink2 = {{
    kCloseA,
    kCloseB,
    {3, kOnGround, 2, kTouzokuzakoLane, kNoLimit, 20, 0, KEY_B, true, kCmdDownDown, 0},
    {4, kOnGround, 4, kTouzokuzakoLane, kNoLimit, 30, 0, KEY_A, true, kCmdDownDown, 0},
    kRare,
    kTouzokuzakoAirA,
    kTouzokuzakoAirB,
}};

// The two operation tables differ in the action rows, the command handler and the think rules; the
// other slots match.
constexpr LCharaTypeOps kOps1 = {{commonCharacterProcess, dispatchRows<kActions1>,
                                  mapCharacterInput, checkLockOnDrop, e_soldier_zako_handleButtonB,
                                  e_soldier_zako_handleButtonA, touzokuzako1_handleCommand,
                                  emptyOperation, thinkRows<kThink1, kThinkAnywhere>}};
constexpr LCharaTypeOps kOps2 = {{commonCharacterProcess, dispatchRows<kActions2>,
                                  mapCharacterInput, checkLockOnDrop, e_soldier_zako_handleButtonB,
                                  e_soldier_zako_handleButtonA, handleRows<kCommand2>,
                                  emptyOperation, thinkRows<kThink2, kThinkAnywhere>}};

constexpr std::array<const LStart*, 12> kStarts1 = {
    &startAction79Anim4110Stop,  &startAction142Anim2210Stop, &startAction186Anim2810Stop,
    &startAction191Anim3510Stop, &startAction192Anim3520,     &startAction193Anim3530,
    &startAction194Anim3540,     &startAction199Anim3610Stop, &startAction200Anim3620,
    &startAction201Anim3630,     &startAction202Anim3640,     &startAction217Anim4510StopZ};
constexpr std::array<const LStart*, 8> kStarts2 = {
    &startAction79Anim4110Stop,  &startAction142Anim2210Stop, &startAction186Anim2810Stop,
    &startAction191Anim3510Stop, &startAction192Anim3520,     &startAction193Anim3530,
    &startAction194Anim3540,     &startAction217Anim4510StopZ};

}  // namespace

void touzokuzako1_init(LCharacter& c) {
    typeSetUp(c, kOps1, kTouzokuzako1TypeId, kTouzokuzakoLaneFrames);
}

void touzokuzako2_init(LCharacter& c) {
    typeSetUp(c, kOps2, kTouzokuzako2TypeId, kTouzokuzakoLaneFrames);
}

bool touzokuzako1_handleCommand(LCharacter& c) {
    return runHandlerRows(c, kCommand1);
}

// Names the same kOps1 as touzokuzako1_init; changing one alone would leave the registry and the
// live character with different tables.
LCharaTypeRow touzokuzako1TypeRow() {
    return {kTouzokuzako1TypeId, "touzokuzako1", &kOps1, kActions1, kStarts1,
            touzokuzako1_init,   nullptr};
}

LCharaTypeRow touzokuzako2TypeRow() {
    return {kTouzokuzako2TypeId, "touzokuzako2", &kOps2, kActions2, kStarts2,
            touzokuzako2_init,   nullptr};
}
