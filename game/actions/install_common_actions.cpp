/*
 * Fills the character services table with functions of the action code, so that code holding the
 * table can reach defeat checks, lock-on upkeep, box registration and action starts through its
 * pointers; installCommonActions must run before those entries are used.
 */
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/object_handle.h"
#include "game/shots/effect_spawners.h"

namespace {

// The marker over the lock-on target; its holder places it every step.
ObjectHandle spawnLockOnMarker(LCharacter&, ObjectHandle target) {
    // Stays 0 when the spawner writes no handle.
    ObjectHandle marker = 0;
    spawnLockOnEffect(&marker, asCharacter(lookupObject(target)));
    return marker;
}

}  // namespace

void installCommonActions() {
    LCharacterServices& s = characterServices();
    s.checkDefeat = checkDefeat;
    s.validateLockOn = validateLockOn;
    s.validateLockers = validateLockers;
    s.registerCharacterBoxes = registerCharacterBoxes;
    s.setIdleAction = setIdleAction;
    s.setInitialAction = setInitialAction;
    s.setRecoverAction = setRecoverAction;
    s.leaveWorld = countOutSummon;
    s.spawnLockOnMarker = spawnLockOnMarker;
}
