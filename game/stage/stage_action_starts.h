// The character actions the stage starts on the characters it spawns: the entry motions, a fall,
// the computer behaviour and aggressiveness, the stage entry step and the victory pose. The common
// actions install their implementation; until then LStageActionStarts_notBuilt only writes the
// behaviour as the controller value and starts nothing. Main thread only.
#pragma once

#include "game/objects/vec3.h"

class LCharacter;

class LStageActionStarts {
public:
    virtual ~LStageActionStarts() = default;

    // Walk (2), run (3) or jump (4) in from the character's position to target (x and z); a jump
    // rises and falls by the launch and gravity factors (1 for a placement's own entry).
    virtual void startEntryMotion(LCharacter& character, int entry, const LVec3& target,
                                  bool facingLeft, float launch, float gravity) = 0;
    // Starts falling with a fall value (per-step gravity share).
    virtual void startFall(LCharacter& character, float fallValue) = 0;
    virtual void setAiBehaviour(LCharacter& character, int behaviour) = 0;
    // Computer aggressiveness 0..1.
    virtual void setAiAggression(LCharacter& character, float aggression) = 0;
    // The character's first step on the stage.
    virtual void stageEntryStep(LCharacter& character) = 0;
    // The winner's victory pose.
    virtual void startVictoryPose(LCharacter& character) = 0;
    // Defeats the character on the spot (no reaction, no falling).
    virtual void killAtOnce(LCharacter& character) = 0;
    // Walks the character off the stage, away from x.
    virtual void startLeaveStage(LCharacter& character, float awayFromX) = 0;
};

class LStageActionStarts_notBuilt : public LStageActionStarts {
public:
    void startEntryMotion(LCharacter&, int, const LVec3&, bool, float, float) override {}
    void startFall(LCharacter&, float) override {}
    void setAiBehaviour(LCharacter& character, int behaviour) override;
    void setAiAggression(LCharacter&, float) override {}
    void stageEntryStep(LCharacter&) override {}
    void startVictoryPose(LCharacter&) override {}
    // Kills the object outright.
    void killAtOnce(LCharacter& character) override;
    // Kills the object outright as well.
    void startLeaveStage(LCharacter& character, float) override { killAtOnce(character); }
};

// The installed starts (the stand-in until one is installed; never null).
LStageActionStarts& stageActionStarts();
void setStageActionStarts(LStageActionStarts* starts);
