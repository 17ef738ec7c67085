// The brawler's ground specials: the jab (132) and the slam (137), the straight's finisher
// (149), the power-up stance (156), the uppercut (186 into 187, or 188 after a hit), the rush
// (191), the glide (199 into 200 and 201, finished by 202 after a hit) and the energy orb with
// its blue stream (204, 205). Frame-keyed events and payments happen once per action, on the
// update that first reaches their frame.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action202_anim3640.h"
#include "game/fighters/butouka_local.h"
#include "game/fighters/butouka_starts.h"

namespace {

constexpr float kStepSlow = 0.06f, kStepFast = 0.29999998f;
constexpr int kJabFastFrom = 8, kJabFlashFrame = 12;
constexpr int kSlamRingFrame = 44, kStanceRingFrame = 88, kPowerUpFrame = 120;
constexpr int kGroundFinisherFlashFrame = 22;
constexpr int kRushFrom = 13, kRushTo = 38;
constexpr int kOrbFrame = 10, kStreamCounter = 1, kStreamEndCounter = 60;
constexpr float kGlideEnd = 3.0f;

// The speed loses 1/divisor of itself, then x moves speed x ahead forward and y speed x up.
void glideStep(LCharacter& c, float divisor, float ahead, float up) {
    float speed = butoukaSpeed(c);
    speed -= speed / divisor;
    setButoukaSpeed(c, speed);
    moveForward(c, speed * ahead);
    c.position.y += speed * up;
}

// 200 and 201: A after a hit finishes the glide (202).
bool glideFinish(LCharacter& c) {
    if (!pressed(c, KEY_A) || c.connectLatch == 0) return false;
    start(c, startAction202Anim3640);
    return true;
}

}  // namespace

void butouka_updateAction132(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f < kJabFastFrom)
        moveForward(c, kStepSlow);
    else if (f < kJabFlashFrame)
        moveForward(c, kStepFast);
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, kJabFlashFrame)) showPunchFlash(c, LPunchFlash::Jab);
    if (animationFinished(c)) setIdleAction(c);
}

void butouka_updateAction137(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, kSlamRingFrame)) showGroundRing(c);
    if (animationFinished(c)) setIdleAction(c);
}

void butouka_updateAction149(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, kGroundFinisherFlashFrame)) showPunchFlash(c, LPunchFlash::Finisher);
    if (animationFinished(c)) setIdleAction(c);
}

// Without the MP the stance ends as it began: no flash, no price, Attack unchanged.
void butouka_updateAction156(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, kStanceRingFrame)) showGroundRing(c);
    if (reachedAnimFrame(c, kPowerUpFrame) && c.mp >= kButoukaPowerUpCost) powerUp(c);
    if (animationFinished(c)) setIdleAction(c);
}

void butouka_updateAction186(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    if (pressed(c, KEY_B) && c.connectLatch != 0) {
        start(c, startAction188Anim3430);
        return;
    }
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) butouka_start187(c);
}

// The uppercut rises by itself, whatever is below, until its animation ends.
void butouka_updateAction187(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    glideStep(c, 8, 0.015f, 0.03f);
    if (animationFinished(c)) setFallAction(c);
}

void butouka_updateAction188(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!animationFinished(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else
        setFallAction(c);
}

void butouka_updateAction191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f >= kRushFrom && f <= kRushTo) moveForward(c, kStepSlow);
    groundUpdateEnd(c, nullptr);
}

void butouka_updateAction199(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) butouka_start200(c);
}

// The glide ends by its speed, not by its animation.
void butouka_updateAction200(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    glideStep(c, 16, 0.03f, 0.015f);
    if (glideFinish(c)) return;
    if (butoukaSpeed(c) <= kGlideEnd) start(c, startAction201Anim3630);
}

void butouka_updateAction201(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    glideStep(c, 16, 0.03f, 0.015f);
    if (glideFinish(c)) return;
    if (animationFinished(c)) setFallAction(c);
}

void butouka_updateAction204(LCharacter& c) {
    c.statusGuards |= kGuardSuperArmour;
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, kOrbFrame)) showEnergyOrb(c);
    if (animationFinished(c)) start(c, startAction205Anim3720);
}

void butouka_updateAction205(LCharacter& c) {
    c.statusGuards |= kGuardSuperArmour;
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (atActionFrame(c, kStreamCounter) && c.mp >= kButoukaStreamCost) fireBlueStream(c);
    if (c.actionFrame > kStreamEndCounter) start(c, startAction206Anim3730);
}
