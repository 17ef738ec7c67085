/*
 * Turns decisions of the computer control into pad input: held directions, lane changes and
 * finished double-tap commands, with walking, flying and wandering built on them. The helpers add
 * keys to pad.held, except that runToward and dashAway clear it when they order a dash, so keys
 * held earlier in the think are lost. walkToward and flyToward keep no state and report by number;
 * wanderStep reads that number to move aiStep along, with its goal and pause kept in the AI block.
 */
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/ai_control.h"
#include "game/actions/ai_local.h"
#include "game/actions/think_rules.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/object_handle.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"

namespace {

// Animation during which runToward holds a direction instead of ordering another dash.
constexpr std::uint16_t kAnimDashing = 620;
constexpr float kLedgeProbe = 0.015f;

}  // namespace

int aiTurns() {
    // The floor of 1 matters: pauses are lowered by this number, and with 0 they would never end.
    return std::max<int>(1, stageWorld().objects.computerCount);
}

std::uint8_t aiKind(const LCharacter& c) {
    switch (c.controller) {
        case kAiPartyMember:
        case kAiEngaging:
        case kAiRanged:
        case kAiFollower:
        case kAiFleeing:
        case kAiGroundOrAir:
        case kAiStanding:
        case kAiGuardPoint:
        case kAiRandomWalker:
            return c.controller;
        default:
            return kAiStandard;
    }
}

bool aiChance(float percent) {
    return percentChance(percent);
}

float aiDistance(const LCharacter& a, const LCharacter& b) {
    const LVec3 d{b.position.x - a.position.x, b.position.y - a.position.y,
                  b.position.z - a.position.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool onSideWall(const LCharacter& c) {
    return (c.contactFlags & (kContactRightWall | kContactLeftWall)) != 0;
}

void showAlert(const LCharacter& c) {
    stageWorld().effects().alertMark(c);
}

void holdToward(LCharacter& c, float x) {
    c.pad.held |= x > c.position.x ? KEY_RIGHT : KEY_LEFT;
}

// A dash starts from a finished double-tap command with no keys held, and goes on by holding the
// direction. A target at the same x counts as left.
void runToward(LCharacter& c, const LCharacter& target) {
    const bool right = target.position.x > c.position.x;
    if (c.animId == kAnimDashing) {
        c.pad.held |= right ? KEY_RIGHT : KEY_LEFT;
        return;
    }
    c.commands[right ? kCmdRightRight : kCmdLeftLeft].done = 1;
    c.pad.held = 0;
}

void dashAway(LCharacter& c, const LCharacter& target) {
    // The mirror of runToward: with the target at 10 and the character at 12 it dashes right.
    // Equal x also gives right.
    const bool right = target.position.x <= c.position.x;
    c.commands[right ? kCmdRightRight : kCmdLeftLeft].done = 1;
    c.pad.held = 0;
}

// Holds a direction only when the facing is wrong, so a character already facing its target
// doesn't step forward.
void faceTarget(LCharacter& c, const LCharacter& target) {
    const bool left = target.position.x < c.position.x;
    if (left != c.facingLeft()) c.pad.held |= left ? KEY_LEFT : KEY_RIGHT;
}

// Lanes are compared by index, the higher one being reached with UP; in the same lane nothing is
// held.
void laneToward(LCharacter& c, const LCharacter& target) {
    const int own = stageWorld().view().nearestLane(c.position.z),
              theirs = stageWorld().view().nearestLane(target.position.z);
    if (theirs > own) c.pad.held |= KEY_UP | KEY_R;
    if (theirs < own) c.pad.held |= KEY_DOWN | KEY_R;
}

void randomLaneChange(LCharacter& c) {
    c.pad.held |= (randomInt(1) == 0 ? KEY_UP : KEY_DOWN) | KEY_R;
}

bool typeThink(LCharacter& c) {
    c.typeOps->run(kOpComputerThink, c);
    // Looks at pressed buttons only, so a routine that merely held keys returns false and the
    // caller's movement is added. It relies on characterAiThink clearing pad.pressed at the start.
    return c.pad.pressed != 0;
}

// Arrival needs both the x distance and the lane. When x already fits but the lane doesn't, the
// character stands until the 10 percent chance grants the lane change.
int walkToward(LCharacter& c, float x, float z, float arrival) {
    const int own = stageWorld().view().nearestLane(c.position.z),
              goal = stageWorld().view().nearestLane(z);
    const float dx = x - c.position.x;
    if (std::fabs(dx) <= arrival && goal == own) return 1;
    if (aiChance(10) && goal != own)
        c.pad.held |= (goal > own ? KEY_UP : KEY_DOWN) | KEY_R;
    else if (std::fabs(dx) > arrival)
        holdToward(c, x);
    // The side to probe follows the facing, but a direction held in this think overrides it, since
    // that is where the character will go.
    float ahead = c.facingLeft() ? -1.0f : 1.0f;
    if (c.pad.held & KEY_RIGHT) ahead = 1;
    if (c.pad.held & KEY_LEFT) ahead = -1;
    // Half a body width ahead and just below the character's height: at x 4 with a width of 1,
    // going right, the probe is at 4.5. A free point there means no floor. The keys stay held even
    // when 2 is returned, so the caller has to choose another goal.
    const LVec3 probe{c.position.x + ahead * c.typeParam->bodyWidth / 2, c.position.y - kLedgeProbe,
                      c.position.z};
    if ((c.contactFlags & kContactOnGround) && !stageWorld().view().isPointBlocked(probe)) return 2;
    return 0;
}

int flyToward(LCharacter& c, const LVec3& goal, float arrival) {
    const LVec3 d{goal.x - c.position.x, goal.y - c.position.y, goal.z - c.position.z};
    // Arrival is tested per axis, so the goal is a box rather than a sphere.
    if (std::fabs(d.x) <= arrival && std::fabs(d.y) <= arrival && std::fabs(d.z) <= arrival)
        return 1;
    if (stageWorld().view().nearestLane(goal.z) == stageWorld().view().nearestLane(c.position.z) &&
        aiChance(25) && std::fabs(d.z) > arrival)
        c.pad.held |= (goal.z > c.position.z ? KEY_UP : KEY_DOWN) | KEY_R;
    if (std::fabs(d.x) > arrival) holdToward(c, goal.x);
    if (std::fabs(d.y) > arrival) c.pad.held |= d.y < 0 ? KEY_DOWN : KEY_UP;
    return 0;
}

// Step 0 picks a goal around home, 1 walks there and 2 pauses. Any higher step left by another
// mode falls into the pause branch and soon returns to 0.
void wanderStep(LCharacter& c) {
    LAiBlock& ai = c.ai;
    switch (ai.aiStep) {
        case 0:
            ai.goalPoint.x = ai.homePoint.x + randomSpread(ai.rangeX);
            ai.goalPoint.y = ai.homePoint.y;
            // The goal normally stays in the character's own lane; only 6 percent of them lie at
            // another depth.
            ai.goalPoint.z = c.position.z;
            if (aiChance(6)) ai.goalPoint.z = ai.homePoint.z + randomSpread(ai.rangeZ);
            ai.aiStep = 1;
            break;
        case 1: {
            const int result = walkToward(c, ai.goalPoint.x, ai.goalPoint.z, 0.24f);
            if (result == 1) {
                ai.aiPause = randomInt(120);
                ai.aiStep = 2;
            } else if (result == 2 || (c.contactFlags & kContactWall)) {
                // A ledge or a wall drops the goal, and the next think draws a new one.
                ai.aiStep = 0;
            }
            break;
        }
        default:
            if (ai.aiPause > 0)
                ai.aiPause -= aiTurns();
            else
                ai.aiStep = 0;
            break;
    }
}

ObjectHandle searchCone(const LCharacter& c, float halfAngle, float reach) {
    // Heading 0 points right and kPi left, so the cone opens the way the character faces.
    const float heading = c.facingLeft() ? kPi : 0;
    return findTargetInCone(c.currentTeam, c.position, {heading, halfAngle, 0, reach});
}
