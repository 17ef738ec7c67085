// The steps of a character's think and move that other parts of the game provide (statuses and
// regeneration, defeat, lock-on, computer control, the common actions, box registration, the
// stage's ground and lanes). Each is a plain function; the table starts with functions that do
// nothing, and the parts of the game install theirs at start-up, so the think and move order is
// fixed here whoever fills it. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "game/objects/object_handle.h"

class LCharacter;

struct LCharacterServices {
    using Step = void (*)(LCharacter& character);

    Step regenerate;  // hit-point and skill regeneration
    Step checkDefeat;
    Step validateLockOn;  // while lockOnTarget is set
    Step validateLockers;
    Step updateStatuses;  // status timers, skill mode, modifier display
    Step promoteAttacker;
    Step updateFade;
    Step updateRevival;     // state 5
    Step characterAiThink;  // computer control of the pad
    Step registerCharacterBoxes;
    Step resetAiBlock;
    Step setIdleAction;
    Step setInitialAction;  // type 18's first action
    // The lock-on marker effect over a target; 0 when none could be made.
    ObjectHandle (*spawnLockOnMarker)(LCharacter& character, ObjectHandle target);
    // The stage's ground and wall test of a character (height, half width, flag).
    void (*groundCollision)(LCharacter& character, float height, float halfWidth, int flag);
    Step setRecoverAction;  // a revived character gets up
    Step leaveWorld;        // the character leaves the world, by whatever road (LCharacter::onKill)
};

LCharacterServices& characterServices();
// Puts every service back to doing nothing (tests).
void resetCharacterServices();
// The names of the services still doing nothing, in table order: empty once the program's
// start-up has installed them all.
std::vector<const char*> uninstalledCharacterServices();
