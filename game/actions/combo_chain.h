// The combo chain: attacks A1, A2, ... with recoveries R1, R2, ... An attack starts with its
// Combo<k> start; its update sets the connect latch on the first touch of attack box 0, raises the
// combo step to k + 1 when the chain's button is pressed while the latch is set, and at its
// animation's end starts A(k + 1) on step k + 1, else Rk (whose ComboIfHit<k> start keeps the step
// only after a touch). A recovery starts A(k + 1) at once on the button while the latch is set.
// So a chain goes on only after hits. A link is constant data; main thread only.
//
//   constexpr LComboLink kLink65{1, KEY_B, &startAction67Anim2030Combo2,
//                                &startAction66Anim2020ComboIfHit1};
//   void iruda_updateAttack67(LCharacter& c) { updateComboAttack(c, kLink67); }
#pragma once

#include <cstdint>

#include "engine/core/input/key_bits.h"
#include "game/actions/start_descriptor.h"

class LCharacter;

struct LComboLink {
    std::uint8_t step = 0;             // k: the attack's place in the chain
    KeyBits button = 0;                // the chain's button (pressed word)
    const LStart* next = nullptr;      // A(k + 1); null for the last attack
    const LStart* recovery = nullptr;  // Rk
    float forward = 0;                 // x moved forward on every update (before the ground test)
};

// Sets the latch on the first step any of attack box 0's three contact words is non-zero while
// the latch is clear, clearing the three words.
void latchComboContact(LCharacter& c);
// The button raises the step from k to k + 1 while the latch is set.
void takeComboButton(LCharacter& c, const LComboLink& link);
// At the animation's end on the ground: A(k + 1) on step k + 1, else the recovery.
void endComboAttack(LCharacter& c, const LComboLink& link);

// An attack: probe, windows, latch, button, the forward move, off ground the fall, the end.
void updateComboAttack(LCharacter& c, const LComboLink& link);
// A recovery: probe, windows, the button with the latch starts A(k + 1), off ground the fall,
// the end idle.
void updateComboRecovery(LCharacter& c, const LComboLink& link);

template <const LComboLink& Link>
void updateComboAttackOf(LCharacter& c) {
    updateComboAttack(c, Link);
}
template <const LComboLink& Link>
void updateComboRecoveryOf(LCharacter& c) {
    updateComboRecovery(c, Link);
}

// The first attack of a B chain (65): off ground the fall comes before the latch; at the end
// step 2 starts 96, otherwise 66.
void updateComboAttack65To96Or66(LCharacter& c);
