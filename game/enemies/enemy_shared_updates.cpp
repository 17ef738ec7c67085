/*
 * Shared steps for enemy updates: two air arcs that differ in what ends them, the animation or the
 * landing, and a pull toward the character. In both arcs an accepted special move skips the
 * movement and the follow-up start.
 */
#include "game/enemies/enemy_shared_updates.h"

#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/objects/character.h"
#include "game/objects/object_handle.h"
#include "game/objects/target_search.h"

namespace {

constexpr float kPullRadius = 12.0f, kPullStrength = 0.05f, kPullNear = 0.15f;

}  // namespace

void updateAirArcThenStart(LCharacter& c, const LStart& next) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (animationFinished(c)) start(c, next);
}

void updateAirArcLandThenStart(LCharacter& c, const LStart& next) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (onGround(c)) start(c, next);
}

void pullInAllAround(LCharacter& c) {
    const float heading = c.facingLeft() ? std::numbers::pi_v<float> : 0.0f;
    // Pi to either side of the heading closes the cone into a full circle, so facing excludes
    // nobody.
    pushCharactersInCone(c.currentTeam, c.position, heading, std::numbers::pi_v<float>, kPullRadius,
                         kPullStrength);
    LCharacter* target = asCharacter(lookupObject(c.lockOnTarget));
    if (!target) return;
    const float dx = target->position.x - c.position.x;
    // The dead zone is wider than one step, so the target never crosses over: from 0.16 it moves
    // to 0.11 and then rests.
    if (dx > kPullNear)
        target->position.x -= kPullStrength;
    else if (dx < -kPullNear)
        target->position.x += kPullStrength;
}
