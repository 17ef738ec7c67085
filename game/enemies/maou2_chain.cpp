// The fighting demon lord's B chain and the wind-ups that lead into its spells. The chain goes on
// whenever B is pressed in time, hit or miss; the armoured wind-ups keep the super armour on every
// step of their update.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/maou2_local.h"

namespace {

constexpr float kStep67 = 0.03f, kStep69 = 0.075f;  // ahead per step

// A chain hit: B pressed at step Step raises it; at the end the raised step goes on to Hit,
// anything else to the recovery Miss.
template <std::uint8_t Step, const LStart& Hit, const LStart& Miss>
void chainAttack(LCharacter& c, float move) {
    if (!groundUpdateBegin(c)) return;
    moveForward(c, move);
    if (pressed(c, KEY_B) && c.comboStep == Step) c.comboStep = Step + 1;
    groundUpdateEnd(c, c.comboStep == Step + 1 ? &Hit : &Miss);
}

// A recovery: B pressed goes on with the chain at once.
template <const LStart& Next>
void chainRecovery(LCharacter& c) {
    if (pressed(c, KEY_B)) {
        start(c, Next);
        return;
    }
    standardGroundUpdate(c, nullptr);
}

// The ground update whose end runs a start function.
void groundUpdateThen(LCharacter& c, void (*next)(LCharacter&)) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) next(c);
}

}  // namespace

void maou2_updateAction65(LCharacter& c) {
    chainAttack<1, startAction67Anim2030TurnStep2, startAction66Anim2020Step1>(c, 0);
}

void maou2_updateAction66(LCharacter& c) {
    chainRecovery<startAction67Anim2030TurnStep2>(c);
}

void maou2_updateAction67(LCharacter& c) {
    chainAttack<2, startAction69Anim2050TurnStep3, startAction68Anim2040Step2>(c, kStep67);
}

void maou2_updateAction68(LCharacter& c) {
    chainRecovery<startAction69Anim2050TurnStep3>(c);
}

void maou2_updateAction69(LCharacter& c) {
    chainAttack<3, startAction71Anim2070TurnStep4, startAction70Anim2060Step3>(c, kStep69);
}

void maou2_updateAction70(LCharacter& c) {
    chainRecovery<startAction71Anim2070TurnStep4>(c);
}

void maou2_updateAction124(LCharacter& c) {
    updateArmouredActionThen(c, &startAction125Anim2220);
}

void maou2_updateAction127(LCharacter& c) {
    groundUpdateThen(c, startAction128Anim2220ClearVariant);
}

void maou2_updateAction132(LCharacter& c) {
    updateArmouredActionThen(c, &startAction133Anim2320);
}

void maou2_updateAction137(LCharacter& c) {
    updateArmouredActionThen(c, &startAction138Anim2420);
}

void maou2_updateAction150(LCharacter& c) {
    updateArmouredActionThen(c, &startAction151Anim2520);
}

void maou2_updateAction153(LCharacter& c) {
    addSuperArmour(c);
    groundUpdateThen(c, startAction154Anim2520ClearWords);
}

void maou2_updateAction186(LCharacter& c) {
    groundUpdateThen(c, startAction187Anim3420ClearWords);
}

void maou2_updateAction204(LCharacter& c) {
    addSuperArmour(c);
    groundUpdateThen(c, startAction205Anim2520ClearWords);
}
