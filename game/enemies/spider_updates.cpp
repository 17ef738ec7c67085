#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/spider.h"
#include "game/shots/lob_shots.h"
#include "game/shots/thrown_shots.h"

namespace {

constexpr float kPounceStep = 0.12f;
constexpr float kBlobSize = 2.0f, kSpiderAirRange = 10.0f;

// A blob of a volley: its animation frame, whether the one-blob spit throws it too, and its
// share of the rise speed (ground) or its distance ahead (air).
struct Blob {
    int frame;
    bool single;
    float share;
};
constexpr Blob kGroundBlobs[] = {{22, false, 0.6f}, {24, true, 0.5f}, {26, false, 0.55f}};
constexpr Blob kAirBlobs[] = {{20, false, 1.6f}, {22, true, 1.2f}, {24, false, 0.8f}};

bool threeBlobs(const LCharacter& c) {
    return c.typeWork.airCounters[kSpiderVolleyCounter] != 0;
}

// The blob due in this update: reached its frame, belongs to the volley and MP is there.
bool blobDue(LCharacter& c, const Blob& b) {
    if (!reachedAnimFrame(c, b.frame) || (!b.single && !threeBlobs(c)) || c.mp < kSpiderBlobMp)
        return false;
    playSound(kSeSpit);
    c.mp = std::int16_t(std::min<int>(c.maxMp, c.mp - kSpiderBlobMp));
    return true;
}

void groundBlob(LCharacter& c, const Blob& b) {
    const float rise = c.typeParam->jumpSpeed * b.share;
    float speed = speedFactor(c) * c.typeParam->jumpForwardSpeed;
    if (!threeBlobs(c)) speed /= 1.2f;
    speed = aheadOf(c, speed);
    const LVec3& p = c.position;
    if (c.lockOnTarget != 0)
        spawnDokuHomingShot(nullptr, 0, c.handle, c.lockOnTarget, 1.0f, 0, speed, rise, 0,
                            kBlobSize);
    else
        spawnRapDokuShot(nullptr, p.x + aheadOf(c, 2.0f), c.handle, 0, p.y + 1.0f, p.z, speed, rise,
                         0, kBlobSize);
}

void spiderAirBlob(LCharacter& c, const Blob& b) {
    const LVec3& p = c.position;
    spawnDokuShot(nullptr, p.x + aheadOf(c, b.share), c.handle, 0, p.y + 0.7f, p.z,
                  aheadOf(c, 0.2f), -0.2f, 0, 0.2f, kSpiderAirRange, kBlobSize);
}

// Landing goes idle at once; otherwise the next action at the animation's end.
void landIdleOrNext(LCharacter& c, const LStart& next) {
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        start(c, next);
}

// Gravity reaches the vertical speed (and its clamp the horizontal one) but only x moves.
void spiderGlide(LCharacter& c) {
    fallVelocity(c, c.gravity, false);
    c.position.x += c.velocity.x;
}

}  // namespace

void spider_updatePounce79(LCharacter& c) {
    if (!checkSpecialMoveInput(c)) landIdleOrNext(c, spider_startAction80Anim4020);
}

void spider_updatePounce80(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    moveForward(c, kPounceStep);
    landIdleOrNext(c, spider_startAction81Anim4030);
}

void spider_updateSpit142(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    for (const Blob& b : kGroundBlobs)
        if (blobDue(c, b)) groundBlob(c, b);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) spider_startAction143Anim2820(c);
}

void spider_updateAction174(LCharacter& c) {
    if (groundUpdateBegin(c)) landIdleOrNext(c, spider_startAction175Anim4120);
}

void spider_updateGlide176(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    spiderGlide(c);
    landIdleOrNext(c, spider_startAction177Anim4140);
}

void spider_updateGlide177(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    spiderGlide(c);
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}

void spider_updateAirSpit180(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    for (const Blob& b : kAirBlobs)
        if (blobDue(c, b)) spiderAirBlob(c, b);
    landIdleOrNext(c, spider_startAction181Anim4220);
}

void spider_updateAction181(LCharacter& c) {
    if (groundUpdateBegin(c)) landIdleOrNext(c, spider_startAction182Anim4230);
}
