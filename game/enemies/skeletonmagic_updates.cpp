// The skeleton mage's updates. Every payment and spawn keyed to a frame fires when the frame is
// first reached in the action, so a held frame or time rate 2 pays once; a spell whose price is
// missing when it would be cast switches to the fizzle (207) and spends nothing, while a volley's
// flares and the circle and the blue flare are simply left out.
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/start_action202_anim3640.h"
#include "game/actions/start_action81_anim4040.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/skeletonmagic.h"
#include "game/fighters/samurai_starts.h"
#include "game/objects/chara_type_param.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"
#include "game/shots/magic_circle_shots.h"
#include "game/shots/owner_bound_shots.h"

namespace {

constexpr LColour kMagenta{1, 0.25f, 1, 1}, kFlameOrange{1, 69.0f / 255, 0, 1};
constexpr std::uint32_t kSkeletonMagicStreamColour =
    0xFF4500FF;  // red 255, green 69, blue 0, alpha 255
constexpr std::uint16_t kSkeletonMagicRingLife = 30;
constexpr float kSink = 0.00375f;  // the air casts' drop per step
constexpr float kOrbSize = 6;
constexpr std::int16_t kSkeletonMagicCircleDamage = 10, kSkeletonMagicStreamDamage = 5,
                       kBlueFlareDamage = 100;
constexpr int kStreamSteps = 60, kLongStreamSteps = 120, kCircleSteps = 120;

// MP := min(max MP, MP - cost), only when MP reaches the cost.
bool skeletonMagicPay(LCharacter& c, int cost) {
    if (c.mp < cost) return false;
    c.mp = std::int16_t(std::min<int>(c.maxMp, c.mp - cost));
    return true;
}

void fizzle(LCharacter& c) {
    start(c, skeletonmagic_startAction207Anim3740);
}

// The charge orb on the mage, 0.5 ahead and 0.8 up by its scale, on its first animation frame.
void orbOnFirstFrame(LCharacter& c, std::uint16_t frames, const LColour& colour) {
    if (reachedAnimFrame(c, 1))
        spawnGenkidamaEffect(aheadOf(c, 0.5f * c.scale.x), 0.8f * c.scale.y, 0.01f, c.handle,
                             kOrbSize, frames, colour);
}

// A ground action that charges its orb and goes on to next at the animation's end.
void chargeThen(LCharacter& c, std::uint16_t frames, const LColour& colour, const LStart& next) {
    if (!groundUpdateBegin(c)) return;
    orbOnFirstFrame(c, frames, colour);
    groundUpdateEnd(c, &next);
}

// An air cast's charge: the input windows, a slow sink, the orb, next at the animation's end.
void airChargeThen(LCharacter& c, std::uint16_t frames, const LColour& colour, const LStart& next) {
    if (checkSpecialMoveInput(c)) return;
    c.position.y -= kSink;
    orbOnFirstFrame(c, frames, colour);
    if (animationFinished(c)) start(c, next);
}

void skeletonMagicRing(float x, float y, ObjectHandle owner, float z, const LColour& colour) {
    spawnScalingZoomEffect(nullptr, x, y, owner, z, {}, {}, {2, 2, 1}, {10, 10, 1}, 0,
                           kBlendModeAdd, kTexShockwaveStreaks, kSkeletonMagicRingLife, colour);
}

// A volley of three curving flares on the frames given, each curving a tenth as much as the one
// before (the sideways value in the per-action word).
void skeletonMagicFlareVolley(LCharacter& c, const int (&frames)[3], float range) {
    if (atActionFrame(c, 1)) setWordFloat(c.work.word, -0.01f);
    for (int f : frames) {
        if (!atActionFrame(c, f) || !skeletonMagicPay(c, kSkelFlareMp)) continue;
        const LVec3& p = c.position;
        const float x = p.x + aheadOf(c, 0.5f), y = p.y + 0.8f;
        spawnCurvingFlareShot(nullptr, x, c.handle, 0, y, p.z, aheadOf(c, 0.5f),
                              wordFloat(c.work.word), 0, 0.1f, range, 1.0f);
        setWordFloat(c.work.word, wordFloat(c.work.word) / 10);
        if (f == frames[0]) skeletonMagicRing(x, y, 0, p.z, kEffectRed);
    }
}

std::uint8_t beamFlag(const LCharacter& c) {
    return std::uint8_t(c.work.word & 0xff);
}

void setBeamFlag(LCharacter& c, std::uint8_t flag) {
    c.work.word = (c.work.word & ~0xff) | flag;
}

// The beam is cast on the first animation frame; it lasts while the button is held and ends when
// the shot reports its sweep done or a hit.
void skeletonMagicBeam(LCharacter& c, KeyBits button, const LStart& end) {
    if (!groundUpdateBegin(c)) return;
    if (beamFlag(c) == kSkelBeamUnfired && reachedAnimFrame(c, 1)) {
        if (!skeletonMagicPay(c, kSkelBeamMp)) return fizzle(c);
        spawnSpellBeamShot(nullptr, aheadOf(c, 0.7f), c.handle, c.lockOnTarget, 1.0f, c.position.z,
                           aheadOf(c, 0.02f), 5.0f, 2.0f);
        setBeamFlag(c, kSkelBeamFired);
        skeletonMagicRing(aheadOf(c, 0.7f), 1.0f, c.handle, 0, kMagenta);
    }
    if (!onGround(c)) return setFallAction(c);
    if (!held(c, button) || beamFlag(c) == kSkelBeamEnded) start(c, end);
}

// The stream rides on the mage, 1 up, along the facing toward the lock-on target.
void stream(LCharacter& c, int cost, float range, int steps, const LStart& end) {
    if (!groundUpdateBegin(c)) return;
    if (atActionFrame(c, 1)) {
        if (!skeletonMagicPay(c, cost)) return fizzle(c);
        spawnFlareStreamEmitter(nullptr, kSkeletonMagicStreamDamage, 0, c.handle, c.lockOnTarget,
                                1.0f, 0.01f, aheadOf(c, 1.0f), 0, 0, range, 0.75f,
                                std::int16_t(steps), kSkeletonMagicStreamColour);
    }
    if (!onGround(c)) return setFallAction(c);
    if (c.actionFrame >= steps) start(c, end);
}

// The air shape after the action's work: idle on landing, next at the animation's end.
void airEnd(LCharacter& c, const LStart& next) {
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, next);
}

}  // namespace

void skeletonmagic_updateAction66(LCharacter& c) {
    chargeThen(c, 45, kEffectRed, startAction67Anim2030);
}

void skeletonmagic_updateFlares67(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    skeletonMagicFlareVolley(c, {1, 4, 8}, 5.0f);
    groundUpdateEnd(c, &startAction68Anim2040);
}

void skeletonmagic_updateAction142(LCharacter& c) {
    standardGroundUpdate(c, &skeletonmagic_startAction143Anim2220);
}

// The circle opens under the mage on the first action frame; the pose holds 120 steps.
void skeletonmagic_updateCircle143(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (atActionFrame(c, 1) && skeletonMagicPay(c, kSkelCircleMp)) {
        const LVec3& p = c.position;
        spawnYellowMagicCircleShot(nullptr, kSkeletonMagicCircleDamage, p.x, c.handle,
                                   c.lockOnTarget, p.y, p.z, 15.0f);
    }
    if (!onGround(c)) return setFallAction(c);
    if (c.actionFrame >= kCircleSteps) start(c, skeletonmagic_startAction144Anim2230);
}

void skeletonmagic_updateAction187(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    orbOnFirstFrame(c, 23, kMagenta);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) skeletonmagic_startAction188Anim3430(c);
}

void skeletonmagic_updateBeam188(LCharacter& c) {
    skeletonMagicBeam(c, KEY_B, skeletonmagic_startAction189Anim3440);
}

void skeletonmagic_updateAction192(LCharacter& c) {
    chargeThen(c, 45, kFlameOrange, startAction193Anim3530);
}

void skeletonmagic_updateStream193(LCharacter& c) {
    stream(c, kSkelStreamMp, 5.0f, kStreamSteps, startAction194Anim3540);
}

void skeletonmagic_updateAction200(LCharacter& c) {
    chargeThen(c, 84, kFlameOrange, startAction201Anim3630);
}

void skeletonmagic_updateStream201(LCharacter& c) {
    stream(c, kSkelLongStreamMp, 10.0f, kLongStreamSteps, startAction202Anim3640);
}

void skeletonmagic_updateAction204(LCharacter& c) {
    standardGroundUpdate(c, &startAction205Anim3720);
}

void skeletonmagic_updateAction205(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    orbOnFirstFrame(c, 23, kMagenta);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) skeletonmagic_startAction206Anim3730(c);
}

void skeletonmagic_updateBeam206(LCharacter& c) {
    skeletonMagicBeam(c, KEY_A, skeletonmagic_startAction207Anim3740);
}

void skeletonmagic_updateAction78(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airEnd(c, startAction79Anim4020);
}

void skeletonmagic_updateAction79(LCharacter& c) {
    airChargeThen(c, 45, kEffectRed, startAction80Anim4030);
}

void skeletonmagic_updateAirFlares80(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    skeletonMagicFlareVolley(c, {1, 3, 6}, 10.0f);
    airEnd(c, startAction81Anim4040);
}

void skeletonmagic_updateAction162(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airEnd(c, skeletonmagic_startAction163Anim4120);
}

void skeletonmagic_updateAction163(LCharacter& c) {
    airChargeThen(c, 7, kEffectBlue, skeletonmagic_startAction164Anim4130);
}

void skeletonmagic_updateBlueFlare164(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, 1) && skeletonMagicPay(c, kSkelBlueFlareMp)) {
        const LVec3& p = c.position;
        spawnBlueFlareShot(nullptr, kBlueFlareDamage, p.x + aheadOf(c, 0.7f), c.handle,
                           c.lockOnTarget, p.y + 0.3f, p.z, aheadOf(c, 0.2f), -0.2f, 0, 0.2f, 15.0f,
                           5.0f);
    }
    airEnd(c, skeletonmagic_startAction165Anim4140);
}

void skeletonmagic_updateAirDash(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) setFallAction(c);
}

// The float steers with a held side key at the walk speed scaled by Speed; it sinks by the ground
// probe and becomes the fall (which lands) once on the ground.
void skeletonmagic_updateFloat232(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const float step = speedFactor(c) * c.typeParam->walkSpeed;
    if (held(c, KEY_LEFT))
        c.position.x -= step;
    else if (held(c, KEY_RIGHT))
        c.position.x += step;
    if (onGround(c)) setFallAction(c);
}
