// The killer bee's fall steering, its sting chain (199, 200, 201 with 202) and its flare attack
// (142 to 145). The flash and the flare leave on the first update that reaches their frame, so a
// held frame or a second run at time rate 2 never fires or pays twice; without 100 MP the flare
// actions play and fire nothing.
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/killerbee_local.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr int kSeSpShoot = 56;
constexpr std::uint16_t kAnimStand = 110, kAnimFall = 1040;
constexpr float kSteerFactor = 3;  // times the walk speed
constexpr std::int16_t kKillerbeeFlareDamage = 50, kFlareCost = 100;
constexpr float kMuzzleForward = 0.56f, kMuzzleRise = 0.38f;
constexpr std::uint16_t kTexMuzzle = 32;
constexpr int kStingFrom = 20, kStingTo = 29;  // second frame values where B goes on to 200
constexpr int kRepeatBefore = 18;              // 200's second frame values open to B and A

float facingForward(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

void muzzleFlash(LCharacter& c) {
    spawnScalingZoomEffect(nullptr, facingForward(c, kMuzzleForward), kMuzzleRise, c.handle, 0.1f,
                           {}, {}, {20, 20, 20}, {2, 2, 2}, 0, 2, kTexMuzzle, 24,
                           {0.1f, 0.25f, 1, 1});
}

void blueFlare(LCharacter& c) {
    playSound(kSeSpShoot);
    const LVec3 p = c.position;
    spawnBlueFlareShot(nullptr, kKillerbeeFlareDamage, p.x + facingForward(c, kMuzzleForward),
                       c.handle, c.lockOnTarget, p.y + kMuzzleRise, p.z, facingForward(c, 0.2f), 0,
                       0, 0.2f, 15, 5);
    c.addMp(-kFlareCost);
}

// Probe and windows; false when a handler started an action.
bool begin(LCharacter& c) {
    groundProbe(c);
    return !checkSpecialMoveInput(c);
}

}  // namespace

bool killerbee_startAction142(LCharacter& c) {
    if (!start(c, startAction142Anim2210StopTurnAfterCounted)) return false;
    ++killerbeeAirAttacks(c);
    return true;
}

// A held direction sets the fall's speed (and the falling pose); letting go stops only a speed
// the steering set, so a knock-back keeps its own.
void killerbee_steerFall(LCharacter& c) {
    const float s = kSteerFactor * c.typeParam->walkSpeed * speedFactor(c);
    if (held(c, KEY_LEFT) || held(c, KEY_RIGHT)) {
        const bool left = held(c, KEY_LEFT);
        setFacingLeft(c, left);
        c.velocity.x = left ? -s : s;
        if (c.animId == kAnimStand) c.animId = kAnimFall;
    } else if (std::fabs(c.velocity.x) == s) {
        c.velocity.x = 0;
        if (c.animId == kAnimFall) c.animId = kAnimStand;
    }
}

void killerbee_updateFall15(LCharacter& c) {
    killerbee_steerFall(c);
    commonActionHandler(c);
}

void killerbee_updateAction65(LCharacter& c) {
    if (begin(c) && animationFinished(c)) start(c, startAction75Anim2020Always);
}

void killerbee_updateThenIdle(LCharacter& c) {
    if (begin(c) && animationFinished(c)) setIdleAction(c);
}

void killerbee_updateAction199(LCharacter& c) {
    if (!begin(c)) return;
    const int f = c.frameInfo.frameIndex2;
    if (pressed(c, KEY_B) && f >= kStingFrom && f <= kStingTo)
        start(c, startAction200Anim3620AlwaysTurnAfter);
    else if (animationFinished(c))
        setIdleAction(c);
}

// B repeats the sting and A shoots; pressed together, the shot wins.
void killerbee_updateAction200(LCharacter& c) {
    if (!begin(c)) return;
    if (c.frameInfo.frameIndex2 < kRepeatBefore && pressed(c, KEY_A | KEY_B)) {
        if (pressed(c, KEY_B)) start(c, startAction200Anim3620AlwaysTurnAfter);
        if (pressed(c, KEY_A)) start(c, startAction201Anim3630TurnAfter);
        return;
    }
    if (animationFinished(c)) start(c, startAction202Anim3640TurnAfter);
}

void killerbee_updateAction201(LCharacter& c) {
    if (!begin(c)) return;
    if (atActionFrame(c, 10)) muzzleFlash(c);
    if (reachedAnimFrame(c, 36) && c.mp >= kFlareCost) blueFlare(c);
    if (animationFinished(c)) setIdleAction(c);
}

void killerbee_updateAction142(LCharacter& c) {
    if (!checkSpecialMoveInput(c) && animationFinished(c))
        start(c, startAction143Anim2220TurnAfter);
}

void killerbee_updateAction143(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (atActionFrame(c, 1)) muzzleFlash(c);
    if (animationFinished(c)) start(c, startAction144Anim2230TurnAfter);
}

void killerbee_updateAction144(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, 1) && c.mp >= kFlareCost) blueFlare(c);
    if (animationFinished(c)) start(c, startAction145Anim2240TurnAfter);
}
