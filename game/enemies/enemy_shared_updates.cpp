#include "game/enemies/enemy_shared_updates.h"

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"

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
