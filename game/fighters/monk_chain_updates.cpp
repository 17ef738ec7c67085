// The monk's B chain after its first attack (65, the shared update): the recoveries 66 and 98,
// which start the next attack at once on B after a hit, and the attacks 96 and 99, which step
// forward every update. The chain ends with 100, which goes idle.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/monk_local.h"
#include "game/fighters/monk_starts.h"

namespace {

constexpr float kMonkStep = 0.03f;  // 96 and 99 move forward every update

constexpr LComboLink kMonkLink96{2, KEY_B, &startAction99Anim2050TurnStep3,
                                 &startAction98Anim2040ComboIfHit2};

// B while the latch is set starts the next attack at once; otherwise idle at the end.
void monkChainRecovery(LCharacter& c, const LStart& next) {
    if (!monkPrologue(c)) return;
    if (pressed(c, KEY_B) && c.connectLatch != 0) {
        start(c, next);
        return;
    }
    if (animationFinished(c)) setIdleAction(c);
}

}  // namespace

bool monkPrologue(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

void monk_updateComboRecovery66(LCharacter& c) {
    monkChainRecovery(c, startAction96Anim2030TurnCombo2);
}

void monk_updateComboAttack96(LCharacter& c) {
    if (!monkPrologue(c)) return;
    latchComboContact(c);
    takeComboButton(c, kMonkLink96);
    moveForward(c, kMonkStep);
    endComboAttack(c, kMonkLink96);
}

void monk_updateComboRecovery98(LCharacter& c) {
    monkChainRecovery(c, startAction99Anim2050TurnStep3);
}

void monk_updateComboAttack99(LCharacter& c) {
    if (!monkPrologue(c)) return;
    moveForward(c, kMonkStep);
    if (animationFinished(c)) start(c, startAction100Anim2060Step3);
}
