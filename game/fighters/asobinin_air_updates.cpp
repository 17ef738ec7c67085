// The jester in the air: the air combo (78 and 80 repeating while 78 connects, 79 its recovery),
// the dive kick that turns into a hop off what it hit (174, 176), the air slam (212 down to
// 213), the air dash (217), the hanging air shot (219, 220), the dive slam (221) and the double
// jump (228).
#include <algorithm>
#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/asobinin_local.h"
#include "game/fighters/asobinin_starts.h"
#include "game/objects/angle_ops.h"

namespace {

constexpr float kAirPush = 0.09f;  // 78 and 80 move this much further forward a step
constexpr float kDive = 0.3f;      // 174 forward and down a step after frame 13
constexpr int kDiveFrom = 13;
constexpr float kAirShotHeading = 1.0f, kAirShotDrop = -0.75f, kAirShotSpeed = 0.4f;
constexpr float kSlamRing = 20, kSlamSink = 0.2f;

constexpr LComboLink kAsobininLink78{1, KEY_B, &startAction80Anim4030Step2,
                                     &startAction79Anim4020ComboIfHit1};

// Windows and the arc: false when a handler started an action.
bool asobininAirBegin(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return false;
    airArcMove(c);
    return true;
}

}  // namespace

void asobinin_updateAirAttack78(LCharacter& c) {
    if (!asobininAirBegin(c)) return;
    latchComboContact(c);
    moveForward(c, kAirPush);
    takeComboButton(c, kAsobininLink78);
    if (onGround(c)) return setIdleAction(c);
    endComboAttack(c, kAsobininLink78);
}

void asobinin_updateAirAttack79(LCharacter& c) {
    if (!asobininAirBegin(c)) return;
    if (pressed(c, KEY_B) && c.connectLatch != 0) {
        start(c, startAction80Anim4030Step2);
        return;
    }
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) setFallAction(c);
}

void asobinin_updateAirAttack80(LCharacter& c) {
    if (!asobininAirBegin(c)) return;
    moveForward(c, kAirPush);
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, startAction78Anim4010AlwaysTurnStopCombo1);
}

void asobinin_updateDiveKick174(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    const std::uint16_t before = c.connectLatch;
    latchComboContact(c);
    if (before == 0 && c.connectLatch != 0) {
        start(c, startAction176Anim4130StopStep4);
        return;
    }
    airArcMove(c);
    if (c.frameInfo.frameIndex > kDiveFrom) {
        moveForward(c, kDive);
        c.position.y -= kDive;
    }
    if (onGround(c)) setIdleAction(c);
}

// The pause after a dive kick's hit: the windows, then the hop at the animation's end.
void asobinin_updateAction176(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (animationFinished(c)) asobinin_start177(c);
}

void asobinin_updateAction212(LCharacter& c) {
    if (!asobininAirBegin(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) asobinin_start213(c);
}

void asobinin_updateAirDash217(LCharacter& c) {
    if (!asobininAirBegin(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) asobinin_start218(c);
}

// The air shot hangs where it began; its flare leaves at the end.
void asobinin_updateAirShot219(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    asobinin_start220(c);
    fireAsobininFlare(c, kAirShotHeading, kAirShotDrop, kAirShotSpeed);
}

// The arc's vertical part only.
void asobinin_updateAction220(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    c.velocity.y -= c.gravity;
    if (c.velocity.y < kAirFallLimit) c.velocity.y = kAirFallLimit;
    c.position.y += std::max(c.velocity.y, kAirDropLimit);
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) setFallAction(c);
}

void asobinin_updateSlam221(LCharacter& c) {
    if (!asobininAirBegin(c)) return;
    for (int f : {20, 21})
        if (reachedAnimFrame(c, f))
            sendAsobininRing(c, kSlamRing, true, {0, -kSlamSink, 0}, {3 * kPi / 2, 0, 0});
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    ++slamCount(c);
    asobinin_start222(c);
}

// The double jump's own animation carries it; the rise itself plays in 229.
void asobinin_updateAirJump228(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, startAction229Anim4720);
}
