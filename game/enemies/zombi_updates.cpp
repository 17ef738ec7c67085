// The zombie's own starts and updates: the hops that spit (142, 143, 156, 157), the leap (147,
// 148), the roar (132), the steerable air attack (78) and the air spin (162).
#include "game/enemies/zombi_local.h"

#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/mp_price.h"
#include "game/enemies/zombi.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/thrown_shots.h"

namespace {

// Frame numbers of the animation. The slide runs while the frame index is below 29, so on frames 0
// to 28.
constexpr int kHopSpitFrame = 22, kBackHopSpitFrame = 1, kBackHopSlideFrames = 29;
constexpr int kRoarFrame = 19;
constexpr std::uint16_t kTexRoarRing = 33;
// Shares of the type's jump speed: a jump speed of 1 gives the hop 0.7 forward and 0.5 upward.
constexpr float kHopShare = 0.7f, kHopRiseShare = 0.5f;

// A poison blob from (ahead, up) of the zombie, flying forward and a little down.
void spit(LCharacter& c, float ahead, float up) {
    // With too little MP the shot, its sound and its price are all skipped, and the hop's
    // animation plays on. MP equal to the price is enough.
    if (c.mp < kZombiSpitMp) return;
    playSound(kSeSpit);
    spawnDokuShot(nullptr, c.position.x + aheadOf(c, ahead), c.handle, 0, c.position.y + up,
                  c.position.z, aheadOf(c, 0.1f), -0.05f, 0, 0.01f, 10, 2);
    spendMpPrice(c, kZombiSpitMp);
}

void zombiRoarRing(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x + aheadOf(c, 0.1f * c.scale.x), p.y + 1.8f * c.scale.y,
                            0, p.z + 0.01f, {}, {}, {2, 2, 2}, {20, 20, 20}, {}, {}, 2,
                            kTexRoarRing, 10, kEffectWhite);
}

// Shared body of the three windups. Nothing happens in an update where the ground prologue returns
// false; otherwise the next start runs once the animation has finished.
void windupThen(LCharacter& c, void (*next)(LCharacter&)) {
    if (groundPrologue(c) && animationFinished(c)) next(c);
}

// The low 16 bits of the work word are the roar's paid flag. The upper bits are left as they are
// when it is set or cleared.
bool zombiRoarPaid(const LCharacter& c) {
    return (c.work.word & 0xffff) != 0;
}

}  // namespace

void zombi_startHop143(LCharacter& c) {
    // A start that returns false must leave the velocity alone, as the zombie then stays in its
    // present action.
    if (!start(c, zombi_startHop143Numbers)) return;
    const float rise = c.typeParam->jumpSpeed;
    c.velocity = {aheadOf(c, kHopShare * rise), kHopRiseShare * rise, 0};
}

void zombi_startLeap148(LCharacter& c) {
    if (!start(c, zombi_startLeap148Numbers)) return;
    c.velocity.y = kHopShare * c.typeParam->jumpSpeed;
    c.velocity.x = aheadOf(c, speedFactor(c) * c.typeParam->walkSpeed);
}

void zombi_startBackHop157(LCharacter& c) {
    if (!start(c, zombi_startBackHop157Numbers)) return;
    // The minus sends the zombie away from its facing. There is no upward part: the update moves x
    // by itself and treats the action as a ground action.
    c.velocity = {aheadOf(c, -kHopShare * c.typeParam->jumpSpeed), 0, 0};
}

void zombi_startAirAttack78(LCharacter& c) {
    // The latch means "steered" during this action, so it has to be 0 at the start for the drift
    // to work.
    if (start(c, zombi_startAirAttack78Numbers)) c.connectLatch = 0;
}

void zombi_startAirSpin162(LCharacter& c) {
    if (!start(c, zombi_startAirSpin162Numbers)) return;
    c.typeWork.airCounters[2] = 1;
    // Sets the rise and leaves velocity.x as it was.
    c.velocity.y = kHopRiseShare * c.typeParam->jumpSpeed;
}

void zombi_updateHopWindup142(LCharacter& c) {
    windupThen(c, zombi_startHop143);
}

void zombi_updateLeapWindup147(LCharacter& c) {
    windupThen(c, zombi_startLeap148);
}

void zombi_updateBackHopWindup156(LCharacter& c) {
    windupThen(c, zombi_startBackHop157);
}

void zombi_updateHopSpit143(LCharacter& c) {
    // A special move may have replaced the action, so nothing more of this one may run.
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (reachedAnimFrame(c, kHopSpitFrame)) spit(c, 0.5f, 2);
    // Both conditions are needed: landing early waits for the animation, and an animation that
    // ends in the air lets the arc go on to the ground.
    if (animationFinished(c) && onGround(c)) start(c, startAction144Anim2230Stop);
}

void zombi_updateBackHopSpit157(LCharacter& c) {
    if (!groundPrologue(c)) return;
    if (reachedAnimFrame(c, kBackHopSpitFrame)) spit(c, 0.2f, 1);
    // The velocity keeps its value after the slide; it is just no longer added to the position.
    if (c.frameInfo.frameIndex < kBackHopSlideFrames) c.position.x += c.velocity.x;
    if (animationFinished(c)) setIdleAction(c);
}

void zombi_updateRoar132(LCharacter& c) {
    if (!groundPrologue(c)) return;
    // The per-action word still holds the last action's value: the flag is cleared on the first
    // update, which comes before the price at every time rate.
    if (atActionFrame(c, 1)) c.work.word &= ~0xffff;
    if (reachedAnimFrame(c, 2)) playSound(kSeRoar);
    // The price is tested on this one frame. Without enough MP the animation still plays to its
    // end, but with no ring and no stat modifier.
    if (atActionFrame(c, kRoarFrame) && c.mp >= kZombiRoarMp) {
        c.work.word |= 1;
        zombiRoarRing(c);
        c.applyStatModifier(1);
        spendMpPrice(c, kZombiRoarMp);
    }
    // The later rings ask the flag and not the MP, which has already been spent. A paid roar has
    // six rings: frame 19 and these five.
    if (zombiRoarPaid(c))
        for (int frame : {24, 29, 34, 39, 44})
            if (atActionFrame(c, frame)) zombiRoarRing(c);
    if (animationFinished(c)) setIdleAction(c);
}

// The air attack drifts with its velocity until an arrow steers it; from then on it moves only
// while left or right alone is held.
void zombi_updateAirAttack78(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    // Drift lasts while the latch is 0. After the first steering, letting go of the arrows stops
    // the sideways movement.
    if (c.connectLatch == 0) c.position.x += c.velocity.x;
    c.velocity.y -= c.gravity;
    // Past the fall limit the speed is held there, and the sideways speed shrinks by the drag in
    // each such update.
    if (c.velocity.y < kAirFallLimit) {
        c.velocity.y = kAirFallLimit;
        c.velocity.x *= kAirFallDrag;
    }
    // The drop per update has its own limit, applied to the step and not to the stored velocity.
    c.position.y += std::max(c.velocity.y, kAirDropLimit);
    const KeyBits arrows = c.pad.held & (KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT);
    // The whole arrow set is compared, so left with up, or left with right, does not steer.
    if (arrows == KEY_LEFT || arrows == KEY_RIGHT) {
        const float s = speedFactor(c) * c.typeParam->dashSpeed;
        const float v = arrows == KEY_LEFT ? -s : s;
        c.connectLatch = 1;
        c.velocity.x = v;
        c.position.x += v;
    }
    if (!animationFinished(c)) return;
    // The animation can end before the landing; the fall action then takes over.
    if (onGround(c))
        setIdleAction(c);
    else
        setFallAction(c);
}
