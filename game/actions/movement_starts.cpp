// Starts of the movement actions: dash, evade, jumps and falls, guards and lane changes.
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/summon_state.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/landing_sounds.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"

namespace {

// Without a direction the angle follows the facing, pi for left and 0 for right; other angles are
// wrapped.
float normalisedAngle(const LCharacter& c, float angle) {
    if (angle == kNoDirection) return c.facingLeft() ? kPi : 0;
    return wrapAngle(angle);
}

// Faces the way of angle (or away from it): left strictly between 112.5 and 247.5 degrees,
// right up to 67.5 or from 292.5; between those the facing stays.
void faceByAngle(LCharacter& c, float angle, bool away) {
    if (angle > 112.5f * kDegree && angle < 247.5f * kDegree)
        setFacingLeft(c, !away);
    else if (angle <= 67.5f * kDegree || angle >= 292.5f * kDegree)
        setFacingLeft(c, away);
}

int pushFrames(int frames, float distance) {
    return pushFrameCount(frames, distance);
}

// A push with almost no x is replaced by one against the facing: +1 when facing left, -1 when
// facing right. That keeps the vector normalised by the callers from being zero.
float guardPushX(const LCharacter& c, float pushX) {
    if (std::fabs(pushX) < 0.001f) return c.facingLeft() ? 1.0f : -1.0f;
    return pushX;
}

// Gives 0 for no side, 1 for left and 2 for right; with both held, right wins because it is tested
// last.
int laneSide(const LCharacter& c) {
    int side = 0;
    if (held(c, KEY_LEFT)) side = 1;
    if (held(c, KEY_RIGHT)) side = 2;
    return side;
}

// Each listed type refuses a guard crush during certain actions of its own; a type whose action is
// not listed still reaches the last test, which refuses it for kActTypeSpecial.
bool crushRefused(const LCharacter& c) {
    const int a = c.actionNumber;
    switch (c.typeId) {
        case 6:
            if (a == 66 || a == 143 || a == 218) return true;
            break;
        case 15:
            if (a == 199) return true;
            break;
        case 21:
            if (a == 163) return true;
            break;
        case 48:
            if (a == 142) return true;
            break;
        case 49:
            if (a == 187) return true;
            break;
        default:
            break;
    }
    return a == kActTypeSpecial;
}

}  // namespace

void setDashAction(LCharacter& c, float angle) {
    playSound(kSeJump);
    angle = normalisedAngle(c, angle);
    beginActionAs(c, kActDash, 610);
    // The dash keeps its state in the work fields, and updateDash reads them the same way: elapsed
    // time in word and speed in word2, both as floats, the direction in float1, and in float2 the
    // steps since the last smoke puff.
    setWordFloat(c.work.word, 0);
    setWordFloat(c.work.word2, 0);
    setWordFloat(c.work.float1, angle);
    c.work.float2 = 0;
    c.work.count = 1;
    faceByAngle(c, angle, false);
}

void setEvadeAction(LCharacter& c, float angle) {
    playSound(kSeSlide);
    if (c.typeId == 17) {
        // Type 17 has its own evade action, and with controller 5 or above it starts nothing while
        // its summoner phase is 0.
        if (c.controller >= 5 && summonerPhase(c) == 0) return;
        beginActionAs(c, kActTypeEvade17, 3410);
        return;
    }
    angle = normalisedAngle(c, angle);
    beginActionAs(c, kActEvade, 710);
    const float d = capSpeed(speedFactor(c) * c.typeParam->dashSpeed);
    setWordFloat(c.work.word, 0);
    setWordFloat(c.work.word2, d / 1.5f);
    setWordFloat(c.work.float1, angle);
    c.work.float2 = 0;
    // The evade gets its whole speed here; updateEvade only takes gravity off the y part and stops
    // x once the character has landed and that animation has finished.
    c.velocity = {c.evadeFactorX * d * cosFloat(angle), c.evadeFactorY * d, 0};
    // Unlike the dash, the evade faces away from its angle: an angle of pi leaves the character
    // facing right.
    faceByAngle(c, angle, true);
}

void setGuardBlockAction(LCharacter& c, int frames, float pushX, float, float force) {
    const float distance = c.knockFactor * force;
    beginAction(c, true);
    c.actionNumber = kActGuardBlock;
    const float x = guardPushX(c, pushX);
    if (onGround(c)) {
        c.animId = 3230;
        // Type 14 picks its block animation at random and keeps the guardState it had.
        if (c.typeId == 14)
            c.animId = std::uint16_t(3230 + randomInt(2));
        else
            c.guardState = 1;
        c.knockBackDir = normalised({x, 0, 0});
    } else {
        c.guardState = 2;
        c.animId = 4330;
        // In the air the push gets a vertical part as large as the horizontal one: x = 1 gives
        // about (0.71, 0.71, 0).
        c.knockBackDir = normalised({x, x, 0});
    }
    // The block lasts between 1 and 120 frames, however small or large the computed count is.
    storePush(c, std::clamp(pushFrames(frames, distance), 1, 120), distance);
}

void setGuardCrushAction(LCharacter& c, int frames, float pushX, float, float force) {
    // A refusal comes before any change, so the running action goes on untouched.
    if (crushRefused(c)) return;
    const float distance = c.knockFactor * force;
    beginAction(c, false);
    c.actionNumber = kActGuardCrush;
    const float x = guardPushX(c, pushX);
    c.knockBackDir = normalised({x, onGround(c) ? 0 : x, 0});
    storePush(c, std::clamp(pushFrames(frames, distance), 1, 120), distance);
    c.work.float2 = 0;
}

void setJumpAction(LCharacter& c) {
    // Both values are taken before the new action begins, because afterwards actionNumber no
    // longer tells that a dash was running. The dash's extra velocity is put back so that
    // setJumpForwardAction can recognise a running jump.
    const bool fromDash = c.actionNumber == kActDash;
    const LVec3 extra = c.extraVelocity;
    beginActionAs(c, kActJumpStart, 1010);
    if (fromDash) c.extraVelocity = extra;
    c.work.word = 0;
    // The directions held at take-off are remembered; updateJumpStart keeps them up to date and
    // picks the straight or the forward jump from them.
    c.work.word2 = std::int32_t(c.pad.held);
}

void setJumpUpAction(LCharacter& c) {
    playSound(kSeJump2);
    beginActionAs(c, kActAirborne, 1020);
    c.work.word = 0;
    leaveGround(c);
    c.velocity = {0, c.typeParam->jumpSpeed, 0};
}

void setJumpForwardAction(LCharacter& c) {
    playSound(kSeJump2);
    // Extra velocity left over from a dash marks a running jump, whose horizontal speed is then
    // taken from driftVelocity. It must be read before it is cleared at the end.
    const bool run = c.extraVelocity.x != 0;
    beginAction(c, true);
    c.actionNumber = kActAirborne;
    c.animId = 1020;
    leaveGround(c);
    c.velocity.y = c.typeParam->jumpForwardRise;
    if (run) c.velocity.x = c.driftVelocity.x;
    c.extraVelocity = {};
}

void setFallAction(LCharacter& c) {
    beginAction(c, true);
    c.actionNumber = kActAirborne;
    c.animId = 1040;
    leaveGround(c);
}

void setLandingAction(LCharacter& c) {
    // In the first 30 counts of its life (0 to 29) a character lands without sound or smoke.
    if (onGround(c) && c.lifeCounter > 29) {
        playLandingSound(c);
        spawnSmokeRingEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth);
    }
    beginAction(c, true);
    c.actionNumber = kActLanding;
    c.animId = 1050;
    c.velocity.y = 0;
}

void setGuardStartAction(LCharacter& c) {
    c.guardState = 1;
    // For controller 17 a finished double tap turns the guard into an evade that way, left winning
    // if both are done. The done byte is cleared so that one double tap gives one evade.
    if (c.controller == 17 && (commandDone(c, kCmdLeftLeft) || commandDone(c, kCmdRightRight))) {
        const bool left = commandDone(c, kCmdLeftLeft);
        setFacingLeft(c, !left);
        c.commands[left ? kCmdLeftLeft : kCmdRightRight].done = 0;
        setEvadeAction(c, left ? kPi : 0);
        return;
    }
    beginActionAs(c, kActGuardStart, 3210);
}

void setGuardAction(LCharacter& c) {
    c.guardState = 1;
    beginActionAs(c, kActGuard, 3220);
    c.work.float2 = 0;
    c.work.side = 0;
}

void setGuardEndAction(LCharacter& c) {
    beginActionAs(c, kActGuardEnd, 3240);
}

void setAirGuardAction(LCharacter& c) {
    // guardState is 2 for guards in the air and 1 for those on the ground.
    c.guardState = 2;
    beginAction(c, true);
    c.actionNumber = kActAirGuard;
    c.animId = 4310;
    c.velocity.z = 0;
}

void setAirGuardReleaseAction(LCharacter& c) {
    c.guardState = 2;
    beginAction(c, true);
    c.actionNumber = kActAirGuardRelease;
    c.animId = 4320;
    c.velocity.z = 0;
}

void setLaneBackAction(LCharacter& c) {
    // The lane is first taken afresh from the depth position, so laneIndex is updated even when
    // the change is refused. With 3 lanes a character on lane 2 gets next = 3 and stays.
    c.laneIndex = std::uint8_t(stageWorld().view().nearestLane(c.position.z));
    const int next = c.laneIndex + 1;
    if (next >= stageWorld().view().laneCount() ||
        actionServices().laneBlockedAt(next, c.position.x))
        return;
    beginActionAs(c, kActLaneBack, 810);
    c.work.word2 = laneSide(c);
}

void setLaneBackArriveAction(LCharacter& c) {
    beginActionAs(c, kActLaneBackArrive, 830);
    if (c.typeId <= 51)
        spawnSmokeRingEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth);
}

void setLaneFrontAction(LCharacter& c) {
    c.laneIndex = std::uint8_t(stageWorld().view().nearestLane(c.position.z));
    // Lane 0 is tested first, so the blocked test is not asked about lane -1.
    if (c.laneIndex == 0 || actionServices().laneBlockedAt(c.laneIndex - 1, c.position.x)) return;
    beginActionAs(c, kActLaneFront, 910);
    c.work.word2 = laneSide(c);
}

void setLaneFrontMoveAction(LCharacter& c) {
    beginActionAs(c, kActLaneFrontMove, 920);
    // The side is read again here, so a direction pressed or let go since the start of the lane
    // change counts.
    c.work.word2 = laneSide(c);
}

void setLaneFrontArriveAction(LCharacter& c) {
    beginActionAs(c, kActLaneFrontArrive, 930);
    if (c.typeId <= 51)
        spawnSmokeRingEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth);
}
