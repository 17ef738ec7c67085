// Updates of guarding on the ground and in the air, of guard pushes and of lane changes.
#include <algorithm>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_updates_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/objects/angle_ops.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"

namespace {

// True when all the given keys went down on the same step; one held from earlier does not count.
bool bothPressed(const LCharacter& c, KeyBits keys) {
    return (c.pad.pressed & keys) == keys;
}

// The push of a guard block or crush over the frames left in the per-action word and
// the distance in the first scratch float.
void guardPush(LCharacter& c) {
    // A push with a vertical part skips the probe, which would otherwise work against it.
    if (onGround(c) && c.knockBackDir.y == 0) groundProbe(c);
    // The count is read before pushStep and written back after it, so a call lowers it by exactly
    // one.
    const int n = c.work.word;
    const float d = pushStep(c);
    c.work.word = n - 1;
    // The velocity holds the distance of this step, which updateGuardBlock reads for its smoke.
    c.velocity = {c.knockBackDir.x * d, c.knockBackDir.y * d, 0};
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
}

// A completed double tap evades toward the tapped side; turn first when asked.
bool doubleTapEvade(LCharacter& c, bool turn) {
    // Without turn, a left tap counts only while facing right, so the evade goes backwards. With
    // turn, the character is first set to face away from the tapped side, which makes it a
    // backward evade too.
    if (commandDone(c, kCmdLeftLeft) && (turn || !c.facingLeft())) {
        // The command is used up here, so one double tap cannot start a second evade.
        c.commands[kCmdLeftLeft].done = 0;
        if (turn) setFacingLeft(c, false);
        setEvadeAction(c, kPi);
        return true;
    }
    if (commandDone(c, kCmdRightRight) && (turn || c.facingLeft())) {
        c.commands[kCmdRightRight].done = 0;
        if (turn) setFacingLeft(c, true);
        setEvadeAction(c, 0);
        return true;
    }
    return false;
}

// The action setters used here report nothing, so a start is recognised by the changed action
// number; restarting the same number would go unnoticed.
bool started(const LCharacter& c, std::uint16_t before) {
    return c.actionNumber != before;
}

void airGuardPhysics(LCharacter& c) {
    // The factor scales gravity and the height step but not the sideways step, and the drop in one
    // step is limited to kSpeedCap.
    const float f = speedFactor(c);
    fallVelocity(c, c.gravity * f, false);
    c.position.x += c.velocity.x;
    c.position.y += std::max(c.velocity.y * f, -kSpeedCap);
}

// Step 2 of the held guard: holding the far side for ten steps turns around. True when it did.
bool guardTurn(LCharacter& c) {
    // The count packs two values: the low half is the side awaited (1 right, 2 left, 0 none), the
    // high half the countdown. The first step stores 8, the next eight bring it to 0 and the tenth
    // turns; letting go in between starts over.
    int side = c.work.count & 0xffff, countdown = c.work.count >> 16;
    if (side == 0) {
        if (held(c, c.facingLeft() ? KEY_RIGHT : KEY_LEFT)) {
            side = c.facingLeft() ? 1 : 2;
            countdown = 8;
        }
    } else if (!held(c, side == 1 ? KEY_RIGHT : KEY_LEFT)) {
        side = countdown = 0;
    } else if (countdown < 1) {
        c.work.count = 0;
        c.charaFlags ^= kCharaFacingLeft;
        setGuardStartAction(c);
        return true;
    } else {
        --countdown;
    }
    c.work.count = side | countdown << 16;
    return false;
}

// The second scratch float serves as a tap memory: 1 after R with a lane behind, 2 after L with a
// lane in front. The same key again within 15 frames changes lanes: after a tap at frame 20, frame
// 35 still counts and frame 36 has forgotten it.
bool guardTapMemory(LCharacter& c) {
    if (c.work.float2 != 0 && c.actionFrame - c.tapFrame > 15) c.work.float2 = 0;
    if (c.work.float2 == 1 && pressed(c, KEY_R)) {
        c.work.float2 = 0;
        setLaneBackAction(c);
        return true;
    }
    if (c.work.float2 == 2 && pressed(c, KEY_L)) {
        c.work.float2 = 0;
        setLaneFrontAction(c);
        return true;
    }
    return false;
}

// A held direction changes lanes at once, while a lone R or L is just remembered. guardTapMemory
// runs earlier in the step, so one press cannot be both first and second tap. With both keys
// pressed and both lanes present, L is the one kept.
void guardLanes(LCharacter& c) {
    if (laneBehind(c)) {
        if (held(c, KEY_UP) || bothPressed(c, KEY_UP | KEY_R)) return setLaneBackAction(c);
        if (pressed(c, KEY_R)) {
            c.work.float2 = 1;
            c.tapFrame = std::uint16_t(c.actionFrame);
        }
    }
    if (laneInFront(c)) {
        if (held(c, KEY_DOWN) || bothPressed(c, KEY_DOWN | KEY_R)) return setLaneFrontAction(c);
        if (pressed(c, KEY_L)) {
            c.work.float2 = 2;
            c.tapFrame = std::uint16_t(c.actionFrame);
        }
    }
}

}  // namespace

void updateGuardBlock(LCharacter& c) {
    // Whether the block is in the air is told by the animation, not by the ground. The layered
    // types swap 4330 for 4320, both air ids, so the answer holds through the block.
    const bool air = c.animId == 4330 || c.animId == 4320;
    const bool layered = c.typeId == 14 || c.typeId == 15;
    c.guardState = air ? 2 : 1;
    guardPush(c);
    const float moved = std::fabs(c.velocity.x);
    // Smoke appears on every third frame, and only while the push moves at least 0.1 and less than
    // 0.7 a step.
    if (moved >= 0.1f && moved < 0.7f && c.actionFrame % 3 == 0)
        spawnSmokeEffect(c.position.x, c.position.y, c.position.z, 1, 20);
    if (air) {
        if (layered && c.animId == 4330 && animationFinished(c)) c.animId = 4320;
        // In the air the block ends with a quarter of word2 left: at 20 the release comes with 5
        // frames to go, while on the ground the count runs down to 0.
        if (c.work.word2 / 4 >= c.work.word) setAirGuardReleaseAction(c);
    } else {
        if (layered && c.animId != 3220 && animationFinished(c)) c.animId = 3220;
        if (c.work.word < 1) setGuardAction(c);
    }
}

void updateGuardCrush(LCharacter& c) {
    // The first frame settles ground or air for the whole crush; later tests read the animation
    // id, so losing the ground during the push does not switch branches.
    if (c.actionFrame == 1) c.animId = onGround(c) ? 5010 : 7010;
    if (c.work.float2 == 0) {
        guardPush(c);
        const bool air = c.animId == 7010;
        if (air ? c.work.word2 / 4 >= c.work.word : c.work.word < 1) {
            // Second phase: the player and the finished flag are reset so that the end of the push
            // animation is not taken for the end of this one.
            c.animePlayer.reset();
            c.animId = air ? 7020 : 5020;
            c.frameInfo.animFinished = 0;
            c.work.float2 = 1;
        }
        return;
    }
    groundProbe(c);
    if (!animationFinished(c)) return;
    if (c.animId == 5020)
        setIdleAction(c);
    else if (c.animId == 7020)
        setFallAction(c);
}

void updateGuardStart(LCharacter& c) {
    c.guardState = 1;
    groundProbe(c);
    const std::uint16_t before = c.actionNumber;
    // While the guard is being raised a single R or L press is enough for a lane change; the held
    // guard wants a second tap. The lane behind goes before the lane in front, then the double
    // tap, then the held guard.
    if (laneBehind(c) && (held(c, KEY_UP) || bothPressed(c, KEY_UP | KEY_R) || pressed(c, KEY_R)))
        setLaneBackAction(c);
    if (started(c, before)) return;
    if (laneInFront(c) &&
        (held(c, KEY_DOWN) || bothPressed(c, KEY_DOWN | KEY_R) || pressed(c, KEY_L)))
        setLaneFrontAction(c);
    if (started(c, before) || doubleTapEvade(c, true)) return;
    if (animationFinished(c)) setGuardAction(c);
}

void updateGuardHeld(LCharacter& c) {
    c.guardState = 1;
    groundProbe(c);
    // Letting go is tested first, so a lane change, turn or evade from the held guard needs the
    // guard keys still down on that step.
    if (!held(c, KEY_L | KEY_R)) {
        beginAction(c, true);
        c.actionNumber = kActGuardEnd;
        c.animId = 3240;
        c.velocity.y = c.velocity.z = 0;
        return;
    }
    if (guardTapMemory(c) || guardTurn(c)) return;
    if (doubleTapEvade(c, true)) {
        // Drops a half-counted turn, so that it does not carry over into the evade.
        c.work.count = 0;
        return;
    }
    guardLanes(c);
}

void updateGuardReleased(LCharacter& c) {
    groundProbe(c);
    if (offerInput(c) || doubleTapEvade(c, false)) return;
    if (animationFinished(c)) setIdleAction(c);
}

void updateAirGuard(LCharacter& c) {
    c.guardState = 2;
    airGuardPhysics(c);
    // Landing goes to the held ground guard without looking at the keys; updateGuardHeld ends it
    // on its next run if they are up.
    if (onGround(c)) return setGuardAction(c);
    // kActAirGuard runs until its animation ends, whatever the keys do; the other action that uses
    // this update lasts as long as the keys are held.
    if (c.actionNumber == kActAirGuard) {
        if (animationFinished(c)) setAirGuardReleaseAction(c);
    } else if (!held(c, KEY_L | KEY_R)) {
        beginAction(c, true);
        c.actionNumber = kActAirGuardEnd;
        c.animId = 4340;
        c.velocity.z = 0;
    }
}

void updateAirGuardEnd(LCharacter& c) {
    // Input is offered before the move, so an action started here does not also get this step's
    // fall.
    if (offerInput(c)) return;
    airGuardPhysics(c);
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}

void updateLaneStart(LCharacter& c) {
    c.position.y -= kProbeStep;
    if (!onGround(c)) return setFallAction(c);
    // Set again on each step that still has ground; a character that falls has already returned.
    c.charaFlags |= kCharaFreeMotion;
    if (!animationFinished(c)) return;
    if (c.actionNumber == kActLaneFront) return setLaneFrontMoveAction(c);
    beginAction(c, true);
    c.actionNumber = kActLaneBackMove;
    c.animId = 820;
    c.velocity = {};
}

void updateLaneMove(LCharacter& c) {
    c.position.y -= kProbeStep;
    if (!onGround(c)) return setFallAction(c);
    c.charaFlags |= kCharaFreeMotion;
    const LStageView& stage = stageWorld().view();
    const float spacing = stage.laneSpacing();
    // A type set-up may leave a frame count below 1: the move then takes one step.
    const float back = std::max(c.laneFramesBack, 1.0f);
    const float front = std::max(c.laneFramesFront, 1.0f);
    const bool toBack = c.actionNumber == kActLaneBackMove;
    // With a spacing of 2 and 10 frames a step moves z by 0.2, away for the back lane and nearer
    // for the front one.
    c.position.z += toBack ? -spacing / back : spacing / front;
    // A word2 of 1 or 2 adds a slant to the left or right, which over `back` steps comes to 0.4 of
    // the lane spacing.
    if (c.work.word2 == 1) c.position.x -= 0.4f * spacing / back;
    if (c.work.word2 == 2) c.position.x += 0.4f * spacing / back;
    if (!animationFinished(c)) return;
    // Keeps the index within the stage's lanes; a stage that reports no lanes gives 0.
    const int last = std::max(stage.laneCount() - 1, 0);
    if (toBack) {
        setLaneBackArriveAction(c);
        c.laneIndex = std::uint8_t(std::min(c.laneIndex + 1, last));
    } else {
        setLaneFrontArriveAction(c);
        c.laneIndex = std::uint8_t(std::max(c.laneIndex - 1, 0));
    }
    // The animation's end, not the distance covered, finishes the move, so z is set to the exact
    // depth of the new lane; laneIndex must be updated before this.
    c.position.z = stage.laneDepth(c.laneIndex);
    c.work.word2 = 0;
}

void updateLaneArrive(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (!onGround(c)) {
        beginAction(c, true);
        c.actionNumber = kActAirborne;
        c.animId = 1040;
        leaveGround(c);
    } else if (animationFinished(c)) {
        setIdleAction(c);
    }
}
