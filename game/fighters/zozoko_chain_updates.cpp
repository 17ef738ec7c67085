// The zozoko's B chain: 65, 67, 69 and 71 (steps 1 to 4) with the recoveries 66, 68 and 70; it
// goes on only while the connect latch is set. The third and fourth attacks step forward on their
// middle frames.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/zozoko_local.h"
#include "game/fighters/zozoko_starts.h"

namespace {

// At one update per frame, 69 moves 11 times over frames 10 to 20, about 0.99 in all, and 71 moves
// 11 times over 16 to 26, 0.66.
constexpr float kStep69 = 0.089999996f, kStep71 = 0.06f;  // per update

// Read by both 65 and its recovery 66, so a B accepted in either leads to the same attack, 67.
constexpr LComboLink kLink1{1, KEY_B, &startAction67Anim2030TurnCombo2,
                            &startAction66Anim2020ComboIfHit1};
constexpr LComboLink kLink2{2, KEY_B, &startAction69Anim2050TurnCombo3,
                            &startAction68Anim2040ComboIfHit2};
constexpr LComboLink kLink3{3, KEY_B, &startAction71Anim2070TurnStep4,
                            &startAction70Anim2060ComboIfHit3};

// Both ends count, so 10 to 20 is eleven frames.
bool zozokoFrameIn(const LCharacter& c, int from, int to) {
    const int f = c.frameInfo.frameIndex;
    return f >= from && f <= to;
}

}  // namespace

void zozoko_updateAction65(LCharacter& c) {
    updateComboAttack(c, kLink1);
}

void zozoko_updateAction66(LCharacter& c) {
    updateComboRecovery(c, kLink1);
}

void zozoko_updateAction67(LCharacter& c) {
    updateComboAttack(c, kLink2);
}

void zozoko_updateAction68(LCharacter& c) {
    updateComboRecovery(c, kLink2);
}

// Spelled out instead of calling updateComboAttack, to fit the step forward in. Contact is latched
// before the button is read, so a hit in this update already counts for a B pressed in it.
void zozoko_updateAction69(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    latchComboContact(c);
    takeComboButton(c, kLink3);
    if (zozokoFrameIn(c, 10, 20)) moveForward(c, kStep69);
    if (!onGround(c)) return setFallAction(c);
    endComboAttack(c, kLink3);
}

void zozoko_updateAction70(LCharacter& c) {
    updateComboRecovery(c, kLink3);
}

// The last step has no link, so it latches no contact and takes no B.
void zozoko_updateAction71(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (zozokoFrameIn(c, 16, 26)) moveForward(c, kStep71);
    groundUpdateEnd(c, nullptr);
}
