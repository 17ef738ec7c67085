/*
 * Describes the monk as constant tables and thin functions that run shared routines over them.
 * monkTypeRow hands the tables out under the type id, and monk_init puts kOps on a character,
 * which routes its processing, key handling and thinking to the functions listed there. A handler
 * row that matches the pressed keys begins an action, through a start descriptor or a start
 * function. The action number then selects the update function from kActions, by way of
 * monk_dispatchAction. Think rules are written in the same keys and commands that the handler rows
 * answer.
 */
#include "game/fighters/monk.h"

#include <array>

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
#include "game/fighters/monk_local.h"
#include "game/fighters/monk_starts.h"

namespace monk_rows {

constexpr float kLaneFrames = 10.0f;

// Pairs each action number with its update function. A new action needs a row here as well as a
// start. The length is written by hand: one row too many fails to compile, but one too few leaves
// an empty row at the end without an error. Staged moves take consecutive numbers, so 186 passes
// to 187 and 188 returns to idle.
constexpr std::array<LActionRow, 32> kActions = {{
    {65, updateComboAttack65To96Or66},
    {66, monk_updateComboRecovery66},
    {78, updateAirAttackVariantDrift},
    {96, monk_updateComboAttack96},
    {98, monk_updateComboRecovery98},
    {99, monk_updateComboAttack99},
    {100, updateActionThenIdle},
    {132, monk_updateAction132},
    {137, updateActionThenIdle},
    {142, monk_updateAction142},
    {147, monk_updateAction147},
    {156, monk_updateAction156},
    {157, monk_updateAction157},
    {158, updateActionThenIdle},
    {162, updateAirAttackVariantDrift},
    {186, updateActionThenAction187},
    {187, monk_updateHealingAura187},
    {188, updateActionThenIdle},
    {191, updateArmouredActionThenAction192},
    {192, monk_updateFlareStream192},
    {193, updateActionThenIdle},
    {199, updateActionThenAction200},
    {200, monk_updateManaAura200},
    {201, updateActionThenIdle},
    {204, monk_updateAction204},
    {205, monk_updateFlareStream205},
    {206, updateActionThenIdle},
    {207, monk_updateGuardStep207},
    {208, monk_updateGuardStep208},
    {212, monk_updateAction212},
    {217, monk_updateAction217},
    {218, updateAirActionLandIdleNoProbe},
}};

// A row names either a start descriptor or, after nullptr, a function. Row 4 asks for step 0 where
// the others take kAnyStep, so B during a running chain does not begin 65 again. Row 5 (down held)
// must stay ahead of row 6, which asks for no held key and would also fit B with down.
constexpr std::array<LHandlerRow, 3> kButtonBOwn = {{
    {4, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {5, kInAir, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep, &startAction212Anim4410TurnStop},
    {6, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, monk_start78},
}};
constexpr auto kButtonB = appendRows(kGroundSidesB, kButtonBOwn);
// Y is served here too: row 5 sets the lock-on although the table belongs to the A handler. As
// with B, the air row that wants down held comes before the plain one.
constexpr std::array<LHandlerRow, 4> kButtonAOwn = {{
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210TurnStop},
    {5, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {6, kInAir, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep, &startAction217Anim4510TurnStop},
    {7, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, monk_start162},
}};
constexpr auto kButtonA = appendRows(kGroundSidesA, kButtonAOwn);
// Left and right need separate rows because the command itself has a direction, yet both rows of a
// pair share one start and differ only in command and facing. Down-left with B therefore begins
// 191 facing left, even if the monk was facing right.
constexpr std::array<LHandlerRow, 6> kCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_B, 0, kFaceLeft, kAnyStep, &startAction191Anim3510TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_B, 0, kFaceRight, kAnyStep, &startAction191Anim3510TurnStop},
    {3, kOnGround, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction204Anim3710TurnStop},
    {4, kOnGround, kCmdDownRight, KEY_A, 0, kFaceRight, kAnyStep, &startAction204Anim3710TurnStop},
    {5, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction186Anim3410TurnStop},
    {6, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction199Anim3610TurnStop},
}};

// The amount is a template argument because a think rule holds a plain condition function with a
// fixed signature, leaving no room for a number. The test includes the limit, so 200 MP passes
// mpAtLeast<200> and 199 fails. It only reads the MP and spends nothing.
template <int Mp>
bool mpAtLeast(const LCharacter& c, const LThinkView&) {
    return c.mp >= Mp;
}
template <int Mp>
bool leftWithMp(const LCharacter& c, const LThinkView& v) {
    return c.facingLeft() && mpAtLeast<Mp>(c, v);
}
// Exact mirror of leftWithMp: for the same amount, at most one of the two holds, so a left and
// right pair of rules can never both apply.
template <int Mp>
bool rightWithMp(const LCharacter& c, const LThinkView& v) {
    return !c.facingLeft() && mpAtLeast<Mp>(c, v);
}
bool auraShotReady(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown <= 0 && c.mp >= 200;
}

// Every rule needs the target ahead (0 or more) and within 1 in depth. A rule that writes
// "forward" or a command by facing is two rows, one per facing, which take the same one draw.
constexpr float kDz = 1.0f;
// Carried as the last field of rule 6, whose condition auraShotReady refuses while thinkCooldown
// is above 0.
constexpr std::int16_t kAuraShotPause = 360;  // steps before rule 4 may fire again
// Rules 1 and 2 show the pairing: facing left with 100 MP, only rule 1 passes, and its down-left
// with B is what row 1 of kCommand turns into action 191. With 99 MP neither passes. Rows that end
// early leave the condition and pause at their defaults.
constexpr std::array<LThinkRule, 19> kThink = {{
    {1, kOnGround, 8, kDz, kNoLimit, 20, 0, KEY_B, true, kCmdDownLeft, 4, leftWithMp<100>},
    {2, kOnGround, 8, kDz, kNoLimit, 20, 0, KEY_B, true, kCmdDownRight, 4, rightWithMp<100>},
    {3, kOnGround, 4, kDz, kNoLimit, 20, 0, KEY_A, true, kCmdDownLeft, 0, leftWithMp<50>},
    {4, kOnGround, 4, kDz, kNoLimit, 20, 0, KEY_A, true, kCmdDownRight, 0, rightWithMp<50>},
    {5, kOnGround, 2, kDz, kNoLimit, 20, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0,
     thinkSameHeight},
    {6, kOnGround, 8, kDz, kNoLimit, 10, KEY_DOWN, KEY_A, false, kNoThinkCommand, 2, auraShotReady,
     kAuraShotPause},
    {7, kOnGround, 2, kDz, kNoLimit, 40, KEY_LEFT, KEY_B, false, kNoThinkCommand, 0,
     thinkFacingLeft},
    {8, kOnGround, 2, kDz, kNoLimit, 40, KEY_RIGHT, KEY_B, false, kNoThinkCommand, 0,
     thinkFacingRight},
    {9, kOnGround, 3, kDz, kNoLimit, 30, KEY_LEFT, KEY_A, false, kNoThinkCommand, 0,
     thinkFacingLeft},
    {10, kOnGround, 3, kDz, kNoLimit, 30, KEY_RIGHT, KEY_A, false, kNoThinkCommand, 0,
     thinkFacingRight},
    {11, kOnGround, 12, kDz, kNoLimit, 10, 0, KEY_B, true, kCmdDownDown, 6, mpAtLeast<200>},
    {12, kOnGround, 12, kDz, kNoLimit, 10, 0, KEY_A, true, kCmdDownDown, 6, mpAtLeast<200>},
    {13, kOnGround, 3, kDz, kNoLimit, 40, 0, KEY_A, false, kNoThinkCommand, 0},
    {14, kOnGround, 2, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {15, kOnGround, 2, kDz, kNoLimit, 10, 0, KEY_Y, false, kNoThinkCommand, 0},
    {16, kInAir, 2, kDz, kNoLimit, 30, KEY_DOWN, KEY_B, false, kNoThinkCommand, 0},
    {17, kInAir, 2, kDz, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {18, kInAir, 2, kDz, kNoLimit, 20, 0, KEY_B, false, kNoThinkCommand, 0},
    {19, kInAir, 3, kDz, kNoLimit, 30, 0, KEY_A, true, kCmdDownDown, 0, mpAtLeast<100>},
}};

// Entries are matched by position, so their order must not change. The think entry takes kThink as
// a template argument, which is why that table has to be a compile-time constant.
constexpr LCharaTypeOps kOps = {{commonCharacterProcess, monk_dispatchAction, mapCharacterInput,
                                 checkLockOnDrop, monk_handleButtonB, monk_handleButtonA,
                                 monk_handleCommand, emptyOperation,
                                 thinkRows<monk_rows::kThink, kThinkAnywhere>}};

// Holds addresses, so a length larger than the list would leave null pointers at the end.
constexpr std::array<const LStart*, 31> kStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2020ComboIfHit1,
    &startAction78Anim4010AlwaysTurnStopVariant,
    &startAction96Anim2030TurnCombo2,
    &startAction98Anim2040ComboIfHit2,
    &startAction99Anim2050TurnStep3,
    &startAction100Anim2060Step3,
    &startAction132Anim2310TurnStop,
    &startAction137Anim2410TurnStop,
    &startAction142Anim2210TurnStop,
    &startAction147Anim2510TurnStop,
    &startAction156Anim2610TurnStop,
    &startAction157Anim2620,
    &startAction158Anim2630,
    &startAction162Anim4110TurnStopVariant,
    &startAction186Anim3410TurnStop,
    &startAction187Anim3420,
    &startAction188Anim3430,
    &startAction191Anim3510TurnStop,
    &startAction192Anim3520,
    &startAction193Anim3530,
    &startAction199Anim3610TurnStop,
    &startAction200Anim3620,
    &startAction204Anim3710TurnStop,
    &startAction205Anim3720,
    &startAction206Anim3730,
    &startAction207Anim3740StopVariant,
    &startAction208Anim3750StopVariant,
    &startAction212Anim4410TurnStop,
    &startAction217Anim4510TurnStop,
    &startAction218Anim4520,
};

}  // namespace monk_rows

void monk_init(LCharacter& c) {
    typeSetUp(c, monk_rows::kOps, kMonkTypeId, monk_rows::kLaneFrames);
    // Must follow typeSetUp, so that the down-up slot ends up cleared whatever the set-up put
    // there. No row of kCommand or kThink uses that command.
    c.commands[kCmdDownUp] = {};
}

// The guard (27) is his own while a side direction alone is held: it becomes a guard step.
bool monk_dispatchAction(LCharacter& c) {
    // The number is tested first, so the guard step is attempted only from the guard. When it
    // starts, the normal dispatch is skipped for this call; otherwise the guard goes through
    // dispatchAction like any other action.
    if (c.actionNumber == kActGuard && monk_startGuardWalk(c)) return false;
    return dispatchAction(c, monk_rows::kActions);
}

bool monk_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, monk_rows::kButtonB);
}

bool monk_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, monk_rows::kButtonA);
}

bool monk_handleCommand(LCharacter& c) {
    return runHandlerRows(c, monk_rows::kCommand);
}

LThinkRules monkThinkRules() {
    // The same table that kOps thinks with, so a change to kThink reaches both.
    return monk_rows::kThink;
}

LCharaTypeRow monkTypeRow() {
    // The id must match the one monk_init passes to typeSetUp. Pointing at kOps is sound after the
    // return because it is a namespace constant that lasts for the whole run.
    return {kMonkTypeId,        "monk",    &monk_rows::kOps, monk_rows::kActions,
            monk_rows::kStarts, monk_init, nullptr};
}
