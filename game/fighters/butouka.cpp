/*
 * Ties one character type to the shared action code through constant tables and a few operations.
 * butouka_init hands kOps to typeSetUp, while butoukaTypeRow gives the same operations and tables
 * to the registry. Input goes through the move, button and command operations, where true ends the
 * search; a start then selects an action whose update is found in kActions. The double jump and
 * the rising A attack share typeWork.airCounters: their starts set a counter, the checks here read
 * it, and the command handler clears it on the ground. The think operation feeds the same handlers
 * by way of rules that name keys and commands.
 */
#include "game/fighters/butouka.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action202_anim3640.h"
#include "game/actions/start_action81_anim4040.h"
#include "game/fighters/butouka_local.h"
#include "game/fighters/butouka_starts.h"

namespace butouka_rows {

constexpr float kLaneFrames = 10.0f;

// Pairs each action id with the function that updates it. The ids are the same 38, in the same
// order, as in kStarts, so a new action needs a row in both. The size is written out: a row too
// many does not compile, but a row too few leaves a value-initialised one at the end.
constexpr std::array<LActionRow, 38> kActions = {{
    {65, butouka_updateAction65},   {66, butouka_updateAction66},   {78, butouka_updateAction78},
    {79, butouka_updateAction79},   {80, butouka_updateAction80},   {81, updateAirArcLandIdle},
    {96, updateActionThenIdle},     {124, butouka_updateAction124}, {125, butouka_updateAction125},
    {126, butouka_updateAction126}, {127, butouka_updateAction127}, {128, butouka_updateAction128},
    {132, butouka_updateAction132}, {137, butouka_updateAction137}, {147, butouka_updateAction147},
    {148, updateActionThenIdle},    {149, butouka_updateAction149}, {156, butouka_updateAction156},
    {174, updateAirArcLandIdle},    {186, butouka_updateAction186}, {187, butouka_updateAction187},
    {188, butouka_updateAction188}, {191, butouka_updateAction191}, {199, butouka_updateAction199},
    {200, butouka_updateAction200}, {201, butouka_updateAction201}, {202, updateActionThenFall},
    {204, butouka_updateAction204}, {205, butouka_updateAction205}, {206, updateActionThenIdle},
    {212, butouka_updateAction212}, {213, butouka_updateAction213}, {214, butouka_updateAction214},
    {215, updateAirArcThenFall},    {217, butouka_updateAction217}, {218, butouka_updateAction218},
    {219, butouka_updateAction219}, {221, updateAirArcLandIdle},
}};

// Rows 4 and 6 ask for combo step 0, so B during a chain does not open it again; the follow-up
// attacks are started by the action updates through their LComboLink. Down with B in the air has
// no such limit and can break into the air chain.
constexpr std::array<LHandlerRow, 3> kButtonBOwn = {{
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {5, kInAir, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, &startAction212Anim4410TurnStop},
    {6, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction78Anim4010AlwaysTurnCombo1},
}};
// Joins the shared side rows and the three above into one named constant, because handleRows in
// kOps takes the table as a template argument.
constexpr auto kButtonB = appendRows(kGroundSidesB, kButtonBOwn);
// The A chain takes combo steps 0 to 2, so A in a window of the B chain hands over to it. The
// rising A attack in the air is counted (butouka_handleButtonA).
constexpr std::array<LHandlerRow, 8> kButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction147Anim2510TurnStopClearLatch},
    {2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction147Anim2510TurnStopClearLatch},
    {3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction156Anim2610TurnStop},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, 0, &startAction124Anim2210TurnStopCombo3},
    {5, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, 1, &startAction124Anim2210TurnStopCombo3},
    {6, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, 2, &startAction124Anim2210TurnStopCombo3},
    {7, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {8, kInAir, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction217Anim4510TurnStop},
}};
// Left and right commands are paired rows that share a start and differ only in the facing they
// set. All six rows accept any combo step, so a running chain does not rule a command out.
constexpr std::array<LHandlerRow, 6> kCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction191Anim3510TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction191Anim3510TurnStop},
    {3, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction204Anim3710TurnStop},
    {4, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction204Anim3710TurnStop},
    {5, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction186Anim3410TurnStopClearLatch},
    {6, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction199Anim3610TurnStop},
}};

// Any difference in height counts, up or down. With dy at 0 neither this nor its mirror below
// holds, so approach rules 2 and 3 both drop out.
bool facingLeftLevelOff(const LCharacter& c, const LThinkView& v) {
    return c.facingLeft() && v.dy != 0;
}
bool facingRightLevelOff(const LCharacter& c, const LThinkView& v) {
    return !c.facingLeft() && v.dy != 0;
}
// The limit is strict: a dy of -1 does not pass, -1.5 does.
bool facingLeftTargetBelow(const LCharacter& c, const LThinkView& v) {
    return c.facingLeft() && v.dy < -1;
}
bool facingRightTargetBelow(const LCharacter& c, const LThinkView& v) {
    return !c.facingLeft() && v.dy < -1;
}

// Every rule needs the target in the lane (within 1 in depth). A rule that writes "forward" or a
// command by facing is two rows, one per facing, which take the same one draw. On the ground the
// approach rules come first; the close rules are tried only for a target 0 to 2 ahead. The
// approach's left-left byte when facing left (where down-left would mirror the right) is kept.
constexpr float kDz = 1.0f;
// Rules 2 and 3 are the only ground rules that reach past kCloseLimit. For a target 4 ahead, rule
// 1 with its reach of 2 is out, and the facing picks between 2 and 3 provided the heights differ.
constexpr std::array<LThinkRule, 3> kThinkApproach = {{
    {1, kOnGround, 2, kDz, kNoLimit, 5, 0, KEY_B, true, kForwardTap, 0},
    {2, kOnGround, 6, kDz, kNoLimit, 5, 0, KEY_A, true, kCmdLeftLeft, 2, facingLeftLevelOff},
    {3, kOnGround, 6, kDz, kNoLimit, 5, 0, KEY_A, true, kCmdDownRight, 2, facingRightLevelOff},
}};
constexpr float kCloseLimit = 2.0f;
// Rules 4 and 5 add the arrow of the current facing, so B becomes a side attack toward a lower
// target. The down-down commands of rules 6 and 7 match kCommand rows 5 and 6, which start 186 and
// 199. Rule 10 presses Y, the lock-on row of kButtonA.
constexpr std::array<LThinkRule, 7> kThinkClose = {{
    {4, kOnGround, 2, kDz, kNoLimit, 50, KEY_LEFT, KEY_B, false, kNoThinkCommand, 0,
     facingLeftTargetBelow},
    {5, kOnGround, 2, kDz, kNoLimit, 50, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0,
     facingRightTargetBelow},
    {6, kOnGround, 2, kDz, kNoLimit, 10, 0, KEY_B, true, kCmdDownDown, 0},
    {7, kOnGround, 2, kDz, kNoLimit, 10, 0, KEY_A, true, kCmdDownDown, 0},
    {8, kOnGround, 2, kDz, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0},
    {9, kOnGround, 2, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {10, kOnGround, 2, kDz, kNoLimit, 5, 0, KEY_Y, false, kNoThinkCommand, 0},
}};
// In the air (the target ahead): the dive kick gets two draws.
constexpr std::array<LThinkRule, 4> kThinkAir = {{
    {1, kInAir, 3, kDz, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0},
    {2, kInAir, 3, kDz, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0},
    {3, kInAir, 2, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {4, kInAir, 1.5f, kDz, kNoLimit, 20, 0, KEY_B, false, kNoThinkCommand, 0},
}};

// The entries go by position, and the five butouka_ functions share one signature, so two swapped
// by mistake would not be caught by their types. B needs nothing beyond its rows; A has its own
// function because the rising attack also depends on a counter.
constexpr LCharaTypeOps kOps = {{commonCharacterProcess, butouka_dispatchAction, mapCharacterInput,
                                 butouka_checkMoveInput, handleRows<butouka_rows::kButtonB>,
                                 butouka_handleButtonA, butouka_handleCommand, emptyOperation,
                                 butouka_think}};

// These are bare descriptors. The velocity and counter changes of 174, 215 and 221 come from their
// butouka_start functions, so starting one straight from here would leave those out.
constexpr std::array<const LStart*, 38> kStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2020ComboIfHit1,
    &startAction78Anim4010AlwaysTurnCombo1,
    &startAction79Anim4020ComboIfHit1,
    &startAction80Anim4030TurnStep2,
    &startAction81Anim4040,
    &startAction96Anim2030TurnStep2,
    &startAction124Anim2210TurnStopCombo3,
    &startAction125Anim2220ComboIfHit3,
    &startAction126Anim2230TurnCombo4,
    &startAction127Anim2240ComboIfHit4,
    &startAction128Anim2250TurnStep5,
    &startAction132Anim2310TurnStop,
    &startAction137Anim2410TurnStop,
    &startAction147Anim2510TurnStopClearLatch,
    &startAction148Anim2520,
    &startAction149Anim2530,
    &startAction156Anim2610TurnStop,
    &startAction174Anim4110TurnJumpCounted,
    &startAction186Anim3410TurnStopClearLatch,
    &startAction187Anim3420Speed10,
    &startAction188Anim3430,
    &startAction191Anim3510TurnStop,
    &startAction199Anim3610TurnStop,
    &startAction200Anim3620Speed14ClearLatch,
    &startAction201Anim3630,
    &startAction202Anim3640,
    &startAction204Anim3710TurnStop,
    &startAction205Anim3720,
    &startAction206Anim3730,
    &startAction212Anim4410TurnStop,
    &startAction213Anim4420,
    &startAction214Anim4430,
    &startAction215Anim4440StopBackHop,
    &startAction217Anim4510TurnStop,
    &startAction218Anim4520,
    &startAction219Anim4530,
    &startAction221Anim4610DoubleJump,
};

}  // namespace butouka_rows

void butouka_init(LCharacter& c) {
    typeSetUp(c, butouka_rows::kOps, kButoukaTypeId, butouka_rows::kLaneFrames);
}

bool butouka_dispatchAction(LCharacter& c) {
    return dispatchAction(c, butouka_rows::kActions);
}

// Up pressed alone in the air, once per airtime, is the double jump.
bool butouka_checkMoveInput(LCharacter& c) {
    // Comes first so that a press which drops the lock-on is not also taken as a double jump.
    if (dropLockOn(c)) return true;
    // The test looks at new arrow presses only and wants Up alone. Left already held and Up newly
    // pressed passes, and butouka_start221 then reads the held Left for its drift; Left and Up
    // pressed in the same update does not pass.
    if (!onGround(c) && (c.pad.pressed & kArrowKeys) == KEY_UP && c.typeWork.airCounters[0] == 0) {
        butouka_start221(c);
        // The input counts as taken even if the start was refused; the counter then stays 0, since
        // butouka_start221 sets it only after a successful start.
        return true;
    }
    return checkCommonMoveInput(c);
}

bool butouka_handleButtonA(LCharacter& c) {
    // The rows go first so that Down with A in the air starts 217 instead of spending the rising
    // attack.
    if (runHandlerRows(c, butouka_rows::kButtonA)) return true;
    // What is left is A in the air with counter 2 still 0. butouka_start174 sets it to 1, so a
    // second press in the same airtime ends here with false.
    if (onGround(c) || !pressed(c, KEY_A) || c.typeWork.airCounters[2] != 0) return false;
    butouka_start174(c);
    return true;
}

// On the ground a pass that starts nothing clears both air counters.
bool butouka_handleCommand(LCharacter& c) {
    if (runHandlerRows(c, butouka_rows::kCommand)) return true;
    // A command that starts something returns before this line, so the counters then wait for a
    // later ground pass. Without the clearing, the double jump and the rising attack would stay
    // spent after landing.
    if (onGround(c)) c.typeWork.airCounters[0] = c.typeWork.airCounters[2] = 0;
    return false;
}

// Returns false on every path, even when a rule fires: the outcome lies in what the rules do to
// the character, not in the result.
bool butouka_think(LCharacter& c) {
    LThinkView view;
    // The view is read only after this succeeds; without a measured target no rule is tried.
    if (!measureThinkTarget(c, view)) return false;
    if (!view.onGround) {
        runThinkRules(c, butouka_rows::kThinkAir, kThinkTargetAhead);
        return false;
    }
    // An approach rule that fires ends the pass, so a close rule cannot add its own keys to the
    // same decision.
    if (runThinkRules(c, butouka_rows::kThinkApproach, kThinkOnGround)) return false;
    // The lower bound is included and the upper one is not: a target 0 or 1.9 ahead goes on to the
    // close rules, one at 2.0 or behind does not.
    if (view.forward < 0 || view.forward >= butouka_rows::kCloseLimit) return false;
    runThinkRules(c, butouka_rows::kThinkClose, kThinkOnGround);
    return false;
}

// Refers to the same constants that butouka_init and butouka_dispatchAction use, so the registry
// and a running character cannot disagree about the tables.
LCharaTypeRow butoukaTypeRow() {
    return {kButoukaTypeId,
            "butouka",
            &butouka_rows::kOps,
            butouka_rows::kActions,
            butouka_rows::kStarts,
            butouka_init,
            nullptr};
}
