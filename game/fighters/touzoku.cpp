/*
 * Puts the thief together as constant tables plus a few functions for what a table row can't
 * express. The rows for B, A and the commands turn input into action starts, and
 * touzoku_dispatchAction finds the running action's update in kActions. The think rules write keys
 * and commands rather than starting actions, so they depend on those same handler rows. Two pieces
 * of state link the functions: the double tap's done bytes, cleared during the jump start and read
 * by airDash, and airCounters[2], read by doubleJump and cleared on the ground by
 * touzoku_handleCommand.
 */
#include "game/fighters/touzoku.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/touzoku_local.h"
#include "game/fighters/touzoku_starts.h"

namespace touzoku_rows {

constexpr float kLaneFrames = 12.0f;

// One row per action, in rising order of action number, pairing it with its own update or a shared
// one; 137, for example, uses the shared updateActionThen with the start of 138 as its argument.
// The size is written out, so a new row needs a new count: one row too many does not compile,
// while one too few leaves a zeroed row at the end.
constexpr std::array<LActionRow, 65> kActions = {{
    {19, touzoku_updateAction19},      {20, touzoku_updateAction20},
    {21, updateAirArcLandIdle},        {22, touzoku_updateAction22},
    {23, touzoku_updateAction23},      {24, updateAirArcLandIdle},
    {65, updateComboAttack65To96Or66}, {66, touzoku_updateAction66},
    {78, touzoku_updateAction78},      {79, touzoku_updateAction79},
    {80, touzoku_updateAction80},      {81, touzoku_updateAction81},
    {82, updateAirArcLandIdle},        {96, touzoku_updateAction96},
    {98, touzoku_updateAction98},      {99, touzoku_updateAction99},
    {100, touzoku_updateAction100},    {101, touzoku_updateAction101},
    {103, touzoku_updateAction103},    {104, touzoku_updateAction104},
    {106, touzoku_updateAction106},    {107, updateActionThenIdle},
    {132, touzoku_updateAction132},    {137, updateActionThen<startAction138Anim2430>},
    {138, touzoku_updateAction138},    {142, touzoku_updateAction142},
    {143, updateActionThenIdle},       {147, updateActionThenIdle},
    {156, updateActionThenAction157},  {157, touzoku_updateAction157},
    {174, touzoku_updateAction174},    {175, updateAirArcLandIdle},
    {186, touzoku_updateAction186},    {187, touzoku_updateAction187},
    {188, touzoku_updateAction188},    {189, updateActionThenIdle},
    {191, touzoku_updateAction191},    {192, touzoku_updateAction192},
    {204, touzoku_updateAction204},    {205, updateActionThenFall},
    {209, touzoku_updateAction209},    {210, touzoku_updateAction210},
    {211, updateActionThenIdle},       {212, updateAirArcLandIdle},
    {217, touzoku_updateAction217},    {218, touzoku_updateAction218},
    {219, updateAirActionLandIdle},    {221, touzoku_updateAction221},
    {222, touzoku_updateAction222},    {223, touzoku_updateAction223},
    {224, touzoku_updateAction224},    {225, touzoku_updateAction225},
    {226, touzoku_updateAction226},    {227, updateAirArcLandIdle},
    {228, touzoku_updateAction228},    {229, touzoku_updateAction229},
    {230, updateActionThenIdle},       {232, touzoku_updateAction232},
    {233, updateActionThenIdle},       {234, touzoku_updateAction234},
    {235, updateAirArcLandIdle},       {236, touzoku_updateAction236},
    {237, updateAirArcLandIdle},       {238, touzoku_updateAction238},
    {239, updateAirArcLandIdle},
}};

// B: a side turns and rushes (132) or glides (217 in the air), down a low move (137) or a drop
// kick (212), anything else the chains' first attacks while no chain runs.
constexpr std::array<LHandlerRow, 5> kButtonBOwn = {{
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {5, kInAir, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, &startAction217Anim4510TurnStop},
    {6, kInAir, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction217Anim4510TurnStop},
    {7, kInAir, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, &startAction212Anim4410Turn},
    {8, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction78Anim4010AlwaysTurnCombo1},
}};
// The own rows begin at number 4 and hold no start for 132 or 137; those come from kGroundSidesB.
// The two rows without a direction (65 on the ground, 78 in the air) ask for combo step 0, whereas
// the air rows with a direction take any step and so can also cut into a running chain.
constexpr auto kButtonB = appendRows(kGroundSidesB, kButtonBOwn);

// A: the gadgets on the ground (147 a side rush, 156 the burst, 142 the bomb), the dive (221)
// or the air bomb (174) in the air; Y without A locks on.
constexpr std::array<LHandlerRow, 6> kButtonAOwn = {{
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210TurnStop},
    {5, kInAir, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep, nullptr, touzoku_start221},
    {6, kInAir, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep, nullptr, touzoku_start221},
    {7, kInAir, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, nullptr, touzoku_start221},
    {8, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction174Anim4110Turn},
    {9, kAnywhere, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// As with B, the side rush 147 and the burst 156 come from the shared kGroundSidesA. The three
// dive rows carry a function instead of a descriptor, so their start pointer is null and
// touzoku_start221 does the work.
constexpr auto kButtonA = appendRows(kGroundSidesA, kButtonAOwn);

// A sideways command needs one row per side because the row also sets the facing: down-left turns
// him left, down-right turns him right, and both start the same action. In the air only the
// down-down command has rows, 228 with B and 232 with A. All eight rows accept any combo step, so
// a chain does not block them.
constexpr std::array<LHandlerRow, 8> kCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction186Anim3410TurnStopCombo5},
    {2, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep,
     &startAction186Anim3410TurnStopCombo5},
    {3, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction209Anim3810TurnStop},
    {4, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction209Anim3810TurnStop},
    {5, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction191Anim3510TurnStop},
    {6, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction204Anim3710TurnStop},
    {7, kInAir, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction228Anim4710TurnStop},
    {8, kInAir, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction232Anim4810TurnStop},
}};

float absOf(float v) {
    return float(std::fabs(double(v)));
}
bool left(const LCharacter& c) {
    return c.facingLeft();
}
// An absolute value is at most 0 only when it is exactly 0, so this asks for equal heights: a dy
// of 0.01 already fails.
bool level(const LThinkView& v) {
    return absOf(v.dy) <= 0;
}
// The side tested is the thief's own facing, not where the target stands. Together with levelRight
// it splits the level case in two without overlap, so at most one row of a facing pair can pass.
bool levelLeft(const LCharacter& c, const LThinkView& v) {
    return level(v) && left(c);
}
bool levelRight(const LCharacter& c, const LThinkView& v) {
    return level(v) && !left(c);
}
// Takes the character without using it, so that it has the same signature as the other tests in
// the rule table.
bool levelAny(const LCharacter&, const LThinkView& v) {
    return level(v);
}
// Together with level this leaves a gap: a dy of 0.5 is neither level nor apart, so rules with
// either test stay out. The sign does not matter, so a dy of -1.5 counts as apart.
bool apart(const LCharacter&, const LThinkView& v) {
    return absOf(v.dy) >= 1;
}
// Wider than levelLeft: it accepts a height difference up to and including 1, so at exactly 1 both
// this and apart hold.
bool nearLeft(const LCharacter& c, const LThinkView& v) {
    return absOf(v.dy) <= 1 && left(c);
}
bool nearRight(const LCharacter& c, const LThinkView& v) {
    return absOf(v.dy) <= 1 && !left(c);
}

// Every rule needs the target in lane (|dz| < 1); the routine writes nothing with the target
// behind (d < 0), which is where each table's "nothing more is tried" row stands, since every
// rule before it needs d >= 0. A rule that writes "forward" or a command by facing is two rows,
// one per facing, which take the same one draw. Air rules 8 and 9 need d < 1 (rule 7 stops the
// rest at d >= 1).
constexpr float kDz = 1.0f;
// Rows 1 to 15 are for the ground, 16 to 24 for the air. The pairs 1/2, 3/4, 7/8, 9/10, 17/18 and
// 19/20 are single rules split by facing, so a change to the limits or the draw of one row belongs
// in its partner too. What a rule achieves depends on the handler tables: row 1 writes B with
// down-left, which is what the first row of kCommand asks for to start 186.
constexpr std::array<LThinkRule, 24> kThink = {{
    {1, kOnGround, 3, kDz, kNoLimit, 30, 0, KEY_B, true, kCmdDownLeft, 0, levelLeft},
    {2, kOnGround, 3, kDz, kNoLimit, 30, 0, KEY_B, true, kCmdDownRight, 0, levelRight},
    {3, kOnGround, 6, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownLeft, 3, levelLeft},
    {4, kOnGround, 6, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownRight, 3, levelRight},
    {5, kOnGround, 2, kDz, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0, apart},
    {6, kOnGround, 2, kDz, kNoLimit, 20, KEY_DOWN, KEY_A, false, kNoThinkCommand, 0},
    {7, kOnGround, 1.5f, kDz, kNoLimit, 20, KEY_LEFT, KEY_B, false, kNoThinkCommand, 0, levelLeft},
    {8, kOnGround, 1.5f, kDz, kNoLimit, 20, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0,
     levelRight},
    {9, kOnGround, 8, kDz, kNoLimit, 10, KEY_LEFT, KEY_A, false, kNoThinkCommand, 3,
     thinkFacingLeft},
    {10, kOnGround, 8, kDz, kNoLimit, 10, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 3,
     thinkFacingRight},
    {11, kOnGround, 2, kDz, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown, 0},
    {12, kOnGround, 1.5f, kDz, kNoLimit, 5, 0, KEY_A, true, kCmdDownDown, 0, apart},
    {13, kOnGround, 4, kDz, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 2},
    {14, kOnGround, 2, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand},
    {15, kOnGround, 1.5f, kDz, kNoLimit, 10, 0, KEY_Y, false, kNoThinkCommand, -kNoLimit, levelAny},
    {16, kInAir, 1.5f, kDz, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0},
    {17, kInAir, 2, kDz, kNoLimit, 50, KEY_LEFT, KEY_B, false, kNoThinkCommand, 0, nearLeft},
    {18, kInAir, 2, kDz, kNoLimit, 50, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0, nearRight},
    {19, kInAir, 4, kDz, kNoLimit, 30, KEY_LEFT, KEY_A, false, kNoThinkCommand, 2, thinkFacingLeft},
    {20, kInAir, 4, kDz, kNoLimit, 30, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 2,
     thinkFacingRight},
    {21, kInAir, 1.5f, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand},
    {22, kInAir, 4, kDz, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand},
    {23, kInAir, 1, kDz, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown},
    {24, kInAir, 1, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownDown},
}};

// The operations are matched by position, and several share one signature, so swapping
// touzoku_checkMoveInput and touzoku_handleCommand would still compile. B and A need nothing
// beyond their tables and use handleRows directly; the command slot has its own function because
// it also resets the double jump.
constexpr LCharaTypeOps kOps = {
    {commonCharacterProcess, touzoku_dispatchAction, mapCharacterInput, touzoku_checkMoveInput,
     handleRows<touzoku_rows::kButtonB>, handleRows<touzoku_rows::kButtonA>, touzoku_handleCommand,
     emptyOperation, thinkRows<touzoku_rows::kThink, kThinkTargetAhead>}};

// Lists the same 65 actions as kActions in the same order, so the two are easiest to keep in step
// when edited together. It also holds the descriptors of actions that the handlers start through
// functions, such as 221, 234, 236 and 238. A count larger than the list would leave null pointers
// at the end.
constexpr std::array<const LStart*, 65> kStarts = {
    &startAction19Anim1610Stop,
    &startAction20Anim1620,
    &startAction21Anim1630,
    &startAction22Anim1710Stop,
    &startAction23Anim1720,
    &startAction24Anim1730,
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2020ComboIfHit1,
    &startAction78Anim4010AlwaysTurnCombo1,
    &startAction79Anim4020ComboIfHit1,
    &startAction80Anim4030Combo2,
    &startAction81Anim4040ComboIfHit2,
    &startAction82Anim4050Step3,
    &startAction96Anim2030TurnCombo2,
    &startAction98Anim2040ComboIfHit2,
    &startAction99Anim2050TurnCombo3,
    &startAction100Anim2060ComboIfHit3,
    &startAction101Anim2070TurnCombo4,
    &startAction103Anim2080ComboIfHit4,
    &startAction104Anim2090TurnStep5,
    &startAction106Anim2100Step5,
    &startAction107Anim2110Step5,
    &startAction132Anim2310TurnStop,
    &startAction137Anim2410TurnStop,
    &startAction138Anim2430,
    &startAction142Anim2210TurnStop,
    &startAction143Anim2220,
    &startAction147Anim2510TurnStop,
    &startAction156Anim2610TurnStop,
    &startAction157Anim2620,
    &startAction174Anim4110Turn,
    &startAction175Anim4140ComboIfHit1,
    &startAction186Anim3410TurnStopCombo5,
    &startAction187Anim3420ComboIfHit5,
    &startAction188Anim3430Step6,
    &startAction189Anim3440Step6,
    &startAction191Anim3510TurnStop,
    &startAction192Anim3520,
    &startAction204Anim3710TurnStop,
    &startAction205Anim3720,
    &startAction209Anim3810TurnStop,
    &startAction210Anim3820,
    &startAction211Anim3830,
    &startAction212Anim4410Turn,
    &startAction217Anim4510TurnStop,
    &startAction218Anim4520,
    &startAction219Anim4530,
    &startAction221Anim4610TurnStop,
    &startAction222Anim4620,
    &startAction223Anim4630Combo3,
    &startAction224Anim4640ComboIfHit3,
    &startAction225Anim4650,
    &startAction226Anim4660Stop,
    &startAction227Anim4670,
    &startAction228Anim4710TurnStop,
    &startAction229Anim4720,
    &startAction230Anim4730,
    &startAction232Anim4810TurnStop,
    &startAction233Anim4820,
    &startAction234Anim4910TurnStop,
    &startAction235Anim4920,
    &startAction236Anim4930Stop,
    &startAction237Anim4940,
    &startAction238Anim4950Stop,
    &startAction239Anim4960,
};

// Covers both dashes with their follow-up actions: 19 to 21 forward, 22 to 24 backward. The test
// relies on these numbers being contiguous.
bool isAirDash(std::uint16_t action) {
    return action >= 19 && action <= 24;
}

// A double tap towards the front dashes forward (19), towards the back backward (22); the done
// bytes stay set.
bool airDash(LCharacter& c) {
    // Because the done bytes stay set, the same double tap could otherwise start the dash again
    // while it is still running.
    if (isAirDash(c.actionNumber)) return false;
    const bool leftTap = commandDone(c, kCmdLeftLeft);
    if (!leftTap && !commandDone(c, kCmdRightRight)) return false;
    // The tap is forward when its side equals the facing. Facing right, a right tap gives false ==
    // false and starts 19, while a left tap gives true == false and starts 22. If both taps are
    // done, the left one decides.
    const bool forward = leftTap == c.facingLeft();
    start(c, forward ? startAction19Anim1610Stop : startAction22Anim1710Stop);
    return true;
}

// Up newly pressed alone, once per airtime: the held side picks the direction now (236 forward,
// 238 backward), none leaves the choice to the wind-up (234).
bool doubleJump(LCharacter& c) {
    // Only newly pressed arrows are compared, so a side held since earlier still passes and picks
    // the direction below, while a side pressed in the same frame as up fails the test. The
    // counter is only read here.
    if ((c.pad.pressed & kArrowKeys) != KEY_UP || c.typeWork.airCounters[2] != 0) return false;
    if (held(c, KEY_LEFT))
        c.facingLeft() ? touzoku_start236(c) : touzoku_start238(c);
    else if (held(c, KEY_RIGHT))
        c.facingLeft() ? touzoku_start238(c) : touzoku_start236(c);
    else
        touzoku_start234(c);
    // Each branch has called a start by now, so the caller skips the common move input. Left is
    // tested before right and wins when both are held.
    return true;
}

}  // namespace touzoku_rows

void touzoku_init(LCharacter& c) {
    typeSetUp(c, touzoku_rows::kOps, kTouzokuTypeId, touzoku_rows::kLaneFrames);
}

// A double tap made on the ground is not taken for an air dash after the jump.
bool touzoku_dispatchAction(LCharacter& c) {
    // The clearing comes before the dispatch and repeats on each dispatch while the jump start is
    // the current action, so a tap completed during it is dropped as well.
    if (c.actionNumber == kActJumpStart) clearDoubleTaps(c);
    return dispatchAction(c, touzoku_rows::kActions);
}

// The first check that returns true ends the search. In the air the dash is tried before the
// double jump, so it wins when both inputs arrive together, and the common move input comes last;
// on the ground neither air move is tried.
bool touzoku_checkMoveInput(LCharacter& c) {
    if (dropLockOn(c)) return true;
    if (onGround(c)) return checkCommonMoveInput(c);
    if (touzoku_rows::airDash(c) || touzoku_rows::doubleJump(c)) return true;
    return checkCommonMoveInput(c);
}

// On the ground a run that starts nothing makes the double jump available again.
bool touzoku_handleCommand(LCharacter& c) {
    if (runHandlerRows(c, touzoku_rows::kCommand)) return true;
    // The reset waits for a run on the ground in which no command row fires. In the air the
    // counter is left alone, which keeps the double jump to one per airtime.
    if (onGround(c)) c.typeWork.airCounters[2] = 0;
    return false;
}

// Hands out the same table that kOps gives to thinkRows, so a reader of the rules sees exactly
// what the think operation uses.
LThinkRules touzokuThinkRules() {
    return touzoku_rows::kThink;
}

LCharaTypeRow touzokuTypeRow() {
    // The fields are matched by position. The type id and kOps also go to typeSetUp in
    // touzoku_init, so both places have to keep naming the same ones.
    return {kTouzokuTypeId,
            "touzoku",
            &touzoku_rows::kOps,
            touzoku_rows::kActions,
            touzoku_rows::kStarts,
            touzoku_init,
            nullptr};
}
