// Updates of the scripted actions: playing animations, fading, vanishing, gliding, walking,
// running and jumping to points and leaving the stage.
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_updates_local.h"
#include "game/actions/effect_cues.h"
#include "game/actions/generic_updates.h"

namespace {

// begin decides whether the action is restarted first; without it only the action number and
// animation change. The jump passes true, the play and glide endings false.
void scriptedFall(LCharacter& c, bool begin) {
    if (begin) beginAction(c, true);
    c.actionNumber = kActAirborne;
    c.animId = 1040;
    leaveGround(c);
}

// Brings back collision and the scripted box kinds at the end of a walk or jump, whose starts
// called scriptedMotionOff. An ending that skipped this would leave the character without them.
void motionOn(LCharacter& c) {
    c.contactFlags |= kContactCollision;
    c.boxKinds |= kScriptedBoxKinds;
}

// t runs up one per update, so the equality test fires once, halfway. At 30 the colour is 0.5 in
// all four channels; at 60 alpha reaches 0.
void fadeOut(LCharacter& c, int t) {
    if (t == 30) actionServices().fadeBodyNode(c);
    const float f = float(t) / 60;
    c.fadeRate = 0;
    c.blendMode = 2;
    c.colour = {f, f, f, 1 - f};
}

// Step s of a sequence shows anim; when next is 0 the last one is held (or played on).
void sequenceStep(LCharacter& c, std::uint16_t anim, std::uint16_t next, bool hold) {
    c.animId = anim;
    if (next != 0 || hold) {
        ++c.work.word;
        return;
    }
    // Without a next animation or a hold, the sequence hands its last animation to the plain play
    // action and so leaves updatePlaySequence.
    setPlayAnimationAction(c, anim, 1.0f, 32767);
}

}  // namespace

void updatePlayAnimation(LCharacter& c) {
    c.animSpeed = wordFloat(c.work.word2);
    if (onGround(c)) groundProbe(c);
    // -1 waits for the animation to finish, while 0 ends the action at once.
    if (c.work.word == -1) {
        if (!animationFinished(c)) return;
        if (onGround(c))
            setIdleAction(c);
        else
            setFallAction(c);
    } else if (c.work.word == 0) {
        if (onGround(c))
            setIdleAction(c);
        else
            scriptedFall(c, false);
    }
}

void updatePlaySequence(LCharacter& c) {
    if (animationFinished(c)) {
        // Cleared so the next pass waits for the new animation instead of seeing the old one's end
        // and skipping ahead.
        c.frameInfo.animFinished = 0;
        const bool hold = c.work.count != 0;
        const auto a2 = std::uint16_t(c.work.word2), a3 = std::uint16_t(c.work.float1),
                   a4 = std::uint16_t(c.work.float2);
        switch (c.work.word) {
            // word counts the animations already finished. For a1, a2 and no more, without hold,
            // the first finish shows a2 and leaves the sequence at once, since a3 is 0.
            case 0:
                sequenceStep(c, a2, a3, hold);
                break;
            case 1:
                sequenceStep(c, a3, a4, hold);
                break;
            case 2:
                sequenceStep(c, a4, 0, hold);
                break;
            default:
                setIdleAction(c);
                ++c.work.word;
                break;
        }
    }
    // A held sequence steps on even when the next animation is 0, and this check then returns it
    // to idle.
    if (c.animId == 0) setIdleAction(c);
}

void updateFade(LCharacter& c) {
    c.fadeRate = 0;
    c.blendMode = 2;
    if (c.actionFrame < c.work.float1) {
        setWordFloat(c.work.word, wordFloat(c.work.word) - wordFloat(c.work.float2));
        c.colour = {1, 1, 1, wordFloat(c.work.word)};
        return;
    }
    // Sets the exact end value, so rounding from the repeated subtraction does not remain.
    c.colour = {1, 1, 1, wordFloat(c.work.word2)};
    setIdleAction(c);
}

// word runs from 0 to 60, so the body is fully transparent on the update that marks it as leaving.
void updateVanish(LCharacter& c) {
    fadeOut(c, c.work.word);
    if (c.work.word < 60)
        ++c.work.word;
    else
        c.state = kCharaLeaving;
}

void updateMoveToPoint(LCharacter& c) {
    c.animSpeed = wordFloat(c.work.word2);
    c.velocity = {c.velocity.x + c.knockBackDir.x, c.velocity.y + c.knockBackDir.y,
                  c.velocity.z + c.knockBackDir.z};
    c.position = {c.position.x + c.velocity.x, c.position.y + c.velocity.y,
                  c.position.z + c.velocity.z};
    // A negative count matches neither branch, so the glide goes on until something else changes
    // the action.
    if (c.work.word > 0) {
        --c.work.word;
    } else if (c.work.word == 0) {
        if (onGround(c)) {
            setIdleAction(c);
            groundProbe(c);
        } else {
            scriptedFall(c, false);
        }
    }
}

void updateWalkToPoint(LCharacter& c) {
    c.charaFlags |= kCharaFreeMotion;
    c.position.x += wordFloat(c.work.word);
    c.position.z -= wordFloat(c.work.word2);
    const float frames = wordFloat(c.work.count);
    if (frames > 0) {
        setWordFloat(c.work.count, frames - 1);
        return;
    }
    motionOn(c);
    // Snaps to the stored target, because the frame count is rarely whole and the steps alone
    // would miss the point slightly.
    c.position.x = wordFloat(c.work.float1);
    c.position.z = wordFloat(c.work.float2);
    c.velocity = {};
    setIdleAction(c);
}

void updateJumpToPoint(LCharacter& c) {
    c.charaFlags |= kCharaFreeMotion;
    c.position.x += c.velocity.x;
    c.velocity.y -= c.knockBackDir.y;
    c.position.y += c.velocity.y;
    c.position.z += c.velocity.z;
    // Near the top of the arc the rising animation gives way to 1030; once the fall is faster than
    // 0.06 it becomes 1040.
    if (std::fabs(c.velocity.y) < 0.06f) {
        if (c.animId == 1020) c.animId = 1030;
    } else if (c.velocity.y < 0) {
        c.animId = 1040;
    }
    if (c.work.word >= 1) {
        --c.work.word;
        return;
    }
    motionOn(c);
    c.velocity = {};
    // Only x is snapped here; z stays where the steps brought it.
    c.position.x = wordFloat(c.work.word2);
    scriptedFall(c, true);
}

void updateLeaveStage(LCharacter& c) {
    c.position.y = 0;
    if (c.work.count >= 0) {
        // The last waiting update turns the character, switches to the run animation and raises
        // dust; the motion starts on the next update.
        if (c.work.count == 0) {
            const int face = c.work.side;
            setFacingLeft(c, face != 0 && (face & 1));
            c.animId = 620;
            showDustPuff(c);
        }
        --c.work.count;
        return;
    }
    c.charaFlags |= kCharaFreeMotion;
    c.position.x += wordFloat(c.work.word);
    // The value before the decrement is tested: from 121 it takes 60 steps to reach 61.
    const int walk = c.work.word2--;  // the fade starts on the 61st step of the run
    if (walk > 61) return;
    if (c.work.float2 == 0) c.work.float2 = 1;
    // With this flag the character keeps running and neither fades nor leaves the stage.
    if (c.charaFlags & kCharaKeepBody) return;
    // The counter below advances even when the fade is skipped, so characters that do not fade
    // leave after the same time.
    if (c.objectClass == 0 && !c.keepBody) fadeOut(c, c.work.float1);
    if (c.work.float1 > 60)
        c.state = kCharaLeaving;
    else
        ++c.work.float1;
}
