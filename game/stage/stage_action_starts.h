// The character actions the stage starts on the characters it spawns, carried out by the common
// actions: the entry motions, a fall, the computer behaviour and aggressiveness, the stage entry
// step, the victory pose, defeat on the spot and leaving the stage. Main thread only.
#pragma once

#include "game/objects/vec3.h"

class LCharacter;

// Walk (2), run (3) or jump (4) in from the character's position to target (x and z); a jump
// rises and falls by the launch and gravity factors (1 for a placement's own entry).
void startStageEntryMotion(LCharacter& character, int entry, const LVec3& target, bool facingLeft,
                           float launch, float gravity);
// Starts falling with a fall value (per-step gravity share).
void startStageFall(LCharacter& character, float fallValue);
void setStageAiBehaviour(LCharacter& character, int behaviour);
// Computer aggressiveness 0..1.
void setStageAiAggression(LCharacter& character, float aggression);
// The character's first think, run at once: it stays in the action its creation started (idle),
// from which its pad or computer control moves it.
void startStageEntryStep(LCharacter& character);
// The winner's victory pose.
void startVictoryPose(LCharacter& character);
// Defeats the character on the spot (no reaction, no falling).
void killAtOnce(LCharacter& character);
// Walks the character off the stage, away from x.
void startLeaveStage(LCharacter& character, float awayFromX);
