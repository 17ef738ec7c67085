// The knight family's leap and air moves: the crouch (199) that launches the rise (200) with two
// circles left on the ground, the rise itself and its fall (201); the plain air swing (78) and the
// air chain (79 to 81); the downward strike (212) that bounces off what it hits after a B start;
// and the air shot (217 to 219) that fires an exploding flare downward for 100 MP.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/knight_family.h"
#include "game/fighters/knight_local.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr float kKnightRise = 0.3f, kRiseA = 0.6f;
constexpr int kRiseSteps = 4;  // the rise ends once the action frame counter passes this
constexpr float kBounce = 0.8f;

// Input windows and one step of the arc; true when the action goes on in the air.
bool airStep(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return false;
    airArcMove(c);
    if (!onGround(c)) return true;
    setIdleAction(c);
    return false;
}

// 78 and 79: A goes on into 81; the animation's end gives the follow-up (null: the fall).
void airSwing(LCharacter& c, const LStart* next) {
    if (!airStep(c)) return;
    if (pressed(c, KEY_A)) {
        start(c, startAction81Anim4130StopZCombo2);
        return;
    }
    if (!animationFinished(c)) return;
    if (next)
        start(c, *next);
    else
        setFallAction(c);
}

void fireAirShot(LCharacter& c) {
    const LVec3& p = c.position;
    spawnExplodingFlareShot(nullptr, p.x + knightForward(c, 1.0f), c.handle, c.lockOnTarget,
                            p.y + 1.7f, p.z, knightForward(c, 1.0f), -1.0f, 0, 0.4f, 15.0f, 4.0f);
    c.addMp(-kKnightShotCost);
}

}  // namespace

void updateLeapCrouch199(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!animationFinished(c)) return;
    start(c, startAction200Anim3620);
    knightMagicCircles(0, c.position, 20);
}

// The rise: no gravity, 0.3 a step (0.6 after an A start) until the counter passes 4.
void updateLeapRise200(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    c.position.y += startVariant(c) != 0 ? kRiseA : kKnightRise;
    if (c.actionFrame > kRiseSteps) start(c, startAction201Anim3630);
}

void updateAirAttack78(LCharacter& c) {
    airSwing(c, nullptr);
}

void updateAirAttack79(LCharacter& c) {
    airSwing(c, &startAction80Anim4120StopZComboIfHit1);
}

void updateAirStrike212(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    if (r.clashPartner || r.guardMet || r.hitTarget) {
        r.clashPartner = r.guardMet = r.hitTarget = 0;
        if (startVariant(c) != 0) c.velocity.y = kBounce * c.typeParam->jumpSpeed;
    }
    updateAirArcLandIdle(c);
}

void updateAirShot217(LCharacter& c) {
    if (!airStep(c) || !animationFinished(c)) return;
    start(c, startAction218Anim4520StopZ);
    if (c.mp >= kKnightShotCost) fireAirShot(c);
}

void updateAirArcLandIdleThenAction219(LCharacter& c) {
    if (airStep(c) && animationFinished(c)) start(c, startAction219Anim4530StopZ);
}
