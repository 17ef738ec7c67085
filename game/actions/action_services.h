// What the common actions need of parts of the game built elsewhere: shots, the stage's drop
// kinds, its lane stretches and the defeat counter, a fading body's draw mode and a quake's
// shaking point. Effects they spawn themselves (game/shots).
// The application installs its implementation at start-up; until then a stand-in that does
// nothing and answers "no" is installed, which is also how the headless tests run. Sounds go
// through the object presentation (display_node.h). Main thread only.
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

// Until the shots, items and stage rooms install theirs: does nothing, answers no.
class LActionServicesStandIn : public LActionServices {
public:
    void firePoisonShots(LCharacter&) override {}
    void burstExplosion(LCharacter&, const LVec3&) override {}
    void dropBomb(LCharacter&, bool, int, const LVec3&, const LVec3&) override {}
    int dropKind(const LCharacter&) override { return 0; }
    void fadeBodyNode(LCharacter&) override {}
    void shakePoint(const LVec3&) override {}
    bool laneBlockedAt(int, float) override { return false; }
    bool stageModeRunning() override { return false; }
    void countStageDefeat() override {}
};

// The installed services (the stand-in until one is installed; never null).
LActionServices& actionServices();
// Installs services (null: the stand-in); the caller keeps them alive while installed.
void setActionServices(LActionServices* services);
