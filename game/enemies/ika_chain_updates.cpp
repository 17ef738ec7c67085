// The squid boss's five-hit B chain: 65, 96, 99, 101 and 104 with their recoveries 75, 98, 100
// and 103. The fourth blow renews the kunai fan and the fifth throws it.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/ika_fan.h"
#include "game/enemies/ika_local.h"
#include "game/objects/character_upkeep.h"

namespace {

constexpr float kStep65 = 0.03f;
constexpr float kStep96 = 0.06f;
constexpr std::uint16_t kAnim65 = 2010;

// Each link names a blow's step and button, the blow that follows and the recovery: 65 leads to 96
// or 75, 96 to 99 or 98, 99 to 101 or 100. A blow's update and its recovery's update share one
// link, so a change here affects both.
constexpr LComboLink kIkaLink65{1, KEY_B, &startAction96Anim2030AlwaysTurnStopCombo2,
                                &startAction75Anim2020AlwaysComboIfHit1};
constexpr LComboLink kLink96{2, KEY_B, &startAction99Anim2050AlwaysTurnStopYZCombo3,
                             &startAction98Anim2040AlwaysComboIfHit2, kStep96};
constexpr LComboLink kLink99{3, KEY_B, &startAction101Anim2070AlwaysTurnStopYZCombo4,
                             &startAction100Anim2060AlwaysComboIfHit3};

}  // namespace

// A 65 that cuts another 65 after a hit keeps its step; any other begins the chain afresh.
void ika_updateAction65(LCharacter& c) {
    groundProbe(c);
    if (c.animId == kAnim65) {
        if (c.actionFrame == 1) {
            if (!(std::uint16_t(c.work.word2) == kAnim65 && c.connectLatch != 0)) c.comboStep = 0;
            // Cleared after the test above has read it, since there it still speaks of the blow
            // before. From here on it can record this blow's own contact.
            c.connectLatch = 0;
        }
        latchComboContact(c);
    }
    // The step is taken before the special move and ground tests, so it also counts on an update
    // that leaves the action.
    moveForward(c, kStep65);
    if (checkSpecialMoveInput(c)) return;
    if (!onGround(c)) return setFallAction(c);
    takeComboButton(c, kIkaLink65);
    endComboAttack(c, kIkaLink65);
}

void ika_updateAction75(LCharacter& c) {
    updateComboRecovery(c, kIkaLink65);
}

void ika_updateAction96(LCharacter& c) {
    updateComboAttack(c, kLink96);
}

void ika_updateAction98(LCharacter& c) {
    updateComboRecovery(c, kLink96);
}

void ika_updateAction99(LCharacter& c) {
    updateComboAttack(c, kLink99);
}

void ika_updateAction100(LCharacter& c) {
    updateComboRecovery(c, kLink99);
}

// No contact test: the step goes to 5 on B alone. Without burst mode the fan is renewed.
void ika_updateAction101(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.skillActive == kSkillOff) {
        // The old markers end one frame before the new ones appear. In burst mode ikaFanUpkeep
        // keeps the fan full instead.
        if (reachedAnimFrame(c, 1)) ikaFinishAllMarkers(c);
        if (reachedAnimFrame(c, 2)) ikaSpawnMarkers(c, kIkaMarkerSlots);
    }
    if (!onGround(c)) return setFallAction(c);
    // The press is kept in comboStep until the animation ends: B early in the blow turns 4 into 5,
    // and the throw follows when the blow is over. Without it the chain passes to 103, which still
    // accepts B.
    if (pressed(c, KEY_B) && c.comboStep == 4) c.comboStep = 5;
    if (!animationFinished(c)) return;
    if (c.comboStep == 5)
        start(c, startAction104Anim2090AlwaysTurnStopYZ);
    else
        start(c, startAction103Anim2080ComboIfHit4);
}

void ika_updateAction103(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // Tested before the normal end, so B on the last update still gets the throw. The combo step
    // is not asked for here.
    if (pressed(c, KEY_B)) {
        start(c, startAction104Anim2090AlwaysTurnStopYZ);
        return;
    }
    groundUpdateEnd(c, nullptr);
}

// The body of the throw for both forms; they differ in the damage passed in.
void ikaUpdate104(LCharacter& c, std::int16_t damage) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 5)) ikaFireFanKunai(c, damage);
    groundUpdateEnd(c, nullptr);
}

void ika_updateAction104(LCharacter& c) {
    ikaUpdate104(c, ikaKunaiDamage(c));
}
