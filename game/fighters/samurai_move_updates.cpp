// The samurai's other moves: the quake stomp (186), the remote slash (199), the backstep
// (156), the air slash (212) and its swoop (213), with the prologue and helpers all his updates
// share.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/samurai_local.h"
#include "game/fighters/samurai_starts.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr int kSeKatanaSwing = 114;
constexpr std::uint16_t kAnimSlashTrail = 14;
constexpr std::uint16_t kTexQuakeRing = 33, kQuakeLifetime = 20;
constexpr float kQuakeShake = 0.2f, kQuakeShakeDecay = 0.0033333334f;
constexpr float kQuakeRingTilt = 4.712389f;  // radians about x: the ring lies flat
constexpr std::int16_t kRemoteCost = 100;
constexpr float kRemoteAhead = 3.0f;  // where the slash lands without a lock-on target
constexpr LSwoop kSwoop{2.0f, -0.1f, 0.2f, 0.12f, 68};

float moveForwardOf(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// The remote slash's blow at p: a slash of 150/75 power that knocks forward.
void remoteBlow(LCharacter& c, const LVec3& p) {
    AttackEntry& e = stageWorld().hits.attackStaging;
    e = {};
    e.owner = c.handle;
    e.centre = {p.x, p.y + 1, p.z};
    e.half = {2.0f, 0.7f, 0.5f};
    e.statusKind = 0;  // the attack word 0x00040100: no attribute, a slash, reaction kind 4
    e.attribute = 1;
    e.reactionKind = 4;
    e.hitStopFrames = 0;
    e.chipFlag = 1;
    e.dir = {moveForwardOf(c, 1), 0, 0};
    e.force = 2.0f;
    e.duration = 30;
    e.redPower = 150;
    e.realPower = 75;
    e.attackId = 0xFFFF;
    addAttackBox();
}

void samuraiRemoteSlash(LCharacter& c) {
    playSound(kSeKatanaSwing);
    const LCharacter* target = asCharacter(lookupObject(c.lockOnTarget));
    const LVec3 p =
        target ? target->position
               : LVec3{c.position.x + moveForwardOf(c, kRemoteAhead), c.position.y, c.position.z};
    samuraiSlashTrail(c, p.x, p.y + 1, p.z + 0.01f);
    c.rearmHitHistory();
    remoteBlow(c, p);
    c.addMp(-kRemoteCost);
}

}  // namespace

bool samuraiPrologue(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

bool samuraiFrameIn(const LCharacter& c, int from, int to) {
    const int f = c.frameInfo.frameIndex;
    return f >= from && f <= to;
}

void samuraiSlashTrail(const LCharacter& c, float x, float y, float z) {
    spawnScaleEffect(nullptr, x, y, 0, z, {}, {}, c.facingLeft() ? 2.0f : -2.0f, 2.0f, 0,
                     kAnimSlashTrail, 1.0f, {1, 1, 1, 1});
}

void startAction212Anim4410TurnStopVariant(LCharacter& c) {
    if (start(c, startAction212Anim4410TurnStopNoVariant))
        c.work.word = std::int32_t((std::uint32_t(c.work.word) & ~0xffu) | 1u);
}

void samurai_startSwoop213(LCharacter& c) {
    if (start(c, startAction213Anim4420)) beginSwoop(c, kSwoop);
}

void samurai_updateAction186(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    if (reachedAnimFrame(c, 18)) {
        const LVec3& p = c.position;
        spawnSpinningZoomEffect(nullptr, 4, p.x, p.y, 0, p.z, {}, {}, {5, 5, 5}, {25, 25, 25},
                                {kQuakeRingTilt, 0, 0}, {}, 2, kTexQuakeRing, kQuakeLifetime,
                                {1, 1, 1, 1});
        stageWorld().view().raiseCameraShake(kQuakeShake, kQuakeShakeDecay);
    }
    if (animationFinished(c)) setIdleAction(c);
}

// With less than 100 MP the slash plays without its trail, blow or cost.
void samurai_updateRemoteSlash199(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    if (reachedAnimFrame(c, 24) && c.mp >= kRemoteCost) samuraiRemoteSlash(c);
    if (animationFinished(c)) setIdleAction(c);
}

void samurai_updateBackstep156(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    if (samuraiFrameIn(c, 3, 7) || samuraiFrameIn(c, 19, 23))
        moveForward(c, -kSamuraiStep * 6);
    else if (samuraiFrameIn(c, 8, 18))
        moveForward(c, -kSamuraiStep * 4);
    if (animationFinished(c)) setIdleAction(c);
}

void samurai_updateAction212(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        samurai_startSwoop213(c);
}

// The vertical speed is subtracted, so the swoop first dives and then climbs.
void samurai_updateSwoop213(LCharacter& c) {
    if (!checkSpecialMoveInput(c) && swoopStep(c, kSwoop)) start(c, startAction214Anim4430);
}
