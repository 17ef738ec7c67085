// Small helpers the enemy updates share: the forward sign, the unit random draw and the tests
// that let an event keyed to a family of action frames (every third, every fourth...) fire once
// per frame. Main thread only, from the fixed step.
#pragma once

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"

// d toward the facing (negated facing left).
inline float aheadOf(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// The opening of a ground update: false when the update ends here (the common begin stopped it,
// or the character has left the ground and now falls).
inline bool groundPrologue(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

// Super armour for the rest of this step: hits land without a reaction.
inline void addSuperArmour(LCharacter& c) {
    c.statusGuards |= kGuardSuperArmour;
}

// A float in 0..1 from the game's generator (one draw).
inline float random01() {
    return randomSpread(1.0f) + 0.5f;
}

// True on the first update of the current action frame: a second run at time rate 2 or a held
// step sees the same frame and answers false.
inline bool atNewActionFrame(const LCharacter& c) {
    return c.actionFrame != c.seenActionFrame;
}

// The multiple of k (above 0) that this update is the first to reach, or 0. Below time rate 1 the
// counter may step over it, and the event still fires, once, on the first update past it.
inline int reachedActionFrameMultiple(const LCharacter& c, int k) {
    const int m = c.actionFrame / k * k;
    return m > 0 && m > c.seenActionFrame ? m : 0;
}
