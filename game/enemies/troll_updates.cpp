// The trolls' ground moves: the club combo (65, 75, 96), the rush (68 to 71), the lunge (142)
// and the big troll's armoured charge (147).
#include <array>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/troll_local.h"
#include "game/objects/motion_ops.h"

namespace {

constexpr float kRushStartStep = 0.03f, kRushFastStep = 0.12f, kRushEndStep = 0.06f;
constexpr int kRushFrames = 14;      // the rush decides once its animation is past this frame
constexpr int kRushLoops = 5;        // extra loops the presses can buy
constexpr int kRushFastPresses = 5;  // more presses than this in one loop: the fast loop
constexpr int kRushEndFrames = 5;

// One band of the armoured charge: x moves step a step on animation frames first..last.
struct ChargeBand {
    int first, last;
    float step;
};
constexpr std::array<ChargeBand, 6> kChargeBands = {{
    {16, 29, 0.005f},
    {38, 47, 0.2f},
    {48, 63, 0.26f},
    {64, 73, 0.18f},
    {74, 79, 0.12f},
    {84, 111, 0.03f},
}};

std::int16_t& rushPresses(LCharacter& c) {
    return c.typeWork.airCounters[0];
}
std::int16_t& rushLoops(LCharacter& c) {
    return c.typeWork.airCounters[1];
}
float rushSign(const LCharacter& c) {
    return c.typeWork.bytes[0] == kTrollRushLeft ? -1.0f : 1.0f;
}

// A held arrow that is exactly left or right becomes the rush direction; true when one did.
bool steerRush(LCharacter& c) {
    const KeyBits arrows = c.pad.held & (KEY_LEFT | KEY_RIGHT | KEY_UP | KEY_DOWN);
    if (arrows != KEY_LEFT && arrows != KEY_RIGHT) return false;
    c.typeWork.bytes[0] = arrows == KEY_LEFT ? kTrollRushLeft : 0;
    return true;
}

}  // namespace

void trollsmall_updateAimedAttack65(LCharacter& c) {
    if (c.animId == 2010) {
        if (atActionFrame(c, 1)) {
            if (!(c.work.word2 == 2010 && c.connectLatch != 0)) c.comboStep = 0;
            c.connectLatch = 0;
        }
        latchComboContact(c);
    }
    if (!groundPrologue(c)) return;
    if (pressed(c, KEY_B) && c.connectLatch != 0 && c.comboStep == 0) c.comboStep = 1;
    if (!animationFinished(c)) return;
    if (c.comboStep == 1) {
        startAction96Anim2030AlwaysTurnStopClear(c);
        ++c.comboStep;
    } else {
        start(c, startAction75Anim2020Always);
    }
}

void trollsmall_updateAttackEnd75(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (pressed(c, KEY_B) && c.connectLatch != 0) {
        startAction96Anim2030AlwaysTurnStopClear(c);
        c.comboStep = 2;
        return;
    }
    groundUpdateEnd(c, nullptr);
}

void trollsmall_updateCombo96(LCharacter& c) {
    if (!groundPrologue(c)) return;
    latchComboContact(c);
    if (animationFinished(c)) return (void)start(c, startAction98Anim2040Always);
    if ((c.work.word & 0xffff) == 0 || std::int16_t(c.work.word) < 0) return;
    if (const LCharacter* t = asCharacter(lookupObject(ObjectHandle(c.work.float1)))) {
        LVec3 depth{0, 0, c.position.z};
        moveTowardPoint(depth, 32, 0.03f, 0, {0, 0, t->position.z});
        c.position.z = depth.z;
    }
    c.work.word = (c.work.word & ~0xffff) | ((c.work.word - 1) & 0xffff);
}

void trollUpdateRushStart68(LCharacter& c, const LTrollKind& k) {
    if (!groundPrologue(c)) return;
    if (k.rushStartByHeld) {
        if (c.frameInfo.frameIndex > 13)
            c.position.x += held(c, KEY_LEFT) ? -kRushStartStep : kRushStartStep;
    } else if (c.actionFrame > 14) {
        c.position.x += rushSign(c) * kRushStartStep;
    }
    if (!animationFinished(c)) return;
    rushPresses(c) = rushLoops(c) = 0;
    start(c, startAction69Anim2320);
}

// The loop restarts without the re-entry test: a refused restart would leave the rush on its
// last frame, where the next step without a press ends it, so no press could prolong it.
void trollUpdateRush69(LCharacter& c, const LTrollKind& k) {
    if (!groundPrologue(c)) return;
    steerRush(c);
    c.position.x += rushSign(c) * (c.animId == 2320 ? k.rushSlowStep : kRushFastStep);
    if (pressed(c, KEY_A | KEY_B)) ++rushPresses(c);
    if (c.frameInfo.frameIndex <= kRushFrames) return;
    if (rushPresses(c) > 0 && rushLoops(c) < kRushLoops) {
        ++rushLoops(c);
        const int presses = rushPresses(c);
        rushPresses(c) = 0;
        start(c, presses > kRushFastPresses ? startAction71Anim2340Always
                                            : startAction69Anim2320Always);
    } else {
        start(c, startAction70Anim2330);
    }
}

void troll_updateRushEnd70(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.frameInfo.frameIndex < kRushEndFrames && steerRush(c))
        c.position.x += rushSign(c) * kRushEndStep;
    groundUpdateEnd(c, nullptr);
}

void trollUpdateLunge142(LCharacter& c, const LTrollKind& k) {
    if (!groundUpdateBegin(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f >= k.lungeFirst && f <= k.lungeLast) moveForward(c, k.lungeStep);
    groundUpdateEnd(c, nullptr);
}

void troll_updateArmouredCharge147(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (onGround(c)) {
        c.statusGuards |= kGuardSuperArmour;
        const int f = c.frameInfo.frameIndex;
        for (const ChargeBand& b : kChargeBands)
            if (f >= b.first && f <= b.last) moveForward(c, b.step);
    }
    groundUpdateEnd(c, nullptr);
}
