/*
 * Moves the bat through its bites, dashes, dive, recoil and whirl by adding to its position
 * directly. An update gives the input handlers their turn and returns at once if they started
 * another action; otherwise it moves and tests for its own end. The per-action word is float bits
 * for 125 and 160 but a direction for 133, so the start leading there must have written the right
 * kind.
 */
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_shared_updates.h"
#include "game/enemies/vbat.h"
#include "game/fighters/neko_starts.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr float kBiteStep = 0.06f, kVbatDashStep = 0.09f, kSkidStep = 0.09f;
constexpr float kDiveStepX = 0.18f, kDiveStepY = 0.12f;
constexpr int kRingEvery = 10;
constexpr std::uint16_t kRingTexture = 32, kVbatRingLife = 50;

float speed(const LCharacter& c) {
    return wordFloat(c.work.word);
}

// speed -= speed / 16; answers the new speed.
float brake(LCharacter& c) {
    // Loses a sixteenth per call and so nears zero without crossing it: 12 becomes 11.25, then
    // about 10.55.
    const float s = speed(c) - speed(c) / 16;
    setWordFloat(c.work.word, s);
    return s;
}

bool groundUpdateOpen(LCharacter& c) {
    groundProbe(c);
    return !checkSpecialMoveInput(c);
}

void whirlRing(LCharacter& c) {
    // The ring shrinks from scale 10 to 1, in keeping with the inward pull.
    const float y = 0.5f * c.typeParam->bodyHeight + 0.5f;
    spawnSpinningZoomEffect(nullptr, 4, 0, y, c.handle, -0.3f, {}, {}, {10, 10, 10}, {1, 1, 1}, {},
                            {}, 2, kRingTexture, kVbatRingLife, {1.0f, 0.25f, 1.0f, 1.0f});
}

}  // namespace

int vbatDrainHeal(const LCharacter& c) {
    // Whole-number division drops the rest: Attack 10 gives 39 / 8 = 4.
    return (3 * c.stats[kStatAttack] + 9) / 8;
}

void vbat_updateBite65(LCharacter& c) {
    if (!groundUpdateOpen(c)) return;
    moveForward(c, kBiteStep);
    if (!animationFinished(c)) return;
    start(c, vbatBite75Numbers);
    // Forgets a contact made by the first bite, so 75 latches its own.
    c.connectLatch = 0;
}

// The heal comes whether the bite hit or not.
void vbat_updateBiteDrain75(LCharacter& c) {
    if (!groundUpdateOpen(c)) return;
    latchComboContact(c);
    if (reachedAnimFrame(c, 1)) {
        const int h = vbatDrainHeal(c);
        // The lower bar rises first and is capped by hp before the heal; hp is then capped by
        // maxHp. With maxHp 500, hp 498, lowerHp 490 and a heal of 4, lowerHp becomes 494 and hp
        // 500.
        const int lower = std::min<int>(c.hp, c.lowerHp + h);
        c.lowerHp = std::int16_t(lower);
        c.hp = std::int16_t(std::max(std::min<int>(c.maxHp, c.hp + h), lower));
    }
    if (animationFinished(c)) setIdleAction(c);
}

void vbat_updateDash125(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    // The first step covers 11.25 x 0.03 = 0.3375; however long the animation, the total stays
    // below 5.4.
    moveForward(c, brake(c) * 0.03f);
    if (animationFinished(c)) start(c, startAction126Anim2230StopZ);
}

void vbat_updateDash133(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    switch (c.work.word) {
        case kVbatTowardPlusX:
            c.position.x += kVbatDashStep;
            break;
        case kVbatTowardMinusX:
            c.position.x -= kVbatDashStep;
            break;
        case kVbatUp:
            c.position.y += kVbatDashStep;
            break;
        default:
            c.position.y -= kVbatDashStep;
            break;
    }
    if (animationFinished(c)) start(c, startAction134Anim2330StopZ);
}

void vbat_updateWhirl148(LCharacter& c) {
    c.position.y -= kVbatWhirlSink;
    if (checkSpecialMoveInput(c)) return;
    // Frame 0 passes the remainder test too, so rings are due at 0, 10, 20 and so on.
    if (c.actionFrame % kRingEvery == 0 && atActionFrame(c, c.actionFrame)) whirlRing(c);
    pullInAllAround(c);
    if (!held(c, KEY_A)) start(c, startAction149Anim2530StopZ);
}

void vbat_updateDive157(LCharacter& c) {
    if (!groundUpdateOpen(c)) return;
    latchComboContact(c);
    moveForward(c, kDiveStepX);
    c.position.y -= kDiveStepY;
    // The hit is tested before the ground, so a dive that connects in the step it lands recoils
    // instead of skidding.
    if (c.connectLatch != 0)
        vbat_startRecoil159(c);
    else if (onGround(c))
        start(c, startAction158Anim2630StopZ);
}

void vbat_updateSkid158(LCharacter& c) {
    if (!groundUpdateOpen(c)) return;
    moveForward(c, kSkidStep);
    if (animationFinished(c)) setIdleAction(c);
}

void vbat_updateRecoil160(LCharacter& c) {
    if (!groundUpdateOpen(c)) return;
    const float s = brake(c);
    // Backward at half the rate of the rise: from speed 3 the first step goes back about 0.084 and
    // up about 0.169.
    moveForward(c, -s * 0.03f);
    c.position.y += s * 0.06f;
    if (animationFinished(c)) start(c, startAction161Anim2660StopZ);
}
