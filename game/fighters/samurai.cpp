/*
 * Defines the samurai as constant tables, with thin functions that hand them to the shared action
 * code. The button B, button A and command handlers each run their own rows, and a row names the
 * start descriptor or function that begins an action. The action's number then selects its update
 * in kActions. Think rules feed the same path, since the keys and commands they write are ones the
 * handler rows ask for. kOps gathers the operations, samurai_init sets a character up with them,
 * and samuraiTypeRow hands out the operations, both action tables and the init together.
 */
#include "game/fighters/samurai.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/samurai_local.h"
#include "game/fighters/samurai_starts.h"

namespace samurai_rows {

constexpr float kLaneFrames = 10.0f;

// Each row pairs an action number with the update that runs it, so one shared update can serve
// several numbers: 67, 68 and 137 all use updateActionThenIdle. This table and kStarts are not
// parallel: kStarts names no start for 65, 153, 156, 166 or 198, so an index into one does not fit
// the other.
constexpr std::array<LActionRow, 43> kActions = {{
    {65, samurai_updateAction65},
    {66, samurai_updateCounterStance66},
    {67, updateActionThenIdle},
    {68, updateActionThenIdle},
    {78, updateAirArcLandIdle},
    {132, samurai_updateComboB132},
    {133, samurai_updateComboRecovery133},
    {134, samurai_updateComboB134},
    {135, samurai_updateComboRecovery135},
    {136, samurai_updateComboB136},
    {137, updateActionThenIdle},
    {142, samurai_updateAction142},
    {143, samurai_updateCounterStance143},
    {144, updateActionThenIdle},
    {145, samurai_updateCounterLeap145},
    {147, samurai_updateComboA147},
    {148, samurai_updateComboRecovery148},
    {149, samurai_updateComboA149},
    {150, samurai_updateComboRecovery150},
    {151, samurai_updateComboA151},
    {152, updateActionThenIdle},
    {153, samurai_updateCounterStance153},
    {154, updateActionThenIdle},
    {155, updateActionThenIdle},
    {156, samurai_updateBackstep156},
    {166, updateAirArcLandIdle},
    {186, samurai_updateAction186},
    {191, samurai_updateCharge191},
    {192, samurai_updateCharge192},
    {193, samurai_updateAction193},
    {194, samurai_updateCharge194},
    {195, samurai_updateAction195},
    {196, samurai_updateChargeHold196},
    {197, samurai_updateDashSlash197},
    {198, updateActionThenIdle},
    {199, samurai_updateRemoteSlash199},
    {212, samurai_updateAction212},
    {213, samurai_updateSwoop213},
    {214, updateAirActionLandIdleNoProbe},
    {217, samurai_updateAction217},
    {218, samurai_updateAirCounterStance218},
    {219, updateAirActionLandIdle},
    {220, samurai_updateCounterStrike220},
}};

// B: down and B the low cut; B alone opens the B chain only from step 0, so the B chain never
// restarts itself.
constexpr std::array<LHandlerRow, 3> kButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction137Anim2410TurnStop},
    {2, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction132Anim2310TurnStopCombo1},
    {3, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction78Anim4010AlwaysTurnStopZ},
}};
// A: down and A the charge; A alone opens the A chain from steps 0 to 3 (idle, a recovery
// without a touch, or any of the B chain), never from its own steps 4 to 6.
constexpr std::array<LHandlerRow, 7> kButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction191Anim3510TurnStop},
    {2, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, 0, &startAction147Anim2510TurnStopCombo4},
    {3, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, 1, &startAction147Anim2510TurnStopCombo4},
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, 2, &startAction147Anim2510TurnStopCombo4},
    {5, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, 3, &startAction147Anim2510TurnStopCombo4},
    {6, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {7, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr,
     startAction212Anim4410TurnStopVariant},
}};
// Rows 1 and 2 are one move mirrored: down-left turns her left, down-right turns her right, and
// both use the same start, 199. Down-down appears three times and is told apart by button and
// footing: B on the ground gives 186, A on the ground 142, X in the air 217.
constexpr std::array<LHandlerRow, 5> kCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction199Anim3610TurnStopVariant},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction199Anim3610TurnStopVariant},
    {3, kOnGround, kCmdDownDown, KEY_B, 0, kFaceKeep, kAnyStep, &startAction186Anim3410TurnStop},
    {4, kOnGround, kCmdDownDown, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210TurnStop},
    {5, kInAir, kCmdDownDown, KEY_X, 0, kFaceKeep, kAnyStep, &startAction217Anim4510TurnStopCombo0},
}};

// Both bounds are included: a dy of 4 or -4 passes, 4.5 does not. Rule 11 uses it for the air B.
bool withinFourHigh(const LCharacter&, const LThinkView& v) {
    return !(v.dy > 4 || v.dy < -4);
}
// Bounded on one side only: a dy of 2 or -30 passes, 2.5 fails. Rule 12 uses it.
bool atMostTwoAbove(const LCharacter&, const LThinkView& v) {
    return v.dy <= 2;
}

// Nothing when the target is behind. A rule that writes a command by facing is two rows, one
// per facing, which take the same one draw; command rules keep the held word.
constexpr float kDz = 1.0f;
// The keys and commands here must agree with the handler rows, or a rule presses for nothing. Rule
// 3 holds down and presses B, which is kButtonB row 1 and starts 137; rule 5 writes down-down with
// B, which is kCommand row 3 and starts 186. Rule 12 does the same in the air with X for 217. When
// a handler row changes its button or command, change the rule that aims at it too.
constexpr std::array<LThinkRule, 12> kThink = {{
    {1, kOnGround, 4, kDz, kNoLimit, 30, 0, KEY_B, true, kCmdDownLeft, -kNoLimit, thinkFacingLeft},
    {2, kOnGround, 4, kDz, kNoLimit, 30, 0, KEY_B, true, kCmdDownRight, -kNoLimit,
     thinkFacingRight},
    {3, kOnGround, 2, kDz, kNoLimit, 30, KEY_DOWN, KEY_B},
    {4, kOnGround, 3, kDz, kNoLimit, 20, KEY_DOWN, KEY_A},
    {5, kOnGround, 3, 5, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown, -kNoLimit, thinkSameHeight},
    {6, kOnGround, 2, kDz, kNoLimit, 10, 0, KEY_A, true, kCmdDownDown},
    {7, kOnGround, 2, kDz, kNoLimit, 40, 0, KEY_A},
    {8, kOnGround, 3, kDz, kNoLimit, 50, 0, KEY_B},
    {9, kOnGround, 2, kDz, kNoLimit, 10, 0, KEY_Y, false, kNoThinkCommand, -kNoLimit,
     thinkSameHeight},
    {10, kInAir, 2, kDz, 0.5f, 50, 0, KEY_B},
    {11, kInAir, 6, kDz, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, -kNoLimit, withinFourHigh},
    {12, kInAir, 2, kDz, kNoLimit, 30, 0, KEY_X, true, kCmdDownDown, -kNoLimit, atMostTwoAbove},
}};

// Entries go by position. The B, A and command handlers share one signature, so swapping them
// would still compile but put them in each other's slots. kThink is a template argument of
// thinkRows, which is why it has to be a constant with static storage.
constexpr LCharaTypeOps kOps = {{commonCharacterProcess, samurai_dispatchAction, mapCharacterInput,
                                 checkLockOnDrop, samurai_handleButtonB, samurai_handleButtonA,
                                 samurai_handleCommand, emptyOperation,
                                 thinkRows<samurai_rows::kThink, kThinkTargetAhead>}};

// startAction212Anim4410TurnStopNoVariant stands for the air slash's start, which adds the
// variant (samurai_local.h); startAction213Anim4420 for the swoop's, which adds its heights.
constexpr std::array<const LStart*, 38> kStarts = {
    &startAction66Anim2020Combo0,
    &startAction67Anim2030,
    &startAction68Anim2040,
    &startAction78Anim4010AlwaysTurnStopZ,
    &startAction132Anim2310TurnStopCombo1,
    &startAction133Anim2320ComboIfHit1,
    &startAction134Anim2330TurnCombo2,
    &startAction135Anim2340ComboIfHit2,
    &startAction136Anim2350TurnStep2,
    &startAction137Anim2410TurnStop,
    &startAction142Anim2210TurnStop,
    &startAction143Anim2220Combo0,
    &startAction144Anim2230,
    &startAction145Anim2240,
    &startAction147Anim2510TurnStopCombo4,
    &startAction148Anim2520ComboIfHit4,
    &startAction149Anim2530TurnCombo5,
    &startAction150Anim2540ComboIfHit5,
    &startAction151Anim2550TurnCombo6,
    &startAction152Anim2560ComboIfHit6,
    &startAction154Anim2580ComboIfHit7,
    &startAction155Anim2590TurnCombo0,
    &startAction186Anim3410TurnStop,
    &startAction191Anim3510TurnStop,
    &startAction192Anim3520,
    &startAction193Anim3530Turn,
    &startAction194Anim3540,
    &startAction195Anim3550TurnStop,
    &startAction196Anim3560,
    &startAction197Anim3570,
    &startAction199Anim3610TurnStopVariant,
    &startAction212Anim4410TurnStopNoVariant,
    &startAction213Anim4420,
    &startAction214Anim4430,
    &startAction217Anim4510TurnStopCombo0,
    &startAction218Anim4520,
    &startAction219Anim4530,
    &startAction220Anim4540,
};

}  // namespace samurai_rows

// The extra record is reset after typeSetUp, which receives the same operations table and type id
// that samuraiTypeRow publishes.
void samurai_init(LCharacter& c) {
    typeSetUp(c, samurai_rows::kOps, kSamuraiTypeId, samurai_rows::kLaneFrames);
    c.commands[kCmdDownUp] = {};  // the sixth record, beside the five every set-up clears
}

// Searches the same kActions that the type row hands out, so a new action needs its row added only
// there.
bool samurai_dispatchAction(LCharacter& c) {
    return dispatchAction(c, samurai_rows::kActions);
}

bool samurai_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, samurai_rows::kButtonB);
}

// Also covers Y, which sets the lock-on through row 6, and the air A, whose start is a function
// instead of a descriptor.
bool samurai_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, samurai_rows::kButtonA);
}

bool samurai_handleCommand(LCharacter& c) {
    return runHandlerRows(c, samurai_rows::kCommand);
}

// The row is returned by value but points at kOps, which stays valid because namespace constants
// live for the whole program.
LCharaTypeRow samuraiTypeRow() {
    return {kSamuraiTypeId,
            "samurai",
            &samurai_rows::kOps,
            samurai_rows::kActions,
            samurai_rows::kStarts,
            samurai_init,
            nullptr};
}
