/*
 * Ties the insect's buttons, computer decisions and action updates together through constant
 * tables. The type row hands out the operations, action rows, starts and set-up; handler rows then
 * turn input into starts, think rules choose input for a computer insect, and the dispatcher runs
 * the current action's update. The charge and the special-move timer link these paths: rules test
 * the charge, the armed charge rule leaves a random hold in the timer, and the dispatcher turns
 * that hold into a held B.
 */
#include "game/enemies/bominsect.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action156_anim2610_stop_turn_after.h"
#include "game/enemies/bominsect_local.h"
#include "game/objects/game_random.h"

namespace {

constexpr float kBominsectLaneFrames = 16.0f;
constexpr std::uint16_t kArmedAction = 186;
constexpr float kAirFallBoost = 4.0f;
// What the charge rule writes into the special-move timer before the real, random hold.
constexpr std::int16_t kChargeHoldMark = 32767;
constexpr int kChargeHoldBase = 120, kChargeHoldSpread = 300;

// Follow-ups are chosen inside the updates: the bite runs 65, 66, 67 and then idle, and the dive
// runs 191, 192, 193, 194. Actions 199 to 201 share one update that explodes on ground contact.
constexpr std::array<LActionRow, 20> kBominsectActions = {{
    {65, updateActionThenAction66},
    {66, bominsect_updateAction66},
    {67, updateActionThenIdle},
    {68, updateAirActionLandIdle},
    {147, bominsect_updateAction147},
    {156, updateActionThenIdle},
    {162, bominsect_updateExplode162},
    {174, bominsect_updateAction174},
    {186, bominsect_updateArmed186},
    {187, bominsect_updateWalkRight187},
    {188, bominsect_updateWalkLeft188},
    {189, bominsect_updateCharge189},
    {190, bominsect_updateAction190},
    {191, bominsect_updateTakeOff191},
    {192, bominsect_updateRise192},
    {193, bominsect_updateHover193},
    {194, bominsect_updateDive194},
    {199, bominsect_updateExplodeOnLanding},
    {200, bominsect_updateExplodeOnLanding},
    {201, bominsect_updateExplodeOnLanding},
}};

// In the air A and B quicken a fall fourfold and start nothing; their rows still answer true.
void quickenFall(LCharacter& c) {
    // Each call multiplies again, so repeated presses compound: -0.1 becomes -0.4, then -1.6. A
    // rising insect keeps its speed.
    if (c.velocity.y <= 0) c.velocity.y *= kAirFallBoost;
}

constexpr std::array<LHandlerRow, 2> kBominsectButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, &startAction65Anim2010TurnStop},
    {2, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, quickenFall, 0, true},
}};
constexpr std::array<LHandlerRow, 3> kBominsectButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction147Anim2510StopTurnAfter},
    {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
    {3, kInAir, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, quickenFall, 0, true},
}};
constexpr std::array<LHandlerRow, 1> kBominsectCommand = {{
    {1, kAnywhere, kCmdDownDown, KEY_A | KEY_B, 0, kFaceKeep, kAnyStep,
     &startAction191Anim2810StopTurnAfter},
}};

bool targetLevelOrAbove(const LCharacter&, const LThinkView& v) {
    return v.dy >= 0;
}

// Asking for an idle timer keeps the rule from replacing a hold that is still running. Outside
// burst mode 50 MP pays for five charge increments at 10 each.
bool chargeReady(const LCharacter& c, const LThinkView& v) {
    return c.ai.thinkCooldown == 0 && c.mp >= 50 && v.dy >= 0;
}

// This is the value bominsectCharge returns, read directly because that accessor takes a non-const
// insect. The first charge of 100 passes at once; from the 1 left by an explosion it takes nine
// increments.
bool chargedTen(const LCharacter& c, const LThinkView&) {
    return c.typeWork.airCounters[2] >= 10;
}

bool chargedTwenty(const LCharacter& c, const LThinkView&) {
    return c.typeWork.airCounters[2] >= 20;
}

// The rules read (id, where, forward below, |dz| below, |dy| below, chance, held, pressed, keep
// held, command, forward from, extra test, special-move timer). Both tables run on the ground
// with the target ahead.
constexpr std::array<LThinkRule, 3> kArmedThink = {{
    {1, kOnGround, 10, 1, kNoLimit, 30, 0, KEY_B, false, kNoThinkCommand, 0, chargeReady,
     kChargeHoldMark},
    {2, kOnGround, 10, kNoLimit, kNoLimit, 20, 0, KEY_A},
    {3, kOnGround, 2, 1, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown, 0, chargedTen},
}};
constexpr std::array<LThinkRule, 3> kBominsectThink = {{
    {1, kOnGround, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0, targetLevelOrAbove},
    {2, kOnGround, 10, 1, kNoLimit, 30, 0, KEY_A},
    {3, kOnGround, 2, 1, kNoLimit, 30, 0, KEY_B, true, kCmdDownDown, 0, chargedTwenty},
}};

constexpr LCharaTypeOps kBominsectOps = {
    {commonCharacterProcess, bominsect_dispatchAction, mapCharacterInput, checkLockOnDrop,
     handleRows<kBominsectButtonB>, handleRows<kBominsectButtonA>, handleRows<kBominsectCommand>,
     emptyOperation, bominsect_think}};

// Rows 68, 174, 190 and 199 to 201 of the action table have no start in this list.
constexpr std::array<const LStart*, 14> kBominsectStarts = {&startAction65Anim2010TurnStop,
                                                            &startAction66Anim2020,
                                                            &startAction67Anim2030,
                                                            &startAction147Anim2510StopTurnAfter,
                                                            &startAction156Anim2610StopTurnAfter,
                                                            &startAction162Anim3810StopTurnAfter,
                                                            &startAction186Anim3410StopTurnAfter,
                                                            &startAction187Anim3510TurnAfter,
                                                            &startAction188Anim3610TurnAfter,
                                                            &startAction189Anim3710TurnAfter,
                                                            &startAction191Anim2810StopTurnAfter,
                                                            &startAction192Anim2820TurnAfter,
                                                            &startAction193Anim2830TurnAfter,
                                                            &startAction194Anim2860TurnAfter};

}  // namespace

void bominsect_init(LCharacter& c) {
    typeSetUp(c, kBominsectOps, kBominsectTypeId, kBominsectLaneFrames);
    // A charge of 100 gives the first blast a radius of 3 and a self-damage of 1000 before the hit
    // point limits; the 1 left afterwards gives 2 and 10.
    bominsectCharge(c) = kBominsectFirstCharge;
}

// A computer insect holds B while its special-move timer runs: the charge goes on.
bool bominsect_dispatchAction(LCharacter& c) {
    // The assignment drops every other held key, so a walk (187, 188) finds its direction released
    // and returns to the stance.
    if (c.controller > kControllerNone && c.ai.thinkCooldown != 0) c.pad.held = KEY_B;
    return dispatchAction(c, kBominsectActions);
}

bool bominsect_think(LCharacter& c) {
    // Only the stance itself uses the armed rules; walking (187, 188) and charging (189) fall
    // under the ordinary ones.
    const LThinkRules rules =
        c.actionNumber == kArmedAction ? LThinkRules(kArmedThink) : kBominsectThink;
    runThinkRules(c, rules, kThinkOnGround | kThinkTargetAhead);
    // The mark shows that the charge rule has just fired. It must be replaced here, or B would be
    // held for the mark's full length; a draw of 100 gives a hold of 220.
    if (c.ai.thinkCooldown == kChargeHoldMark)
        c.ai.thinkCooldown = std::int16_t(randomInt(kChargeHoldSpread) + kChargeHoldBase);
    return false;
}

LThinkRules bominsectArmedThinkRules() {
    return kArmedThink;
}

LThinkRules bominsectThinkRules() {
    return kBominsectThink;
}

LCharaTypeRow bominsectTypeRow() {
    return {kBominsectTypeId, "bominsect",    &kBominsectOps, kBominsectActions,
            kBominsectStarts, bominsect_init, nullptr};
}
