/*
 * Thin wrappers that translate the stage's orders into the common actions, so stage code need not
 * know their speeds and parameters.
 */
#include "game/stage/stage_action_starts.h"

#include "game/actions/action_starts.h"
#include "game/actions/ai_control.h"
#include "game/objects/character.h"
#include "game/stage/stage_tables.h"

namespace {

constexpr float kEntryWalkSpeed = 1.0f, kEntryRunSpeed = 1.0f;
constexpr float kLeaveSpeed = 1.0f;
constexpr float kLeaveDistance = 100.0f;

}  // namespace

// Only a jump uses launch and gravity, and the target's y is ignored. Any other entry value starts
// nothing, leaving the character in its current action.
void startStageEntryMotion(LCharacter& c, int entry, const LVec3& target, bool facingLeft,
                           float launch, float gravity) {
    switch (entry) {
        case kEntryWalk:
            setWalkToPointAction(c, facingLeft, target.x, target.z, kEntryWalkSpeed);
            break;
        case kEntryRun:
            setRunToPointAction(c, facingLeft, target.x, target.z, kEntryRunSpeed);
            break;
        case kEntryJump:
            setJumpToPointAction(c, facingLeft, target.x, target.z, launch, gravity);
            break;
        default:
            break;
    }
}

// The fall value is stored before the action starts, so it is already in place when the fall
// begins.
void startStageFall(LCharacter& c, float fallValue) {
    c.gravity = fallValue;
    setFallAction(c);
}

void setStageAiBehaviour(LCharacter& c, int behaviour) {
    ::setAiBehaviour(c, std::uint8_t(behaviour));
}

void setStageAiAggression(LCharacter& c, float aggression) {
    c.ai.aggressiveness = aggression;
}

void startStageEntryStep(LCharacter& c) {
    runCharacterFirstThink(c);
}

void startVictoryPose(LCharacter& c) {
    setAppealAction(c);
}

void killAtOnce(LCharacter& c) {
    killCharacter(c);
}

// A character at x = 10 leaving from 4 heads for 110; with both at 10 it goes left, towards -90.
void startLeaveStage(LCharacter& c, float awayFromX) {
    // The action walks towards x: a point far on the side away from the players.
    const float x =
        awayFromX < c.position.x ? c.position.x + kLeaveDistance : c.position.x - kLeaveDistance;
    setLeaveStageAction(c, x, kLeaveSpeed, 0);
}
