// The dragon's air actions: the dive's lead-in, swoop and turn (78, 79, 80), the hover with its
// flare stream (174 to 176), the air guide beam (217 to 219) and the exploding flare volley (221,
// 222). The hover actions hold their height: no probe, no gravity, only the held direction moves
// the dragon. Priced moves pay once, on the first update that reaches their frame.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/dragon_local.h"
#include "game/enemies/dragon_starts.h"
#include "game/shots/flare_shots.h"
#include "game/shots/guide_beam_shots.h"

namespace {

constexpr LSwoop kSwoop{2.0f, -0.1f, 0.3f, 0.25f, 48};
constexpr int kDragonTurnFrame = 9;  // animation frame of 80's turn

constexpr std::int16_t kDragonStreamDamage = 5, kStreamCost = 200, kStreamCount = 240;
constexpr std::uint32_t kDragonStreamColour = 0xFF4040FF;
constexpr int kAirBeamEnd = 30;  // action frame of 218's end
constexpr std::int16_t kVolleyCost = 200;

// The held direction moves the dragon by its walk speed.
void hoverMove(LCharacter& c) {
    const float w = c.typeParam->walkSpeed * speedFactor(c);
    if (held(c, KEY_LEFT)) c.position.x -= w;
    if (held(c, KEY_RIGHT)) c.position.x += w;
}

void flareStream(LCharacter& c) {
    spawnFlareStreamEmitter(nullptr, kDragonStreamDamage, dragonForward(c, 1.5f * c.scale.x),
                            c.handle, c.lockOnTarget, 1.9f * c.scale.y, 0.01f,
                            dragonForward(c, 0.25f), -1, 0, 20, 1.5f, kStreamCount,
                            kDragonStreamColour);
    c.addMp(-kStreamCost);
}

void explodingVolley(LCharacter& c) {
    const LVec3 p = c.position;
    spawnMultiExplodingFlareShot(nullptr, p.x + dragonForward(c, 1.5f * c.scale.x), c.handle,
                                 c.lockOnTarget, p.y + 2 * c.scale.y, p.z + 0.01f,
                                 dragonForward(c, 0.2f), -1, 0, 0.2f, 15, 10);
    c.addMp(-kVolleyCost);
}

}  // namespace

void startAction78Anim4010AlwaysTurnStopCounted(LCharacter& c) {
    start(c, startAction78Anim4010AlwaysTurnStop);
    dragonDiveCounter(c) = 1;
}

void dragon_startSwoop79(LCharacter& c) {
    if (start(c, startAction79Anim4020)) beginSwoop(c, kSwoop);
}

bool dragonAirBegin(LCharacter& c) {
    dragonArmour(c);
    return !checkSpecialMoveInput(c);
}

void dragon_updateAction78(LCharacter& c) {
    if (dragonAirBegin(c) && animationFinished(c)) dragon_startSwoop79(c);
}

// The air arc with the height change reversed: the dragon first dips, then climbs.
void dragon_updateSwoop79(LCharacter& c) {
    if (dragonAirBegin(c) && swoopStep(c, kSwoop)) start(c, startAction80Anim4030Stop);
}

void dragon_updateTurn80(LCharacter& c) {
    if (!dragonAirBegin(c)) return;
    if (reachedAnimFrame(c, kDragonTurnFrame)) c.charaFlags ^= kCharaFacingLeft;
    if (animationFinished(c)) setFallAction(c);
}

void dragon_updateHover174(LCharacter& c) {
    if (!dragonAirBegin(c)) return;
    hoverMove(c);
    if (animationFinished(c)) start(c, startAction175Anim4120);
}

void dragon_updateFlareStream175(LCharacter& c) {
    if (!dragonAirBegin(c)) return;
    hoverMove(c);
    if (atActionFrame(c, 1) && c.mp >= kStreamCost) flareStream(c);
    if (c.actionFrame >= kStreamCount) start(c, startAction176Anim4130);
}

void dragon_updateHover176(LCharacter& c) {
    if (!dragonAirBegin(c)) return;
    hoverMove(c);
    if (animationFinished(c)) setFallAction(c);
}

void dragon_updateAction217(LCharacter& c) {
    if (dragonAirBegin(c) && animationFinished(c)) start(c, startAction218Anim4520);
}

void dragon_updateGuideBeam218(LCharacter& c) {
    if (!dragonAirBegin(c)) return;
    if (atActionFrame(c, 1) && c.mp >= kDragonBeamCost) {
        spawnGuideBeamShot(nullptr, kDragonBeamDamage, dragonForward(c, 0.6f * c.scale.x), c.handle,
                           0, 3.2f * c.scale.y, 0, dragonForward(c, 1), dragonForward(c, 15),
                           dragonForward(c, 1), 2);
        c.addMp(-kDragonBeamCost);
    }
    if (c.actionFrame >= kAirBeamEnd) start(c, startAction219Anim4530);
}

void dragon_updateAction219(LCharacter& c) {
    if (dragonAirBegin(c) && animationFinished(c)) setFallAction(c);
}

// The volley leaves as 222 begins.
void dragon_updateAction221(LCharacter& c) {
    if (!dragonAirBegin(c) || !animationFinished(c)) return;
    start(c, startAction222Anim4620);
    if (c.mp >= kVolleyCost) explodingVolley(c);
}

void dragon_updateAction222(LCharacter& c) {
    if (dragonAirBegin(c) && animationFinished(c)) setIdleAction(c);
}
