// The common actions' services that stage play answers: the drop kinds its spawns gave, the
// blocked stretches of its lanes and whether a stage mode runs. Effects and shots stay with the
// stand-in until their rooms exist. Main thread only.
#pragma once

#include "game/actions/action_services.h"

class LStageActionServices : public LActionServicesStandIn {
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
};
