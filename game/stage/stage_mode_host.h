// The part of the stage host that the stage mode answers itself: whether it exists, the stage
// row, counting new stage characters, its state, the focus point and the enemies' retreat. Hosts
// derive from LStageModeHost and add the application's side. Main thread only.
#pragma once

#include "game/stage/stage_host.h"

class LStageModeHost : public LStageHost {
public:
    bool stageModeExists() const override;
    const LStageRow* currentStage() const override;
    void countStageSpawn(LCharacter& character, bool nonPlayerTeam) override;
    int stageState() const override;
    LVec3 focusPoint() const override;
    bool enemiesRetreating() const override;
};
