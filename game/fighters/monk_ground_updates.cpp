// The monk's ground strikes: the dash strike (132), the light pillar (142), the light streaks
// (147) and the heal-aura shot (156) with its one-step pause (157) before the recovery (158).
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/monk_local.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/standing_shots.h"

namespace {

constexpr float kMonkDashStep = 0.03f;  // 132 below frame 15
// Frames 0 to 14 carry him forward; from frame 15 on the strike plays out on the spot.
constexpr int kDashFrames = 15;
constexpr std::uint16_t kTexPillar = 27, kMonkTexSpark = 32, kTexGroundRing = 33;
constexpr float kGroundFlat = 4.712389f;  // three quarters of a turn about x: lying on the ground
constexpr std::int16_t kGroundAuraShotCost = 500, kGroundAuraShotDamage = 5,
                       kGroundAuraShotFrames = 360;
constexpr float kGroundAuraShotSize = 20;

// Both effects share a centre 2 ahead of him, at x - 2 when he faces left. The pillar thins from
// 10 wide to nothing as it stretches from 2 to 40 high, while the flat ring grows from 3 to 20.
void showPillar(const LCharacter& c) {
    const LVec3& p = c.position;
    const float x = p.x + monkForward(c, 2);
    spawnScalingZoomEffect(nullptr, x, p.y, 0, p.z + 0.01f, {0, 0.2f, 0}, {}, {10, 2, 1},
                           {0, 40, 1}, 0, 2, kTexPillar, 30, kEffectWhite);
    spawnSpinningZoomEffect(nullptr, 4, x, p.y, 0, p.z, {}, {}, {3, 3, 3}, {20, 20, 20},
                            {kGroundFlat, 0, 0}, {}, 2, kTexGroundRing, 30, kEffectWhite);
}

// monkForward signs both the offset and the drift: facing left, the streak begins at x - 1.5 and
// drifts by -0.1, sinking 0.05 either way.
void showStreak(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnScalingZoomEffect(nullptr, p.x + monkForward(c, 1.5f), p.y + 1.5f, 0, p.z + 0.01f,
                           {monkForward(c, 0.1f), -0.05f, 0}, {}, {5, 10, 1}, {10, 0, 1}, 0, 2,
                           kTexPillar, 30, kEffectWhite);
}

}  // namespace

void monk_updateAction132(LCharacter& c) {
    if (!monkPrologue(c)) return;
    if (c.frameInfo.frameIndex < kDashFrames) moveForward(c, kMonkDashStep);
    if (animationFinished(c)) setIdleAction(c);
}

// Losing the ground ends the update in the prologue, so a fall before frame 50 means no pillar.
void monk_updateAction142(LCharacter& c) {
    if (!monkPrologue(c)) return;
    const LVec3& p = c.position;
    if (atAnimFrame(c, 16))
        spawnSpinningZoomEffect(nullptr, 4, p.x + monkForward(c, 0.2f), p.y + 3, 0, p.z, {}, {},
                                {1, 1, 1}, {5, 5, 5}, {}, {}, 2, kMonkTexSpark, 10, kEffectWhite);
    if (atAnimFrame(c, 50)) showPillar(c);
    if (animationFinished(c)) setIdleAction(c);
}

void monk_updateAction147(LCharacter& c) {
    if (!monkPrologue(c)) return;
    // Three streaks, 8 frames apart, each placed from his position and facing at its own frame.
    for (int frame : {26, 34, 42})
        if (atAnimFrame(c, frame)) showStreak(c);
    if (animationFinished(c)) setIdleAction(c);
}

// The aura shot is paid once, on the first update that shows frame 34, and only with the MP.
void monk_updateAction156(LCharacter& c) {
    // This must come before the payment: once he has fallen out of the action, no shot may be
    // spawned or charged.
    if (!monkPrologue(c)) return;
    // Exactly 500 MP is enough and leaves 0; with 499 the animation still plays through to 157,
    // without shot or charge.
    if (atAnimFrame(c, 34) && c.mp >= kGroundAuraShotCost) {
        spawnHealAuraShot(nullptr, kGroundAuraShotDamage, 0, c.handle, 0, 1, 0.01f,
                          kGroundAuraShotSize, kGroundAuraShotFrames);
        c.addMp(-kGroundAuraShotCost);
    }
    if (animationFinished(c)) start(c, startAction157Anim2620);
}

void monk_updateAction157(LCharacter& c) {
    if (!monkPrologue(c)) return;
    // Tests the action counter, not the animation: a count of 0 is already enough to go on to 158.
    if (c.actionFrame >= 0) start(c, startAction158Anim2630);
}
