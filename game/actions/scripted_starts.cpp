// Starts of the scripted actions that event sequences, stage spawning and the stage rules use.
#include <algorithm>
#include <cmath>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/objects/game_random.h"

namespace {

// Packs the route into the work fields that updateWalkToPoint reads: x step, frame count, z step
// and target. They hold floats stored through setWordFloat, so a reader must use wordFloat. Going
// from x 2 to 5 at 0.04 gives 75 frames.
void toPoint(LCharacter& c, std::uint16_t action, std::uint16_t anim, float stepSize, bool faceLeft,
             float x, float z) {
    beginActionAs(c, action, anim);
    // The lower bounds here and on frames keep both divisions away from zero.
    float step = std::max(stepSize, 0.0001f);
    if (x < c.position.x) step = -step;
    const float frames = std::max(std::fabs((c.position.x - x) / step), 0.0001f);
    setWordFloat(c.work.word, step);
    setWordFloat(c.work.count, frames);
    // Start minus target, so the update subtracts this value from z rather than adding it.
    setWordFloat(c.work.word2, (c.position.z - z) / frames);
    setWordFloat(c.work.float1, x);
    setWordFloat(c.work.float2, z);
    setFacingLeft(c, faceLeft);
    scriptedMotionOff(c);
}

// Steps until the height, from y, drops below 0 when each step first lowers vy by g and then
// adds vy; at least 1. Without a pull down (g at or below 0, which event data can give) the
// count stops at the bound.
int stepsToGround(float y, float vy, float g) {
    // For y 0, vy 0.1 and g 0.03 the heights run 0.07, 0.11, 0.12, 0.10, 0.05, -0.03, which gives
    // 6 steps.
    int steps = 0;
    while (steps < kJumpToPointMaxSteps) {
        vy -= g;
        y += vy;
        ++steps;
        if (y < 0) break;
    }
    return std::max(steps, 1);
}

}  // namespace

void setPlayAnimationAction(LCharacter& c, std::uint16_t animId, float speed, int count) {
    beginActionAs(c, kActPlayAnimation, animId);
    // A count of 0 is stored as -1, which updatePlayAnimation reads as playing until the animation
    // finishes. Lower counts match neither of its endings, so the animation goes on.
    c.work.word = count > 0 ? count : count - 1;
    setWordFloat(c.work.word2, speed);
    c.frameInfo.animFinished = 0;
}

void setPlayAnimationSequenceAction(LCharacter& c, std::uint16_t a1, std::uint16_t a2,
                                    std::uint16_t a3, std::uint16_t a4, bool hold) {
    // With one animation and no hold there is nothing to step through, so the plain play action
    // takes over with a long count.
    if (a2 == 0 && !hold) return setPlayAnimationAction(c, a1, 1.0f, 32767);
    beginActionAs(c, kActPlaySequence, a1);
    c.work.word = 0;
    c.work.word2 = a2;
    c.work.float1 = a3;
    c.work.float2 = a4;
    c.work.count = hold ? 1 : 0;
}

void setFadeAction(LCharacter& c, std::uint16_t animId, float from, float to, int frames) {
    beginActionAs(c, kActFade, animId);
    from = std::clamp(from, 0.0f, 1.0f);
    to = std::clamp(to, 0.0f, 1.0f);
    // Avoids dividing by zero below; a fade of 0 frames becomes one of a single frame.
    if (frames == 0) frames = 1;
    setWordFloat(c.work.word, from);
    setWordFloat(c.work.word2, to);
    c.work.float1 = frames;
    // updateFade subtracts this each frame. From 1 to 0 in 4 frames it is 0.25; a fade in gives a
    // negative step, so the alpha rises. float1 is a plain integer, unlike its neighbours.
    setWordFloat(c.work.float2, (from - to) / float(frames));
}

void setVanishAction(LCharacter& c, std::uint16_t animId) {
    beginActionAs(c, kActVanish, animId);
    countDefeat(c);
    c.work.word = 0;
}

void setMoveToPointAction(LCharacter& c, std::uint16_t animId, float x, float y, float z,
                          float speed, int frames) {
    beginAction(c, true);
    c.actionNumber = kActMoveToPoint;
    c.animId = animId;
    if (frames == 0) frames = 1;
    c.work.word = frames;
    const float n = float(frames);
    c.velocity = {(x - c.position.x) / n, (y - c.position.y) / n, (z - c.position.z) / n};
    // updateMoveToPoint adds this to the velocity each frame, so it must be zero for a straight,
    // even glide. speed sets only the animation rate.
    c.knockBackDir = {};
    setWordFloat(c.work.word2, speed);
}

void setWalkToPointAction(LCharacter& c, bool faceLeft, float x, float z, float speed) {
    // The sign of speed is dropped because toPoint takes the direction from the target.
    toPoint(c, kActWalkToPoint, 420, 0.04f * std::fabs(speed), faceLeft, x, z);
}

void setRunToPointAction(LCharacter& c, bool faceLeft, float x, float z, float speed) {
    toPoint(c, kActRunToPoint, 620, 0.1f * std::fabs(speed), faceLeft, x, z);
}

void setJumpToPointAction(LCharacter& c, bool faceLeft, float x, float z, float rise,
                          float gravity) {
    beginActionAs(c, kActJumpToPoint, 1020);
    c.velocity.y = rise * 0.1f;
    c.knockBackDir.y = gravity * 0.003f;
    // Simulates the fall in the same order as updateJumpToPoint, gravity first and then motion, so
    // the x and z speeds below cover the distance in the time the arc takes.
    const int frames = stepsToGround(c.position.y, c.velocity.y, c.knockBackDir.y);
    c.work.word = frames;
    setWordFloat(c.work.word2, x);
    c.velocity.x = (x - c.position.x) / float(frames);
    c.velocity.z = (z - c.position.z) / float(frames);
    setFacingLeft(c, faceLeft);
    scriptedMotionOff(c);
}

void setLeaveStageAction(LCharacter& c, float x, float speed, std::uint8_t faceFlag) {
    countDefeat(c);
    beginActionAs(c, kActLeaveStage, 110);
    c.position.y = 0;
    // x only picks the direction of the run; the character does not stop there.
    setWordFloat(c.work.word, x < c.position.x ? -0.1f * speed : 0.1f * speed);
    c.work.word2 = 121;
    c.work.float1 = 0;
    c.work.float2 = 0;
    // A random wait before the run, so that characters sent off together do not all start at once.
    c.work.count = int(gameRandom().nextFloat() * 91);
    c.work.side = faceFlag;
    scriptedMotionOff(c);
}
