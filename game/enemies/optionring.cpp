/*
 * Runs a summoned helper that launches, then charges and fires at its target. Action 0 glides it
 * into place, and after that the single think rule presses B to begin the charge, action 65. Every
 * dispatch goes through optionring_dispatchAction, which first checks the tie to the summoner and
 * renews the super armour, and only then runs the current action's update.
 */
#include "game/enemies/optionring.h"

#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/start_action124_anim2210_stop.h"
#include "game/actions/summon_state.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr float kOptionRingLaneFrames = 17.0f;
constexpr int kLaunchMoveFrom = 33;  // the launch glides ahead from this animation frame
constexpr float kLaunchStep = 0.2f;
// 240 + 30 = 270, the action frame from which the charge returns to idle.
constexpr int kChargeEnd = kOptionringStreamFrame + 30;
// The same colour as kCrimsonWord in fractions of 255, for example 220 / 255 = 0.862745. The orb
// uses this one and the stream uses the word, so change them together.
constexpr LColour kCrimson{0.862745f, 0.0784314f, 0.235294f, 1.0f};
constexpr std::uint32_t kCrimsonWord = 0xDC143CFFu;  // red 220, green 20, blue 60, alpha 255

// The state it is created in (action 0): the launch, gliding ahead once it has risen.
void optionring_updateLaunch(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.frameInfo.frameIndex >= kLaunchMoveFrom) moveForward(c, kLaunchStep);
    groundUpdateEnd(c, nullptr);
}

// The charge: the orb grows for 240 frames, the stream fires, and the ring stands again.
void optionring_updateCharge65(LCharacter& c) {
    groundProbe(c);
    // Returning here skips the spawns and the idle check, since a special move has taken over the
    // step.
    if (checkSpecialMoveInput(c)) return;
    if (!onGround(c)) return setFallAction(c);
    // The literal 240 has to match kOptionringStreamFrame, or the orb's growth and the shot drift
    // apart.
    if (atActionFrame(c, 1)) spawnGenkidamaEffect(0, 1.6f, 0.01f, c.handle, 20, 240, kCrimson);
    // Facing and lock-on target are read on this step, not when the charge began, so a target
    // change during the charge still counts.
    if (atActionFrame(c, kOptionringStreamFrame))
        spawnFlareStreamEmitter(nullptr, 5, 0, c.handle, c.lockOnTarget, 1.6f, 0.01f,
                                c.facingLeft() ? -1.0f : 1.0f, 0, 0, 30.0f, 1.5f, 30, kCrimsonWord);
    if (c.actionFrame >= kChargeEnd) setIdleAction(c);
}

constexpr std::array<LActionRow, 3> kOptionRingActions = {{
    {0, optionring_updateLaunch},
    {65, optionring_updateCharge65},
    {124, updateActionThenIdle},
}};

constexpr std::array<LHandlerRow, 1> kOptionRingButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep,
     &optionring_startAction65Anim2010Stop},
}};
// The think rule presses only B, so it does not lead to this move.
constexpr std::array<LHandlerRow, 1> kOptionRingButtonA = {{
    {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction124Anim2210Stop},
}};

// A target in reach only above or below the ring; the chance is the aggressiveness itself.
bool optionRingOffLevel(const LCharacter&, const LThinkView& v) {
    // An exact comparison: a dy of 0.01 already passes, and only a target at precisely the same
    // height is refused.
    return v.dy != 0;
}
constexpr std::array<LThinkRule, 1> kOptionRingThink = {{
    {1, kOnGround, 8.0f, 1.0f, kNoLimit, 1, 0, KEY_B, false, kNoThinkCommand, 0.0f,
     optionRingOffLevel},
}};

constexpr LCharaTypeOps kOptionRingOps = {
    {commonCharacterProcess, optionring_dispatchAction, mapCharacterInput, checkLockOnDrop,
     handleRows<kOptionRingButtonB>, handleRows<kOptionRingButtonA>, emptyOperation, emptyOperation,
     optionring_think}};

constexpr std::array<const LStart*, 2> kOptionRingStarts = {&optionring_startAction65Anim2010Stop,
                                                            &startAction124Anim2210Stop};

}  // namespace

void optionring_init(LCharacter& c) {
    typeSetUp(c, kOptionRingOps, kOptionringTypeId, kOptionRingLaneFrames);
}

void optionring_checkBond(LCharacter& c) {
    // The check runs on every dispatch, so without this a ring already at 0 HP would be killed
    // again each time.
    if (c.hp <= 0) return;
    const LCharacter* summoner = asCharacter(lookupObject(c.owner));
    // The type is tested before summonerPhase, so the phase is read only from an owner of the
    // summoner type. For any other owner, only its absence or its HP can end the ring.
    const bool finalPhase =
        summoner && summoner->typeId == kSummonerTypeId && summonerPhase(*summoner) == 2;
    if (!summoner || summoner->hp <= 0 || finalPhase) killCharacter(c);
}

bool optionring_dispatchAction(LCharacter& c) {
    // Done ahead of the action, so a ring that has lost its summoner is killed before its update
    // runs.
    optionring_checkBond(c);
    // Added with OR, which leaves other guard bits as they are.
    c.statusGuards |= kGuardSuperArmour;
    return dispatchAction(c, kOptionRingActions);
}

bool optionring_think(LCharacter& c) {
    runThinkRules(c, kOptionRingThink, kThinkOnGround);
    return false;
}

LCharaTypeRow optionringTypeRow() {
    return {kOptionringTypeId, "option_ring",   &kOptionRingOps, kOptionRingActions,
            kOptionRingStarts, optionring_init, nullptr};
}
