// The knight family's two chains. The B chain runs 65, 96, 99, 101, 104 and the finisher 107,
// with the recoveries 75, 98, 100, 103 and 106; the A chain runs 76, 108, 110, 112 and the
// finisher 114, with the recoveries 77, 109, 111 and 113. Both go on only after hits. The first
// four B attacks take the press only on the ground; the others take it before the ground test.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/knight_family.h"

namespace {

constexpr float kAdvance = 0.06f;      // forward per step of 104, 107, 108, 112 and 114
constexpr int kFinisher107Frames = 8;  // 107 advances below this animation frame

constexpr LComboLink kKnightLink65{1, KEY_B, &startAction96Anim2030AlwaysTurnStopCombo2,
                                   &startAction75Anim2020AlwaysComboIfHit1};
constexpr LComboLink kKnightLink96{2, KEY_B, &startAction99Anim2050AlwaysTurnStopCombo3,
                                   &startAction98Anim2040AlwaysComboIfHit2};
constexpr LComboLink kKnightLink99{3, KEY_B, &startAction101Anim2070AlwaysTurnStopCombo4,
                                   &startAction100Anim2060AlwaysComboIfHit3};
constexpr LComboLink kKnightLink101{4, KEY_B, &startAction104Anim2090AlwaysTurnStopCombo5,
                                    &startAction103Anim2080AlwaysComboIfHit4};
constexpr LComboLink kLink104{5, KEY_B, &startAction107Anim2110AlwaysTurnStopCombo6,
                              &startAction106Anim2100AlwaysComboIfHit5, kAdvance};
constexpr LComboLink kLink76{7, KEY_A, &startAction108Anim2430AlwaysTurnStopCombo8,
                             &startAction77Anim2420AlwaysComboIfHit7};
constexpr LComboLink kLink108{8, KEY_A, &startAction110Anim2450AlwaysTurnStopCombo9,
                              &startAction109Anim2440AlwaysComboIfHit8, kAdvance};
constexpr LComboLink kLink110{9, KEY_A, &startAction112Anim2470AlwaysTurnStopCombo10,
                              &startAction111Anim2460AlwaysComboIfHit9};
constexpr LComboLink kLink112{10, KEY_A, &startAction114Anim2490AlwaysTurnStopCombo11,
                              &startAction113Anim2480AlwaysComboIfHit10, kAdvance};

// The latch, then off ground the fall; only on the ground does the press raise the step.
void updateGroundPressAttack(LCharacter& c, const LComboLink& link) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    if (!onGround(c)) return setFallAction(c);
    takeComboButton(c, link);
    endComboAttack(c, link);
}

}  // namespace

void updateComboAttack65To96(LCharacter& c) {
    updateGroundPressAttack(c, kKnightLink65);
}
void updateComboRecovery75To96(LCharacter& c) {
    updateComboRecovery(c, kKnightLink65);
}
void updateComboAttack96To99(LCharacter& c) {
    updateGroundPressAttack(c, kKnightLink96);
}
void updateComboRecovery98To99(LCharacter& c) {
    updateComboRecovery(c, kKnightLink96);
}
void updateComboAttack99To101(LCharacter& c) {
    updateGroundPressAttack(c, kKnightLink99);
}
void updateComboRecovery100To101(LCharacter& c) {
    updateComboRecovery(c, kKnightLink99);
}
void updateComboAttack101To104(LCharacter& c) {
    updateGroundPressAttack(c, kKnightLink101);
}
void updateComboRecovery103To104(LCharacter& c) {
    updateComboRecovery(c, kKnightLink101);
}
void updateComboAttack104To107(LCharacter& c) {
    updateComboAttack(c, kLink104);
}
void updateComboRecovery106To107(LCharacter& c) {
    updateComboRecovery(c, kLink104);
}

void updateComboFinisher107(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    if (c.frameInfo.frameIndex < kFinisher107Frames) moveForward(c, kAdvance);
    groundUpdateEnd(c, nullptr);
}

void updateComboAttack76To108(LCharacter& c) {
    updateComboAttack(c, kLink76);
}
void updateComboRecovery77To108(LCharacter& c) {
    updateComboRecovery(c, kLink76);
}
void updateComboAttack108To110(LCharacter& c) {
    updateComboAttack(c, kLink108);
}
void updateComboRecovery109To110(LCharacter& c) {
    updateComboRecovery(c, kLink108);
}
void updateComboAttack110To112(LCharacter& c) {
    updateComboAttack(c, kLink110);
}
void updateComboRecovery111To112(LCharacter& c) {
    updateComboRecovery(c, kLink110);
}
void updateComboAttack112To114(LCharacter& c) {
    updateComboAttack(c, kLink112);
}
void updateComboRecovery113To114(LCharacter& c) {
    updateComboRecovery(c, kLink112);
}

// The A chain's last cut: it advances every step and, at its end or as soon as the ground is
// lost, falls rather than standing.
void updateComboFinisher114(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    moveForward(c, kAdvance);
    if (!onGround(c) || animationFinished(c)) setFallAction(c);
}
