// The knight family's ground specials beside the chains: the advancing cut (124), the charge
// windup and hold that end in an exploding flare (142, 143), the lunge (186) and the dash (192),
// with the helpers every knight file shares.
#include <algorithm>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/knight_family.h"
#include "game/fighters/knight_local.h"
#include "game/objects/game_random.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr float kCutAdvance = 0.06f;
constexpr float kLungeRush = 0.36f, kLungeBack = 0.09f;
constexpr int kLungeRushBelow = 5, kLungeBackAbove = 26, kLungeStreakFrame = 8;
constexpr float kDashSpeed = 0.6f;
constexpr int kDashFrom = 10, kDashWallFrom = 11, kDashWallTo = 16;

// The shrinking ring of the windup in front of the chest.
void windupRing(LCharacter& c) {
    spawnScalingZoomEffect(nullptr, knightForward(c, 0.7f), 2.0f, c.handle, 0.1f, {}, {},
                           {20, 20, 20}, {2, 2, 2}, 0, kKnightBlend, kTexKnightRing, 25,
                           kKnightRed);
}

// The glow in front of the chest while the charge grows: a red flare and an orange spark, both
// the shot's size.
void chargeGlow(LCharacter& c, float level) {
    const float size = knightChargeShotSize(level);
    const LVec3& p = c.position;
    const float x = p.x + knightForward(c, 0.7f), y = p.y + 2.0f;
    const float w = size + gameRandom().nextFloatClosed();
    const float h = size + gameRandom().nextFloatClosed();
    spawnZoomEffect(nullptr, 0, x, y, 0, p.z + 0.1f, {}, {}, w, h, 0, 1, kTexKnightFlare, 4,
                    kKnightRed);
    const float turn = gameRandom().nextFloatClosed() * 2 * kKnightPi;
    spawnScaleEffect(nullptr, x, y, 0, p.z + 0.2f, {}, {}, size / 8, size / 8, turn,
                     kAnimOrangeSpark, 2.0f, kKnightWhite);
}

// The charge's release: the follow-through, and with the MP an exploding flare of the charge's
// size at the lock-on target.
void releaseCharge(LCharacter& c, float level) {
    start(c, startAction144Anim2230);
    if (c.mp < kKnightShotCost) return;
    const LVec3& p = c.position;
    spawnExplodingFlareShot(nullptr, p.x + knightForward(c, 0.7f), c.handle, c.lockOnTarget,
                            p.y + 2.0f, p.z, knightForward(c, 0.2f), 0, 0, 0.2f, 15.0f,
                            knightChargeShotSize(level));
    c.addMp(-kKnightShotCost);
}

}  // namespace

float knightChargeShotSize(float level) {
    return level * 10 + 4;
}

LCharacter* knightLockOnTarget(const LCharacter& c) {
    return asCharacter(lookupObject(c.lockOnTarget));
}

void knightMagicCircles(ObjectHandle owner, const LVec3& at, std::uint16_t lifetime) {
    const LVec3 flat{3 * kKnightPi / 2, 0, 0};
    spawnSpinningZoomEffect(nullptr, kFlatDrawMode, at.x, at.y, owner, at.z, {}, {},
                            {1.25f, 1.25f, 1.25f}, {5, 5, 5}, flat, {0, -kKnightPi / 30, 0},
                            kKnightBlend, kTexKnightCircle, lifetime, kKnightRed);
    spawnSpinningZoomEffect(nullptr, kFlatDrawMode, at.x, at.y, owner, at.z, {}, {},
                            {2.5f, 2.5f, 2.5f}, {10, 10, 10}, flat, {0, kKnightPi / 30, 0},
                            kKnightBlend, kTexKnightCircle, lifetime, kKnightRed);
}

void knight_startCharge143(LCharacter& c) {
    if (start(c, startAction143Anim2220ClearCharge)) setWordFloat(c.work.word, 0.0f);
}

void updateAdvanceThenAction125(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveForward(c, kCutAdvance);
    groundUpdateEnd(c, &startAction125Anim2320);
}

void updateChargeWindup142(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (atActionFrame(c, 1)) {
        playSound(kSeAccumMagic);
        windupRing(c);
    }
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) knight_startCharge143(c);
}

// While A is held the charge grows by 1/180 a step up to 1 and glows every fourth step; letting
// A go releases it.
void updateChargeHold143(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    const float level = wordFloat(c.work.word);
    if (!held(c, KEY_A)) return releaseCharge(c, level);
    if (c.actionFrame % 4 == 0 && atActionFrame(c, c.actionFrame)) chargeGlow(c, level);
    setWordFloat(c.work.word, std::min(level + kKnightChargeStep, 1.0f));
}

void updateLunge186(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int frame = c.frameInfo.frameIndex;
    if (frame < kLungeRushBelow) moveForward(c, kLungeRush);
    if (frame > kLungeBackAbove) moveForward(c, -kLungeBack);
    if (reachedAnimFrame(c, kLungeStreakFrame)) {
        const LVec3& p = c.position;
        spawnScalingZoomEffect(nullptr, p.x + knightForward(c, 1.2f), p.y + 1.2f, 0, p.z + 0.01f,
                               {knightForward(c, 0.1f), 0, 0}, {}, {10, 2, 1}, {0, 15, 1},
                               knightStreakTurn(c), kKnightBlend, kTexRedStreak, 15, kKnightRed);
    }
    groundUpdateEnd(c, nullptr);
}

// From frame 10 the knight rushes 0.6 a step; a side wall met on frames 11 to 16 stops the dash
// at once.
void updateDash192(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int frame = c.frameInfo.frameIndex;
    if (reachedAnimFrame(c, kDashFrom)) {
        const LVec3& p = c.position;
        spawnScalingZoomEffect(nullptr, p.x - knightForward(c, 1.0f), p.y + 1.0f, 0, p.z + 0.2f,
                               {knightForward(c, 0.3f), 0, 0}, {}, {40, 10, 1}, {0, 60, 1},
                               knightStreakTurn(c), kKnightBlend, kTexWhiteStreak, 15,
                               kKnightWhite);
    }
    if (frame >= kDashFrom) {
        if (frame >= kDashWallFrom && frame <= kDashWallTo && (c.contactFlags & kContactSideWalls))
            return setIdleAction(c);
        moveForward(c, kDashSpeed);
    }
    groundUpdateEnd(c, &startAction193Anim3530);
}
