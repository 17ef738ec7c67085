// What the common actions need of parts of the game built elsewhere: shots, the stage's drop
// kinds, its lane stretches and the defeat counter, a fading body's draw mode and a quake's
// shaking point. Effects they spawn themselves (game/shots).
// The application installs its implementation at set-up (the stage's); using it before then stops
// the program. Sounds go through the object presentation (display_node.h). Main thread only.
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

class LCharacter;

class LActionServices {
public:
    virtual ~LActionServices() = default;

    // Shots: type 67's answer to a hit, a thrown body's burst and the dropped bombs.
    virtual void firePoisonShots(LCharacter& shooter) = 0;
    virtual void burstExplosion(LCharacter& body, const LVec3& at) = 0;
    virtual void dropBomb(LCharacter& body, bool big, int variant, const LVec3& from,
                          const LVec3& aim) = 0;
    // The drop kind the stage gave the character (0 none).
    virtual int dropKind(const LCharacter& character) = 0;
    // The draw-mode change of a fading body and the shaking point of a quake special.
    virtual void fadeBodyNode(LCharacter& character) = 0;
    virtual void shakePoint(const LVec3& at) = 0;
    // Whether lane `lane` has a blocked stretch with x strictly inside it.
    virtual bool laneBlockedAt(int lane, float x) = 0;
    // The stage mode's defeat counter (only while a stage mode exists).
    virtual bool stageModeRunning() = 0;
    virtual void countStageDefeat() = 0;
};

// The installed services (the program stops when there are none).
LActionServices& actionServices();
// The installed services, or null.
LActionServices* installedActionServices();
// Installs services (null: none); the caller keeps them alive while installed.
void setActionServices(LActionServices* services);
