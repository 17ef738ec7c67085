// dknight2: the knight family with its own dash. The dash command remembers its button (A holds
// the windup for at least 50 steps), and the dash's second part is a remote slash: the knight
// stays put and, on animation frame 16, strikes at the lock-on target wherever it stands (2 in
// front without a live target), a blue shock after A, a red one after B. A computer-driven
// dknight2 holds A through the charge windup while its special-move timer runs.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/table_delta.h"
#include "game/fighters/dknight.h"
#include "game/fighters/knight_local.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"

namespace dknight2_rows {

constexpr int kWindupASteps = 49;  // the A windup ends once the action frame counter passes this
constexpr int kSlashFrame = 16;
constexpr float kSlashReach = 2.0f;

constexpr std::array<LActionRow, 2> kPutActions = {{
    {191, dknight2_updateDashWindup191},
    {192, dknight2_updateRemoteSlash192},
}};
constexpr std::array<std::uint16_t, 0> kNoActionDrop{};
constexpr auto kActions = deriveRows<derivedRowCount(kKnightActions, kPutActions, kNoActionDrop)>(
    kKnightActions, kPutActions, kNoActionDrop);

constexpr std::array<LHandlerRow, 2> kPutCommand = {{
    {1, kOnGround, kCmdDownLeft, KEY_A | KEY_B, 0, kFaceLeft, kAnyStep, nullptr,
     knight_startDashVariant191},
    {2, kOnGround, kCmdDownRight, KEY_A | KEY_B, 0, kFaceRight, kAnyStep, nullptr,
     knight_startDashVariant191},
}};
constexpr std::array<std::uint8_t, 0> kNoRowDrop{};
constexpr auto kCommand = deriveRows<derivedRowCount(kKnightCommand, kPutCommand, kNoRowDrop)>(
    kKnightCommand, kPutCommand, kNoRowDrop);

constexpr std::array<const LStart*, 1> kOwnStarts = {&startAction191Anim3510StopVariant};
constexpr auto kStarts = joinStarts(kKnightStarts, kOwnStarts);

constexpr LCharaTypeOps kOps = {{commonCharacterProcess, dknight2_dispatchAction, mapCharacterInput,
                                 checkLockOnDrop, dknight_handleButtonB, dknight_handleButtonA,
                                 dknight2_handleCommand, emptyOperation, dknight_think}};

bool dashVariant(const LCharacter& c) {
    return (c.work.word & 0xffff) != 0;
}

void slashSpark(const LCharacter& c, const LVec3& at) {
    const float mirrored = c.facingLeft() ? 2.0f : -2.0f;
    spawnScaleEffect(nullptr, at.x, at.y + 1.0f, 0, at.z + 0.01f, {}, {}, mirrored, 2.0f, 0,
                     kAnimSlashSpark, 1.0f, dashVariant(c) ? kKnightBlue : kKnightRed);
}

// One slash entry at the point: status 4 after A (2 after B), slashing, knocked forward and up.
void slashEntry(LCharacter& c, const LVec3& at) {
    c.rearmHitHistory();
    AttackEntry& e = stageWorld().hits.attackStaging;
    e = {};
    e.owner = c.handle;
    e.centre = {at.x, at.y + 1.0f, at.z};
    e.half = {2.0f, 0.7f, 0.5f};
    e.statusKind = dashVariant(c) ? 4 : 2;
    e.attribute = 1;
    e.chipFlag = 1;
    e.dir = {knightForward(c, 1.0f), 1.5f, 0};
    e.force = 2.0f;
    e.duration = 20;
    e.redPower = 150;
    e.realPower = 75;
    e.attackId = 0xFFFF;
    addAttackBox();
}

void remoteSlash(LCharacter& c) {
    playSound(kSeKatanaSwing);
    const LCharacter* target = knightLockOnTarget(c);
    const LVec3 at =
        target ? target->position
               : LVec3{c.position.x + knightForward(c, kSlashReach), c.position.y, c.position.z};
    slashSpark(c, at);
    slashEntry(c, at);
}

}  // namespace dknight2_rows

void dknight2_holdChargeForComputer(LCharacter& c) {
    if (c.controller > kControllerNone && c.actionNumber == 142 && c.ai.thinkCooldown != 0)
        c.pad.held = KEY_A;
}

void dknight2_init(LCharacter& c) {
    knightSetUp(c, dknight2_rows::kOps, kDknight2TypeId);
}

bool dknight2_dispatchAction(LCharacter& c) {
    dknight2_holdChargeForComputer(c);
    return dispatchAction(c, dknight2_rows::kActions);
}

bool dknight2_handleCommand(LCharacter& c) {
    return knightHandleCommand(c, dknight2_rows::kCommand);
}

// After A the windup lasts until its animation has ended and the counter has passed 49.
void dknight2_updateDashWindup191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c) &&
        (!dknight2_rows::dashVariant(c) || c.actionFrame > dknight2_rows::kWindupASteps))
        start(c, startAction192Anim3520);
}

void dknight2_updateRemoteSlash192(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, dknight2_rows::kSlashFrame)) dknight2_rows::remoteSlash(c);
    if (animationFinished(c)) start(c, startAction193Anim3530);
}

LCharaTypeRow dknight2TypeRow() {
    return {kDknight2TypeId,
            "dknight2",
            &dknight2_rows::kOps,
            dknight2_rows::kActions,
            dknight2_rows::kStarts,
            dknight2_init,
            nullptr};
}
