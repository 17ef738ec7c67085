// A character's think step: by its state, the first think, the running step (regeneration,
// common process, pad, action sub-steps, defeat, lanes, lock-on, statuses, counters) and the
// leaving, down and reviving states.
#include <algorithm>
#include <cmath>

#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/character_stats.h"
#include "game/objects/motion_ops.h"
#include "game/objects/object_factory.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr KeyBits kDirections = KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT;
constexpr std::uint8_t kSlotDriven = 0, kSlotIdle = 2;
constexpr float kGroundProbe = 0.015f;

// Counts up without overflowing: 32766 is the highest value returned, and the next step gives
// wrapTo. The action frame wraps to 16383, so a long action does not pass through its early frames
// again.
std::int16_t countUp(std::int16_t value, std::int16_t wrapTo) {
    const int next = value + 1;
    return next >= 32767 ? wrapTo : std::int16_t(next);
}

// Derives the values that depend on the type's weight and size. The frame rectangle is widened in
// place, so a second run would widen it again; moving on to the running state prevents that.
void firstThink(LCharacter& c) {
    const LCharaTypeParam& p = *c.typeParam;
    c.gravity = gravityFromWeight(p.weight);
    // A weight of 50 gives a factor of 1; heavier bodies get less.
    c.knockFactor = 100 / (p.weight + 50);
    c.bodyVolume = p.bodyHeight * p.bodyWidth / 0.45f;
    c.previousPosition = c.position;
    c.laneIndex = std::uint8_t(stageWorld().view().nearestLane(c.position.z));
    c.animePlayer.frameRect[0] -= p.bodyWidth / 2;
    c.animePlayer.frameRect[1] += p.bodyWidth / 2;
    c.animePlayer.frameRect[3] += p.bodyHeight;
    setupCharacterShadow(c);
    c.state = kCharaRunning;
}

// The port's words, or while hit-stop runs the same words with the buttons kept for replay.
void readSlotDevice(LCharacter& c, int slot) {
    CharaPad in;
    stageWorld().view().slotInput(slot, in);
    // No action runs during hit-stop, so buttons pile up in the overrides over its steps while the
    // directions are replaced by the latest ones.
    if (c.hitStop > 0) {
        c.pad = in;
        c.heldOverride = (c.heldOverride & ~kDirections) | in.held;
        c.pressedOverride = (c.pressedOverride & ~kDirections) | in.pressed;
        return;
    }
    // Only 0 reaches this branch. A hit-stop of 2 gives two frozen steps, then this one at 0, and
    // the replay below at -1.
    if (c.hitStop > -1) {
        // The actions run this step and see its presses now: collecting them too would deliver
        // them again next step. Only the buttons pressed during the hit-stop wait for the replay;
        // the held buttons kept with them take this step's directions.
        c.pad = in;
        const KeyBits keptHeld = c.heldOverride & ~kDirections;
        c.heldOverride = keptHeld ? keptHeld | (in.held & kDirections) : 0;
        c.pressedOverride &= ~kDirections;
        return;
    }
    // An override of 0 means nothing is kept. Each one is used once and then cleared, after which
    // the device's own words count again.
    if (c.heldOverride) {
        c.pad.held = c.heldOverride;
        c.heldOverride = 0;
    } else {
        c.pad.held = in.held;
    }
    if (c.pressedOverride) {
        // KEY_X is left out because the skill mode runs during hit-stop too and has already seen
        // that press.
        c.pad.pressed = c.pressedOverride & ~KEY_X;
        c.pressedOverride = 0;
    } else {
        c.pad.pressed = in.pressed;
        c.pad.released = in.released;
    }
}

void updatePlayerPad(LCharacter& c, int slot) {
    if (stageWorld().view().lockState() != 0) {
        // The commands are cleared with the pad, so a half-entered one cannot be completed after
        // the lock ends.
        c.pad = {};
        c.commands = {};
        return;
    }
    if (c.stageCountFlags & kStageKeepsBody) {
        c.pad = {};
    } else {
        const std::uint8_t control = stageWorld().view().slotControl(slot);
        if (control == kSlotIdle)
            c.pad = {};
        else if (control == kSlotDriven)
            readSlotDevice(c, slot);
        else
            characterServices().characterAiThink(c);
    }
    // Command matching reads the finished pad, so it comes after every source of input, computer
    // control included.
    matchCommandInput(c.pad, c.commands[0], 0);
    matchCommandInput(c.pad, c.commands[1], 1);
    c.typeOps->run(kOpMapInput, c);
}

void updatePad(LCharacter& c) {
    if (c.controller <= kControllerLastPlayer)
        updatePlayerPad(c, c.controller);
    else if (c.controller == kControllerNone)
        return;
    else if ((c.stageCountFlags & kStageKeepsBody) || stageWorld().view().lockState() != 0)
        c.pad = {};
    else
        characterServices().characterAiThink(c);
}

// The actions in which the animation's anchor offset carries the body along; in the others
// firstSubStep drops the sideways drift.
bool anchorMoves(std::uint16_t action) {
    return (action >= 25 && action <= 34) || action == 41 || (action >= 64 && action <= 240);
}

void groundTest(LCharacter& c) {
    c.groundCallback(c, c.typeParam->bodyHeight, c.typeParam->bodyWidth, 0);
}

// One full action step: recoil, the action itself, then anchor and drift movement. The ground test
// comes last so that it sees the final position.
void firstSubStep(LCharacter& c) {
    // Recoil loses a tenth each step, so 0.1 moves the body about 1 in all; the cut-off brings the
    // tail to a true 0.
    if (std::fabs(c.recoilX) < 0.0001f) c.recoilX = 0;
    c.position.x += c.recoilX;
    c.recoilX *= 0.9f;
    c.typeOps->run(kOpDispatchAction, c);
    c.driftVelocity.x *= 0.95f;
    // Tested after the dispatch, so a change of action made there already counts.
    if (anchorMoves(c.actionNumber)) {
        // Anchor offsets are mirrored for a character facing left.
        float v = c.driftVelocity.x + (c.facingLeft() ? -c.frameInfo.anchorX : c.frameInfo.anchorX);
        // A speed of 0.23 passes unchanged, while 0.24 and above becomes 0.21.
        if (v >= 0.24f)
            v = 0.21f;
        else if (v <= -0.24f)
            v = -0.21f;
        c.position.x += v;
        c.position.y += c.frameInfo.anchorY;
    } else {
        c.driftVelocity.x = 0;
    }
    groundTest(c);
}

// A second action step in the same fixed step (time scale above 1): no new button presses.
void secondSubStep(LCharacter& c) {
    c.previousPosition.x = c.position.x;
    c.previousPosition.z = c.position.z;
    const KeyBits pressed = c.pad.pressed;
    c.pad.pressed = 0;
    c.typeOps->run(kOpDispatchAction, c);
    // Put back because later parts of the step, such as the skill mode, still read the presses.
    c.pad.pressed = pressed;
    groundTest(c);
}

// Turns the time scale into whole action steps, at most two per call. At 1.5 the first call runs
// one and keeps 0.5, and the second reaches 2 and runs two; at 0.5 an action runs every other
// call. During hit-stop no time is collected.
void updateMotion(LCharacter& c) {
    if (c.hitStop > 0) {
        c.animSpeed = 0;
        // Presses a standing body slightly down so that the ground test below still meets the
        // ground.
        if (c.contactFlags & kContactOnGround) c.position.y -= kGroundProbe;
        stepHitShake(c);
        groundTest(c);
        return;
    }
    c.timeAccumulator += c.timeScale;
    for (int sub = 0; sub < 2 && c.timeAccumulator >= 1; ++sub) {
        // A changed animation gets its first step in the next call; the time not used stays in the
        // accumulator.
        if (sub == 1 && c.animId != c.prevAnimId) break;
        if (sub == 0)
            firstSubStep(c);
        else
            secondSubStep(c);
        c.timeAccumulator -= 1;
    }
    // runningStep set this to 1 before the actions ran, so it is the action's own speed that gets
    // scaled.
    c.animSpeed = c.timeScale * c.animSpeed;
    c.hitShake = c.hitShakeStep = 0;
}

// Draws the character toward the depth of its nearest lane unless it moves freely or the stage has
// no lanes.
void keepLane(LCharacter& c) {
    const LStageView& stage = stageWorld().view();
    if (c.charaFlags & kCharaFreeMotion || stage.laneCount() <= 0) return;
    c.laneIndex = std::uint8_t(stageWorld().view().nearestLane(c.position.z));
    const int lane = std::min<int>(c.laneIndex, stage.laneCount() - 1);
    const float target = stage.laneDepth(lane);
    const float spacing = stage.laneSpacing();
    // With no spacing the step below would be 0 and the body would never arrive, so it is placed
    // at once.
    if (spacing == 0) {
        c.position.z = target;
        return;
    }
    const float step = spacing / 16;
    // Moves at most a sixteenth of the spacing and lands exactly: with spacing 1.6 and 0.25 to go,
    // the moves are 0.1, 0.1 and 0.05.
    c.position.z = std::clamp(target - c.position.z, -step, step) + c.position.z;
}

void updateLockMarker(LCharacter& c) {
    if (!c.lockMarker) return;
    LObject* marker = lookupObject(c.lockMarker);
    // The handle may outlive its object or lead to something of another kind; a new marker is then
    // made.
    if (!marker || !marker->isKindOf(ObjectKind::Effect)) {
        c.lockMarker = characterServices().spawnLockOnMarker(c, c.lockOnTarget);
        // Without a marker the lock itself is given up.
        if (!c.lockMarker) c.lockOnTarget = 0;
        marker = lookupObject(c.lockMarker);
    }
    LMove* target = static_cast<LMove*>(asHit(lookupObject(c.lockOnTarget)));
    if (c.lockOnTarget && target && marker && marker->isKindOf(ObjectKind::Move)) {
        static_cast<LMove*>(marker)->position = {target->position.x, 0.05f,
                                                 target->position.z - 0.05f};
    } else if (!c.lockOnTarget) {
        // The lock is gone: the marker is told through its state, and the handle is dropped so
        // that this runs once.
        if (marker) marker->state = 3;
        c.lockMarker = 0;
    }
}

// frozen: the step ran no action (hit-stop), so the action frame stands with it.
void countSteps(LCharacter& c, bool frozen) {
    if (!frozen) c.actionFrame = countUp(c.actionFrame, 16383);
    // Goes through unsigned so that 32767 wraps to -32768 instead of overflowing.
    c.statusTick = std::int16_t(std::uint16_t(c.statusTick) + 1);
    const int mind = c.stats[kStatMind];
    // The first test also keeps 0 out of the division. A mind of 10 adds 5 ticks and one of 25
    // adds 2.
    const int ticks = c.actionTicks + (mind <= 5 ? 10 : mind < 160 ? 50 / mind : 1);
    c.actionTicks = std::int16_t(ticks > 30000 ? 1000 : ticks);
    if (c.lifeCounter % 10 == 0 && c.guardGauge > 0 && (c.contactFlags & kContactOnGround))
        --c.guardGauge;
    characterServices().updateFade(c);
    c.lifeCounter = countUp(c.lifeCounter, 1000);
    c.hitCountShown = c.hitCountShown + 1 >= 32767 ? 0 : std::uint16_t(c.hitCountShown + 1);
}

// The order matters: the pad is read before the actions that use it, the lane is corrected after
// movement, and statuses come after the lock-on checks. Counters go last, so everything before
// them sees the same tick.
void runningStep(LCharacter& c) {
    if (c.stageCountFlags & kStageKeepsBody) {
        c.state = kCharaDown;
        return;
    }
    LCharacterServices& services = characterServices();
    c.animSpeed = 1;
    if (c.hitStop <= 0) c.guardState = 0;
    stageWorld().view().clearCameraOverride();
    services.regenerate(c);
    c.typeOps->run(kOpCommonProcess, c);
    updatePad(c);
    // Taken before the countdown below: a hit-stop of 1 is 0 by the time countSteps runs, yet this
    // step was frozen.
    const bool frozen = c.hitStop > 0;
    updateMotion(c);
    c.drawOffsetX1 = c.hitShake;
    // Runs down to -1 rather than 0, since readSlotDevice tells the first free step from the
    // replay step after it.
    if (c.hitStop > -1) c.hitStop -= 1;
    services.checkDefeat(c);
    keepLane(c);
    // Free motion asked for in this step takes effect in the next, as keepLane has already run.
    // The shift relies on the two flags being neighbouring bits.
    c.charaFlags = std::uint8_t((c.charaFlags & ~kCharaFreeMotion) |
                                (c.charaFlags & kCharaFreeMotionNext) >> 1);
    // Checked before the marker is updated, so a lock dropped here loses its marker in the same
    // step.
    if (c.lockOnTarget) services.validateLockOn(c);
    services.validateLockers(c);
    updateLockMarker(c);
    services.updateStatuses(c);
    services.promoteAttacker(c);
    countSteps(c, frozen);
}

void leave(LCharacter& c) {
    // Saved before the object is killed, and only for player-controlled characters in quest play.
    if (c.controller <= kControllerLastPlayer && stageWorld().view().isQuestPlay())
        saveCharacterState(c);
    c.state = kCharaDown;
    killObject(&c);
}

void waitDown(LCharacter& c) {
    if (!stageWorld().hasView() || !stageWorld().view().mayRevive(c)) return;
    c.state = kCharaReviving;
    c.boxKinds &= ~(kBoxesBody | kBoxesPush);
    // updateCharacterRevival counts up from here, so an old value would shorten the wait.
    c.reviveTimer = 0;
}

}  // namespace

// Lets the set-up be done ahead of the regular think. The state check makes it harmless to call
// again, and characterThink then goes straight to the running step.
void runCharacterFirstThink(LCharacter& c) {
    if (c.state == kCharaSetUp) firstThink(c);
}

void characterThink(LObject& object) {
    LCharacter* c = asCharacter(&object);
    if (!c) return;
    switch (c->state) {
        case kCharaSetUp:
            firstThink(*c);
            // A new character acts in the same call that sets it up, without losing a step.
            runningStep(*c);
            break;
        case kCharaRunning:
            runningStep(*c);
            break;
        case kCharaLeaving:
            leave(*c);
            break;
        case kCharaDown:
            waitDown(*c);
            break;
        case kCharaReviving:
            characterServices().updateRevival(*c);
            break;
        default:
            break;
    }
}
