/*
 * Runs the tree's stages that need more than a played-out animation: a hold and a spin that watch
 * the pad, a dive that sinks to the ground and a root attack that spawns a shot.
 */
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_shared_updates.h"
#include "game/enemies/tree.h"
#include "game/shots/owner_bound_shots.h"

namespace {

constexpr float kTreeDropStep = 0.3f;
constexpr float kRootNear = 3.8f, kRootFar = 5.0f, kRootSize = 2.0f;

// KEY_START alone, held or pressed, counts as no input.
bool onlyStart(const LCharacter& c) {
    // Compared by equality, so START together with another key in the same field does not match.
    return c.pad.held == KEY_START || c.pad.pressed == KEY_START;
}

}  // namespace

void tree_updateHold138(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    const bool quiet = c.pad.held == 0 && c.pad.pressed == 0;
    if (!quiet && !onlyStart(c)) start(c, startAction139Anim2430);
}

void tree_updateSpin148(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    pullInAllAround(c);
    if (!onGround(c)) return setFallAction(c);
    // Letting go of A or pressing a further key ends the spin.
    const bool spinning = held(c, KEY_A) && c.pad.pressed == 0;
    if (!spinning && !onlyStart(c)) start(c, startAction149Anim2530);
}

void tree_updateAirAttack174(LCharacter& c) {
    if (groundUpdateBegin(c) && animationFinished(c)) start(c, treeDrop175);
}

void tree_updateDrop175(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // A fixed 0.3 per update, so a height of 3 takes about ten.
    c.position.y -= kTreeDropStep;
    if (onGround(c)) start(c, treeLanding176);
}

void tree_updateRootAttack187(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 1)) {
        // At x 20 facing left, the far root appears at 15 and the near one at 16.2.
        const float ahead = (c.work.word & 0xffff) != 0 ? kRootFar : kRootNear;
        spawnRootFeelerShot(nullptr, c.position.x + (c.facingLeft() ? -ahead : ahead), c.handle,
                            c.lockOnTarget, 0, c.position.z, kRootSize);
    }
    groundUpdateEnd(c, &startAction188Anim2830);
}
