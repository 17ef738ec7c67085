/*
 * Starts the trolls' own moves by setting facing, work words and velocity around a call to start,
 * for the update functions to read on later steps. The rush side goes into type byte 0, the charge
 * variant into the low byte of the action word and the aimed leap speed into word2 as a float.
 * Order matters: rush and charge write their data before start, the combo clears its data after
 * it, and the leap changes velocity only once start has accepted.
 */
#include <cmath>

#include "game/actions/action_local.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/troll_local.h"

namespace {

const LCharacter* lockOnCharacter(const LCharacter& c) {
    return asCharacter(lookupObject(c.lockOnTarget));
}

void clearTrollWork(LCharacter& c) {
    c.work.word = 0;
    // Only the low 16 bits are cleared: 0x00051234 becomes 0x00050000.
    c.work.word2 &= ~0xffff;
    c.work.float1 = 0;
    c.connectLatch = 0;
    c.typeWork.bytes[0] = 0;
    c.typeWork.airCounters = {};
}

// The take-off of either troll: the rise from the type row's jump speed, and with a lock-on
// target the x speed that covers the distance (plus one) over the divisor's steps.
void startLeap(LCharacter& c, float riseStrong, float rise, float divisorStrong, float divisor) {
    const bool strong = startVariant(c) == 1;
    // A refused start leaves the troll on the ground with its velocity unchanged.
    if (!start(c, startAction187Anim2820Numbers)) return;
    c.velocity.y = c.typeParam->jumpSpeed * (strong ? riseStrong : rise);
    leaveGround(c);
    c.velocity.z = 0;
    if (const LCharacter* t = lockOnCharacter(c)) {
        const float dx = c.position.x - t->position.x;
        // Small troll, variant 1, target 48 to the right: 49 / 49 gives 1 per step. The added one
        // keeps the speed above zero even when both stand at the same x, where the leap drifts
        // right.
        const float speed = (std::fabs(dx) + 1) / (strong ? divisorStrong : divisor);
        setWordFloat(c.work.word2, dx > 0 ? -speed : speed);
    }
}

void startRush(LCharacter& c, bool left) {
    setFacingLeft(c, left);
    c.typeWork.bytes[0] = left ? kTrollRushLeft : 0;
    start(c, startAction68Anim2310Stop);
}

void startCharge(LCharacter& c, std::uint8_t variant) {
    // Only the low byte is replaced; the rest of the word is kept.
    c.work.word = (c.work.word & ~0xff) | variant;
    start(c, startAction156Anim2610StopTurn);
}

}  // namespace

void startAction96Anim2030AlwaysTurnStopClear(LCharacter& c) {
    start(c, startAction96Anim2030AlwaysTurnStopClearNumbers);
    clearTrollWork(c);
}

void trollsmall_startLeapWindup186(LCharacter& c) {
    if (!start(c, trollsmall_startLeapWindup186Numbers)) return;
    // Equal x positions face right.
    if (const LCharacter* t = lockOnCharacter(c)) setFacingLeft(c, c.position.x > t->position.x);
}

void trollsmall_startLeap187(LCharacter& c) {
    startLeap(c, kTrollsmallKind.leapRiseStrong, kTrollsmallKind.leapRise,
              kTrollsmallKind.leapDivisorStrong, kTrollsmallKind.leapDivisor);
}

void troll_startLeap187(LCharacter& c) {
    startLeap(c, kTrollKind.leapRiseStrong, kTrollKind.leapRise, kTrollKind.leapDivisorStrong,
              kTrollKind.leapDivisor);
}

void startAction180Anim4110TurnStop(LCharacter& c) {
    // Left wins when both arrows are held.
    if (held(c, KEY_LEFT))
        setFacingLeft(c, true);
    else if (held(c, KEY_RIGHT))
        setFacingLeft(c, false);
    start(c, startAction180Anim4110StopNumbers);
}

void trollStartRushLeft(LCharacter& c) {
    startRush(c, true);
}

void trollStartRushRight(LCharacter& c) {
    startRush(c, false);
}

void trollStartChargeB(LCharacter& c) {
    startCharge(c, 0);
}

void trollStartChargeA(LCharacter& c) {
    startCharge(c, 1);
}
