// The giant_b's updates. The armoured ones set the super armour after the input windows, so a
// step in which a handler starts another action is not armoured by them.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/giant_b.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/standing_shots.h"

namespace {

constexpr std::int16_t kTowerDamage = 200;
constexpr float kTowerAhead = 2.0f, kTowerSize = 5.0f;
constexpr int kAdvanceFrom = 20, kAdvanceFast = 40, kAdvanceTo = 80;
constexpr float kAdvanceDepthUpdates = 60.0f;
constexpr float kSlowStep = 0.12f, kFastStep = 0.24f;  // the unaimed advance: 12.0 in all
constexpr std::uint16_t kGiantBRingLife = 20;
constexpr float kGiantBShake = 0.2f, kGiantBShakeDecay = 1.0f / 300.0f;

// Probe and input windows, then the armour; false when a handler started another action.
bool giantBArmouredBegin(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    c.statusGuards |= kGuardSuperArmour;
    return true;
}

void stompRing(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kDrawModeRing, p.x, p.y, 0, p.z, {}, {}, {5, 5, 5},
                            {30, 30, 30}, {kRingLyingFlat, 0, 0}, {}, kBlendModeAdd,
                            kTexShockwaveStreaks, kGiantBRingLife, {});
    stageWorld().view().raiseCameraShake(kGiantBShake, kGiantBShakeDecay);
}

// The aimed advance covers the clamped distance over frames 20 to 79 (a tenth of it over 20 to
// 39, the rest over 40 to 79) and the depth over 60 updates from frame 20, with the depth free.
void advanceStep(LCharacter& c, int f) {
    if (giantBAdvanceAimed(c)) {
        const float step = giantBAdvanceStep(c);
        if (f >= kAdvanceFrom && f < kAdvanceFast)
            c.position.x += step * 2 / 20;
        else if (f >= kAdvanceFast && f < kAdvanceTo)
            c.position.x += step * 8 / 40;
        if (f >= kAdvanceFrom) c.position.z += giantBAdvanceDepth(c) / kAdvanceDepthUpdates;
        c.charaFlags |= kCharaFreeMotion;
        return;
    }
    if (f >= kAdvanceFrom && f < kAdvanceFast)
        moveForward(c, kSlowStep);
    else if (f >= kAdvanceFast && f < kAdvanceTo)
        moveForward(c, kFastStep);
}

}  // namespace

void giant_b_updateArmouredThenIdle(LCharacter& c) {
    if (giantBArmouredBegin(c)) groundUpdateEnd(c, nullptr);
}

void giant_b_updateArmouredThenAction148(LCharacter& c) {
    if (giantBArmouredBegin(c)) groundUpdateEnd(c, &startAction148Anim2520);
}

// The tower rises once per action, when the animation first shows frame 1 (a held frame or time
// rate 2 raises no second one), 2 ahead and just behind the giant's depth. No MP.
void giant_b_updateStoneTower148(LCharacter& c) {
    if (!giantBArmouredBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, 1))
        spawnStoneTowerShot(nullptr, kTowerDamage, c.position.x + aheadOf(c, kTowerAhead), c.handle,
                            0, c.position.y, c.position.z - 0.1f, kTowerSize);
    groundUpdateEnd(c, &startAction149Anim2530);
}

// The update in which the animation has ended still shows its last frame: it moves no further, so
// that the advance ends on the spot it aimed at.
void giant_b_updateAimedAdvance156(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!animationFinished(c)) advanceStep(c, c.frameInfo.frameIndex2);
    c.statusGuards |= kGuardSuperArmour;
    groundUpdateEnd(c, &startAction157Anim2620);
}

void giant_b_updateAction157(LCharacter& c) {
    if (!giantBArmouredBegin(c)) return;
    moveForward(c, kSlowStep);
    groundUpdateEnd(c, &startAction158Anim2630);
}

// Rings with the camera shake when the animation reaches frames 20, 42 and 64, once each.
void giant_b_updateStomp186(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    for (int frame : {20, 42, 64})
        if (reachedAnimFrame(c, frame)) stompRing(c);
    groundUpdateEnd(c, nullptr);
}

// Only a hit of the blow's box latches (a clash or a guard does not): the follow-up 192 runs after
// a hit, the recovery 194 after a miss.
void giant_b_updateAction191(LCharacter& c) {
    if (!giantBArmouredBegin(c)) return;
    LReceivedHit& r = c.records[0];
    if (c.connectLatch == 0 && r.hitTarget != 0) {
        r.hitTarget = 0;
        c.connectLatch = 1;
    }
    groundUpdateEnd(c, c.connectLatch != 0 ? &startAction192Anim3520 : &startAction194Anim3540);
}

void giant_b_updateArmouredThenAction193(LCharacter& c) {
    if (giantBArmouredBegin(c)) groundUpdateEnd(c, &startAction193Anim3530);
}

void giant_b_updateAirAction79(LCharacter& c) {
    if (!giantBArmouredBegin(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}
