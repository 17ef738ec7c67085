// The common actions' services that stage play answers: the drop kinds its spawns gave, the
// blocked stretches of its lanes and whether a stage mode runs. The effects, shots and enemy
// action sets are not built yet: their operations report themselves through reportNotBuilt and
// do nothing (a spawn makes no object). Main thread only.
#pragma once

#include "game/actions/action_services.h"

class LStageActionServices final : public LActionServices {
public:
    void install() { setActionServices(this); }
    void uninstall() {
        if (&actionServices() == this) setActionServices(nullptr);
    }

    int dropKind(const LCharacter& character) override;
    bool laneBlockedAt(int lane, float x) override;
    bool stageModeRunning() override;
    // A counted defeat or departure joins the stage mode's characters leaving the stage until the
    // book uncounts the character.
    void countStageDefeat() override;

    // Not built yet.
    void smokePuff(const LVec3& at, int kind) override;
    void smokeRing(const LVec3& at, float size) override;
    void showHitCount(const LCharacter& target, int count) override;
    void metalImpact(const LVec3& at) override;
    void criticalSpark(const LVec3& at) override;
    void firePoisonShots(LCharacter& shooter) override;
    void burstExplosion(LCharacter& body, const LVec3& at) override;
    void dropBomb(LCharacter& body, bool big, int variant, const LVec3& from,
                  const LVec3& aim) override;
    void colourRing(LCharacter& character) override;
    void reviveRings(LCharacter& character) override;
    void zoomEffects(LCharacter& character) override;
    void dustPuff(LCharacter& character) override;
    void fadeBodyNode(LCharacter& character) override;
    void shakePoint(const LVec3& at) override;
    ObjectHandle spawnEffectOver(LCharacter& character, const char* name) override;
    void expandingRings(LCharacter& character, int texture) override;
    int typeStateByte(const LCharacter& character) override;
    void lowerSummonCount(LCharacter& owner) override;
};
