/*
 * Drives button combos from link records. A contact sets connectLatch, a press then raises
 * comboStep, and the end of the animation starts the next attack, the recovery or idle. The
 * contact is latched before the button is read, so both may fall in one update.
 */
#include "game/actions/combo_chain.h"

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"

void latchComboContact(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    if (c.connectLatch != 0 || !(r.clashPartner || r.guardMet || r.hitTarget)) return;
    r.clashPartner = r.guardMet = r.hitTarget = 0;
    c.connectLatch = 1;
}

void takeComboButton(LCharacter& c, const LComboLink& link) {
    // Step 1 becomes 2 on the first valid press; further presses no longer match the link's step.
    if (pressed(c, link.button) && c.connectLatch != 0 && c.comboStep == link.step)
        c.comboStep = std::uint8_t(link.step + 1);
}

void endComboAttack(LCharacter& c, const LComboLink& link) {
    if (!animationFinished(c)) return;
    if (link.next && c.comboStep == link.step + 1)
        start(c, *link.next);
    else if (link.recovery)
        start(c, *link.recovery);
    else
        setIdleAction(c);
}

void updateComboAttack(LCharacter& c, const LComboLink& link) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    takeComboButton(c, link);
    if (link.forward != 0) moveForward(c, link.forward);
    // Leaving the ground comes before the chain, so a press already taken is lost in a fall.
    if (!onGround(c)) return setFallAction(c);
    endComboAttack(c, link);
}

void updateComboRecovery(LCharacter& c, const LComboLink& link) {
    if (!groundUpdateBegin(c)) return;
    // Recovery has no step to wait for: a press after a contact starts the next attack at once.
    if (link.next && pressed(c, link.button) && c.connectLatch != 0) {
        start(c, *link.next);
        return;
    }
    groundUpdateEnd(c, nullptr);
}

void updateComboAttack65To96Or66(LCharacter& c) {
    static constexpr LComboLink kLink{1, KEY_B, &startAction96Anim2030TurnCombo2,
                                      &startAction66Anim2020ComboIfHit1};
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    latchComboContact(c);
    takeComboButton(c, kLink);
    endComboAttack(c, kLink);
}
