// Extra tests of the enemy think rules that several action sets read: the facing (a rule per
// facing sets the down-forward command that turns that way), a target at exactly the own height
// and a height difference of at least 1. Main thread only.
#pragma once

#include "game/actions/think_rules.h"
#include "game/objects/character.h"

inline bool thinkFacingLeft(const LCharacter& c, const LThinkView&) {
    return c.facingLeft();
}
inline bool thinkFacingRight(const LCharacter& c, const LThinkView&) {
    return !c.facingLeft();
}
inline bool thinkLevel(const LCharacter&, const LThinkView& v) {
    return v.dy == 0;
}
