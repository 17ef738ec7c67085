// What the common actions need of parts of the game built elsewhere: effects and shots, item
// drops, the stage's lane stretches and defeat counter, and the computer control's retargeting.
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

    // Smoke: a puff of a kind (10 dash dust, 20 guard slide) and a ring at the feet.
    virtual void smokePuff(const LVec3& at, int kind) = 0;
    virtual void smokeRing(const LVec3& at, float size) = 0;
    // Hit feedback over a character or at a hit point.
    virtual void showHitCount(const LCharacter& target, int count) = 0;
    virtual void metalImpact(const LVec3& at) = 0;
    virtual void criticalSpark(const LVec3& at) = 0;
    // Shots: type 67's answer to a hit, a thrown body's burst and the dropped bombs.
    virtual void firePoisonShots(LCharacter& shooter) = 0;
    virtual void burstExplosion(LCharacter& body, const LVec3& at) = 0;
    virtual void dropBomb(LCharacter& body, bool big, int variant, const LVec3& from,
                          const LVec3& aim) = 0;
    // An item of a drop kind lying at a point.
    virtual void dropItem(int kind, const LVec3& at) = 0;
    // The drop kind the stage gave the character (0 none).
    virtual int dropKind(const LCharacter& character) = 0;
    // Short visual cues: the ring of a counter special, the revive rings, the zoom effects of a
    // lock-on swing, the dust of a retreat's start, the draw-mode change of a fading body and the
    // shaking point of a quake special.
    virtual void colourRing(LCharacter& character) = 0;
    virtual void reviveRings(LCharacter& character) = 0;
    virtual void zoomEffects(LCharacter& character) = 0;
    virtual void dustPuff(LCharacter& character) = 0;
    virtual void fadeBodyNode(LCharacter& character) = 0;
    virtual void shakePoint(const LVec3& at) = 0;
    // An effect of the given name over the character (0 when none could be made), and two
    // expanding rings of an effect texture around it.
    virtual ObjectHandle spawnEffectOver(LCharacter& character, const char* name) = 0;
    virtual void expandingRings(LCharacter& character, int texture) = 0;
    // Whether lane `lane` has a blocked stretch with x strictly inside it.
    virtual bool laneBlockedAt(int lane, float x) = 0;
    // The stage mode's defeat counter (only while a stage mode exists).
    virtual bool stageModeRunning() = 0;
    virtual void countStageDefeat() = 0;
    // The computer control's turn toward a player that hit it.
    virtual void retarget(LCharacter& character, LCharacter& attacker) = 0;
    // Type 17's state byte and type 18's owner's summon count.
    virtual int typeStateByte(const LCharacter& character) = 0;
    virtual void lowerSummonCount(LCharacter& owner) = 0;
};

// Until the effects, shots, items and stage rooms install theirs: does nothing, answers no.
class LActionServicesStandIn : public LActionServices {
public:
    void smokePuff(const LVec3&, int) override {}
    void smokeRing(const LVec3&, float) override {}
    void showHitCount(const LCharacter&, int) override {}
    void metalImpact(const LVec3&) override {}
    void criticalSpark(const LVec3&) override {}
    void firePoisonShots(LCharacter&) override {}
    void burstExplosion(LCharacter&, const LVec3&) override {}
    void dropBomb(LCharacter&, bool, int, const LVec3&, const LVec3&) override {}
    void dropItem(int, const LVec3&) override {}
    int dropKind(const LCharacter&) override { return 0; }
    void colourRing(LCharacter&) override {}
    void reviveRings(LCharacter&) override {}
    void zoomEffects(LCharacter&) override {}
    void dustPuff(LCharacter&) override {}
    void fadeBodyNode(LCharacter&) override {}
    void shakePoint(const LVec3&) override {}
    ObjectHandle spawnEffectOver(LCharacter&, const char*) override { return 0; }
    void expandingRings(LCharacter&, int) override {}
    bool laneBlockedAt(int, float) override { return false; }
    bool stageModeRunning() override { return false; }
    void countStageDefeat() override {}
    void retarget(LCharacter&, LCharacter&) override {}
    int typeStateByte(const LCharacter&) override { return 0; }
    void lowerSummonCount(LCharacter&) override {}
};

// The installed services (the stand-in until one is installed; never null).
LActionServices& actionServices();
// Installs services (null: the stand-in); the caller keeps them alive while installed.
void setActionServices(LActionServices* services);
