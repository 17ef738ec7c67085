/*
 * Changes the character fields that action starts and updates have in common: facing, fall speed,
 * push distance, side and defeat flags. Most helpers work directly on the character passed in,
 * while sounds and defeat counts go out through installed services. A push lives in the per-action
 * work fields, so pushStep depends on the frame word and distance stored there beforehand.
 */
#include "game/actions/action_local.h"

#include <algorithm>
#include <cmath>

#include "game/actions/action_services.h"
#include "game/objects/display_node.h"

float speedFactor(const LCharacter& c) {
    return float(c.stats[kStatSpeed] + 120) / 125.0f;
}

void setFacingLeft(LCharacter& c, bool left) {
    c.charaFlags = std::uint8_t((c.charaFlags & ~kCharaFacingLeft) | (left ? kCharaFacingLeft : 0));
}

void clearDoubleTaps(LCharacter& c) {
    c.commands[kCmdLeftLeft].done = 0;
    c.commands[kCmdRightRight].done = 0;
}

void playSound(int id) {
    objectPresentation().playSoundEffect(id);
}

// From -0.49 with g 0.02 the speed passes the floor, is set to -0.5, and the drag applies in that
// step.
void fallVelocity(LCharacter& c, float g, bool dragDepth) {
    c.velocity.y -= g;
    if (c.velocity.y < kFallFloor) {
        c.velocity.y = kFallFloor;
        c.velocity.x *= kAirDrag;
        if (dragDepth) c.velocity.z *= kAirDrag;
    }
}

bool offerInput(LCharacter& c) {
    for (LCharaOpSlot slot : {kOpMoveInput, kOpSpare, kOpButtonY, kOpButtonA, kOpButtonB})
        if (c.typeOps->run(slot, c)) return true;
    return false;
}

void restoreSide(LCharacter& c) {
    if (c.burnTimer == 0 && c.shockTimer == 0 && c.petrifyTimer == 0) c.currentTeam = c.team;
}

// With 10 frames and distance 3, n / 2 is 5, so this step moves 0.6 and leaves 2.4. Below 2 frames
// the whole rest goes at once, which also avoids dividing by zero.
float pushStep(LCharacter& c) {
    const int n = c.work.word;
    const float distance = wordFloat(c.work.float1);
    const float d = n < 2 ? distance : distance / float(n / 2);
    setWordFloat(c.work.float1, distance - d);
    return d;
}

void countDefeat(LCharacter& c) {
    LActionServices& services = actionServices();
    if (!services.stageModeRunning() || (c.stageCountFlags & 0x02)) return;
    if (c.stageCountFlags & 0x04) c.keepBody = 1;
    if (c.stageKinds & 0x7f) {
        // Marks the character so that later calls return early and the defeat counts once.
        c.stageCountFlags |= 0x02;
        services.countStageDefeat();
    }
}

int pushFrameCount(int frames, float distance) {
    constexpr float kMaxFrames = 32767;
    if (frames != 0) return frames;
    const float n = distance / 0.1f;
    // NaN would pass through clamp, and converting it to int is undefined.
    if (std::isnan(n)) return 0;
    return int(std::clamp(n, -kMaxFrames, kMaxFrames));
}

void scriptedMotionOff(LCharacter& c) {
    c.contactFlags &= ~kContactCollision;
    c.boxKinds &= ~kScriptedBoxKinds;
}
