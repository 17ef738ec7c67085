// The killer bee's three MP dashes: the ground dash that climbs with A (186, 187, 188), the air
// dash that sinks (212, 213, 214) and the diving dash (217, 218, 219). Each step of a dash moves
// x by its step in the dash direction and y by its table's amount; the fast middle action costs
// 1 MP every ten action frames (never on frame 0, which only a second run at time rate 2 sees, and
// once per frame) and ends early when blocked by a wall after action frame 6 or when MP runs out.
// The air dashes end on landing; the ground dash does not.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/killerbee_local.h"

namespace {

constexpr int kBlockedAfter = 6;  // action frame
constexpr int kCostEvery = 10;    // action frames
constexpr int kClimbFaster = 29;  // 187's last fast action frame

void dashMove(LCharacter& c, float x, float y) {
    c.position.x += killerbeeDashLeft(c) == 1 ? -x : x;
    c.position.y += y;
}

// 1 MP on every tenth action frame, once.
void dashCost(LCharacter& c) {
    const int f = c.actionFrame;
    if (f > 0 && f % kCostEvery == 0 && atActionFrame(c, f)) c.addMp(-1);
}

bool blockedOrSpent(const LCharacter& c) {
    return ((c.contactFlags & kContactWall) && c.actionFrame > kBlockedAfter) || c.mp < 1;
}

// Windows, the move and the landing of an air dash; false when the update is over.
bool killerbeeAirDash(LCharacter& c, float x, float y) {
    if (checkSpecialMoveInput(c)) return false;
    dashMove(c, x, y);
    if (!onGround(c)) return true;
    setIdleAction(c);
    return false;
}

bool strong(const LCharacter& c) {
    return killerbeeDashStrength(c) == 4;
}

bool evenFrame(const LCharacter& c) {
    return c.actionFrame % 2 == 0;
}

// 187's climb with A: more the longer it runs, on even action frames.
float climb(const LCharacter& c) {
    if (strong(c) || !evenFrame(c)) return 0;
    const int f = c.actionFrame;
    return f < 10 ? 0.01f : f < 20 ? 0.06f : f < 30 ? 0.09f : 0.16f;
}

}  // namespace

void killerbee_updateDash186(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    dashMove(c, 0.06f, 0);
    if (animationFinished(c)) start(c, startAction187Anim4420TurnAfter);
}

void killerbee_updateDash187(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    dashMove(c, c.actionFrame <= kClimbFaster ? 0.18f : 0.12f, climb(c));
    dashCost(c);
    if (animationFinished(c) || blockedOrSpent(c)) start(c, startAction188Anim4430TurnAfter);
}

void killerbee_updateDash188(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    dashMove(c, 0.06f, -0.06f);
    if (animationFinished(c)) setFallAction(c);
}

void killerbee_updateDash212(LCharacter& c) {
    if (killerbeeAirDash(c, 0.06f, 0) && animationFinished(c))
        start(c, startAction213Anim4420TurnAfter);
}

void killerbee_updateDash213(LCharacter& c) {
    const float sink = strong(c) ? (evenFrame(c) ? 0.09f : 0.06f) : (evenFrame(c) ? 0.03f : 0.01f);
    if (!killerbeeAirDash(c, 0.18f, -sink)) return;
    dashCost(c);
    if (animationFinished(c) || blockedOrSpent(c)) start(c, startAction214Anim4430TurnAfter);
}

void killerbee_updateDash214(LCharacter& c) {
    if (killerbeeAirDash(c, 0.06f, -0.06f) && animationFinished(c)) setFallAction(c);
}

void killerbee_updateDash217(LCharacter& c) {
    if (killerbeeAirDash(c, 0.06f, 0) && animationFinished(c))
        start(c, startAction218Anim4520TurnAfter);
}

void killerbee_updateDash218(LCharacter& c) {
    if (!killerbeeAirDash(c, 0.18f, -0.12f)) return;
    dashCost(c);
    if (animationFinished(c) || blockedOrSpent(c)) start(c, startAction219Anim4530TurnAfter);
}

void killerbee_updateDash219(LCharacter& c) {
    if (killerbeeAirDash(c, 0.09f, -0.03f) && animationFinished(c)) setFallAction(c);
}
