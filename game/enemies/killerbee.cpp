/*
 * Sets up the killerbee and turns its input into actions: B starts 199, A starts 142, and a
 * finished direction command with A or B starts a dash paid for in mp. The starts are carried on
 * by the updates in kKillerbeeActions. Two things are kept in the character record between calls:
 * the air attack count, which holds back a computer-driven bee, and the direction and strength of
 * the dash, written just before it starts.
 */
#include "game/enemies/killerbee.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/killerbee_local.h"

namespace {

constexpr float kKillerbeeLaneFrames = 12.0f;
constexpr std::uint8_t kFirstComputer = 5;  // controller bytes from here are the computer's

// Rows 156 to 159 form a chain through their template arguments: 156 leads to 157, then 158, then
// 159, which returns to idle.
constexpr std::array<LActionRow, 24> kKillerbeeActions = {{
    {15, killerbee_updateFall15},
    {65, killerbee_updateAction65},
    {75, killerbee_updateThenIdle},
    {142, killerbee_updateAction142},
    {143, killerbee_updateAction143},
    {144, killerbee_updateAction144},
    {145, killerbee_updateThenIdle},
    {156, updateActionThen<startAction157Anim2620TurnAfter>},
    {157, updateActionThen<startAction158Anim2630TurnAfter>},
    {158, updateActionThen<startAction159Anim2640TurnAfter>},
    {159, updateActionThenIdle},
    {186, killerbee_updateDash186},
    {187, killerbee_updateDash187},
    {188, killerbee_updateDash188},
    {199, killerbee_updateAction199},
    {200, killerbee_updateAction200},
    {201, killerbee_updateAction201},
    {202, killerbee_updateThenIdle},
    {212, killerbee_updateDash212},
    {213, killerbee_updateDash213},
    {214, killerbee_updateDash214},
    {217, killerbee_updateDash217},
    {218, killerbee_updateDash218},
    {219, killerbee_updateDash219},
}};

constexpr std::array<LHandlerRow, 1> kKillerbeeButtonB = {{
    {1, kAnywhere, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction199Anim3610TurnAfter},
}};

// The dash a done command starts, and the facing it takes (kFaceKeep: the dash direction is the
// current facing).
struct Dash {
    std::uint8_t where;
    int command;
    std::int8_t face;
    const LStart* start;
};
// The ground commands enter at 187, though the action table also has a row for 186. In the air a
// double tap sets the facing, while down-down keeps it.
constexpr std::array<Dash, 5> kDashes = {{
    {kOnGround, kCmdDownLeft, kFaceLeft, &startAction187Anim4420TurnAfter},
    {kOnGround, kCmdDownRight, kFaceRight, &startAction187Anim4420TurnAfter},
    {kInAir, kCmdLeftLeft, kFaceLeft, &startAction212Anim4410StopTurnAfter},
    {kInAir, kCmdRightRight, kFaceRight, &startAction212Anim4410StopTurnAfter},
    {kInAir, kCmdDownDown, kFaceKeep, &startAction217Anim4510StopTurnAfter},
}};

// Gives the first done row in table order, so with both ground commands done the left one wins;
// null when none is. The place is compared for equality, not as a mask, so a row marked kAnywhere
// would never match. The pointer goes into a constant table and stays valid.
const Dash* doneDash(const LCharacter& c) {
    const std::uint8_t here = onGround(c) ? kOnGround : kInAir;
    for (const Dash& d : kDashes)
        if (d.where == here && commandDone(c, d.command)) return &d;
    return nullptr;
}

bool killerbeeMp100(const LCharacter& c, const LThinkView&) {
    return c.mp >= 100;
}

// The ranges split the work: a target 1 ahead can only draw B, one 5 ahead only A, and A also
// needs 100 mp.
constexpr std::array<LThinkRule, 2> kKillerbeeThink = {{
    {1, kAnywhere, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {2, kAnywhere, 12, 1, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 2, killerbeeMp100},
}};

constexpr LCharaTypeOps kKillerbeeOps = {
    {commonCharacterProcess, killerbee_dispatchAction, mapCharacterInput, checkLockOnDrop,
     killerbee_handleButtonB, killerbee_handleButtonA, killerbee_handleCommand, emptyOperation,
     killerbee_think}};

// Shorter than the action table: 15, 65, 156 and 186 have an update row but no start listed here.
constexpr std::array<const LStart*, 20> kKillerbeeStarts = {
    &startAction75Anim2020Always,         &startAction142Anim2210StopTurnAfterCounted,
    &startAction143Anim2220TurnAfter,     &startAction144Anim2230TurnAfter,
    &startAction145Anim2240TurnAfter,     &startAction157Anim2620TurnAfter,
    &startAction158Anim2630TurnAfter,     &startAction159Anim2640TurnAfter,
    &startAction187Anim4420TurnAfter,     &startAction188Anim4430TurnAfter,
    &startAction199Anim3610TurnAfter,     &startAction200Anim3620AlwaysTurnAfter,
    &startAction201Anim3630TurnAfter,     &startAction202Anim3640TurnAfter,
    &startAction212Anim4410StopTurnAfter, &startAction213Anim4420TurnAfter,
    &startAction214Anim4430TurnAfter,     &startAction217Anim4510StopTurnAfter,
    &startAction218Anim4520TurnAfter,     &startAction219Anim4530TurnAfter};

}  // namespace

void killerbee_init(LCharacter& c) {
    typeSetUp(c, kKillerbeeOps, kKillerbeeTypeId, kKillerbeeLaneFrames);
    // Zero lets a computer-driven bee's first A in the air pass the test in
    // killerbee_handleButtonA.
    killerbeeAirAttacks(c) = 0;
}

bool killerbee_dispatchAction(LCharacter& c) {
    return dispatchAction(c, kKillerbeeActions);
}

bool killerbee_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kKillerbeeButtonB);
}

// In the air the computer's A attacks stop after the first until the ground resets the count.
bool killerbee_handleButtonA(LCharacter& c) {
    // Any one of the three is enough. A computer-driven bee in the air with a count of 1 fails
    // them all; its A is then ignored, but the Y test below is still reached.
    const bool allowed =
        onGround(c) || c.controller < kFirstComputer || killerbeeAirAttacks(c) == 0;
    if (pressed(c, KEY_A) && allowed) return killerbee_startAction142(c);
    if (!pressed(c, KEY_Y)) return false;
    setLockOnAction(c);
    return true;
}

// The dash is paid for only when its start really begins it (a dash already running refuses a
// second start): a press that starts nothing costs nothing. The done byte stays set.
bool killerbee_handleCommand(LCharacter& c) {
    // Either button will do, and mp equal to the price is enough.
    if (!pressed(c, KEY_A | KEY_B) || c.mp < kKillerbeeDashCost) return false;
    // Comes before the search for a command, so a grounded press with the price at hand clears the
    // count even when no dash follows.
    if (onGround(c)) killerbeeAirAttacks(c) = 0;
    const Dash* d = doneDash(c);
    if (!d) return false;
    // Worked out as 1 for left and 0 for right: kFaceLeft gives 1, kFaceRight 0, and kFaceKeep
    // takes the present facing, so down-down while facing left also gives 1.
    const std::int32_t left =
        d->face == kFaceKeep ? (c.facingLeft() ? 1 : 0) : d->face == kFaceLeft;
    // B outranks A: both pressed together give 4.
    const std::int32_t strength = pressed(c, KEY_B) ? 4 : 2;
    // Asked first: a refused dash changes nothing, not even the running dash's direction.
    if (!startWouldBegin(c, *d->start)) return false;
    // Facing, direction and strength are all written before start(), so the new action begins with
    // its own values and not those of the last dash.
    if (d->face != kFaceKeep) setFacingLeft(c, d->face == kFaceLeft);
    killerbeeDashLeft(c) = left;
    killerbeeDashStrength(c) = strength;
    start(c, *d->start);
    c.addMp(-kKillerbeeDashCost);
    return true;
}

// Runs the rules on the ground and in the air, unlike the iruda's; the result is false whether or
// not one fired.
bool killerbee_think(LCharacter& c) {
    runThinkRules(c, kKillerbeeThink, kThinkAnywhere);
    return false;
}

LCharaTypeRow killerbeeTypeRow() {
    return {kKillerbeeTypeId, "killerbee",    &kKillerbeeOps, kKillerbeeActions,
            kKillerbeeStarts, killerbee_init, nullptr};
}
