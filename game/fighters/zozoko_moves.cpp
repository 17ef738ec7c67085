// The zozoko's movement: the teleports (186 into 187 and 204 into 205) that put it in front of
// its lock-on target, facing it; the low slam (222) that drops it to height 0 at once; and the
// hover (232), which it takes from slot 3 when KEY_UP is held at or past the top of a jump, and
// which sinks slowly and steers left and right until KEY_UP is let go.
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/zozoko.h"
#include "game/fighters/zozoko_local.h"
#include "game/fighters/zozoko_starts.h"

namespace {

constexpr float kTeleportGap = 1.5f;
constexpr float kTeleportHeight186 = 1.5f, kTeleportHeight204 = 3.0f;
constexpr float kHoverSink = 0.01f;   // per update
constexpr float kHoverTopFactor = 3;  // times the walk speed
constexpr float kHoverRampSteps = 30;

float hoverSpeed(const LCharacter& c) {
    return wordFloat(c.work.word);
}

// A ground lead-in whose end on the ground starts the teleport's fall at height h.
void teleportLeadIn(LCharacter& c, const LStart& next, float h) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    start(c, next);
    zozoko_teleport(c, h);
}

}  // namespace

void zozoko_teleport(LCharacter& c, float h) {
    if (c.lockOnTarget == 0) {
        c.position.y = h;
        return;
    }
    const LCharacter* target = asCharacter(lookupObject(c.lockOnTarget));
    if (!target) return;
    const bool targetLeft = target->facingLeft();
    c.position.x = target->position.x + (targetLeft ? -kTeleportGap : kTeleportGap);
    setFacingLeft(c, !targetLeft);
    c.position.y = target->position.y + h;
    c.position.z = target->position.z;
}

void zozoko_updateAction186(LCharacter& c) {
    teleportLeadIn(c, startAction187Anim3420, kTeleportHeight186);
}

void zozoko_updateAction204(LCharacter& c) {
    teleportLeadIn(c, startAction205Anim3720, kTeleportHeight204);
}

void zozoko_start222(LCharacter& c) {
    if (start(c, startAction222Anim4620)) c.position.y = 0;
}

void zozoko_start232(LCharacter& c) {
    if (start(c, startAction232Anim4810TurnStop)) setWordFloat(c.work.word, 0);
}

void zozoko_updateAction232(LCharacter& c) {
    c.position.y -= kHoverSink;
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    const float top = speedFactor(c) * c.typeParam->walkSpeed * kHoverTopFactor;
    float speed = hoverSpeed(c);
    if (held(c, KEY_LEFT)) speed = std::max(speed - top / kHoverRampSteps, -top);
    if (held(c, KEY_RIGHT)) speed = std::min(speed + top / kHoverRampSteps, top);
    setWordFloat(c.work.word, speed);
    c.position.x += speed;
    if (!held(c, KEY_UP)) setFallAction(c);
}

bool zozoko_checkMoveInput(LCharacter& c) {
    if (dropLockOn(c)) return true;
    if (!onGround(c) && held(c, KEY_UP) && c.velocity.y <= 0) {
        zozoko_start232(c);
        return true;
    }
    return checkCommonMoveInput(c);
}
