/*
 * Turns constant start descriptors into running actions. A start first passes the re-entry test;
 * then the action begins, its numbers are written, and the flags add facing, velocity stops, the
 * combo step and the variant byte. The order is fixed, because the flags' writes must land on the
 * freshly begun action.
 */
#include "game/actions/start_descriptor.h"

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"

namespace {

void faceHeld(LCharacter& c) {
    if (held(c, KEY_LEFT))
        setFacingLeft(c, true);
    else if (held(c, KEY_RIGHT))
        setFacingLeft(c, false);
}

void setVariant(LCharacter& c, std::uint8_t v) {
    // Replaces only the low byte and keeps the upper 24 bits: 0x1234 with v 1 becomes 0x1201.
    c.work.word = std::int32_t((std::uint32_t(c.work.word) & ~0xffu) | v);
}

void applyStops(LCharacter& c, std::uint16_t flags) {
    if (flags & kStartStop) c.velocity = {};
    if (flags & kStartStopZ) c.velocity.z = 0;
    if (flags & kStartStopYZ) c.velocity.y = c.velocity.z = 0;
}

void applyCombo(LCharacter& c, const LStart& s) {
    if (s.flags & kStartCombo) {
        c.comboStep = s.step;
        c.connectLatch = 0;
    }
    if (s.flags & kStartStep) c.comboStep = s.step;
    // Tests the latch as it stands now, so together with kStartCombo, which has just cleared it,
    // this line does nothing.
    if ((s.flags & kStartComboIfHit) && c.connectLatch != 0) c.comboStep = s.step;
}

void applyExtras(LCharacter& c, std::uint16_t flags) {
    if (flags & kStartVariantBA) {
        if (pressed(c, KEY_B)) setVariant(c, 0);
        if (pressed(c, KEY_A)) setVariant(c, 1);
    }
    if ((flags & kStartVariantB) && pressed(c, KEY_B)) setVariant(c, 1);
    if ((flags & kStartCounted) && c.typeWork.airCounters[2] < 2) ++c.typeWork.airCounters[2];
}

}  // namespace

bool startWouldBegin(const LCharacter& c, const LStart& s) {
    return (s.flags & kStartAlways) || c.actionNumber != s.action || (c.charaFlags & kCharaReentry);
}

bool start(LCharacter& c, const LStart& s) {
    // A refused start leaves the character untouched, facing included.
    if (!startWouldBegin(c, s)) return false;
    if (s.flags & kStartTurn) faceHeld(c);
    beginAction(c, true);
    c.actionNumber = s.action;
    c.animId = s.anim;
    if (s.flags & kStartTurnAfter) {
        // Two separate tests, unlike faceHeld: with both keys held the second one overrides the
        // first.
        if (held(c, KEY_LEFT)) setFacingLeft(c, true);
        if (held(c, KEY_RIGHT)) setFacingLeft(c, false);
    }
    applyStops(c, s.flags);
    applyCombo(c, s);
    applyExtras(c, s.flags);
    return true;
}

std::uint8_t startVariant(const LCharacter& c) {
    return std::uint8_t(c.work.word & 0xff);
}
