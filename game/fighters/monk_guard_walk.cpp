// The monk's guard walk: while he guards (27) a side direction alone makes him step, guarding,
// toward his facing (207) or away from it (208) at his walking pace. Letting the direction go
// returns to the guard; letting the guard buttons go ends the guard (29).
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/monk_local.h"
#include "game/fighters/monk_starts.h"

namespace {

void startGuardStep(LCharacter& c, const LStart& s) {
    c.guardState = 1;
    if (start(c, s)) c.work.word = c.facingLeft() ? 1 : 0;
}

// away: the step goes against the facing the step began with.
void updateGuardStep(LCharacter& c, bool away) {
    c.guardState = 1;
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    const bool left = (startVariant(c) == 1) != away;
    const KeyBits way = left ? KEY_LEFT : KEY_RIGHT;
    const float step = speedFactor(c) * c.typeParam->walkSpeed;
    if (held(c, way)) c.position.x += left ? -step : step;
    if (!onGround(c)) return setFallAction(c);
    if (!held(c, way))
        setGuardAction(c);
    else if (!held(c, KEY_L | KEY_R))
        setGuardEndAction(c);
}

}  // namespace

void monk_start207(LCharacter& c) {
    startGuardStep(c, startAction207Anim3740StopVariant);
}

void monk_start208(LCharacter& c) {
    startGuardStep(c, startAction208Anim3750StopVariant);
}

bool monk_startGuardWalk(LCharacter& c) {
    const KeyBits side = c.pad.held & kArrowKeys;
    if (side != KEY_LEFT && side != KEY_RIGHT) return false;
    if ((side == KEY_LEFT) == c.facingLeft())
        monk_start207(c);
    else
        monk_start208(c);
    return true;
}

void monk_updateGuardStep207(LCharacter& c) {
    updateGuardStep(c, false);
}

void monk_updateGuardStep208(LCharacter& c) {
    updateGuardStep(c, true);
}
