// The heroine's B chain (65, 96, 99, 101, 103 with the recoveries 66, 98 and 100) and the last
// step of her A combination (127). The chain goes on only after hits; 96 and 99 may be cut short
// by a late press, and 65 and 66 reach their follow-ups without a ground test.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/vosk_local.h"
#include "game/fighters/vosk_starts.h"

namespace {

constexpr float kStep65 = 0.06f;      // 65 forward, 66 backward, on frames 4-7
constexpr float kVoskStep99 = 0.15f;  // 99 forward below frame 15
constexpr int kFrames99 = 15;
constexpr int kCut96 = 21;  // a press after this frame ends 96 early
constexpr int kCut99 = 19;  // and after this one 99

constexpr LComboLink kVoskLink65{1, KEY_B, &startAction96Anim2030AlwaysTurnStopCombo2,
                                 &startAction66Anim2020ComboIfHit1};
constexpr LComboLink kVoskLink96{2, KEY_B, &startAction99Anim2050AlwaysTurnStopYZCombo3,
                                 &startAction98Anim2040AlwaysComboIfHit2};
constexpr LComboLink kVoskLink99{3, KEY_B, &startAction101Anim2070AlwaysTurnStopYZCombo4,
                                 &startAction100Anim2060AlwaysComboIfHit3};

// 96 and 99: latch and step, the forward move below a frame; off ground the fall; on ground the
// end, or a press after the cut frame, goes to the next attack on the raised step and to the
// recovery otherwise.
void updateCutShortAttack(LCharacter& c, const LComboLink& link, int cutFrame, float forward = 0,
                          int forwardBelow = 0) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    takeComboButton(c, link);
    if (c.frameInfo.frameIndex < forwardBelow) moveForward(c, forward);
    if (!onGround(c)) return setFallAction(c);
    const bool cut = pressed(c, KEY_B) && c.frameInfo.frameIndex > cutFrame;
    if (!animationFinished(c) && !cut) return;
    start(c, c.comboStep == link.step + 1 ? *link.next : *link.recovery);
}

}  // namespace

void vosk_updateAction65(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    takeComboButton(c, kVoskLink65);
    if (animFrameIn(c, 4, 7)) moveForward(c, kStep65);
    endComboAttack(c, kVoskLink65);
}

void vosk_updateAction66(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (pressed(c, KEY_B) && c.connectLatch != 0) {
        start(c, *kVoskLink65.next);
        return;
    }
    if (animFrameIn(c, 4, 7)) moveForward(c, -kStep65);
    if (animationFinished(c)) setIdleAction(c);
}

void vosk_updateAction96(LCharacter& c) {
    updateCutShortAttack(c, kVoskLink96, kCut96);
}

void vosk_updateAction98(LCharacter& c) {
    updateComboRecovery(c, kVoskLink96);
}

void vosk_updateAction99(LCharacter& c) {
    updateCutShortAttack(c, kVoskLink99, kCut99, kVoskStep99, kFrames99);
}

void vosk_updateAction100(LCharacter& c) {
    updateComboRecovery(c, kVoskLink99);
}

void vosk_updateAction101(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) start(c, startAction103Anim2080AlwaysStep4);
}

void vosk_updateAction127(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    groundUpdateEnd(c, nullptr);
}
