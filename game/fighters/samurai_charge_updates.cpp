// The samurai's charge ladder: down and A start 191, and while A stays held the level climbs
// 191 -> 192 (action frame 10) -> 194 (frame 20 of 192) -> 196 (frame 20 of 194). Releasing A
// ends each level in its own slash: the short slash 193 from 191 or 192, the rising slash 195
// from 194 and the dash slash 197 from 196. Only the hold's duration sets the level.
#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/samurai_local.h"
#include "game/fighters/samurai_starts.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr int kLevelUp191 = 10, kLevelUp192 = 20, kLevelUp194 = 20;  // action frames
constexpr float kRiseKickBack = 0.15f, kRiseKickUp = 0.1f;
constexpr float kDash = 1.35f;  // per step, frames 7-11 of the dash slash
constexpr std::uint16_t kChargeTexDashStreak = 34, kStreakLifetime = 15;

float chargeForwardOf(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// One rung: from action frame `up` on the next level, before it a release starts the slash.
void chargeRung(LCharacter& c, int up, const LStart& next, const LStart& slash) {
    if (!samuraiPrologue(c)) return;
    if (c.actionFrame >= up)
        start(c, next);
    else if (!held(c, KEY_A))
        start(c, slash);
}

void samuraiDashStreak(const LCharacter& c) {
    const float turn =
        c.facingLeft() ? std::numbers::pi_v<float> / 2 : -std::numbers::pi_v<float> / 2;
    const LVec3& p = c.position;
    spawnScalingZoomEffect(nullptr, p.x + chargeForwardOf(c, -1), p.y + 1, 0, p.z + 0.2f,
                           {chargeForwardOf(c, 0.3f), 0, 0}, {}, {40, 10, 1}, {0, 60, 1}, turn, 2,
                           kChargeTexDashStreak, kStreakLifetime, {1, 1, 1, 1});
}

}  // namespace

void samurai_updateCharge191(LCharacter& c) {
    chargeRung(c, kLevelUp191, startAction192Anim3520, startAction193Anim3530Turn);
}

void samurai_updateCharge192(LCharacter& c) {
    chargeRung(c, kLevelUp192, startAction194Anim3540, startAction193Anim3530Turn);
}

void samurai_updateCharge194(LCharacter& c) {
    chargeRung(c, kLevelUp194, startAction196Anim3560, startAction195Anim3550TurnStop);
}

void samurai_updateChargeHold196(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    if (!held(c, KEY_A)) start(c, startAction197Anim3570);
}

void samurai_updateAction193(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    const LVec3& p = c.position;
    if (reachedAnimFrame(c, 4))
        samuraiSlashTrail(c, p.x + chargeForwardOf(c, 1.5f), p.y + 1, p.z + 0.01f);
    if (animationFinished(c)) setIdleAction(c);
}

// The rising slash leaves the ground on its own arc; it ends in the fall wherever it is.
void samurai_updateAction195(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    const LVec3& p = c.position;
    if (reachedAnimFrame(c, 6))
        samuraiSlashTrail(c, p.x + chargeForwardOf(c, 3), p.y + 1, p.z + 0.01f);
    if (reachedAnimFrame(c, 9)) {
        c.velocity.x -= chargeForwardOf(c, kRiseKickBack);
        c.velocity.y += kRiseKickUp;
    }
    if (animationFinished(c)) setFallAction(c);
}

// The dash slash: a side wall met during the dash ends it at once.
void samurai_updateDashSlash197(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (samuraiFrameIn(c, 8, 11) && (c.contactFlags & kContactSideWalls)) return setIdleAction(c);
    if (samuraiFrameIn(c, 7, 11))
        moveForward(c, kDash);
    else if (samuraiFrameIn(c, 12, 23))
        moveForward(c, kSamuraiStep * 3);
    if (reachedAnimFrame(c, 6)) samuraiDashStreak(c);
    groundUpdateEnd(c, nullptr);
}
