// The stage's character starts carried out by the common actions: entry walks, runs and jumps,
// falls, leaving the stage, defeat on the spot and the victory pose. install() makes it the
// stage's starts. Main thread only.
#pragma once

#include "game/stage/stage_action_starts.h"

class LStageActionStarts_common final : public LStageActionStarts {
public:
    void install() { setStageActionStarts(this); }
    void uninstall() {
        if (&stageActionStarts() == this) setStageActionStarts(nullptr);
    }

    void startEntryMotion(LCharacter& character, int entry, const LVec3& target, bool facingLeft,
                          float launch, float gravity) override;
    void startFall(LCharacter& character, float fallValue) override;
    void setAiBehaviour(LCharacter& character, int behaviour) override;
    void setAiAggression(LCharacter& character, float aggression) override;
    void stageEntryStep(LCharacter& character) override;
    void startVictoryPose(LCharacter& character) override;
    void killAtOnce(LCharacter& character) override;
    void startLeaveStage(LCharacter& character, float awayFromX) override;
};
