// The townsfolk's stepping attacks: the boy's wind-up and shrinking dash, the middle-aged man's
// step-in and lunge, the young woman's two forward steps.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/villager_local.h"
#include "game/enemies/villagers.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr int kSmokeEvery = 6, kSmokeAfterFrame = 2;
constexpr std::uint16_t kSmokeLifetime = 10;

// The boy's dash speed, the per-action word as a float.
float dashSpeed(const LCharacter& c) {
    return wordFloat(c.work.word);
}

}  // namespace

// The speed is written only once the start is accepted, so a refused start leaves the word as it
// was.
void startAction66Anim2020Speed5(LCharacter& c) {
    if (start(c, startAction66Anim2020)) setWordFloat(c.work.word, kBoyDashSpeed);
}

void boy_updateWindup(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    villagerGroundEnd(c, startAction66Anim2020Speed5);
}

void boy_updateDash(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // The speed shrinks before it is used: the first step from 5.0 runs at 5 - 5/16 = 4.6875 and
    // moves 4.6875 x 0.03, about 0.14. It nears zero but has no stop of its own; groundUpdateEnd
    // finishes the dash.
    float s = dashSpeed(c);
    s -= s / 16;
    setWordFloat(c.work.word, s);
    moveForward(c, s * kVillagerStep);
    if (c.frameInfo.frameIndex > kSmokeAfterFrame && c.actionFrame % kSmokeEvery == 0)
        spawnSmokeEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth,
                         kSmokeLifetime);
    groundUpdateEnd(c, &startAction67Anim2030);
}

void chuunen_updateStep65(LCharacter& c) {
    villagerStepUpdate(c, 34, kToTheEnd, kVillagerStep, &startAction75Anim2020Always);
}

void chuunen_updateLunge186(LCharacter& c) {
    villagerStepUpdate(c, 30, 45, kVillagerStep, nullptr);
}

void musume_updateStep66(LCharacter& c) {
    villagerStepUpdate(c, 7, 21, kVillagerStep, nullptr);
}

void musume_updateStep67(LCharacter& c) {
    villagerStepUpdate(c, 0, 38, kVillagerStep, nullptr);
}

// Both bounds count, so 30 and 45 themselves still move; with kToTheEnd the upper test always
// holds. The move comes before groundUpdateEnd, which may already start the follow-up.
void villagerStepUpdate(LCharacter& c, int first, int last, float step, const LStart* next) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f >= first && f <= last) moveForward(c, step);
    groundUpdateEnd(c, next);
}

// The caller runs groundUpdateBegin first and stops when that refuses. The fall is tested before
// the animation, so a wind-up that finishes in the air never starts its follow-up.
void villagerGroundEnd(LCharacter& c, void (*next)(LCharacter& c)) {
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) next(c);
}
