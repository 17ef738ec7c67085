// The trolls' specials: the beam's charge (156) and the beam (157, 200 MP), the air attacks (180,
// 181) and the leap at the lock-on target (186 to 190).
#include <algorithm>
#include <cmath>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/mp_price.h"
#include "game/enemies/troll.h"
#include "game/enemies/troll_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/guide_beam_shots.h"

namespace {

constexpr int kSeAccumMagic = 79, kSeLaser = 77;
constexpr int kChargeSparkFrames = 54, kChargeFlashFrame = 56;
constexpr int kBeamFrame = 20, kBeamEndFrame = 29;
constexpr std::uint16_t kTrollTexSpark = kTexParticle1;
constexpr float kTrollBeamReach = 5, kBeamStepShare = 0.6f;
constexpr float kLeapStrong = 1.7f, kLeapWeak = 1.2f;

// Mirrors a distance by facing, so a positive d lies ahead of the character: 2 stays 2 facing
// right and becomes -2 facing left.
float side(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// A gathering spark: drawn around the charge's centre (never close to it on both x and y) and
// drifting in toward it.
void chargeSpark(const LCharacter& c, float s, float height) {
    RRandomXor32& r = gameRandom();
    float dx = 0, dy = 0, dz = 0;
    do {
        dx = r.nextFloat() * 3 - 1.5f;
        dy = r.nextFloat() * 3 - 1.5f;
        dz = r.nextFloat() * 3 - 1.5f;
    } while (std::fabs(dx) >= 0.6f && std::fabs(dy) >= 0.6f);
    const float r1 = r.nextFloat(), r2 = r.nextFloat();
    const float turn = r.nextFloat() * kTwoPi;
    // The largest of the three offsets sets the spark's count, ten times it cut to a whole number:
    // a largest offset of 1.25 gives 12. The drift is a tenth of each offset, so farther sparks
    // move faster.
    const float far = std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)});
    spawnSpinningZoomEffect(nullptr, 4, s + dx, height + dy, c.handle, dz,
                            {-0.1f * dx, -0.1f * dy, -0.1f * dz}, {},
                            {1.5f + 2 * r1, 1.5f + 2 * r2, 1}, {1, 1, 1}, {0, 0, turn}, {}, 2,
                            kTrollTexSpark, std::uint16_t(int(10 * far)), kEffectWhite);
}

// The air step of the leap: gravity with its clamps; x by the aimed speed while the lock-on
// target lives, else by the x velocity.
void leapAirStep(LCharacter& c) {
    c.velocity.y -= c.gravity;
    // Once the fall is at its limit, each further step of gravity passes it again, so the x
    // velocity shrinks step after step. The aimed speed in word2 is not touched by this drag.
    if (c.velocity.y < kAirFallLimit) {
        c.velocity.y = kAirFallLimit;
        c.velocity.x *= kAirFallDrag;
    }
    // The target is looked up anew on every step. If it goes away in mid-leap, x carries on with
    // the velocity set in the wind-up.
    c.position.x +=
        asCharacter(lookupObject(c.lockOnTarget)) ? wordFloat(c.work.word2) : c.velocity.x;
    // This second limit caps only the distance dropped in one step; the stored velocity keeps its
    // value for the next.
    c.position.y += std::max(c.velocity.y, kAirDropLimit);
}

}  // namespace

void trollUpdateCharge156(LCharacter& c, const LTrollKind& k) {
    if (!groundPrologue(c)) return;
    const float s = side(c, k.beamX);
    if (reachedAnimFrame(c, 5)) playSound(kSeAccumMagic);
    if (k.orbCharge) {
        if (atActionFrame(c, 1))
            spawnGenkidamaEffect(s, k.beamY, 0.1f, c.handle, 6, 55, kEffectWhite);
    } else {
        if (atActionFrame(c, 1))
            spawnSpinningZoomEffect(nullptr, 4, s, k.beamY, c.handle, 0.1f, {}, {}, {1, 1, 1},
                                    {3, 3, 3}, {}, {}, 2, kTexFlare, 55, kEffectWhite);
        // Sparks fall on action frames 3, 6, 9 and so on to 54, eighteen at most, and so end just
        // before the flash on 56.
        const int f = c.actionFrame;
        if (f >= 1 && f <= kChargeSparkFrames && f % 3 == 0 && atActionFrame(c, f))
            chargeSpark(c, s, k.beamY);
    }
    if (atActionFrame(c, kChargeFlashFrame)) {
        const float size = k.orbCharge ? 6.0f : 3.0f;
        spawnZoomEffect(nullptr, 4, s, k.beamY, c.handle, 0.1f, {}, {}, size, size, 0, 2, kTexFlare,
                        30, kEffectWhite);
    }
    // The variant chosen when the charge began is read again by the beam, so it has to survive
    // this change of action.
    if (animationFinished(c)) start(c, startAction157Anim2620Turn);
}

void trollUpdateBeam157(LCharacter& c, const LTrollKind& k) {
    if (!groundPrologue(c)) return;
    // MP is tested on the firing frame. With 199 the troll still plays the whole action but fires
    // nothing and pays nothing; with exactly 200 it fires.
    if (atActionFrame(c, kBeamFrame) && c.mp >= kTrollBeamMp) {
        const float s = side(c, 1);
        // Variant 1 passes the distances 5 and 10, variant 0 passes 0 and 5. Both take the sign of
        // the facing, so a troll facing left with variant 1 passes -5 and -10.
        const float d = startVariant(c) == 1 ? kTrollBeamReach : 0;
        playSound(kSeLaser);
        spawnGuideBeamShot(nullptr, k.beamPower, s * k.beamX, c.handle, 0, k.beamY, 0, d * s,
                           (d + kTrollBeamReach) * s, kBeamStepShare * s, k.beamWidth);
        spendMpPrice(c, kTrollBeamMp);
    }
    // The end hangs on the action frame, not on the animation: frame 30 is the first to leave.
    // kBeamFrame must stay at or below kBeamEndFrame, or the action ends before it fires.
    if (c.actionFrame > kBeamEndFrame) start(c, startAction158Anim2630Turn);
}

void trollUpdateAirAttack(LCharacter& c, const LTrollKind& k, const LStart& next) {
    if (checkSpecialMoveInput(c)) return;
    moveForward(c, k.airStep);
    // Landing is tested before the end of the animation, so a troll that touches down on the last
    // frame goes idle and does not chain into the next air action.
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        start(c, next);
}

void trollUpdateLeapWindup186(LCharacter& c, void (*leap)(LCharacter&)) {
    if (!groundPrologue(c)) return;
    if (!animationFinished(c)) return;
    const float speed = capSpeed(speedFactor(c) * c.typeParam->jumpForwardSpeed);
    // The cap applies before the variant's factor, so a strong leap can exceed it: a capped speed
    // of 0.2 becomes 0.34 with variant 1 and 0.24 with variant 0.
    c.velocity = {speed * (startVariant(c) == 1 ? kLeapStrong : kLeapWeak), 0, 0};
    rotateXZ(c.velocity.x, c.velocity.z,
             -directionBitsToAngle(c.facingLeft() ? KEY_LEFT : KEY_RIGHT));
    // The leap comes last because it writes the rise into velocity.y, which the assignment above
    // would reset to zero.
    leap(c);
}

void trollsmall_updateLeapWindup186(LCharacter& c) {
    trollUpdateLeapWindup186(c, trollsmall_startLeap187);
}

void troll_updateLeapWindup186(LCharacter& c) {
    trollUpdateLeapWindup186(c, troll_startLeap187);
}

void trollsmall_updateLeapRise187(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    leapAirStep(c);
    // The switch comes while the troll may still be rising, as soon as its upward speed drops
    // below 0.5.
    if (c.velocity.y < 0.5f) start(c, startAction188Anim2830);
}

void trollsmall_updateLeapTop188(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    leapAirStep(c);
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    // The troll turns round in the air, but its path does not change: leapAirStep takes x from the
    // aimed speed or the velocity, never from the facing. Landing before the animation ends skips
    // this turn and goes straight to idle.
    c.charaFlags ^= kCharaFacingLeft;
    start(c, startAction189Anim2840);
}

void trollsmall_updateLeapFall189(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    leapAirStep(c);
    // Only the ground ends 189; however long the fall lasts, the end of the animation does not.
    if (onGround(c)) start(c, startAction190Anim2850);
}

void trollsmall_updateLanding190(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (animationFinished(c)) setIdleAction(c);
}
