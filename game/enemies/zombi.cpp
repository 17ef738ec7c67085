/*
 * Drives the zombie by tables: think rules press keys, handler rows turn keys into starts, and the
 * action table picks the update for the running action. The set-up installs the operation table
 * that joins these parts. What the rows do not cover is the air spin, which the A handler starts
 * itself and limits with an air counter. That counter is cleared at set-up and again by the
 * command handler on the ground, so the two handlers must agree on its index.
 */
#include "game/enemies/zombi.h"

#include <array>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/ground_handler_rows.h"
#include "game/actions/handler_rows.h"
#include "game/actions/row_operations.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/zombi_local.h"

namespace {

constexpr float kZombiLaneFrames = 12.0f;
constexpr std::int16_t kZombiSpecialTimer = 600;

// Actions 65 and 66 are both built from this one link, so the attack and its recovery cannot
// disagree about the key or the follow-up.
constexpr LComboLink kClaw{1, KEY_B, &zombi_startCombo96, &startAction66Anim2020ComboIfHit1};

constexpr std::array<LActionRow, 13> kZombiActions = {{
    {65, updateComboAttackOf<kClaw>},
    {66, updateComboRecoveryOf<kClaw>},
    {78, zombi_updateAirAttack78},
    {96, updateActionThenIdle},
    {132, zombi_updateRoar132},
    {142, zombi_updateHopWindup142},
    {143, zombi_updateHopSpit143},
    {144, updateActionThenIdle},
    {147, zombi_updateLeapWindup147},
    {148, updateAirArcThenFall},
    {156, zombi_updateBackHopWindup156},
    {157, zombi_updateBackHopSpit157},
    {162, updateAirArcLandIdle},
}};

// Down with B stands ahead of plain B, whose row asks for no held key. The two ground rows and the
// air row exclude each other by place.
constexpr std::array<LHandlerRow, 3> kZombiButtonB = {{
    {1, kOnGround, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction132Anim2310TurnStop},
    {2, kOnGround, kNoCommand, KEY_B, 0, kFaceKeep, 0, &startAction65Anim2010TurnStopCombo1},
    {3, kInAir, kNoCommand, KEY_B, 0, kFaceKeep, kAnyStep, nullptr, zombi_startAirAttack78},
}};
constexpr std::array<LHandlerRow, 2> kGroundAOwn = {{
    {4, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction142Anim2210TurnStop},
    {5, kAnywhere, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction},
}};
constexpr auto kGroundA = appendRows(kGroundSidesA, kGroundAOwn);

bool zombiSpecialReady(const LCharacter& c, const LThinkView&) {
    return c.ai.thinkCooldown == 0;
}
// The sign is dropped, so a target above or below counts alike: -1.5 passes, 0.5 does not. Rule 3
// uses it to press A with forward held.
bool apart(const LCharacter&, const LThinkView& v) {
    return std::fabs(v.dy) >= 1;
}

// id, where, max ahead, max |depth|, max |height|, chance, held, pressed, keep held, command,
// min ahead, test, special timer, held forward.
constexpr std::array<LThinkRule, 7> kZombiThink = {{
    {1, kOnGround, 8, 1, kNoLimit, 20, KEY_DOWN, KEY_B, false, kNoThinkCommand, 4,
     zombiSpecialReady, kZombiSpecialTimer},
    {2, kOnGround, 2, 1, kNoLimit, 20, KEY_DOWN, KEY_A, false, kNoThinkCommand, 0},
    {3, kOnGround, 2, 1, kNoLimit, 50, 0, KEY_A, false, kNoThinkCommand, 0, apart, -1, true},
    {4, kOnGround, 2, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {5, kOnGround, 4, 1, kNoLimit, 20, 0, KEY_A, false, kNoThinkCommand, 0, nullptr, -1, true},
    {6, kInAir, 3, 1, kNoLimit, 50, 0, KEY_B, false, kNoThinkCommand, 0},
    {7, kInAir, 2, 1, kNoLimit, 30, 0, KEY_A, false, kNoThinkCommand, 0},
}};

constexpr LCharaTypeOps kZombiOps = {
    {commonCharacterProcess, dispatchRows<kZombiActions>, mapCharacterInput, checkLockOnDrop,
     zombi_handleButtonB, zombi_handleButtonA, zombi_handleCommand, emptyOperation, zombi_think}};

// One start for each row of kZombiActions, in the same order. The Numbers entries hold only
// action, animation and flags; the speeds belong to the start functions of the same names.
constexpr std::array<const LStart*, 13> kZombiStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2020ComboIfHit1,
    &zombi_startAirAttack78Numbers,
    &zombi_startCombo96,
    &startAction132Anim2310TurnStop,
    &startAction142Anim2210TurnStop,
    &zombi_startHop143Numbers,
    &startAction144Anim2230Stop,
    &startAction147Anim2510TurnStop,
    &zombi_startLeap148Numbers,
    &startAction156Anim2610TurnStop,
    &zombi_startBackHop157Numbers,
    &zombi_startAirSpin162Numbers,
};

}  // namespace

void zombi_init(LCharacter& c) {
    typeSetUp(c, kZombiOps, kZombiTypeId, kZombiLaneFrames);
    c.typeWork.airCounters[2] = 0;
}

bool zombi_handleButtonB(LCharacter& c) {
    return runHandlerRows(c, kZombiButtonB);
}

// In the air A spins once per stay in the air; Y locks on anywhere.
bool zombi_handleButtonA(LCharacter& c) {
    // Tested before the rows because they cannot see the counter. Once the spin is used up, or
    // when Y is pressed in the air, control goes on to the rows, where row 5 accepts Y anywhere.
    if (!onGround(c) && pressed(c, KEY_A) && c.typeWork.airCounters[2] == 0) {
        zombi_startAirSpin162(c);
        return true;
    }
    return runHandlerRows(c, kGroundA);
}

// On the ground the air spin is allowed again; the handler never starts an action.
bool zombi_handleCommand(LCharacter& c) {
    // Index 2 is the counter that the headers call air counter 3.
    if (onGround(c)) c.typeWork.airCounters[2] = 0;
    return false;
}

// Rules 6 and 7 act in the air, so the gate must be kThinkAnywhere; the townsfolk's ground gate
// would shut them out. The result is dropped, so callers see false even when a rule has pressed a
// key.
bool zombi_think(LCharacter& c) {
    runThinkRules(c, kZombiThink, kThinkAnywhere);
    return false;
}

LCharaTypeRow zombiTypeRow() {
    return {kZombiTypeId, "zombi", &kZombiOps, kZombiActions, kZombiStarts, zombi_init, nullptr};
}
