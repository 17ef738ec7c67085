// The thief's gadgets: the lobbed bomb (50 MP), the explosion hanging over its head (100 MP), the
// burst around its body (200 MP: sparks, a one-step strike that may hit targets already struck,
// and a sound), the dust of its dive landings and the speed streak of its dash lunge. Each gadget
// pays its price once it has made its objects, whether or not the object limit let them be made.
#include <numbers>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/fighters/touzoku.h"
#include "game/fighters/touzoku_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/lob_shots.h"
#include "game/shots/shot_spawners.h"

namespace {

constexpr float kGadgetTurn = 6.2831855f;                           // a whole turn of the particles
constexpr float kSpinRange = 0.20943952f, kSpinHalf = 0.10471976f;  // radians per step
constexpr std::uint16_t kGadgetTexSpark = 127, kGadgetTexStreak = 34;
constexpr int kSeBurst = 82;
constexpr LColour kDust{0.8f, 0.65f, 0.55f, 1};

// The burst's strike: attribute 0, damage kind 2, reaction kind 4, no hit-stop.
constexpr std::uint32_t kBurstAttackWord = 0x40200;
constexpr float kBurstAhead = 2.0f, kBurstHalf = 2.0f, kBurstKnock = 0.5f;
constexpr std::uint16_t kBurstReactionFrames = 30;
constexpr std::int16_t kBurstDamage = 10, kBurstSecondDamage = 5;

float unitRandom() {
    return gameRandom().nextFloat();
}

// Four draws in order r1..r4: r1 the sideways speed, r2 the upward speed, r3 the spin, r4 the
// starting angle.
struct Draws {
    float r1, r2, r3, r4;
};
Draws drawFour() {
    Draws d{};
    d.r1 = unitRandom();
    d.r2 = unitRandom();
    d.r3 = unitRandom();
    d.r4 = unitRandom();
    return d;
}

LVec3 particleSpin(const Draws& d) {
    return {0, 0, d.r3 * kSpinRange - kSpinHalf};
}

void burstSparks(const LCharacter& c) {
    const LVec3& p = c.position;
    for (int i = 0; i < 10; ++i) {
        const Draws d = drawFour();
        const LVec3 velocity{touzokuForward(c, d.r1 * 0.02f - 0.01f), d.r2 * 0.05f + 0.01f, 0};
        spawnFadingZoomEffect(nullptr, p.x + touzokuForward(c, kBurstAhead), p.y, 0, p.z + 0.01f,
                              velocity, {}, {10, 10, 1}, {20, 20, 1}, {0, 0, d.r4 * kGadgetTurn},
                              particleSpin(d), 1, kGadgetTexSpark, 180, kEffectWhite);
    }
}

void burstStrike(const LCharacter& c) {
    AttackEntry e;
    e.owner = c.handle;
    e.centre = {c.position.x + touzokuForward(c, kBurstAhead), c.position.y, c.position.z};
    e.half = {kBurstHalf, kBurstHalf, kBurstHalf};
    e.recordIndex = 0;
    e.statusKind = std::uint8_t(kBurstAttackWord);
    e.attribute = std::uint8_t(kBurstAttackWord >> 8);
    e.reactionKind = std::uint8_t(kBurstAttackWord >> 16);
    e.hitStopFrames = std::uint8_t(kBurstAttackWord >> 24);
    e.chipFlag = 0;
    e.dir = {0, 1, 0};
    e.force = kBurstKnock;
    e.duration = kBurstReactionFrames;
    e.redPower = kBurstDamage;
    e.realPower = kBurstSecondDamage;
    e.attackId = 0xFFFF;
    stageWorld().hits.currentAttacks().add(e);  // dropped when the buffer is full
}

}  // namespace

void touzokuThrowBomb(LCharacter& c) {
    spawnMiniBombShot(nullptr, 2, touzokuForward(c, 0.3f), c.handle, c.lockOnTarget, 1.5f, 0,
                      touzokuForward(c, 3.0f), 0, 0, 1.5f, 35);
    c.addMp(-kTouzokuBombCost);
}

void touzokuOverheadExplosion(LCharacter& c) {
    const LVec3& p = c.position;
    spawnExplosionShot(nullptr, 100, p.x, c.handle, 0, p.y + 3.0f, p.z, 0, 0, 0, 0.0016666667f,
                       0.1f, 2.0f, true);
    c.addMp(-kTouzokuExplosionCost);
}

void touzokuBurst(LCharacter& c) {
    playSound(kSeBurst);
    burstSparks(c);
    c.rearmHitHistory();
    burstStrike(c);
    c.addMp(-kTouzokuBurstCost);
}

void touzokuDustBurst(const LCharacter& c, float spread) {
    const LVec3& p = c.position;
    for (int i = 0; i < 6; ++i) {
        const Draws d = drawFour();
        const LVec3 velocity{touzokuForward(c, d.r1 * 0.08f + 0.06f), d.r2 * spread + 0.05f, 0};
        spawnFadingZoomEffect(nullptr, p.x, p.y, 0, p.z + 0.01f, velocity, {}, {7.5f, 7.5f, 1},
                              {15, 15, 1}, {0, 0, d.r4 * kGadgetTurn}, particleSpin(d), 1,
                              kGadgetTexSpark, 30, kDust);
    }
}

void touzokuSpeedStreak(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnScalingZoomEffect(nullptr, p.x - touzokuForward(c, 1.0f), p.y + 1.0f, 0, p.z + 0.2f,
                           {touzokuForward(c, 0.3f), 0, 0}, {}, {40, 10, 1}, {0, 60, 1},
                           c.facingLeft() ? kPi / 2 : -kPi / 2, 2, kGadgetTexStreak, 15,
                           kEffectWhite);
}
