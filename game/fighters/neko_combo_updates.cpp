// The neko's B combos. On the ground: 65, 66, 96, 97, 99, 101, 102 and 103, where 66, 97 and 99
// latch the hits and earn the next step, and 67, 98 and 100 are the recoveries that still go on
// after a hit; 96 and 99 lunge forward as they start and 102 dashes. In the air: 78, 80 and 81
// with the recovery 79, drifting by the variant 78 took from the jump's direction.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/neko_local.h"
#include "game/fighters/neko_starts.h"

namespace {

constexpr float kLunge96 = 0.5f, kLunge99 = 0.3f;
constexpr float kDash102 = kNekoUnit * 10;
constexpr float kAirDrift = 0.015f;

void start101(LCharacter& c) {
    start(c, startAction101Anim2070TurnStopZStep4);
}

// A step of the combo that earns the next: the attack's own step k, the start of the next attack
// on step k + 1 and the recovery otherwise.
struct NekoComboStep {
    std::uint8_t step = 0;
    void (*next)(LCharacter& c) = nullptr;
    const LStart* recovery = nullptr;
};

constexpr NekoComboStep kStep66{1, neko_start96, &startAction67Anim2020StopZComboIfHit1};
constexpr NekoComboStep kStep97{2, neko_start99, &startAction98Anim2040StopZComboIfHit2};
constexpr NekoComboStep kNekoStep99{3, start101, &startAction100Anim2060StopZComboIfHit3};

// The latch comes right after the probe, before the input windows; B with the latch raises the
// step after the fall test.
void updateEarningStep(LCharacter& c, const NekoComboStep& s) {
    groundProbe(c);
    latchComboContact(c);
    if (checkSpecialMoveInput(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (pressed(c, KEY_B) && c.connectLatch != 0 && c.comboStep == s.step)
        c.comboStep = std::uint8_t(s.step + 1);
    if (!nekoAtEnd(c)) return;
    if (c.comboStep == s.step + 1)
        s.next(c);
    else
        start(c, *s.recovery);
}

// B with the latch set goes on at once; otherwise the recovery ends in idle.
void nekoComboRecovery(LCharacter& c, void (*next)(LCharacter& c)) {
    if (!nekoPrologue(c)) return;
    if (pressed(c, KEY_B) && c.connectLatch != 0) return next(c);
    if (nekoAtEnd(c)) setIdleAction(c);
}

// -1, +1 or 0 for the variants 1 (toward -x), 2 (toward +x) and 0.
float variantSign(const LCharacter& c) {
    const int v = c.work.word & 0xffff;
    return v == 1 ? -1.0f : v == 2 ? 1.0f : 0.0f;
}

void drift(LCharacter& c) {
    c.position.x += variantSign(c) * kAirDrift;
}

void nudge(LCharacter& c) {
    c.velocity.x += variantSign(c) * kAirDrift;
}

// Drift, probe and the input windows: false when a handler started an action.
bool nekoAirBegin(LCharacter& c) {
    drift(c);
    groundProbe(c);
    return !checkSpecialMoveInput(c);
}

}  // namespace

void neko_start96(LCharacter& c) {
    if (start(c, startAction96Anim2030TurnStopZCombo2)) moveForward(c, kLunge96);
}

void neko_start99(LCharacter& c) {
    if (start(c, startAction99Anim2050TurnStopZCombo3)) moveForward(c, kLunge99);
}

void neko_start78(LCharacter& c) {
    if (!start(c, startAction78Anim4010TurnStopVariantCombo1)) return;
    const float vx = c.velocity.x;
    c.work.word = vx > 0 ? 2 : vx < 0 ? 1 : 0;
    c.velocity = {};
}

void neko_updateAction65(LCharacter& c) {
    standardGroundUpdate(c, &startAction66Anim2011StopZStep1);
}

void neko_updateCombo66(LCharacter& c) {
    updateEarningStep(c, kStep66);
}

void neko_updateComboRecovery67(LCharacter& c) {
    nekoComboRecovery(c, neko_start96);
}

void neko_updateAction96(LCharacter& c) {
    standardGroundUpdate(c, &startAction97Anim2031StopZStep2);
}

void neko_updateCombo97(LCharacter& c) {
    updateEarningStep(c, kStep97);
}

void neko_updateComboRecovery98(LCharacter& c) {
    nekoComboRecovery(c, neko_start99);
}

void neko_updateCombo99(LCharacter& c) {
    updateEarningStep(c, kNekoStep99);
}

void neko_updateComboRecovery100(LCharacter& c) {
    nekoComboRecovery(c, start101);
}

void neko_updateAction101(LCharacter& c) {
    standardGroundUpdate(c, &startAction102Anim2071StopZStep4);
}

void neko_updateDash102(LCharacter& c) {
    if (!nekoPrologue(c)) return;
    moveForward(c, kDash102);
    if (nekoAtEnd(c)) start(c, startAction103Anim2080StopZStep4);
}

void neko_updateAirCombo78(LCharacter& c) {
    if (!nekoAirBegin(c)) return;
    latchComboContact(c);
    if (pressed(c, KEY_B) && c.connectLatch != 0 && c.comboStep == 1) c.comboStep = 2;
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    nudge(c);
    start(c, c.comboStep == 2 ? startAction80Anim4030StopZCombo2
                              : startAction79Anim4020StopZComboIfHit1);
}

void neko_updateAirComboRecovery79(LCharacter& c) {
    if (!nekoAirBegin(c)) return;
    if (pressed(c, KEY_B) && c.connectLatch != 0) {
        nudge(c);
        start(c, startAction80Anim4030StopZCombo2);
        return;
    }
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    nudge(c);
    setFallAction(c);
}

void neko_updateAirCombo80(LCharacter& c) {
    if (!nekoAirBegin(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    nudge(c);
    start(c, startAction81Anim4040StopZStep2);
}
