// The dragon's ground actions: the fire breath (65), the tail slams (95, 156), the energy orb
// and its damaging aura (132, 133), the charge (147, 148), the roar (186, 187) and the guide
// beam (192). Each priced move casts on the first update that reaches its frame, so a held frame
// or a second run at time rate 2 never casts or pays twice; without the MP the action plays and
// casts nothing.
#include <array>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/dragon_local.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/objects/angle_ops.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/standing_shots.h"

namespace {

constexpr int kSeFireImpact = 67;
constexpr float kDragonShake = 0.5f;

// One flare of the breath: the animation frame it leaves on, its start (a forward, b up, both in
// scale units) and its angle below the horizontal.
struct BreathFlare {
    int frame;
    float a, b, degrees;
};
constexpr std::array<BreathFlare, 8> kBreath = {{
    {44, 1.8f, 2.8f, 20},
    {46, 1.9f, 2.6f, 25},
    {48, 1.9f, 2.5f, 30},
    {50, 1.8f, 2.4f, 35},
    {52, 1.7f, 2.3f, 40},
    {54, 1.5f, 2.2f, 45},
    {56, 1.3f, 2.1f, 50},
    {58, 1.1f, 2.0f, 55},
}};
constexpr std::int16_t kBreathDamage = 50, kBreathCost = 1;

constexpr std::int16_t kAuraDamage = 5, kAuraCost = 100, kAuraSteps = 60;
constexpr int kAuraEnd = 60;        // action frame of 133's end
constexpr int kGroundBeamEnd = 30;  // action frame of 192's end
constexpr int kRoarEnd = 90;        // action frame of 187's end

void breathFlare(LCharacter& c, const BreathFlare& f) {
    const float theta = f.degrees * (kPi / 180);
    const LVec3 p = c.position;
    spawnHomingFlareShot(nullptr, kBreathDamage, p.x + dragonForward(c, f.a * c.scale.x), c.handle,
                         c.lockOnTarget, p.y + f.b * c.scale.y, p.z,
                         dragonForward(c, cosFloat(theta)), -sinFloat(theta), 0, 0.2f, 15, 1);
    c.addMp(-kBreathCost);
}

// A flat ring three scale units behind the dragon and the camera shake of a slam.
void tailSlam(LCharacter& c) {
    const LVec3 p = c.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x - dragonForward(c, 3 * c.scale.x), p.y, 0, p.z, {}, {},
                            {5, 5, 5}, {50, 50, 50}, {4.712389f, 0, 0}, {}, 2, kTexShockwaveStreaks,
                            20, kEffectWhite);
    stageWorld().view().raiseCameraShake(kDragonShake, 1.0f / 120);
}

void updateTailSlam(LCharacter& c, bool armoured) {
    if (!dragonGroundBegin(c, armoured)) return;
    if (reachedAnimFrame(c, 30)) tailSlam(c);
    if (animationFinished(c)) setIdleAction(c);
}

void dragonRoarRing(LCharacter& c) {
    LReceivedHit& r = c.records[0];  // attack box 0: the body it struck
    if (r.hitTarget != 0) {
        r.hitTarget = 0;
        playSound(kSeBlowSmall);
    }
    const LVec3 p = c.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x + dragonForward(c, 0.6f * c.scale.x),
                            p.y + 3 * c.scale.y, 0, p.z + 0.01f, {}, {}, {5, 5, 5}, {50, 50, 50},
                            {}, {}, 2, kTexShockwaveStreaks, 10, kEffectWhite);
}

}  // namespace

bool dragonGroundBegin(LCharacter& c, bool armoured) {
    if (armoured) dragonArmour(c);
    if (!groundUpdateBegin(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

void dragon_updateFireBreath65(LCharacter& c) {
    if (!dragonGroundBegin(c)) return;
    for (const BreathFlare& f : kBreath) {
        if (!reachedAnimFrame(c, f.frame)) continue;
        if (f.frame == kBreath[0].frame) playSound(kSeFireImpact);
        if (c.mp >= kBreathCost) breathFlare(c, f);
    }
    if (animationFinished(c)) start(c, startAction66Anim2020);
}

void dragon_updateTailSlam95(LCharacter& c) {
    updateTailSlam(c, false);
}

void dragon_updateTailSlam156(LCharacter& c) {
    updateTailSlam(c, true);
}

void dragon_updateAction132(LCharacter& c) {
    if (!dragonGroundBegin(c)) return;
    if (reachedAnimFrame(c, 1))
        spawnGenkidamaEffect(dragonForward(c, 2.4f * c.scale.x), 1.3f * c.scale.y, 0.01f, c.handle,
                             20, 46, kEffectWhite);
    if (animationFinished(c)) start(c, startAction133Anim2320);
}

void dragon_updateHealAura133(LCharacter& c) {
    if (!dragonGroundBegin(c)) return;
    if (atActionFrame(c, 1) && c.mp >= kAuraCost) {
        spawnHealAuraShot(nullptr, kAuraDamage, dragonForward(c, 2.4f * c.scale.x), c.handle, 0,
                          1.3f * c.scale.y, 0.01f, 20, kAuraSteps);
        c.addMp(-kAuraCost);
    }
    if (c.actionFrame >= kAuraEnd) start(c, startAction134Anim2330);
}

void dragon_updateAction147(LCharacter& c) {
    if (dragonGroundBegin(c) && animationFinished(c)) start(c, startAction148Anim2520);
}

// The charge runs on the animation: 0.45 a step on frames 1-13, 0.03 on 14-21.
void dragon_updateCharge148(LCharacter& c) {
    dragonArmour(c);
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f >= 1 && f <= 13) moveForward(c, 0.45f);
    if (f >= 14 && f <= 21) moveForward(c, 0.03f);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) start(c, startAction149Anim2530);
}

void dragon_updateAction186(LCharacter& c) {
    if (dragonGroundBegin(c) && animationFinished(c)) start(c, startAction187Anim3420);
}

void dragon_updateRoar187(LCharacter& c) {
    if (!dragonGroundBegin(c)) return;
    if (reachedAnimFrame(c, 1)) dragonRoarRing(c);
    if (c.actionFrame % 10 == 0 && atActionFrame(c, c.actionFrame))
        stageWorld().view().raiseCameraShake(kDragonShake, 0.05f);
    if (c.actionFrame >= kRoarEnd) start(c, startAction188Anim3430);
}

void dragon_updateGuideBeam192(LCharacter& c) {
    if (!dragonGroundBegin(c)) return;
    if (atActionFrame(c, 1) && c.mp >= kDragonBeamCost) {
        spawnGuideBeamShot(nullptr, kDragonBeamDamage, dragonForward(c, 0.1f * c.scale.x), c.handle,
                           0, 3 * c.scale.y, 0, dragonForward(c, 1), dragonForward(c, 15),
                           dragonForward(c, 1), 2);
        c.addMp(-kDragonBeamCost);
    }
    if (c.actionFrame >= kGroundBeamEnd) start(c, startAction193Anim3530);
}
