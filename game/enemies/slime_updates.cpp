/*
 * Carries the slime's actions from step to step: plays the spit sound, pays the MP, spawns blobs
 * and starts the next action. Ground spits fire when their animation ends, while the three air
 * spits share one routine, fed by a small record, that fires on a set animation frame and then
 * follows an arc. A paid spit takes its MP at the moment of firing, so an action begun with enough
 * MP can still end without a blob.
 */
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/slime.h"
#include "game/shots/lob_shots.h"
#include "game/shots/thrown_shots.h"

namespace {

constexpr int kSlimeSeSpit = 103;
constexpr int kSpitSoundFrame = 29;
constexpr int kAirSoundFrame = 6, kAirSpitFrame = 10, kAirArcFrom = 11;
constexpr float kMouthY = 0.5f, kSpitSize = 2.0f, kSlimeAirRange = 10.0f;
constexpr float kBlobDrop = -0.07f, kBlobTop = 0.07f;
constexpr int kCrawlSlowFrame = 21, kCrawlHopFrame = 16;
constexpr float kCrawlStep = 0.06f, kCrawlSlowStep = 0.03f, kCrawlHop = 0.2f;
constexpr int kRiseFrom = 8;
constexpr float kSlimeRiseStep = 0.15f, kSinkStep = 0.03f;
constexpr LStart kAction75Anim2020Always{75, 2020, kStartAlways};

float riseSpeed(const LCharacter& c) {
    return c.typeParam->jumpSpeed;
}

// The ground spit's horizontal speed toward the facing.
float spitSpeed(const LCharacter& c) {
    return aheadOf(c, speedFactor(c) * c.typeParam->jumpForwardSpeed);
}

// Spends all or nothing: 20 MP pays and leaves 0, while 19 stays 19 and returns false.
bool slimeSpitPaid(LCharacter& c) {
    if (c.mp < kSlimeSpitMp) return false;
    c.addMp(-kSlimeSpitMp);
    return true;
}

// A lob at the lock-on target, else a falling blob; 20 MP, nothing when short.
void groundSpit(LCharacter& c, float speedShare, float riseShare) {
    if (!slimeSpitPaid(c)) return;
    const float speed = spitSpeed(c) * speedShare;
    const LVec3& p = c.position;
    // The lob is given its offset and height without the slime's position, the blob gets world
    // coordinates; only the blob uses riseShare.
    if (c.lockOnTarget != 0)
        spawnDokuHomingShot(nullptr, aheadOf(c, 0.3f), c.handle, c.lockOnTarget, kMouthY, 0, speed,
                            0, 0, kSpitSize);
    else
        spawnRapDokuShot(nullptr, p.x + aheadOf(c, 0.3f), c.handle, 0, p.y + kMouthY, p.z, speed,
                         riseSpeed(c) * riseShare, 0, kSpitSize);
}

void slimeAirBlob(LCharacter& c, float offset, float vx, float vy, float top) {
    const LVec3& p = c.position;
    spawnDokuShot(nullptr, p.x + offset, c.handle, 0, p.y + kMouthY, p.z, vx, vy, 0, top,
                  kSlimeAirRange, kSpitSize);
}

// How an air spit kicks the slime and where its blob leaves, in the facing's terms: kick is the
// x speed in shares of the rise speed (0: x kept), mouth and blob the blob's offset and x speed.
struct AirSpit {
    float kick, mouth, blob;
};
// With a rise speed of r, kForward sets the x speed to 0.5 r against the facing, while its blob
// starts 0.3 ahead and flies on at 0.07; kBack flips all three signs.
constexpr AirSpit kDrop{0, 0, 0}, kForward{-0.5f, 0.3f, 0.07f}, kBack{0.5f, -0.3f, -0.07f};

void landIdleOrFall(LCharacter& c) {
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}

void airSpitUpdate(LCharacter& c, const AirSpit& spit) {
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, kAirSoundFrame)) playSound(kSlimeSeSpit);
    // Short of MP there is neither blob nor kick, and the velocity stays as it was, though the
    // sound has already played.
    if (reachedAnimFrame(c, kAirSpitFrame) && slimeSpitPaid(c)) {
        // A kick of 0 must skip the write, or the drop would stop the slime's x motion instead of
        // keeping it.
        if (spit.kick != 0) c.velocity.x = aheadOf(c, spit.kick * riseSpeed(c));
        c.velocity.y = 0.5f * riseSpeed(c);
        slimeAirBlob(c, aheadOf(c, spit.mouth), aheadOf(c, spit.blob), kBlobDrop, kBlobTop);
    }
    // Holds the arc back until frame 11, so that the velocity set on frame 10 is in place when the
    // movement begins.
    if (c.frameInfo.frameIndex >= kAirArcFrom) airArcMove(c);
    landIdleOrFall(c);
}

// The ring burst's eight blob velocities, clockwise from straight up.
constexpr std::array<std::array<float, 2>, 8> kRing = {{{0, 0.06f},
                                                        {0.042f, 0.042f},
                                                        {0.054f, -0.006f},
                                                        {0.036f, -0.054f},
                                                        {-0.012f, -0.072f},
                                                        {-0.06f, -0.06f},
                                                        {-0.078f, -0.018f},
                                                        {-0.067f, 0.024f}}};

}  // namespace

void slime_updateSpit65(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, kSpitSoundFrame)) playSound(kSlimeSeSpit);
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    // This start carries no turn flag, so groundSpit still reads the facing the spit was played
    // with.
    start(c, kAction75Anim2020Always);
    groundSpit(c, 1.0f, 1.0f);
}

void slime_updateCrawl133(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int frame = c.frameInfo.frameIndex;
    moveForward(c, frame >= kCrawlSlowFrame ? kCrawlSlowStep : kCrawlStep);
    if (frame >= kCrawlHopFrame && c.mp >= kSlimeSpitMp && pressed(c, KEY_A | KEY_B) &&
        commandDone(c, kCmdDownDown)) {
        // Lifted off the ground where it stands, so that the air spit plays in the air.
        c.position.y += kCrawlHop;
        leaveGround(c);
        c.commands[kCmdDownDown].done = 0;
        // Action 176 spits behind the slime, so turning it about first sends the blob the way it
        // was crawling, unless a held side key turns it again in the start.
        setFacingLeft(c, !c.facingLeft());
        return slime_startAction176Anim4130Turn(c);
    }
    groundUpdateEnd(c, nullptr);
}

void slime_updateSpit142(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, kSpitSoundFrame)) playSound(kSlimeSeSpit);
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    // Spits before the start, since 143's start turns to a held side key and could change the
    // blob's direction. The shares give 1/1.2 of spit 65's forward speed and, for the falling
    // blob, half its rise.
    groundSpit(c, 1.0f / 1.2f, 0.5f);
    start(c, startAction143Anim2220Turn);
}

void slime_updateAirDrop(LCharacter& c) {
    airSpitUpdate(c, kDrop);
}

void slime_updateAirSpitForward174(LCharacter& c) {
    airSpitUpdate(c, kForward);
}

void slime_updateAirSpitBack176(LCharacter& c) {
    airSpitUpdate(c, kBack);
}

void slime_updateRise186(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    // Frames up to 8 hold still; ten steps from frame 9 on lift the slime by 1.5, written straight
    // to the position.
    if (c.actionFrame > kRiseFrom) c.position.y += kSlimeRiseStep;
    if (animationFinished(c)) start(c, slime_startAction187Anim3420Turn);
}

// Needs the spit's MP but spends none.
void slime_updateRingBurst187(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, kSpitSoundFrame)) playSound(kSlimeSeSpit);
    if (!animationFinished(c)) return;
    // At 20 MP all eight blobs leave and the MP stays 20; at 19 none do, yet action 188 follows
    // either way.
    if (c.mp >= kSlimeSpitMp) {
        for (const auto& v : kRing) slimeAirBlob(c, 0, v[0], v[1], kBlobDrop);
    }
    start(c, slime_startAction188Anim3430Turn);
}

void slime_updateSink188(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    // Sinks at a fifth of the rise's step, and moves before the ground test so that a touch counts
    // in the same step.
    c.position.y -= kSinkStep;
    if (onGround(c))
        setFallAction(c);
    else if (animationFinished(c))
        setIdleAction(c);
}
