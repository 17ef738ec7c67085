// The daemon's updates. Every one sets the super-armour bit first, so that hits during the
// daemon's own actions cause no reaction; the common actions it falls back to have none. MP is
// tested only when a shot is due: a special without the MP plays its animations and orbs and
// fires nothing, and each payment is keyed to a frame so that it is made once.
#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/daemon.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"
#include "game/shots/guide_beam_shots.h"

namespace {

constexpr std::uint16_t kTexDust = 127;
constexpr LColour kIndigo{75.0f / 255, 0, 130.0f / 255, 1}, kDust{0.8f, 0.65f, 0.55f, 1};
constexpr std::uint32_t kDaemonStreamColour = 0x4B0082FFu;

constexpr int kDustFrame = 52, kHopLastFrame = 58;  // 137: dust at 52, the hop on 53 to 58
constexpr float kHopStep = 0.3f, kDaemonRiseStep = 0.15f, kStreamDrift = 0.009f;
constexpr int kStrikeShakeFrame = 20, kStrikeRingFirst = 22, kStrikeRingLast = 39;
constexpr int kStreakFlareFrames = 60, kBeamFrames = 30, kRiseFrames = 10, kStreamFrames = 180;

// Armour for this step, the probe when asked and the input windows: false when a handler started
// an action.
bool daemonArmouredBegin(LCharacter& c, bool probe) {
    c.statusGuards |= kGuardSuperArmour;
    if (probe) groundProbe(c);
    return !checkSpecialMoveInput(c);
}

// At the animation's end: idle on the ground, else the fall.
void idleOrFallAtEnd(LCharacter& c) {
    if (!animationFinished(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else
        setFallAction(c);
}

void startAtEnd(LCharacter& c, const LStart& next) {
    if (animationFinished(c)) start(c, next);
}

float sx(const LCharacter& c) {
    return c.scale.x;
}
float sy(const LCharacter& c) {
    return c.scale.y;
}

// The energy orb that grows on the daemon while a special winds up.
void daemonOrb(const LCharacter& c, float forward, float up, float size, std::uint16_t frames,
               const LColour& colour) {
    spawnGenkidamaEffect(aheadOf(c, forward * sx(c)), up * sy(c), 0.01f, c.handle, size, frames,
                         colour);
}

bool daemonPay(LCharacter& c, int price) {
    if (c.mp < price) return false;
    c.addMp(-price);
    return true;
}

void dustPuff(const LCharacter& c) {
    const float vx = aheadOf(c, random01() * 0.08f - 0.04f);
    const float vy = 0.05f + random01() * 0.15f;
    const float turn = random01() * 2 * std::numbers::pi_v<float>;
    const float spin = random01() * 0.20943952f - 0.10471976f;
    spawnFadingZoomEffect(nullptr, c.position.x, 0, 0, c.position.z + 0.01f, {vx, vy, 0}, {},
                          {15, 15, 1}, {30, 30, 1}, {0, 0, turn}, {0, 0, spin}, 1, kTexDust, 60,
                          kDust);
}

void strikeRing(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    if (r.hitTarget != 0) {
        r.hitTarget = 0;
        playSound(kSeBlowSmall);
    }
    spawnSpinningZoomEffect(nullptr, 4, c.position.x, c.position.y + 1.5f * sy(c), 0,
                            c.position.z + 0.01f, {}, {}, {5, 5, 5}, {40, 40, 40}, {}, {}, 2,
                            kTexShockwaveStreaks, 10, {});
}

void daemonStreakFlare(LCharacter& c) {
    const float u = random01() * 2 - 1;
    const float side = random01() * 2 - 1;
    const LVec3& p = c.position;
    spawnStreakFlareShot(nullptr, 10, p.x + aheadOf(c, 10), c.handle, c.lockOnTarget, p.y + 1 + u,
                         p.z, p.x + aheadOf(c, 0.6f * sx(c)), p.y + 1.3f * sy(c), p.z,
                         aheadOf(c, 0.25f), side, 0, 0.2f, 15, 0.5f);
}

}  // namespace

void daemon_updateAction65(LCharacter& c) {
    if (daemonArmouredBegin(c, false)) startAtEnd(c, startAction66Anim2020);
}

// Unlike updateActionThenIdle the daemon does not fall before the animation ends.
void daemon_updateArmouredActionThenIdle(LCharacter& c) {
    if (daemonArmouredBegin(c, true)) idleOrFallAtEnd(c);
}

void daemon_updateAction132(LCharacter& c) {
    if (daemonArmouredBegin(c, true) && animationFinished(c)) daemon_startLeap133(c);
}

void daemon_updateLeapRise133(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    airArcMove(c);
    if (c.velocity.y < 0) start(c, startAction134Anim2330);
}

void daemon_updateLeapFall134(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    airArcMove(c);
    if (onGround(c)) start(c, startAction135Anim2340);
}

void daemon_updateLeapLanding135(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    airArcMove(c);
    startAtEnd(c, startAction136Anim2350);
}

// The stamp: the probe holds the daemon down until frame 52 raises dust, then it hops 1.8.
void daemon_updateAction137(LCharacter& c) {
    const int f = c.frameInfo.frameIndex2;
    if (!daemonArmouredBegin(c, f <= kDustFrame)) return;
    if (reachedAnimFrame(c, kDustFrame))
        for (int i = 0; i < 6; ++i) dustPuff(c);
    if (f > kDustFrame && f <= kHopLastFrame) c.position.y += kHopStep;
    idleOrFallAtEnd(c);
}

void daemon_updateAction142(LCharacter& c) {
    if (!daemonArmouredBegin(c, true)) return;
    const int f = reachedActionFrameMultiple(c, 3);
    if (f >= kStrikeRingFirst && f <= kStrikeRingLast) strikeRing(c);
    if (atActionFrame(c, kStrikeShakeFrame))
        stageWorld().view().raiseCameraShake(0.5f, 1.0f / 120.0f);
    startAtEnd(c, startAction143Anim2220);
}

void daemon_updateAction147(LCharacter& c) {
    if (!daemonArmouredBegin(c, true)) return;
    if (reachedAnimFrame(c, 1)) daemonOrb(c, 0.6f, 1.3f, 15, 34, kEffectOrange);
    startAtEnd(c, startAction148Anim2520);
}

// One streak flare on every fourth action frame up to 60 while the MP lasts, 1 MP each.
void daemon_updateStreakFlares148(LCharacter& c) {
    if (!daemonArmouredBegin(c, true)) return;
    if (reachedActionFrameMultiple(c, 4) != 0 && c.mp >= kDaemonStreakFlareMp) {
        daemonStreakFlare(c);
        c.addMp(-kDaemonStreakFlareMp);
    }
    if (c.actionFrame >= kStreakFlareFrames) start(c, startAction149Anim2530);
}

void daemon_updateAction156(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    if (reachedAnimFrame(c, 1)) daemonOrb(c, 1, 1.5f, 20, 52, kEffectOrange);
    startAtEnd(c, startAction157Anim2620);
}

void daemon_updateGuideBeam157(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    if (atActionFrame(c, 1) && daemonPay(c, kDaemonGuideBeamMp))
        spawnGuideBeamShot(nullptr, 30, aheadOf(c, sx(c)), c.handle, 0, 1.5f * sy(c), 0,
                           aheadOf(c, 1), aheadOf(c, 15), aheadOf(c, 1), 2);
    if (c.actionFrame >= kBeamFrames) start(c, startAction158Anim2630);
}

void daemon_updateAction186(LCharacter& c) {
    if (daemonArmouredBegin(c, true)) startAtEnd(c, startAction187Anim3420);
}

void daemon_updateRise187(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    c.position.y += kDaemonRiseStep;
    if (c.actionFrame >= kRiseFrames) start(c, startAction188Anim3430);
}

// The daemon hangs where the rise left it; at the end it hops back and throws the flare.
void daemon_updateAction188(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    if (reachedAnimFrame(c, 1)) daemonOrb(c, 0.6f, 1.3f, 15, 52, kEffectRed);
    if (!animationFinished(c)) return;
    daemon_startHopBack189(c);
    if (!daemonPay(c, kDaemonMultiFlareMp)) return;
    const LVec3& p = c.position;
    spawnMultiExplodingFlareShot(nullptr, p.x + aheadOf(c, 0.6f * sx(c)), c.handle, c.lockOnTarget,
                                 p.y + 1.3f * sy(c), p.z + 0.01f, aheadOf(c, 1), -1, 0, 0.2f, 15,
                                 10);
}

void daemon_updateHopBack189(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    airArcMove(c);
    idleOrFallAtEnd(c);
}

// 191 and 192 hold the height: no probe, no gravity.
void daemon_updateAction191(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    if (reachedAnimFrame(c, 1)) daemonOrb(c, 1, 1.5f, 40, 52, kIndigo);
    startAtEnd(c, startAction192Anim3520);
}

void daemon_updateFlareStream192(LCharacter& c) {
    if (!daemonArmouredBegin(c, false)) return;
    c.position.x -= aheadOf(c, kStreamDrift);
    if (atActionFrame(c, 1) && daemonPay(c, kDaemonFlareStreamMp))
        spawnFlareStreamEmitter(nullptr, 5, aheadOf(c, sx(c)), c.handle, c.lockOnTarget,
                                1.5f * sy(c), 0.01f, aheadOf(c, 1), 0, 0, 20, 2.5f, 180,
                                kDaemonStreamColour);
    if (c.actionFrame >= kStreamFrames) start(c, startAction193Anim3530);
}
