// The witch's per-action updates: the blink that replaces the dash and the guard step, the spells
// (each pays its MP once, when its frame is first reached, and does nothing when MP is short) and
// the air flare with its recoil and speed-scaled fall.
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/littlewitch.h"
#include "game/objects/object_handle.h"
#include "game/shots/flare_shots.h"
#include "game/shots/magic_circle_shots.h"
#include "game/shots/standing_shots.h"

namespace {

constexpr float kBlinkDistance = 3.0f;
constexpr std::uint16_t kBlinkArrivalAnim = 640;
constexpr int kCircleHoldFrames = 179;  // the great circles hold the witch beyond this
constexpr std::uint32_t kLittleWitchStreamColour = 0xFF4040FFu;
constexpr float kRecoilBack = 0.3f, kRecoilUp = 0.7f;

// True (and the price paid) when the caster has the MP.
bool littleWitchPayMp(LCharacter& c, int price) {
    if (c.mp < price) return false;
    c.addMp(-price);
    return true;
}

// The blink: the dash or step animation plays, then the witch is moved by distance in one step
// and plays the arrival before standing.
void blink(LCharacter& c, float distance, bool streamOnA) {
    switch (c.actionPhase) {
        case 0:
            if (streamOnA && pressed(c, KEY_A)) return startAction199Anim3610StopKeepX(c);
            if (!animationFinished(c)) return;
            c.position.x += aheadOf(c, distance);
            c.animId = kBlinkArrivalAnim;
            c.frameInfo.animFinished = 0;
            c.actionPhase = 1;
            return;
        case 1:
            if (animationFinished(c)) setIdleAction(c);
            return;
        default:
            setIdleAction(c);
    }
}

// The ground update around a spell: work runs between the input windows and the end.
template <void (*Work)(LCharacter&)>
void littleWitchSpellUpdate(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    Work(c);
    groundUpdateEnd(c, nullptr);
}

void homingFlare(LCharacter& c) {
    if (!reachedAnimFrame(c, 30) || !littleWitchPayMp(c, kWitchHomingFlareMp)) return;
    spawnHomingFlareShot(nullptr, witchDamage(c, 25, 50), c.position.x + aheadOf(c, 0.8f), c.handle,
                         c.lockOnTarget, c.position.y + 1.0f, c.position.z, aheadOf(c, 0.2f), 0, 0,
                         0.2f, 15.0f, 1.0f);
}

void stoneTower(LCharacter& c) {
    if (!reachedAnimFrame(c, 18) || !littleWitchPayMp(c, kWitchTowerMp)) return;
    spawnStoneTowerShot(nullptr, witchDamage(c, 100, 200), c.position.x + aheadOf(c, 2.5f),
                        c.handle, c.lockOnTarget, c.position.y, c.position.z + 0.1f, 5.0f);
}

void yellowCircle(LCharacter& c) {
    if (!reachedAnimFrame(c, 24) || !littleWitchPayMp(c, kWitchYellowCircleMp)) return;
    spawnYellowMagicCircleShot(nullptr, witchDamage(c, 5, 10), c.position.x + aheadOf(c, 2.0f),
                               c.handle, c.lockOnTarget, c.position.y, c.position.z, 7.5f);
}

// The great circles hold the witch until their animation has finished and 180 frames passed.
bool circleHeld(const LCharacter& c) {
    return !animationFinished(c) || c.actionFrame <= kCircleHoldFrames;
}

// The air flare's fall after the recoil: gravity and the step scaled by the Speed stat.
void flareFall(LCharacter& c) {
    const float s = speedFactor(c);
    c.velocity.y -= c.gravity * s;
    if (c.velocity.y < kAirFallLimit) {
        c.velocity.y = kAirFallLimit;
        c.velocity.x *= kAirFallDrag;
    }
    c.position.x += c.velocity.x;
    c.position.y += std::max(s * c.velocity.y, kAirDropLimit);
}

}  // namespace

std::int16_t witchDamage(const LCharacter& c, std::int16_t player, std::int16_t computer) {
    return c.controller < 5 ? player : computer;
}

void startAction199Anim3610StopKeepX(LCharacter& c) {
    if (!start(c, LStart{199, 3610, kStartStop})) return;
    setWordFloat(c.work.word, c.position.x);
}

void startAction79Anim4110StopCounted(LCharacter& c) {
    if (!start(c, startAction79Anim4110Stop)) return;
    if (c.typeWork.airCounters[2] <= 2) ++c.typeWork.airCounters[2];
}

void littlewitch_updateAction6(LCharacter& c) {
    blink(c, kBlinkDistance, true);
}

void littlewitch_updateAction7(LCharacter& c) {
    blink(c, -kBlinkDistance, false);
}

void littlewitch_updateAction124(LCharacter& c) {
    littleWitchSpellUpdate<homingFlare>(c);
}

void littlewitch_updateAction147(LCharacter& c) {
    littleWitchSpellUpdate<stoneTower>(c);
}

void littlewitch_updateAction156(LCharacter& c) {
    littleWitchSpellUpdate<yellowCircle>(c);
}

void littlewitch_updateAction79(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, 26)) {
        if (littleWitchPayMp(c, kWitchFlareMp))
            spawnBlueFlareShot(nullptr, witchDamage(c, 50, 100), c.position.x + aheadOf(c, 0.7f),
                               c.handle, c.lockOnTarget, c.position.y + 0.3f, c.position.z,
                               aheadOf(c, 0.2f), -0.2f, 0, 0.2f, 15.0f, 5.0f);
        const float jump = c.typeParam->jumpSpeed;
        c.velocity.x = aheadOf(c, -kRecoilBack * jump);
        c.velocity.y = kRecoilUp * jump;
    }
    if (c.frameInfo.frameIndex >= 26) flareFall(c);
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) setFallAction(c);
}

void littlewitch_updateAction199(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    c.position.x = wordFloat(c.work.word);
    groundUpdateEnd(c, &startAction200Anim3620);
}

void littlewitch_updateAction200(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (onGround(c) && atActionFrame(c, 1) && littleWitchPayMp(c, kWitchGreatCircleMp)) {
        const std::int16_t damage = std::int16_t((c.stats[kStatMind] + 3) * 10 / 8);
        spawnStreamMagicCircleShot(nullptr, c.facingLeft() ? 1 : 0, c.position.x + aheadOf(c, 1.0f),
                                   0, 0, c.position.y + 1.5f, c.position.z, damage,
                                   kLittleWitchStreamColour);
    }
    if (!onGround(c)) return setFallAction(c);
    if (!circleHeld(c)) start(c, startAction201Anim3630);
}

void littlewitch_updateAction204(LCharacter& c) {
    standardGroundUpdate(c, &startAction205Anim3620);
}

void littlewitch_updateAction205(LCharacter& c) {
    if (atActionFrame(c, 1) && littleWitchPayMp(c, kWitchGreatCircleMp)) {
        const LCharacter* target = asCharacter(lookupObject(c.lockOnTarget));
        const bool live = target && target->hp > 0;
        spawnThunderMagicCircleShot(nullptr, live ? target->position.x : c.position.x, c.handle, 0,
                                    c.position.y, live ? target->position.z : c.position.z);
    }
    if (!circleHeld(c)) start(c, startAction201Anim3630);
}
