// The jester's B chain (65, 96, 99, 101 with the recoveries 66, 98 and 100), whose blows send out
// growing shockwave rings, and her A combination (124 and 126 with the recoveries 125 and 127,
// then the run 128 to 131). Both chains go on only after hits.
#include <initializer_list>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/asobinin_local.h"
#include "game/fighters/asobinin_starts.h"

namespace {

// A link holds the combo step, the button that continues, the start of the next attack and the
// start of the recovery. The attack and its recovery are given the same link, so 65 and 66 share
// one way on, to 96.
constexpr LComboLink kLink65{1, KEY_B, &startAction96Anim2030TurnCombo2,
                             &startAction66Anim2020ComboIfHit1};
constexpr LComboLink kLink96{2, KEY_B, &startAction99Anim2050TurnCombo3,
                             &startAction98Anim2040ComboIfHit2};
constexpr LComboLink kLink99{3, KEY_B, &startAction101Anim2070TurnStep4,
                             &startAction100Anim2060ComboIfHit3};
// The A combination numbers its steps from 5, after the 1 to 4 of the B chain, so a step number
// tells the two apart.
constexpr LComboLink kLink124{5, KEY_A, &startAction126Anim2230TurnCombo6,
                              &startAction125Anim2220ComboIfHit5};
constexpr LComboLink kLink126{6, KEY_A, &startAction128Anim2250TurnStep7,
                              &startAction127Anim2240ComboIfHit6};

// Distances moved on each update, not on each animation frame, so the total depends on how many
// updates the frames last.
constexpr float kBack126 = 0.03f, kRun128 = 0.12f, kRun130 = 0.06f;
constexpr int kFinishFrame = 42;
constexpr float kFinishRing = 30;

// Every listed frame is tested on each update and the loop does not stop at a match. The rings
// sent here are the plain ones and stay where they were made.
void ringsAt(LCharacter& c, std::initializer_list<int> frames, float size) {
    for (int f : frames)
        if (reachedAnimFrame(c, f)) sendAsobininRing(c, size);
}

// A ringing chain attack: latch and step before the ground test, the rings, then the fall or
// the end.
void ringingAttack(LCharacter& c, const LComboLink& link, std::initializer_list<int> frames,
                   float size) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    takeComboButton(c, link);
    ringsAt(c, frames, size);
    // The fall returns before the link is ended, so neither the next attack nor the recovery can
    // start in the air. Rings due on this update have already gone out.
    if (!onGround(c)) return setFallAction(c);
    endComboAttack(c, link);
}

}  // namespace

void asobinin_updateAction65(LCharacter& c) {
    // Three blows six frames apart. The ring size rises along the chain: 12 here, then 15, 20 and
    // 25, with 30 for the last blow of 101.
    ringingAttack(c, kLink65, {9, 15, 21}, 12);
}

void asobinin_updateAction66(LCharacter& c) {
    updateComboRecovery(c, kLink65);
}

void asobinin_updateAction96(LCharacter& c) {
    ringingAttack(c, kLink96, {2, 8, 14}, 15);
}

void asobinin_updateAction98(LCharacter& c) {
    updateComboRecovery(c, kLink96);
}

void asobinin_updateAction99(LCharacter& c) {
    ringingAttack(c, kLink99, {2, 8, 14}, 20);
}

void asobinin_updateAction100(LCharacter& c) {
    updateComboRecovery(c, kLink99);
}

void asobinin_updateAction101(LCharacter& c) {
    // The last attack of the chain has no link: it latches no contact and takes no button.
    if (!groundUpdateBegin(c)) return;
    ringsAt(c, {2, 8, 14, 20}, 25);
    if (reachedAnimFrame(c, kFinishFrame)) sendAsobininRing(c, kFinishRing, true);
    groundUpdateEnd(c, nullptr);
}

void asobinin_updateAction124(LCharacter& c) {
    updateComboAttack(c, kLink124);
}

void asobinin_updateAction125(LCharacter& c) {
    updateComboRecovery(c, kLink124);
}

void asobinin_updateAction126(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    takeComboButton(c, kLink126);
    // The negative distance moves her against her facing, on frames 8 to 11 inclusive. The move
    // comes before the ground test, so the test judges the place she was moved to.
    if (asobininFrameIn(c, 8, 11)) moveForward(c, -kBack126);
    if (!onGround(c)) return setFallAction(c);
    endComboAttack(c, kLink126);
}

void asobinin_updateAction127(LCharacter& c) {
    updateComboRecovery(c, kLink126);
}

void asobinin_updateAction128(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // The run begins on frame 11; until then this update adds no movement.
    if (c.frameInfo.frameIndex > 10) moveForward(c, kRun128);
    groundUpdateEnd(c, &startAction129Anim2260Step7);
}

void asobinin_updateAction129(LCharacter& c) {
    standardGroundUpdate(c, &startAction130Anim2270Step7);
}

void asobinin_updateAction130(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // No frame window here: she moves on every update, at half the pace of 128.
    moveForward(c, kRun130);
    groundUpdateEnd(c, &startAction131Anim2280Step7);
}
