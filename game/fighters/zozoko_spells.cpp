// The zozoko's single casts: blue explosion A on the ground (142 into 143) and B in the air (174
// into 175), 10 MP each; the guide beam (147 into 148), 50 MP; the magic circle (156 into 157),
// 200 MP, whose action lasts 120 steps. Each cast leaves on the first update that reaches or
// passes its frame, so a held frame or a second update in one step never casts or pays twice,
// and a frame stepped over at time rate 2 still casts; without the MP the action plays and casts
// nothing.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/zozoko_local.h"
#include "game/fighters/zozoko_starts.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/magic_circle_shots.h"
#include "game/shots/shot_spawners.h"

namespace {

constexpr std::int16_t kSpellExplosionCost = 10, kSpellBeamCost = 50, kSpellCircleCost = 200;
constexpr std::int16_t kExplosionDamage = 80, kBeamDamage = 8, kCircleDamage = 10;
constexpr int kSpellCastFrame = 1;     // animation frame of the explosions and the beam
constexpr int kSpellCircleFrame = 1;   // action frame of the circle
constexpr int kCircleActionEnd = 120;  // action frames of 157

struct Explosion {
    float forward, rise, dirForward, dirY;
};
constexpr Explosion kExplosionA{2.2f, 1.2f, 1, 0};
constexpr Explosion kExplosionB{1.2f, 0.6f, 2, -1};

void castExplosion(LCharacter& c, const Explosion& e) {
    const LVec3 p = c.position;
    spawnBlueExplosionShot(nullptr, kExplosionDamage, p.x + zozokoForward(c, e.forward), c.handle,
                           c.lockOnTarget, p.y + e.rise, p.z, zozokoForward(c, e.dirForward),
                           e.dirY, 0, 0.12f, 0.1f, 1.0f);
    c.addMp(-kSpellExplosionCost);
}

void castBeam(LCharacter& c) {
    spawnGuideBeamShot(nullptr, kBeamDamage, zozokoForward(c, 2.0f), c.handle, 0, 1.3f,
                       c.position.z, zozokoForward(c, 2.5f), zozokoForward(c, 9.0f),
                       zozokoForward(c, 0.5f), 1.0f);
    c.addMp(-kSpellBeamCost);
}

void castCircle(LCharacter& c) {
    const LVec3 p = c.position;
    spawnYellowMagicCircleShot(nullptr, kCircleDamage, p.x + zozokoForward(c, 0.5f), c.handle,
                               c.lockOnTarget, p.y, p.z, 15.0f);
    c.addMp(-kSpellCircleCost);
}

// Probe, windows and the fall; false when the update is over.
bool groundCast(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

// Windows and the landing; false when the update is over.
bool airCast(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return false;
    if (!onGround(c)) return true;
    setIdleAction(c);
    return false;
}

}  // namespace

void zozoko_updateAction143(LCharacter& c) {
    if (!groundCast(c)) return;
    if (reachedAnimFrame(c, kSpellCastFrame) && c.mp >= kSpellExplosionCost)
        castExplosion(c, kExplosionA);
    if (animationFinished(c)) setIdleAction(c);
}

void zozoko_updateAction148(LCharacter& c) {
    if (!groundCast(c)) return;
    if (reachedAnimFrame(c, kSpellCastFrame) && c.mp >= kSpellBeamCost) castBeam(c);
    if (animationFinished(c)) start(c, startAction149Anim2530);
}

void zozoko_updateAction157(LCharacter& c) {
    if (!groundCast(c)) return;
    if (atActionFrame(c, kSpellCircleFrame) && c.mp >= kSpellCircleCost) castCircle(c);
    if (c.actionFrame >= kCircleActionEnd) start(c, startAction158Anim2630);
}

void zozoko_updateAction174(LCharacter& c) {
    if (!airCast(c)) return;
    if (animationFinished(c)) start(c, startAction175Anim4140);
}

void zozoko_updateAction175(LCharacter& c) {
    if (!airCast(c)) return;
    if (reachedAnimFrame(c, kSpellCastFrame) && c.mp >= kSpellExplosionCost)
        castExplosion(c, kExplosionB);
    if (animationFinished(c)) setFallAction(c);
}
