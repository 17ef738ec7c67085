// The thief's ground specials: the rush (132), the overhead explosion (137, 138), the bomb throw
// (142, 143), the burst (156, 157), the hop (191, 192), the high jump (204, 205) and the dash
// lunge (209 to 211), with the starts that write more than their descriptor and the motion
// helpers all its updates share. Frame-keyed events fire once per action, when their frame is
// reached or passed (reachedAnimFrame).
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/touzoku.h"
#include "game/fighters/touzoku_local.h"
#include "game/fighters/touzoku_starts.h"

namespace {

constexpr float kHeightHighJump = 2.0f;  // the absolute height 205 starts at
constexpr int kGadgetFrame = 1;          // the explosion and the burst go off on this frame
constexpr float kTouzokuLunge = 1.35f;   // per step on the lunge's frames 16 to 20

bool touzokuFrameIn(const LCharacter& c, int from, int to) {
    const int f = c.frameInfo.frameIndex;
    return f >= from && f <= to;
}

bool touchingSideWall(const LCharacter& c) {
    return (c.contactFlags & (kContactRightWall | kContactLeftWall)) != 0;
}

// 138 and 157: probe, windows, off ground the fall, the gadget once on its frame when the MP is
// there, idle at the end.
void gadgetOnFrame(LCharacter& c, std::int16_t cost, void (*gadget)(LCharacter&)) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, kGadgetFrame) && c.mp >= cost) gadget(c);
    if (animationFinished(c)) setIdleAction(c);
}

}  // namespace

float touzokuJump(const LCharacter& c) {
    return c.typeParam->jumpSpeed;
}

float touzokuForward(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

void touzoku_updateAction132(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f < 8)
        moveForward(c, 0.06f);
    else if (f > 61)
        moveForward(c, -0.03f);
    groundUpdateEnd(c, nullptr);
}

void touzoku_updateAction138(LCharacter& c) {
    gadgetOnFrame(c, kTouzokuExplosionCost, touzokuOverheadExplosion);
}

void touzoku_updateAction142(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    start(c, startAction143Anim2220);
    if (c.mp >= kTouzokuBombCost) touzokuThrowBomb(c);
}

void touzoku_updateAction157(LCharacter& c) {
    gadgetOnFrame(c, kTouzokuBurstCost, touzokuBurst);
}

void touzoku_start192(LCharacter& c) {
    if (start(c, startAction192Anim3520)) c.velocity.x += touzokuForward(c, 0.3f * touzokuJump(c));
}

void touzoku_updateAction191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) touzoku_start192(c);
}

// The hop: the air arc's movement (no landing test) below frame 25, idle at the end.
void touzoku_updateAction192(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (c.frameInfo.frameIndex < 25) airArcMove(c);
    if (animationFinished(c)) setIdleAction(c);
}

void touzoku_start205(LCharacter& c) {
    if (start(c, startAction205Anim3720)) c.position.y = kHeightHighJump;
}

void touzoku_updateAction204(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) touzoku_start205(c);
}

// The lunge flies 1.35 a step on frames 16 to 20; on 17 and 18 a side wall stops it (idle).
void touzoku_updateAction209(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (touzokuFrameIn(c, 16, 20)) {
        if (touzokuFrameIn(c, 17, 18) && touchingSideWall(c)) return setIdleAction(c);
        moveForward(c, kTouzokuLunge);
    }
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, 14)) touzokuSpeedStreak(c);
    if (animationFinished(c)) start(c, startAction210Anim3820);
}

void touzoku_updateAction210(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveForward(c, 0.06f);
    groundUpdateEnd(c, &startAction211Anim3830);
}
