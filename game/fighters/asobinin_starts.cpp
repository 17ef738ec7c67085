// The jester's starts that write more than their descriptor: the hops (the forward jump's drift
// from the Speed stat and seven tenths of the jump's take-off), the rises, the counted air dashes,
// the slam's drop to the floor, the cleared variants and the double jump.
#include "game/fighters/asobinin_starts.h"
#include "game/actions/action_local.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/asobinin_local.h"

namespace {

constexpr float kRiseShare = 0.7f;  // of the jump's take-off speed
constexpr float kStep132 = 0.05f, kRise132 = 0.02f;
constexpr std::int16_t kAirShotCountLimit = 2;

float hopSpeed(const LCharacter& c) {
    return capSpeed(c.typeParam->jumpForwardSpeed * speedFactor(c));
}

void rise(LCharacter& c) {
    c.velocity.y = kRiseShare * c.typeParam->jumpSpeed;
}

void hop(LCharacter& c) {
    c.velocity.x = asobininForward(c, hopSpeed(c));
    rise(c);
}

}  // namespace

float asobininForward(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

bool asobininFrameIn(const LCharacter& c, int from, int to) {
    const int f = c.frameInfo.frameIndex;
    return f >= from && f <= to;
}

void asobinin_start132(LCharacter& c) {
    if (!start(c, startAction132Anim2310TurnHop)) return;
    c.velocity = {asobininForward(c, kStep132), kRise132, 0};
}

void asobinin_start148(LCharacter& c) {
    if (start(c, startAction148Anim2520ClearVariant)) setAsobininVariant(c, false);
}

void asobinin_start156(LCharacter& c) {
    if (start(c, startAction156Anim2610TurnStopClearVariant)) setAsobininVariant(c, false);
}

void asobinin_start177(LCharacter& c) {
    if (start(c, startAction177Anim4140HopStep4)) hop(c);
}

void asobinin_start213(LCharacter& c) {
    if (start(c, startAction213Anim4420ToFloor)) c.position.y = 0;
}

void asobinin_start217(LCharacter& c) {
    if (start(c, startAction217Anim4510TurnStopCounted)) ++airDashCount(c);
}

void asobinin_start218(LCharacter& c) {
    if (start(c, startAction218Anim4520Hop)) hop(c);
}

void asobinin_start219(LCharacter& c) {
    if (start(c, startAction219Anim4530TurnStopCounted) && airDashCount(c) <= kAirShotCountLimit)
        ++airDashCount(c);
}

void asobinin_start220(LCharacter& c) {
    if (start(c, startAction220Anim4540Rise)) rise(c);
}

void asobinin_start222(LCharacter& c) {
    if (start(c, startAction222Anim4620Rise)) rise(c);
}

// Right wins when both sides are held; with neither the jump goes straight up.
void asobinin_start228(LCharacter& c) {
    if (!start(c, startAction228Anim4710AirJump)) return;
    bool side = false;
    if (held(c, KEY_LEFT)) {
        setFacingLeft(c, true);
        side = true;
    }
    if (held(c, KEY_RIGHT)) {
        setFacingLeft(c, false);
        side = true;
    }
    if (side) c.velocity.x = asobininForward(c, hopSpeed(c));
    airJumpUsed(c) = 1;
    rise(c);
}
