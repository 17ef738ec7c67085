// The brawler's chains: the B chain (65, 96 with the recovery 66), the A chain (124, 126, 128
// with the recoveries 125 and 127) that A takes over from the B chain at step 2 or less, and the
// two-way straight (147, ending in 149 after a hit, 148 after a miss). Each goes on only after
// hits; the A chain steps forward as it swings.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/butouka_local.h"
#include "game/fighters/butouka_starts.h"

namespace {

constexpr float kChainStep = 0.089999996f;    // the A chain's step forward per update
constexpr float kButoukaLunge = 0.29999998f;  // at an A attack's end, and on frame 15 of 126
constexpr int kLungeFrame126 = 15;
constexpr int kForwardBelow128 = 17;
constexpr int kChainFinisherFlashFrame = 40;

constexpr LComboLink kButoukaLink65{1, KEY_B, &startAction96Anim2030TurnStep2,
                                    &startAction66Anim2020ComboIfHit1};
constexpr LComboLink kButoukaLink124{3, KEY_A, &startAction126Anim2230TurnCombo4,
                                     &startAction125Anim2220ComboIfHit3};
constexpr LComboLink kButoukaLink126{4, KEY_A, &startAction128Anim2250TurnStep5,
                                     &startAction127Anim2240ComboIfHit4};

// An A attack: latch and button, `lungeAt` (once, on that frame) then the step forward; off
// ground the fall; at the end on the ground the lunge, then the next attack or the recovery.
void updateAAttack(LCharacter& c, const LComboLink& link, int lungeAt) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    takeComboButton(c, link);
    if (lungeAt >= 0 && reachedAnimFrame(c, lungeAt)) moveForward(c, kButoukaLunge);
    moveForward(c, kChainStep);
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    moveForward(c, kButoukaLunge);
    endComboAttack(c, link);
}

}  // namespace

void butouka_updateAction65(LCharacter& c) {
    updateComboAttack(c, kButoukaLink65);
}

void butouka_updateAction66(LCharacter& c) {
    updateComboRecovery(c, kButoukaLink65);
}

void butouka_updateAction124(LCharacter& c) {
    updateAAttack(c, kButoukaLink124, -1);
}

// The recovery of 124 still steps forward.
void butouka_updateAction125(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (pressed(c, KEY_A) && c.connectLatch != 0) {
        start(c, *kButoukaLink124.next);
        return;
    }
    moveForward(c, kChainStep);
    groundUpdateEnd(c, nullptr);
}

void butouka_updateAction126(LCharacter& c) {
    updateAAttack(c, kButoukaLink126, kLungeFrame126);
}

void butouka_updateAction127(LCharacter& c) {
    updateComboRecovery(c, kButoukaLink126);
}

void butouka_updateAction128(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.frameInfo.frameIndex < kForwardBelow128) moveForward(c, kChainStep);
    if (!onGround(c)) return setFallAction(c);
    if (reachedAnimFrame(c, kChainFinisherFlashFrame)) showPunchFlash(c, LPunchFlash::Straight);
    if (animationFinished(c)) setIdleAction(c);
}

void butouka_updateAction147(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    groundUpdateEnd(c, c.connectLatch != 0 ? &startAction149Anim2530 : &startAction148Anim2520);
}
