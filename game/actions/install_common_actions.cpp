#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/objects/character_services.h"

void installCommonActions() {
    LCharacterServices& s = characterServices();
    s.checkDefeat = checkDefeat;
    s.validateLockOn = validateLockOn;
    s.validateLockers = validateLockers;
    s.registerCharacterBoxes = registerCharacterBoxes;
    s.setIdleAction = setIdleAction;
    s.setInitialAction = setInitialAction;
}
