// The monk's air actions: the air strikes (78 on B, 162 on A), which drift by the way he was
// moving when they began, the diving kick (212) and the hovering heal-aura shot (217, then 218).
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/monk_local.h"
#include "game/fighters/monk_starts.h"
#include "game/shots/standing_shots.h"

namespace {

constexpr float kMonkDrift = 0.015f;
constexpr std::int16_t kAirAuraShotCost = 100, kAirAuraShotDamage = 10, kAirAuraShotFrames = 30;
constexpr float kAirAuraShotSize = 20;

// Variant 2 moving right, 1 moving left, 0 standing; then the velocity stops.
void startVariantAirStrike(LCharacter& c, const LStart& s) {
    if (!start(c, s)) return;
    c.work.word = c.velocity.x > 0 ? 2 : c.velocity.x < 0 ? 1 : 0;
    c.velocity = {};
}

}  // namespace

void monk_start78(LCharacter& c) {
    startVariantAirStrike(c, startAction78Anim4010AlwaysTurnStopVariant);
}

void monk_start162(LCharacter& c) {
    startVariantAirStrike(c, startAction162Anim4110TurnStopVariant);
}

void monk_updateAction212(LCharacter& c) {
    moveForward(c, kMonkDrift);
    if (!groundUpdateBegin(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    c.velocity.x += c.facingLeft() ? -kMonkDrift : kMonkDrift;
    setFallAction(c);
}

// The aura shot is paid once, on the first update that shows frame 12, and only with the MP.
void monk_updateAction217(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (atAnimFrame(c, 12) && c.mp >= kAirAuraShotCost) {
        spawnHealAuraShot(nullptr, kAirAuraShotDamage, 0, c.handle, 0, 1, 0.01f, kAirAuraShotSize,
                          kAirAuraShotFrames);
        c.addMp(-kAirAuraShotCost);
    }
    if (animationFinished(c)) start(c, startAction218Anim4520);
}
