/*
 * Defines one fighter type as constant tables plus the few functions that read them. Pad input
 * reaches the three handlers, which look through gated rows for the first that fits and start its
 * action; kActions then names the update function for each action number, and kThink holds the
 * rules for computer-controlled play. The handlers share typeWork.airCounters, which limit the air
 * dashes, the slam and the double jump within one stay in the air. asobininTypeRow() bundles the
 * tables and the init function for the code that uses the type.
 */
#include "game/fighters/asobinin.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/asobinin_local.h"
#include "game/fighters/asobinin_starts.h"

namespace asobinin_rows {

constexpr float kLaneFrames = 16.0f;
// The gates compare with less-than, so dash counts 0, 1 and 2 still pass and 3 fails, while the
// slam passes only before its first use.
constexpr std::int16_t kAirDashLimit = 3, kSlamLimit = 1;

// Pairs an action number with its update function; actions that need no logic of their own use the
// shared generic updates. The same numbers appear in the names of the starts in kStarts, so adding
// or removing an action concerns both tables.
constexpr auto kActions = std::to_array<LActionRow>({
    {65, asobinin_updateAction65},    {66, asobinin_updateAction66},
    {78, asobinin_updateAirAttack78}, {79, asobinin_updateAirAttack79},
    {80, asobinin_updateAirAttack80}, {96, asobinin_updateAction96},
    {98, asobinin_updateAction98},    {99, asobinin_updateAction99},
    {100, asobinin_updateAction100},  {101, asobinin_updateAction101},
    {124, asobinin_updateAction124},  {125, asobinin_updateAction125},
    {126, asobinin_updateAction126},  {127, asobinin_updateAction127},
    {128, asobinin_updateAction128},  {129, asobinin_updateAction129},
    {130, asobinin_updateAction130},  {131, updateActionThenIdle},
    {132, asobinin_updateAction132},  {133, asobinin_updateAction133},
    {134, updateActionThenIdle},      {137, updateActionThenAction138},
    {138, asobinin_updateStance138},  {139, updateActionThenIdle},
    {147, asobinin_updateAction147},  {148, asobinin_updateAction148},
    {149, updateActionThenIdle},      {150, asobinin_updateAction150},
    {151, updateActionThenAction149}, {156, asobinin_updatePowerUp156},
    {157, asobinin_updateAction157},  {174, asobinin_updateDiveKick174},
    {176, asobinin_updateAction176},  {177, updateAirArcThenFall},
    {186, updateActionThenAction187}, {187, asobinin_updateHealingAura187},
    {188, updateActionThenIdle},      {191, asobinin_updateAction191},
    {192, updateActionThenIdle},      {212, asobinin_updateAction212},
    {213, updateActionThenIdle},      {217, asobinin_updateAirDash217},
    {218, updateAirArcLandIdle},      {219, asobinin_updateAirShot219},
    {220, asobinin_updateAction220},  {221, asobinin_updateSlam221},
    {222, updateAirArcLandIdle},      {228, asobinin_updateAirJump228},
    {229, updateAirArcLandIdle},
});

// A handler row with a further condition on the counters the rows do not see (air counters, a
// combo step up to a limit). A row whose gate fails is passed over like a row that does not match.
struct LGatedHandlerRow {
    LHandlerRow row;
    // Null means the row has no further condition.
    bool (*gate)(const LCharacter& c) = nullptr;
};

// Rows are tried in table order and the first that passes both tests decides: its result is
// returned even if it is false, and later rows are not tried. Specific rows therefore have to
// stand before general ones.
bool runGatedRows(LCharacter& c, std::span<const LGatedHandlerRow> rows) {
    for (const LGatedHandlerRow& r : rows) {
        if ((r.gate && !r.gate(c)) || !handlerRowMatches(c, r.row)) continue;
        // Only the chosen row is handed on, as a span of one. Passing the whole table is not
        // possible, since runHandlerRows takes plain rows and would know nothing of the gates.
        return runHandlerRows(c, {&r.row, 1});
    }
    return false;
}

// Guards asobinin_start217 in kButtonB and asobinin_start219 in kCommand alike, so both moves stop
// being offered once this one counter reaches 3.
bool airDashLeft(const LCharacter& c) {
    return c.typeWork.airCounters[1] < kAirDashLimit;
}
// Guards action 221, which both button tables offer in the air with Down, so using it through one
// button also closes it for the other.
bool slamLeft(const LCharacter& c) {
    return c.typeWork.airCounters[0] < kSlamLimit;
}
// Gate of action 124 on the ground: at combo step 5 or above its row is passed over, and the rows
// left in kButtonA are for the air or for KEY_Y.
bool stepAtMost4(const LCharacter& c) {
    return c.comboStep <= 4;
}
// Gate of action 174 in the air: steps 0 to 2 pass, 3 and above fail.
bool stepAtMost2(const LCharacter& c) {
    return c.comboStep <= 2;
}
// Exactly Up pressed among the directions, with the double jump unused.
bool airJumpLeft(const LCharacter& c) {
    // The mask drops the other buttons before the comparison, so Up together with A still passes,
    // but Up together with Left does not.
    return (c.pad.pressed & kArrowKeys) == KEY_UP && c.typeWork.airCounters[2] == 0;
}

// The rows with a direction stand before the plain B row of the same place, on the ground and in
// the air, so that a direction gets its own move first. When a gate fails, for example Down in the
// air with the slam used, the search goes on and row 8 is tested next. Rows 4 and 8 ask for combo
// step 0, the others accept any step.
constexpr std::array<LGatedHandlerRow, 8> kButtonB = {{
    {{1, kOnGround, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep, nullptr, asobinin_start132}},
    {{2, kOnGround, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep, nullptr,
      asobinin_start132}},
    {{3, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
      &startAction137Anim2410TurnStop}},
    {{4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1}},
    {{5, kInAir, kNoCommand, KEY_B, 0, kFaceLeft, kAnyStep, nullptr, asobinin_start217, KEY_LEFT},
     airDashLeft},
    {{6, kInAir, kNoCommand, KEY_B, 0, kFaceRight, kAnyStep, nullptr, asobinin_start217, KEY_RIGHT},
     airDashLeft},
    {{7, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction221Anim4610TurnStop,
      nullptr, KEY_DOWN},
     slamLeft},
    {{8, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction78Anim4010AlwaysTurnStopCombo1}},
}};

// Row 7 answers to KEY_Y rather than KEY_A and applies anywhere. Standing last, it is tested only
// when none of the six A rows has been taken.
constexpr std::array<LGatedHandlerRow, 7> kButtonA = {{
    {{1, kOnGround, kNoCommand, KEY_A, KEY_LEFT, kFaceLeft, kAnyStep,
      &startAction191Anim3510TurnStop}},
    {{2, kOnGround, kNoCommand, KEY_A, KEY_RIGHT, kFaceRight, kAnyStep,
      &startAction191Anim3510TurnStop}},
    {{3, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, nullptr, asobinin_start156}},
    {{4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep,
      &startAction124Anim2210TurnStopCombo5},
     stepAtMost4},
    {{5, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction221Anim4610TurnStop,
      nullptr, KEY_DOWN},
     slamLeft},
    {{6, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction174Anim4110TurnStopCombo3},
     stepAtMost2},
    {{7, kAnywhere, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction}},
}};

constexpr KeyBits kAttack = KEY_A | KEY_B;
// Row 7 names neither a command nor a key, so its gate airJumpLeft carries the whole input test;
// without the gate the row would ask for little more than being in the air. It stands last so that
// the real commands are tested before the jump.
constexpr std::array<LGatedHandlerRow, 7> kCommand = {{
    {{1, kOnGround, kCmdDownLeft, kAttack, 0, kFaceLeft, kAnyStep,
      &startAction147Anim2510TurnStop}},
    {{2, kOnGround, kCmdDownRight, kAttack, 0, kFaceRight, kAnyStep,
      &startAction147Anim2510TurnStop}},
    {{3, kOnGround, kCmdDownDown, kAttack, 0, kFaceKeep, kAnyStep,
      &startAction186Anim3410TurnStop}},
    {{4, kInAir, kCmdLeftLeft, kAttack, 0, kFaceLeft, kAnyStep, nullptr, asobinin_start219},
     airDashLeft},
    {{5, kInAir, kCmdRightRight, kAttack, 0, kFaceRight, kAnyStep, nullptr, asobinin_start219},
     airDashLeft},
    {{6, kInAir, kCmdDownDown, kAttack, 0, kFaceKeep, kAnyStep, &startAction212Anim4410TurnStop}},
    {{7, kInAir, kNoCommand, 0, 0, kFaceKeep, kAnyStep, nullptr, asobinin_start228}, airJumpLeft},
}};

// Level counts as above here: a dy of 0 passes, unlike in above(), which needs more than 0. This
// one and rightAndAbove split a rule by facing, so at most one row of such a pair can pass at a
// time.
bool leftAndAbove(const LCharacter& c, const LThinkView& v) {
    return c.facingLeft() && v.dy >= 0;
}
bool rightAndAbove(const LCharacter& c, const LThinkView& v) {
    return !c.facingLeft() && v.dy >= 0;
}
bool above(const LCharacter&, const LThinkView& v) {
    return v.dy > 0;
}
bool nearEitherSide(const LCharacter&, const LThinkView& v) {
    // The sign is dropped, so a forward distance of -1.5 passes just as 1.5 does, while exactly 2
    // fails.
    return std::fabs(v.forward) < 2;
}

// A rule that writes "forward" or a command by facing is two rows, one per facing, which take
// the same one draw. The last rule's chance is the aggressiveness itself (n = 1).
constexpr std::array<LThinkRule, 19> kThink = {{
    {1, kOnGround, 2, 1, kNoLimit, 5, 0, KEY_A, true, kCmdDownLeft, 0, thinkFacingLeft},
    {2, kOnGround, 2, 1, kNoLimit, 5, 0, KEY_A, true, kCmdDownRight, 0, thinkFacingRight},
    {3, kOnGround, 4, 4, kNoLimit, 5, KEY_DOWN, KEY_B, false, kNoThinkCommand, 2},
    {4, kOnGround, 4, 2, kNoLimit, 5, KEY_DOWN, KEY_A, false, kNoThinkCommand, 2},
    {5, kOnGround, 2, 1, kNoLimit, 50, KEY_LEFT, KEY_B, false, kNoThinkCommand, 0, leftAndAbove},
    {6, kOnGround, 2, 1, kNoLimit, 50, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0, rightAndAbove},
    {7, kOnGround, 3, 1, 1, 20, KEY_LEFT, KEY_A, false, kNoThinkCommand, 0, thinkFacingLeft},
    {8, kOnGround, 3, 1, 1, 20, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 0, thinkFacingRight},
    {9, kOnGround, 4, 8, kNoLimit, 10, 0, KEY_A, true, kCmdDownDown, 2},
    {10, kOnGround, 1.5f, 1, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0},
    {11, kOnGround, 1.5f, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {12, kOnGround, 2, 1, kNoLimit, 10, 0, KEY_Y, false, kNoThinkCommand, 0},
    {13, kInAir, 2, 1, 2, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, -kNoLimit, nearEitherSide},
    {14, kInAir, 3, 1, kNoLimit, 50, KEY_LEFT, KEY_B, false, kNoThinkCommand, 0, leftAndAbove},
    {15, kInAir, 3, 1, kNoLimit, 50, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0, rightAndAbove},
    {16, kInAir, 2, 1, 1, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {17, kInAir, 3, 1, 2, 20, 0, KEY_B, false, kNoThinkCommand, 0},
    {18, kInAir, 4, 1, kNoLimit, 30, 0, KEY_A, true, kForwardTap, 2, above},
    {19, kInAir, 1, 1, kNoLimit, 1, 0, KEY_A, true, kCmdDownDown, 0, above},
}};

// The entries are positional, so each function must keep its slot; the one with nothing to do is
// filled with emptyOperation. kActions and kThink are bound as template arguments, so a new row in
// either takes effect without a change here.
constexpr LCharaTypeOps kOps = {{commonCharacterProcess, dispatchRows<asobinin_rows::kActions>,
                                 mapCharacterInput, checkLockOnDrop, asobinin_handleButtonB,
                                 asobinin_handleButtonA, asobinin_handleCommand, emptyOperation,
                                 thinkRows<asobinin_rows::kThink, kThinkAnywhere>}};

// Holds pointers to the start objects, not copies. It also lists starts that no button or command
// row names, such as those of actions 66 and 79.
constexpr auto kStarts = std::to_array<const LStart*>({
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2020ComboIfHit1,
    &startAction78Anim4010AlwaysTurnStopCombo1,
    &startAction79Anim4020ComboIfHit1,
    &startAction80Anim4030Step2,
    &startAction96Anim2030TurnCombo2,
    &startAction98Anim2040ComboIfHit2,
    &startAction99Anim2050TurnCombo3,
    &startAction100Anim2060ComboIfHit3,
    &startAction101Anim2070TurnStep4,
    &startAction124Anim2210TurnStopCombo5,
    &startAction125Anim2220ComboIfHit5,
    &startAction126Anim2230TurnCombo6,
    &startAction127Anim2240ComboIfHit6,
    &startAction128Anim2250TurnStep7,
    &startAction129Anim2260Step7,
    &startAction130Anim2270Step7,
    &startAction131Anim2280Step7,
    &startAction132Anim2310TurnHop,
    &startAction133Anim2320Stop,
    &startAction134Anim2330,
    &startAction137Anim2410TurnStop,
    &startAction138Anim2420,
    &startAction139Anim2430,
    &startAction147Anim2510TurnStop,
    &startAction148Anim2520ClearVariant,
    &startAction149Anim2530,
    &startAction150Anim2540Turn,
    &startAction151Anim2550,
    &startAction156Anim2610TurnStopClearVariant,
    &startAction157Anim2620,
    &startAction174Anim4110TurnStopCombo3,
    &startAction176Anim4130StopStep4,
    &startAction177Anim4140HopStep4,
    &startAction186Anim3410TurnStop,
    &startAction187Anim3420,
    &startAction188Anim3430,
    &startAction191Anim3510TurnStop,
    &startAction192Anim3520,
    &startAction212Anim4410TurnStop,
    &startAction213Anim4420ToFloor,
    &startAction217Anim4510TurnStopCounted,
    &startAction218Anim4520Hop,
    &startAction219Anim4530TurnStopCounted,
    &startAction220Anim4540Rise,
    &startAction221Anim4610TurnStop,
    &startAction222Anim4620Rise,
    &startAction228Anim4710AirJump,
    &startAction229Anim4720,
});

}  // namespace asobinin_rows

void asobinin_init(LCharacter& c) {
    typeSetUp(c, asobinin_rows::kOps, kAsobininTypeId, asobinin_rows::kLaneFrames);
    // With all counters at zero, airDashLeft, slamLeft and the counter test of airJumpLeft pass
    // from the beginning, even for a fighter whose first actions are in the air.
    c.typeWork.airCounters = {};
}

bool asobinin_handleButtonB(LCharacter& c) {
    return asobinin_rows::runGatedRows(c, asobinin_rows::kButtonB);
}

bool asobinin_handleButtonA(LCharacter& c) {
    return asobinin_rows::runGatedRows(c, asobinin_rows::kButtonA);
}

// On the ground with no command used, the air counters start afresh: the double jump, the air
// dashes and the slam are offered again in the next stay in the air.
bool asobinin_handleCommand(LCharacter& c) {
    // A row that reports success returns before the reset, so the counters are then left as they
    // are until a later call finds no command on the ground.
    if (asobinin_rows::runGatedRows(c, asobinin_rows::kCommand)) return true;
    // The ground test is what makes the limits hold: with the dash counter at 3, airDashLeft keeps
    // failing for the rest of the jump, and the first call that gets here after landing sets it
    // back to 0.
    if (onGround(c)) c.typeWork.airCounters = {};
    return false;
}

// Gives out the same table that kOps runs through thinkRows, so whoever reads the rules here sees
// the ones in use.
LThinkRules asobininThinkRules() {
    return asobinin_rows::kThink;
}

// The operations go in by address, which stays valid after the return because kOps is a constant
// at namespace scope. The init function is passed, not called: the counters are cleared only when
// asobinin_init runs on a character.
LCharaTypeRow asobininTypeRow() {
    return {kAsobininTypeId,
            "asobinin",
            &asobinin_rows::kOps,
            asobinin_rows::kActions,
            asobinin_rows::kStarts,
            asobinin_init,
            nullptr};
}
