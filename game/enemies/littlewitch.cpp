/*
 * Runs two character types, littlewitch and littlewitchev, on one shared set of operations, action
 * table, starts and think rules; they differ in type id, asset name and set-up function. A button
 * or command is matched against handler rows, the matching row starts an action, and the action
 * table gives that action its update. The think rules act through the same keys and commands. Air
 * counter 3 is the state that spans calls: the A handler reads it to limit air flares, and the
 * command handler clears it on the ground.
 */
#include "game/enemies/littlewitch.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action124_anim2210_stop.h"

namespace {

constexpr float kLittleWitchLaneFrames = 2.0f;
// Shared by the ground jab and the air attack, so changing it moves both.
constexpr float kLittleWitchReach = 1.44f;

// A handler row calls its function with the character alone, so this wrapper and the next supply
// the reach.
void littleWitchAimedJab(LCharacter& c) {
    startAction65Anim2010AlwaysTurnStopAimed(c, kLittleWitchReach);
}
void airAttack(LCharacter& c) {
    setAirAttackAction(c, kLittleWitchReach);
}
// The result of start, which tells whether the action began, is dropped here.
void thunderStance(LCharacter& c) {
    start(c, startAction204Anim3610Stop);
}

// The array size must follow the list: a size larger than the number of rows compiles and leaves
// value-initialised rows at the end.
constexpr std::array<LActionRow, 19> kLittleWitchActions = {{
    {6, littlewitch_updateAction6},     {7, littlewitch_updateAction7},
    {79, littlewitch_updateAction79},   {96, updateActionThenIdle},
    {124, littlewitch_updateAction124}, {132, updateActionThenAction133},
    {133, updateActionThenIdle},        {137, updateActionThenIdle},
    {147, littlewitch_updateAction147}, {156, littlewitch_updateAction156},
    {186, updateActionThenIdle},        {191, updateActionThenIdle},
    {199, littlewitch_updateAction199}, {200, littlewitch_updateAction200},
    {201, updateActionThenIdle},        {204, littlewitch_updateAction204},
    {205, littlewitch_updateAction205}, {206, updateActionThenIdle},
    {212, updateAirActionLandIdle},
}};

// Rows 3 and 5 ask for down in their last field and stand ahead of rows 4 and 6, which use the
// same button without it. Keep that order, so that down with B is tried as 137 or 212 before the
// plain jab or air attack.
constexpr std::array<LHandlerRow, 6> kLittleWitchButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, &startAction132Anim2310Stop},
    {2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, &startAction132Anim2310Stop},
    {3, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction137Anim2410Stop, nullptr,
     KEY_DOWN},
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, littleWitchAimedJab},
    {5, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction212Anim4410Stop, nullptr,
     KEY_DOWN},
    {6, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, airAttack},
}};

// Every row here needs the ground, so in the air this table matches nothing and the A handler goes
// on to the flare rows.
constexpr std::array<LHandlerRow, 5> kLittleWitchButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, &startAction124Anim2210Stop},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, &startAction124Anim2210Stop},
    {3, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction156Anim2610Stop, nullptr,
     KEY_DOWN},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction186Anim3410Stop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// The three rows run the same start and differ only in facing: left, right or unchanged. They form
// their own table so that the flare limit can shut them off without touching the ground attacks.
constexpr std::array<LHandlerRow, 3> kAirFlare = {{
    {1, kInAir, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, nullptr,
     startAction79Anim4110StopCounted},
    {2, kInAir, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, nullptr,
     startAction79Anim4110StopCounted},
    {3, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr,
     startAction79Anim4110StopCounted},
}};

// The facing comes from the command itself: down-left turns her left before 191 or 199, down-right
// turns her right, and down-down keeps the facing.
constexpr std::array<LHandlerRow, 6> kLittleWitchCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction191Anim3510Stop},
    {2, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction191Anim3510Stop},
    {3, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, nullptr,
     startAction199Anim3610StopKeepX},
    {4, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, nullptr,
     startAction199Anim3610StopKeepX},
    {5, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction147Anim2510Stop},
    {6, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, thunderStance},
}};

// Extra tests of the think rules.
bool littleWitchLevelWith(const LCharacter&, const LThinkView& v) {
    return v.dy == 0;
}
// The amount is a template argument because a rule's test receives just the character and the
// view. Each amount makes its own function, and having exactly that much MP passes.
template <int Mp>
bool hasMp(const LCharacter& c, const LThinkView&) {
    return c.mp >= Mp;
}
// Joins both tests in one function, since a rule has room for a single extra test.
template <int Mp>
bool levelWithMp(const LCharacter& c, const LThinkView& v) {
    return v.dy == 0 && c.mp >= Mp;
}

// Held directions are written for a witch facing right; the routine mirrors them.
constexpr std::array<LThinkRule, 13> kLittleWitchThink = {{
    {1, kInAir, 4, 1, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 2},
    {2, kInAir, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {3, kInAir, 3, 1, kNoLimit, 20, 0, KEY_A, false, kNoThinkCommand, 0, hasMp<kWitchFlareMp>},
    {4, kOnGround, 1.5f, 1, kNoLimit, 50, 0, KEY_Y, false, kNoThinkCommand, 0,
     littleWitchLevelWith},
    {5, kOnGround, 4, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 2},
    {6, kOnGround, 3, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {7, kOnGround, 12, 1, kNoLimit, 30, 0, KEY_A, true, kFacingDiagonal, 5,
     hasMp<kWitchGreatCircleMp>},
    {8, kOnGround, 4, 5, kNoLimit, 40, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0,
     littleWitchLevelWith},
    {9, kOnGround, 4, 1, kNoLimit, 30, KEY_DOWN, KEY_A, false, kNoThinkCommand, 1,
     levelWithMp<kWitchYellowCircleMp>},
    {10, kOnGround, 4, 1, kNoLimit, 40, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 2},
    {11, kOnGround, 8, 1, kNoLimit, 40, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 2,
     hasMp<kWitchHomingFlareMp>},
    {12, kOnGround, 3, 1, kNoLimit, 40, 0, KEY_B, false, kCmdDownDown, 0, hasMp<kWitchTowerMp>},
    {13, kOnGround, 5, 5, kNoLimit, 30, 0, KEY_A, false, kCmdDownDown, 2,
     hasMp<kWitchGreatCircleMp>},
}};

// A and the commands go through named handlers, not bare tables, because they also check or clear
// the flare count.
constexpr LCharaTypeOps kLittleWitchOps = {
    {commonCharacterProcess, dispatchRows<kLittleWitchActions>, mapCharacterInput, checkLockOnDrop,
     littlewitch_handleButtonB, littlewitch_handleButtonA, littlewitch_handleCommand,
     emptyOperation, littlewitch_think}};

// Every start the witch's code runs (the functions among them by their base descriptors).
inline constexpr LStart kStart199Base{199, 3610, kStartStop};
// kStart199Base is used in this list alone. The command rows start 199 through a function, so the
// list needs a descriptor of its own to point at.
constexpr std::array<const LStart*, 15> kLittleWitchStarts = {
    &startAction124Anim2210Stop, &startAction132Anim2310Stop, &startAction133Anim2320,
    &startAction137Anim2410Stop, &startAction147Anim2510Stop, &startAction156Anim2610Stop,
    &startAction186Anim3410Stop, &startAction191Anim3510Stop, &kStart199Base,
    &startAction200Anim3620,     &startAction201Anim3630,     &startAction204Anim3610Stop,
    &startAction205Anim3620,     &startAction212Anim4410Stop, &startAction79Anim4110Stop};

}  // namespace

void littlewitch_init(LCharacter& c) {
    typeSetUp(c, kLittleWitchOps, kLittlewitchTypeId, kLittleWitchLaneFrames);
    c.typeWork.airCounters[2] = 0;
}

// Unlike littlewitch_init, this does not write the flare count itself; the command handler clears
// it on the ground.
void littlewitchev_init(LCharacter& c) {
    typeSetUp(c, kLittleWitchOps, kLittlewitchevTypeId, kLittleWitchLaneFrames);
}

bool littlewitch_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kLittleWitchButtonB);
}

bool littlewitch_handleButtonA(LCharacter& c) {
    if (runHandlerRows(c, kLittleWitchButtonA)) return true;
    // The count is tested first, so once it reaches kWitchAirFlares the flare rows are not run and
    // the press is reported as unhandled.
    return c.typeWork.airCounters[2] < kWitchAirFlares && runHandlerRows(c, kAirFlare);
}

bool littlewitch_handleCommand(LCharacter& c) {
    // Leaving here in the air also keeps the flare count, so the limit holds for the whole time
    // she is off the ground.
    if (!onGround(c)) return false;
    if (runHandlerRows(c, kLittleWitchCommand)) return true;
    // Reached only on the ground when no command row matched. A call that starts a command returns
    // earlier and leaves the count for a later call to clear.
    c.typeWork.airCounters[2] = 0;
    return false;
}

bool littlewitch_think(LCharacter& c) {
    // runThinkRules must stay the first operand: it does the thinking, and a false test before it
    // would skip the rules. When a rule applied and she faces left, a held right becomes left and
    // the other held keys stay. For example, rule 10 holds right and presses B; facing left, that
    // becomes left with B, which matches B row 1 and throws 132 forward. Without the swap, row 2
    // would turn her away from the target.
    if (runThinkRules(c, kLittleWitchThink, kThinkAnywhere) && c.facingLeft() &&
        (c.pad.held & KEY_RIGHT))
        c.pad.held = (c.pad.held & ~KEY_RIGHT) | KEY_LEFT;
    // False even when a rule applied; the rules' effect lies in the keys and commands they leave
    // behind.
    return false;
}

LCharaTypeRow littlewitchTypeRow() {
    return {kLittlewitchTypeId, "littlewitch",    &kLittleWitchOps, kLittleWitchActions,
            kLittleWitchStarts, littlewitch_init, nullptr};
}

// The operations, actions and starts are the same objects as in the row above, so an edit to any
// of those tables changes both types.
LCharaTypeRow littlewitchevTypeRow() {
    return {kLittlewitchevTypeId, "littlewitchev",    &kLittleWitchOps, kLittleWitchActions,
            kLittleWitchStarts,   littlewitchev_init, nullptr};
}
