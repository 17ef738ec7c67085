// The knight family's spell: circles and a ring gather over the knight (132), and at the cast's
// end a cluster flare rises to the point 6 above the lock-on target (above the knight himself
// without a live target) for 200 MP; the knight then holds the pose (133) until A is pressed or a
// second passes, and recovers (134).
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/knight_family.h"
#include "game/fighters/knight_local.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr std::int16_t kSpellFlareDamage = 10;
constexpr float kAimAbove = 6.0f, kCastHeight = 2.8f;
constexpr int kHoldSteps = 59;  // the hold ends once the action frame counter passes this

void gatherSpell(LCharacter& c) {
    spawnScalingZoomEffect(nullptr, 0, kCastHeight, c.handle, 0.1f, {}, {}, {20, 20, 20}, {2, 2, 2},
                           0, kKnightBlend, kTexKnightRing, 50, kKnightRed);
    playSound(kSeMagicSquare);
    knightMagicCircles(c.handle, {}, 50);
}

void castClusterFlare(LCharacter& c, std::int16_t damage) {
    const LCharacter* target = knightLockOnTarget(c);
    const LVec3 aim = target ? target->position : c.position;
    const LVec3& p = c.position;
    spawnClusterFlareShot(nullptr, damage, aim.x, aim.y + kAimAbove, c.handle, aim.z, p.x,
                          p.y + kCastHeight, p.z, 0, 0, 0, 0.2f, 15.0f, 5.0f);
    c.addMp(-kKnightSpellCost);
}

}  // namespace

void castSpell132(LCharacter& c, std::int16_t flareDamage) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (atActionFrame(c, 1)) gatherSpell(c);
    if (!animationFinished(c)) return;
    start(c, startAction133Anim2520);
    if (c.mp >= kKnightSpellCost) castClusterFlare(c, flareDamage);
}

void updateSpellCast132(LCharacter& c) {
    castSpell132(c, kSpellFlareDamage);
}

void updateSpellHold133(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c) && (pressed(c, KEY_A) || c.actionFrame > kHoldSteps))
        start(c, startAction134Anim2530);
}
