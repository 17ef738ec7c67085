/*
 * Describes one fighter type almost wholly as constant tables. oak_init passes the operations
 * table to typeSetUp, and that table names the routines for dispatch, input, buttons, commands and
 * thinking. Think rules name keys and commands, and the handler rows name the same keys and
 * commands beside the action they start, so a think rule leads to a move only while some row
 * answers its keys. The action table then gives each started number its update, with the longer
 * updates kept in oak_moves.
 */
#include "game/enemies/oak.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/oak_moves.h"

namespace {

constexpr float kOakLaneFrames = 18.0f;
// Depth bound of all nine think rules, so widening it loosens each attack decision at once.
constexpr float kOakLane = 1;

// Wraps the aimed start because a handler row can hold either an LStart or a function taking just
// the character, and an LStart has no place for the reach.
void oakAimedJab(LCharacter& c) {
    startAction65Anim2010TurnAim(c, kOakReach);
}

// Several numbers are stages that an update reaches from another action, not from a button: 147
// leads to 148, 162 to 163, 174 to 175 to 176, and 191 to 192. The array size must follow the
// rows: one row too many does not compile, while one too few leaves a default-filled entry at the
// end.
constexpr std::array<LActionRow, 17> kOakActions = {{
    {27, oak_updateGuardHold27},
    {65, updateActionThenIdle},
    {79, updateAirArcLandIdle},
    {132, updateActionThenIdle},
    {137, updateActionThenIdle},
    {142, updateActionThenIdle},
    {147, updateActionThenAction148},
    {148, updateAirArcThenFall},
    {156, updateActionThenIdle},
    {162, oak_updateGuardTurn162},
    {163, oak_updateGuardWalk163},
    {174, oak_updateAirAttack174},
    {175, oak_updateAirAttack175},
    {176, updateAirArcLandIdle},
    {186, updateActionThenIdle},
    {191, oak_updateHopWindup191},
    {192, updateAirArcThenFall},
}};

// A direction counts only when it is the only one held.
constexpr std::array<LHandlerRow, 5> kOakButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, &startAction142Anim2210Stop},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, &startAction142Anim2210Stop},
    {3, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction132Anim2310AlwaysStop},
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, oakAimedJab},
    {5, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction79Anim4010AlwaysStop},
}};
// Row 5 is not an A move: it answers Y with setLockOnAction, so lock-on is served from the A slot
// of the operations. Row 6 starts only 174, the first stage of the air attack; the updates bring
// in the other two.
constexpr std::array<LHandlerRow, 6> kOakButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, &startAction156Anim2610Stop},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, &startAction156Anim2610Stop},
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction186Anim3510Stop},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction137Anim2410Stop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction174Anim4110Stop},
}};
// The B row takes a function because 147 also needs an upward velocity, which its LStart does not
// carry. The A row needs only the wind-up 191, whose update launches the hop when the animation
// ends.
constexpr std::array<LHandlerRow, 2> kOakCommand = {{
    {1, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, nullptr,
     startAction147Anim2510Rise},
    {2, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction191Anim2810Stop},
}};

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer, held forward).
constexpr std::array<LThinkRule, 9> kOakThink = {{
    {1, kOnGround, 3, kOakLane, kNoLimit, 50, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0,
     thinkOtherHeight},
    {2, kOnGround, 4, kOakLane, kNoLimit, 20, 0, KEY_B, false, kNoThinkCommand, 2, thinkSameHeight,
     -1, true},
    {3, kOnGround, 2, kOakLane, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 0},
    {4, kOnGround, 2, kOakLane, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {5, kOnGround, 3, kOakLane, kNoLimit, 30, KEY_DOWN, KEY_A, false, kNoThinkCommand, 0},
    {6, kOnGround, 2, kOakLane, kNoLimit, 40, 0, KEY_A, true, kCmdDownDown, 0, thinkOtherHeight},
    {7, kOnGround, 4, kOakLane, kNoLimit, 30, 0, KEY_A, true, kCmdDownDown, 2, thinkOtherHeight},
    {8, kInAir, 3, kOakLane, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {9, kInAir, 3, kOakLane, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0},
}};

// Entries are matched by position, so the emptyOperation before the think routine has to stay to
// keep oak_think in the last slot.
constexpr LCharaTypeOps kOakOps = {
    {commonCharacterProcess, dispatchRows<kOakActions>, mapCharacterInput, checkLockOnDrop,
     oak_handleButtonB, handleRows<kOakButtonA>, oak_handleCommand, emptyOperation, oak_think}};

// The hop's numbers (192, 2820) are written by startAction192Anim2820Hop.
constexpr std::array<const LStart*, 14> kOakStarts = {
    &startAction79Anim4010AlwaysStop, &startAction132Anim2310AlwaysStop,
    &startAction137Anim2410Stop,      &startAction142Anim2210Stop,
    &startAction147Anim2510,          &startAction148Anim2520,
    &startAction156Anim2610Stop,      &startAction162Anim3410Stop,
    &startAction163Anim3420,          &startAction174Anim4110Stop,
    &startAction175Anim4120,          &startAction176Anim4130,
    &startAction186Anim3510Stop,      &startAction191Anim2810Stop};

}  // namespace

void oak_init(LCharacter& c) {
    typeSetUp(c, kOakOps, kOakTypeId, kOakLaneFrames);
}

// Gives the B rows a function with external linkage, since the table itself is visible only inside
// this source.
bool oak_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kOakButtonB);
}

bool oak_handleCommand(LCharacter& c) {
    return runHandlerRows(c, kOakCommand);
}

// Rules 8 and 9 are for the air, hence kThinkAnywhere; each rule tests ground or air itself. As an
// example, rule 3 asks for a target less than 2 ahead and less than 1 away in depth, with a chance
// of 30, and presses A with no direction, which row 4 of the A table turns into action 137.
bool oak_think(LCharacter& c) {
    runThinkRules(c, kOakThink, kThinkAnywhere);
    // The result is false whether or not a rule fired.
    return false;
}

// The tables handed out here are namespace constants, so they outlive the returned row.
LCharaTypeRow oakTypeRow() {
    return {kOakTypeId, "oak", &kOakOps, kOakActions, kOakStarts, oak_init, nullptr};
}
