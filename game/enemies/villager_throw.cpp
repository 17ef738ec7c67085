// The old woman's throw: at the end of the wind-up (65) the follow-through (66) starts and she
// tosses what a draw of 0..300 picks from the neko's throw table (the same bands): an item, or a
// small or large bomb with an attack attribute, toward her lock-on target or 3 ahead.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/villagers.h"
#include "game/fighters/neko_throw.h"
#include "game/objects/game_random.h"
#include "game/objects/item.h"
#include "game/shots/lob_shots.h"

#include "engine/core/util/random.h"

namespace {

constexpr int kSeThrowBomb = 63;
constexpr float kHandAhead = 0.3f, kBigBombAhead = 0.8f, kRise = 1.5f, kAimAhead = 3.0f;
constexpr float kBombSize = 1.5f;
constexpr std::int16_t kMiniBombDamage = 20;

float forwardOf(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

void toss(LCharacter& c, const LNekoThrow& t) {
    const float aim = forwardOf(c, kAimAhead);
    switch (t.kind) {
        case LNekoThrowKind::Item:
            spawnThrownItem(t.value, forwardOf(c, kHandAhead), c.handle, c.lockOnTarget, kRise, 0,
                            aim, 0, 0);
            return;
        case LNekoThrowKind::MiniBomb:
            spawnMiniBombShot(nullptr, t.value, forwardOf(c, kHandAhead), c.handle, c.lockOnTarget,
                              kRise, 0, aim, 0, 0, kBombSize, kMiniBombDamage);
            return;
        case LNekoThrowKind::BigBomb:
            spawnBigBombShot(nullptr, t.value, forwardOf(c, kBigBombAhead), c.handle,
                             c.lockOnTarget, kRise, 0, aim, 0, 0, kBombSize);
            return;
    }
}

}  // namespace

void baa_updateThrow(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c) || !start(c, startAction66Anim2020)) return;
    playSound(kSeThrowBomb);
    toss(c, nekoThrowFor(nekoThrowNumber(gameRandom().nextFloat())));
}
