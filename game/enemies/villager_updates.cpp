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

constexpr float kStep = 0.03f;  // the forward move of the stepping actions
constexpr int kSmokeEvery = 6, kSmokeAfterFrame = 2;
constexpr std::uint16_t kSmokeLifetime = 10;

// The boy's dash speed, the per-action word as a float.
float dashSpeed(const LCharacter& c) {
    return wordFloat(c.work.word);
}

}  // namespace

void startAction66Anim2020Speed5(LCharacter& c) {
    if (start(c, startAction66Anim2020)) setWordFloat(c.work.word, kBoyDashSpeed);
}

void boy_updateWindup(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    villagerGroundEnd(c, startAction66Anim2020Speed5);
}

void boy_updateDash(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    float s = dashSpeed(c);
    s -= s / 16;
    setWordFloat(c.work.word, s);
    moveForward(c, s * kStep);
    if (c.frameInfo.frameIndex > kSmokeAfterFrame && c.actionFrame % kSmokeEvery == 0)
        spawnSmokeEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth,
                         kSmokeLifetime);
    groundUpdateEnd(c, &startAction67Anim2030);
}

void chuunen_updateStep65(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.frameInfo.frameIndex > 33) moveForward(c, kStep);
    groundUpdateEnd(c, &startAction75Anim2020Always);
}

void chuunen_updateLunge186(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f >= 30 && f <= 45) moveForward(c, kStep);
    groundUpdateEnd(c, nullptr);
}

void musume_updateStep66(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f >= 7 && f <= 21) moveForward(c, kStep);
    groundUpdateEnd(c, nullptr);
}

void musume_updateStep67(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.frameInfo.frameIndex < 39) moveForward(c, kStep);
    groundUpdateEnd(c, nullptr);
}

void villagerGroundEnd(LCharacter& c, void (*next)(LCharacter& c)) {
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) next(c);
}
