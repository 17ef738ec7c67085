// The golem's updates. The MP-priced ones pay when their frame is first reached, so a held frame
// or time rate 2 pays once; the explosion always goes off, weaker and emptying the MP when the
// full price is missing, while the streak flares simply stop when the MP runs out.
#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/golem.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/thrown_shots.h"

namespace {

constexpr std::uint16_t kGolemTexFlare = 19, kGolemTexRing = 32;
constexpr float kRollStep = 0.15f;
constexpr int kRollFromFrame = 16, kStompFrame = 18, kExplosionFrame = 2, kFlareSpriteFrame = 37,
              kLastFlareFrame = 55, kAirRingFrame = 3;

// Direct inputs that cut the mud spray short, wherever the golem is.
constexpr LHandlerRow kSprayCuts[] = {
    {1, kAnywhere, kNoCommand, KEY_B, KEY_LEFT, kFaceLeft, kAnyStep,
     &startAction132Anim2310TurnStop},
    {2, kAnywhere, kNoCommand, KEY_B, KEY_RIGHT, kFaceRight, kAnyStep,
     &startAction132Anim2310TurnStop},
    {3, kAnywhere, kNoCommand, KEY_B, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction137Anim2410TurnStop},
    {4, kAnywhere, kNoCommand, KEY_A, 0, kFaceLeft, kAnyStep, &startAction147Anim2510TurnStop,
     nullptr, KEY_LEFT},
    {5, kAnywhere, kNoCommand, KEY_A, 0, kFaceRight, kAnyStep, &startAction147Anim2510TurnStop,
     nullptr, KEY_RIGHT},
    {6, kAnywhere, kNoCommand, KEY_A, KEY_DOWN, kFaceKeep, kAnyStep,
     &startAction186Anim3410TurnStop},
};

void mudShot(LCharacter& c) {
    const LVec3& p = c.position;
    const float spread = random01() - 0.5f;
    spawnMudandouShot(nullptr, 10, p.x + aheadOf(c, 1.8f) + spread, c.handle, 0, p.y + 2, p.z,
                      aheadOf(c, 0.3f), -0.28f, 0, 10, 1.5f);
}

// The ring of a landing blow, lying flat.
void groundRing(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x + aheadOf(c, 1), p.y, 0, p.z, {}, {}, {5, 5, 5},
                            {25, 25, 25}, {kRingLyingFlat, 0, 0}, {}, 2, kTexShockwaveStreaks, 20,
                            {});
}

// The explosion belongs to the golem's owner (0 for a placed golem: ownerless and unscaled).
void explosion(LCharacter& c) {
    const bool full = c.mp >= kGolemExplosionMp;
    if (full)
        c.addMp(-kGolemExplosionMp);
    else
        c.mp = 0;
    const LVec3& p = c.position;
    spawnExplosionShot(nullptr, full ? 30 : 20, p.x + aheadOf(c, 3.2f), c.owner, c.owner, p.y + 4,
                       p.z, 0, 0, 0, 1.0f / 600.0f, 0.1f, full ? 1.2f : 0.5f, true);
}

// Action frames 1, 5, 10, ..., 55.
bool atStreakFlareFrame(const LCharacter& c) {
    const int m = reachedActionFrameMultiple(c, 5);
    return atActionFrame(c, 1) || (m != 0 && m <= kLastFlareFrame);
}

void golemStreakFlare(LCharacter& c) {
    const LVec3& p = c.position;
    const float side = random01() * 6 - 3;
    spawnStreakFlareShot(nullptr, 20, p.x + aheadOf(c, 4), c.handle, c.lockOnTarget, p.y + 0.1f,
                         p.z, p.x - aheadOf(c, 0.2f), p.y + 3.5f, p.z, -aheadOf(c, 1), side, 0,
                         0.2f, 25, 0.5f);
}

void halo(const LCharacter& c) {
    spawnSpinningZoomEffect(nullptr, 4, 0, 2, c.handle, 0.1f, {}, {}, {15, 15, 1}, {1, 1, 1},
                            {0, 0, random01() * 2 * std::numbers::pi_v<float>}, {}, 2,
                            kGolemTexFlare, 56, kEffectOrange);
}

}  // namespace

void golem_updateAction65(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    start(c, held(c, KEY_B) ? startAction96Anim2030TurnStep1 : startAction66Anim2020Always);
}

// The roll goes on while B is held and ends at once when it is let go.
void golem_updateRoll96(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.frameInfo.frameIndex >= kRollFromFrame) moveForward(c, kRollStep);
    if (!held(c, KEY_B)) {
        start(c, startAction98Anim2040);
        return;
    }
    groundUpdateEnd(c, &startAction98Anim2040);
}

// Two shots out of every three action frames; direct inputs cut the spray before the ground test.
void golem_updateMudSpray125(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.actionFrame % 3 != 0 && atNewActionFrame(c)) mudShot(c);
    if (runHandlerRows(c, kSprayCuts)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) start(c, startAction126Anim2230);
}

void golem_updateAction137(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, kStompFrame)) {
        groundRing(c);
        stageWorld().view().raiseCameraShake(0.2f, 1.0f / 300.0f);
    }
    groundUpdateEnd(c, &startAction98Anim2040);
}

void golem_updateExplosion148(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, kExplosionFrame)) explosion(c);
    groundUpdateEnd(c, &startAction149Anim2530);
}

void golem_updateAction162(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 1))
        spawnGenkidamaEffect(0, 2 * c.scale.y, 0.01f, c.handle, 15, 37, kEffectOrange);
    if (atActionFrame(c, kFlareSpriteFrame))
        spawnZoomEffect(nullptr, 4, 0, 2, c.handle, 0.1f, {}, {}, 15, 15, 0, 2, kGolemTexFlare, 24,
                        kEffectOrange);
    groundUpdateEnd(c, &startAction163Anim2820);
}

void golem_updateStreakFlares163(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (atActionFrame(c, 1)) halo(c);
    if (atStreakFlareFrame(c) && c.mp >= kGolemStreakFlareMp) {
        golemStreakFlare(c);
        c.addMp(-kGolemStreakFlareMp);
    }
    groundUpdateEnd(c, &startAction164Anim2830);
}

void golem_updateAction78(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (reachedAnimFrame(c, kAirRingFrame)) {
        const LVec3& p = c.position;
        spawnSpinningZoomEffect(nullptr, 4, p.x - aheadOf(c, 0.4f), p.y + 2.5f, 0, p.z + 0.01f, {},
                                {}, {5, 5, 5}, {25, 25, 25}, {}, {}, 2, kGolemTexRing, 10, {});
    }
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, startAction79Anim4020);
}

// The golem hangs: no probe, no gravity.
void golem_updateAction79(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (animationFinished(c)) start(c, startAction80Anim4030);
}

void golem_updateAction174(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    c.position.x += c.velocity.x;
    if (animationFinished(c)) setFallAction(c);
}
