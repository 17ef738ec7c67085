/*
 * Defines a melee enemy almost wholly as constant tables. iruda_init attaches the operations; the
 * button and command rows then start actions, and iruda_dispatchAction runs the matching update
 * from kIrudaActions, which may lead on to a further start. In the combo, an attack and its
 * recovery are built from the same LComboLink, so one edit to a link reaches both. The think rules
 * sit apart from this and only choose input.
 */
#include "game/enemies/iruda.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"

// The iruda's own starts. The chain's starts neither turn nor stop.
inline constexpr LStart startAction67Anim2030Combo2{67, 2030, kStartCombo, 2};
inline constexpr LStart startAction69Anim2050Combo3{69, 2050, kStartCombo, 3};
inline constexpr LStart startAction71Anim2070Combo4{71, 2070, kStartCombo, 4};
// Carries the 4 of attack 71, whose recovery it is, not the number of the next hit.
inline constexpr LStart startAction72Anim2080ComboIfHit4{72, 2080, kStartComboIfHit, 4};
inline constexpr LStart startAction73Anim2090Combo5{73, 2090, kStartCombo, 5};
inline constexpr LStart startAction162Anim2210TurnStop{162, 2210, kStartTurn | kStartStop};
// Without flags, the lunge's second half neither turns nor stops the character, unlike 162 before
// it.
inline constexpr LStart startAction163Anim2220{163, 2220, 0};

namespace {

constexpr float kIrudaLaneFrames = 12.0f;
constexpr float kStep = 0.03f;  // the forward move of 65 and of the lunge's first frames
constexpr int kIrudaLungeFrames = 10;

// The number matches the combo number of the attack's start: 65 is hit 1, B leads to 67 as hit 2,
// and 66 is the recovery. Only this link passes a forward step.
constexpr LComboLink kIrudaLink65{1, KEY_B, &startAction67Anim2030Combo2,
                                  &startAction66Anim2020ComboIfHit1, kStep};
constexpr LComboLink kLink67{2, KEY_B, &startAction69Anim2050Combo3,
                             &startAction68Anim2040ComboIfHit2};
constexpr LComboLink kLink69{3, KEY_B, &startAction71Anim2070Combo4,
                             &startAction70Anim2060ComboIfHit3};
// The last link. It leads to 73, which has no link of its own and goes to idle, so the chain ends
// at five hits.
constexpr LComboLink kLink71{4, KEY_B, &startAction73Anim2090Combo5,
                             &startAction72Anim2080ComboIfHit4};

void iruda_updateLunge162(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // Moves on every run while the index is 0 to 9, so the distance depends on how long those
    // frames are shown: at one run each it would be 10 x 0.03 = 0.3.
    if (c.frameInfo.frameIndex < kIrudaLungeFrames) moveForward(c, kStep);
    groundUpdateEnd(c, &startAction163Anim2220);
}

constexpr std::array<LActionRow, 12> kIrudaActions = {{
    {65, updateComboAttackOf<kIrudaLink65>},
    {66, updateComboRecoveryOf<kIrudaLink65>},
    {67, updateComboAttackOf<kLink67>},
    {68, updateComboRecoveryOf<kLink67>},
    {69, updateComboAttackOf<kLink69>},
    {70, updateComboRecoveryOf<kLink69>},
    {71, updateComboAttackOf<kLink71>},
    {72, updateComboRecoveryOf<kLink71>},
    {73, updateActionThenIdle},
    {132, updateActionThenIdle},
    {162, iruda_updateLunge162},
    {163, updateActionThenIdle},
}};

// The 0 where the other rows have kAnyStep limits this row to step 0, so B can't restart 65 in the
// middle of a chain; there the links read the key.
constexpr std::array<LHandlerRow, 1> kIrudaButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
}};
// Also answers Y, through a row that has no start and calls setLockOnAction instead.
constexpr std::array<LHandlerRow, 2> kIrudaButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction162Anim2210TurnStop},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
// Both rows share one start; the command's direction sets the facing, so the attack can go behind
// the iruda's present facing.
constexpr std::array<LHandlerRow, 2> kIrudaCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep,
     &startAction132Anim2310TurnStop},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep,
     &startAction132Anim2310TurnStop},
}};

// Ranges overlap: a target 1.8 ahead and 0.5 aside in depth fits rules 1 and 3 but not 2, while at
// 2.2 only rule 3 is left.
constexpr std::array<LThinkRule, 3> kIrudaThink = {{
    {1, kOnGround, 2.0f, 1.0f, kNoLimit, 50, 0, KEY_A},
    {2, kOnGround, 1.5f, 1.0f, kNoLimit, 50, 0, KEY_B},
    {3, kOnGround, 2.5f, 1.0f, kNoLimit, 50, 0, KEY_A, true, kForwardTap},
}};

constexpr LCharaTypeOps kIrudaOps = {{commonCharacterProcess, iruda_dispatchAction,
                                      mapCharacterInput, checkLockOnDrop, handleRows<kIrudaButtonB>,
                                      iruda_handleButtonA, handleRows<kIrudaCommand>,
                                      emptyOperation, iruda_think}};

// Holds one start for each row of kIrudaActions; a new action needs an entry in both, and the
// array sizes changed to match.
constexpr std::array<const LStart*, 12> kIrudaStarts = {
    &startAction65Anim2010TurnStopCombo1, &startAction66Anim2020ComboIfHit1,
    &startAction67Anim2030Combo2,         &startAction68Anim2040ComboIfHit2,
    &startAction69Anim2050Combo3,         &startAction70Anim2060ComboIfHit3,
    &startAction71Anim2070Combo4,         &startAction72Anim2080ComboIfHit4,
    &startAction73Anim2090Combo5,         &startAction132Anim2310TurnStop,
    &startAction162Anim2210TurnStop,      &startAction163Anim2220};

}  // namespace

void iruda_init(LCharacter& c) {
    typeSetUp(c, kIrudaOps, kIrudaTypeId, kIrudaLaneFrames);
}

bool iruda_dispatchAction(LCharacter& c) {
    return dispatchAction(c, kIrudaActions);
}

bool iruda_handleButtonA(LCharacter& c) {
    return runHandlerRows(c, kIrudaButtonA);
}

// The result is false whichever rule fired, as the choice travels through the pad. The flags ask
// for ground and a target ahead on top of the rows' own ranges.
bool iruda_think(LCharacter& c) {
    runThinkRules(c, kIrudaThink, kThinkOnGround | kThinkTargetAhead);
    return false;
}

LCharaTypeRow irudaTypeRow() {
    return {kIrudaTypeId, "iruda", &kIrudaOps, kIrudaActions, kIrudaStarts, iruda_init, nullptr};
}
