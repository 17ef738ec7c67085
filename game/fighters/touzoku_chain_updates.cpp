// The thief's chains: the five-hit B chain (65, 96, 99, 101, 104 with the recoveries 66, 98, 100
// and 103) that ends in the scripted leap (106) and crash (107), the command chain (186, 188 with
// the recovery 187, ending in 189) and the dive's ground chain continued with A (223, 225 with
// the recovery 224, ending in the back flip 226 and 227). Each goes on only after hits.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/touzoku_local.h"
#include "game/fighters/touzoku_starts.h"

namespace {

constexpr float kHeightLeap = 2.0f;    // the absolute height 106 starts at
constexpr float kTouzokuStep = 0.06f;  // the small forward steps of 99, 101 and 225

constexpr LComboLink kTouzokuLink65{1, KEY_B, &startAction96Anim2030TurnCombo2,
                                    &startAction66Anim2020ComboIfHit1};
constexpr LComboLink kTouzokuLink96{2, KEY_B, &startAction99Anim2050TurnCombo3,
                                    &startAction98Anim2040ComboIfHit2};
constexpr LComboLink kTouzokuLink99{3, KEY_B, &startAction101Anim2070TurnCombo4,
                                    &startAction100Anim2060ComboIfHit3};
constexpr LComboLink kTouzokuLink101{4, KEY_B, &startAction104Anim2090TurnStep5,
                                     &startAction103Anim2080ComboIfHit4};
constexpr LComboLink kLink186{5, KEY_B, &startAction188Anim3430Step6,
                              &startAction187Anim3420ComboIfHit5};
constexpr LComboLink kLink223{3, KEY_A, &startAction225Anim4650,
                              &startAction224Anim4640ComboIfHit3};

bool frameBelow(const LCharacter& c, int n) {
    return c.frameInfo.frameIndex < n;
}
bool frameAbove(const LCharacter& c, int n) {
    return c.frameInfo.frameIndex > n;
}

// An attack whose forward move depends on the frame: probe, windows, latch, button, the move,
// off ground the fall, at the end the next attack on the raised step or the recovery.
template <class Move>
void touzokuChainAttack(LCharacter& c, const LComboLink& link, Move move) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    takeComboButton(c, link);
    move(c);
    if (!onGround(c)) return setFallAction(c);
    endComboAttack(c, link);
}

}  // namespace

void touzoku_updateAction66(LCharacter& c) {
    updateComboRecovery(c, kTouzokuLink65);
}

void touzoku_updateAction96(LCharacter& c) {
    updateComboAttack(c, kTouzokuLink96);
}

void touzoku_updateAction98(LCharacter& c) {
    updateComboRecovery(c, kTouzokuLink96);
}

void touzoku_updateAction99(LCharacter& c) {
    touzokuChainAttack(c, kTouzokuLink99, [](LCharacter& t) {
        if (frameBelow(t, 8) || frameAbove(t, 23)) moveForward(t, kTouzokuStep);
    });
}

void touzoku_updateAction100(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (pressed(c, KEY_B) && c.connectLatch != 0) {
        start(c, *kTouzokuLink99.next);
        return;
    }
    if (!onGround(c)) return setFallAction(c);
    if (frameAbove(c, 19)) moveForward(c, -0.089999996f);
    if (animationFinished(c)) setIdleAction(c);
}

void touzoku_updateAction101(LCharacter& c) {
    touzokuChainAttack(c, kTouzokuLink101, [](LCharacter& t) {
        if (frameBelow(t, 10)) moveForward(t, kTouzokuStep);
    });
}

void touzoku_updateAction103(LCharacter& c) {
    updateComboRecovery(c, kTouzokuLink101);
}

void touzoku_start106(LCharacter& c) {
    if (!start(c, startAction106Anim2100Step5)) return;
    c.position.y = kHeightLeap;
    c.velocity.y -= touzokuJump(c);
}

void touzoku_updateAction104(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) touzoku_start106(c);
}

// The leap's arc: touching the ground before the animation ends does not end it.
void touzoku_updateAction106(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (onGround(c) && animationFinished(c)) start(c, startAction107Anim2110Step5);
}

void touzoku_updateAction186(LCharacter& c) {
    touzokuChainAttack(c, kLink186, [](LCharacter& t) {
        if (!frameBelow(t, 9) && !frameAbove(t, 14)) moveForward(t, 0.29999998f);
    });
}

void touzoku_updateAction187(LCharacter& c) {
    updateComboRecovery(c, kLink186);
}

void touzoku_updateAction188(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveForward(c, 0.35999998f);
    groundUpdateEnd(c, &startAction189Anim3440Step6);
}

void touzoku_updateAction223(LCharacter& c) {
    updateComboAttack(c, kLink223);
}

void touzoku_updateAction224(LCharacter& c) {
    updateComboRecovery(c, kLink223);
}

void touzoku_updateAction225(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveForward(c, kTouzokuStep);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) touzoku_start226(c);
}

void touzoku_start226(LCharacter& c) {
    if (!start(c, startAction226Anim4660Stop)) return;
    const float formerFront = touzokuForward(c, 1.0f);
    setFacingLeft(c, !c.facingLeft());
    const float j = touzokuJump(c);
    c.velocity.x = 0.5f * j * formerFront;
    c.velocity.y = j;
}

// The back flip rises until this step's gravity has used up its speed; no landing test.
void touzoku_updateAction226(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (c.velocity.y <= 0) start(c, startAction227Anim4670);
}
