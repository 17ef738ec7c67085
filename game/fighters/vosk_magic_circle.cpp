// The heroine's magic circle (191): with 100 MP or more she walks in under a spinning circle and a
// growing flare, sparks gather in front of her, and on frame 53 a homing power flare leaves her
// hand for her lock-on target, shaking the camera and costing 100 MP. Without the MP it is a plain
// walk-in swing.
#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/vosk_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/shot_spawners.h"

namespace {

constexpr int kCircleSeMagicSquare = 80;
constexpr std::int16_t kCircleCost = 100;
constexpr int kFireFrame = 53;
constexpr std::uint16_t kLifetime = 52;  // steps: the circle lasts until the flare leaves
constexpr std::uint16_t kCircleTexFlare = 19, kCircleTexMagicCircle = 26, kAnimSpark = 4;
constexpr float kAhead = 1.7f, kCircleDrift = 0.03f, kWalk = 0.03f;

// The paid flag: air counter 3.
std::int16_t& paidFlag(LCharacter& c) {
    return c.typeWork.airCounters[2];
}

float circleForwardOf(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// The circle at her feet in front and the flare above it, both drifting back as she walks in.
void showCircle(LCharacter& c) {
    const float ahead = circleForwardOf(c, kAhead);
    const LVec3 drift{circleForwardOf(c, -kCircleDrift), 0, 0};
    spawnSpinningZoomEffect(nullptr, 4, ahead, 0, c.handle, 0.2f, drift, {}, {5, 5, 5},
                            {1.25f, 1.25f, 1.25f}, {3 * kPi / 2, 0, 0}, {0, -kPi / 30, 0}, 2,
                            kCircleTexMagicCircle, kLifetime, kEffectRed);
    spawnScalingZoomEffect(nullptr, ahead, 1.2f, c.handle, 0.2f, drift, {}, {0.1f, 0.1f, 0.1f},
                           {6, 6, 6}, 0, 2, kCircleTexFlare, kLifetime, kEffectRed);
}

void showSpark(LCharacter& c) {
    const float frame = float(c.frameInfo.frameIndex);
    const float scale = frame * 1.15f / 80;
    spawnScaleEffect(nullptr, circleForwardOf(c, kAhead - frame * 0.03f), 1.2f, c.handle, 0.3f, {},
                     {}, scale, scale, randomSpread(2 * kPi), kAnimSpark, 2.0f, kEffectWhite);
}

void fireFlare(LCharacter& c) {
    const LVec3& p = c.position;
    spawnPowerFlareShot(nullptr, p.x + circleForwardOf(c, 0.2f), c.handle, c.lockOnTarget,
                        p.y + 1.2f, p.z, circleForwardOf(c, 3.0f), 0, 0, 2.0f, 15.0f, 3.0f);
    stageWorld().view().raiseCameraShake(0.5f, 0.05f);
    c.addMp(-kCircleCost);
}

}  // namespace

void vosk_updateAction191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveByVelocity(c);
    if (reachedAnimFrame(c, 1)) paidFlag(c) = 0;
    if (c.mp >= kCircleCost) paidFlag(c) = 1;
    if (paidFlag(c) != 0) {
        if (reachedAnimFrame(c, 1)) {
            playSound(kCircleSeMagicSquare);
            showCircle(c);
        }
        if (animFrameIn(c, 1, kLifetime) && c.actionFrame % 4 == 0) showSpark(c);
        if (reachedAnimFrame(c, kFireFrame)) fireFlare(c);
    }
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) return setIdleAction(c);
    if (c.frameInfo.frameIndex <= 50) moveForward(c, kWalk);
}
