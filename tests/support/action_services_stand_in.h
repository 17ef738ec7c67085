// A stand-in of the common actions' services for tests that run characters without the stage:
// no shots, no drop kinds, no blocked lane stretches and no stage mode, every operation doing
// nothing and answering "no". A test installs it (or a recorder built on it) for as long as its
// characters act; ActionServicesStandIn installs one and ScopedActionServices a
// recorder, each putting back what was there before. Main thread only.
#pragma once

#include "game/actions/action_services.h"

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

// Installs services while it lives, then puts back what was installed before.
class ScopedActionServices {
public:
    explicit ScopedActionServices(LActionServices& services)
        : previous_(installedActionServices()) {
        setActionServices(&services);
    }
    ~ScopedActionServices() { setActionServices(previous_); }
    ScopedActionServices(const ScopedActionServices&) = delete;
    ScopedActionServices& operator=(const ScopedActionServices&) = delete;

private:
    LActionServices* previous_;
};

// Installs a stand-in while it lives.
class ActionServicesStandIn {
public:
    ActionServicesStandIn() = default;
    ActionServicesStandIn(const ActionServicesStandIn&) = delete;
    ActionServicesStandIn& operator=(const ActionServicesStandIn&) = delete;

private:
    LActionServicesStandIn services_;
    ScopedActionServices installed_{services_};
};
