// The samurai's two chains: B (132, 134, 136 with the recoveries 133 and 135) and A (147, 149,
// 151 and the finish 152 with the recoveries 148 and 150). An attack goes straight on when its
// button is pressed after a touch; otherwise its recovery follows, where a press after a touch
// still leads on. The combo step keeps the chains apart for the handlers (B 1 to 3, A 4 to 6).
#include <span>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/samurai_local.h"
#include "game/fighters/samurai_starts.h"

namespace {

// x moves `step` forward on animation frames from..to.
struct LFrameMove {
    int from, to;
    float step;
};

constexpr LComboLink kLink132{1, KEY_B, &startAction134Anim2330TurnCombo2,
                              &startAction133Anim2320ComboIfHit1};
constexpr LComboLink kLink134{2, KEY_B, &startAction136Anim2350TurnStep2,
                              &startAction135Anim2340ComboIfHit2};
constexpr LComboLink kLink147{4, KEY_A, &startAction149Anim2530TurnCombo5,
                              &startAction148Anim2520ComboIfHit4};
constexpr LComboLink kLink149{5, KEY_A, &startAction151Anim2550TurnCombo6,
                              &startAction150Anim2540ComboIfHit5};
constexpr LComboLink kLink151{6, KEY_A, nullptr, &startAction152Anim2560ComboIfHit6};

constexpr LFrameMove kMoves132[] = {{19, 27, 0.12f}};
constexpr LFrameMove kMoves134[] = {{3, 8, kSamuraiStep * 2}, {9, 18, kSamuraiStep * 5}};
constexpr LFrameMove kMoves136[] = {{2, 27, kSamuraiStep * 3}};
constexpr LFrameMove kMoves147[] = {{2, 11, kSamuraiStep * 5}};
constexpr LFrameMove kMoves151[] = {{2, 13, kSamuraiStep * 3}};

void frameMoves(LCharacter& c, std::span<const LFrameMove> moves) {
    for (const LFrameMove& m : moves)
        if (samuraiFrameIn(c, m.from, m.to)) moveForward(c, m.step);
}

// An attack: prologue, latch, its moves, the button raising the step, at the end the next
// attack on the raised step and the recovery otherwise (the last attack raises nothing and
// always ends in its finish).
void samuraiChainAttack(LCharacter& c, const LComboLink& link, std::span<const LFrameMove> moves) {
    if (!samuraiPrologue(c)) return;
    latchComboContact(c);
    frameMoves(c, moves);
    if (link.next) takeComboButton(c, link);
    endComboAttack(c, link);
}

// A recovery: prologue, the button after a touch starts the next attack, idle at the end.
void chainRecovery(LCharacter& c, const LComboLink& link) {
    if (!samuraiPrologue(c)) return;
    if (pressed(c, link.button) && c.connectLatch != 0) {
        start(c, *link.next);
        return;
    }
    if (animationFinished(c)) setIdleAction(c);
}

}  // namespace

void samurai_updateComboB132(LCharacter& c) {
    samuraiChainAttack(c, kLink132, kMoves132);
}

void samurai_updateComboRecovery133(LCharacter& c) {
    chainRecovery(c, kLink132);
}

void samurai_updateComboB134(LCharacter& c) {
    samuraiChainAttack(c, kLink134, kMoves134);
}

void samurai_updateComboRecovery135(LCharacter& c) {
    chainRecovery(c, kLink134);
}

void samurai_updateComboB136(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    frameMoves(c, kMoves136);
    if (animationFinished(c)) setIdleAction(c);
}

void samurai_updateComboA147(LCharacter& c) {
    samuraiChainAttack(c, kLink147, kMoves147);
}

void samurai_updateComboRecovery148(LCharacter& c) {
    chainRecovery(c, kLink147);
}

void samurai_updateComboA149(LCharacter& c) {
    samuraiChainAttack(c, kLink149, kMoves147);
}

void samurai_updateComboRecovery150(LCharacter& c) {
    chainRecovery(c, kLink149);
}

void samurai_updateComboA151(LCharacter& c) {
    samuraiChainAttack(c, kLink151, kMoves151);
}
