// The old woman's throw: at the end of the wind-up (65) the follow-through (66) starts and she
// tosses what a draw of 0..300 picks from the neko's throw table (the same bands): an item, or a
// small or large bomb with an attack attribute, toward her lock-on target or 3 ahead.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/villagers.h"
#include "game/fighters/neko_throw.h"
#include "game/objects/game_random.h"

#include "engine/core/util/random.h"

namespace {

// Her large bombs leave the hand further ahead than the neko's.
constexpr float kBigBombAhead = 0.8f;

}  // namespace

void baa_updateThrow(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c) || !start(c, startAction66Anim2020)) return;
    playSound(kSeThrowBomb);
    tossNekoThrow(c, nekoThrowFor(nekoThrowNumber(gameRandom().nextFloat())), kBigBombAhead);
}
