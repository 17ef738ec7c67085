// The neko's dives. The steerable one: 162 hangs in the air, 163 flashes, and 164 drops faster
// every step while the held direction steers it, landing in 165. The aimed one: 212 hangs, and
// 213 drops along the direction code its start took (diagonally, or straight down twice as fast)
// until it lands (216) or hits something, which rebounds it through 214 and 215 into 216.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/neko.h"
#include "game/fighters/neko_local.h"
#include "game/fighters/neko_starts.h"

namespace {

constexpr float kDiveGain = 0.05f;     // charge per action frame of 164 and 213
constexpr float kReboundGain = 0.98f;  // charge per action frame of 215
constexpr float kSteer164 = kNekoUnit * 2;
constexpr float kAim213 = kNekoUnit * 4, kStraight213 = kNekoUnit * 8, kSteer213 = kNekoUnit;
constexpr float kReboundSpeed = 0.05f;
constexpr std::uint8_t kDiveLeft = 1, kDiveRight = 2, kDiveDown = 0;

// The charge rebuilt from the action frame counter.
float chargeOfFrame(LCharacter& c, float gain) {
    const float v = float(c.actionFrame) * gain;
    setNekoCharge(c, v);
    return v;
}

void steer(LCharacter& c, float step) {
    if (held(c, KEY_LEFT)) c.position.x -= step;
    if (held(c, KEY_RIGHT)) c.position.x += step;
}

// A hanging air action (162, 212): landing idles, the animation's end in the air goes on.
void hang(LCharacter& c, void (*next)(LCharacter& c)) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) next(c);
}

void start163(LCharacter& c) {
    start(c, startAction163Anim4120StopZ);
}

void startDive(LCharacter& c, std::uint8_t code) {
    setNekoDiveCode(c, code);
    start(c, startAction212Anim4410TurnStopZ);
}

}  // namespace

// The code lives in the first per-type byte, which starts leave alone.
std::uint8_t nekoDiveCode(const LCharacter& c) {
    return c.typeWork.bytes[0];
}

void setNekoDiveCode(LCharacter& c, std::uint8_t code) {
    c.typeWork.bytes[0] = code;
}

void neko_start164(LCharacter& c) {
    if (start(c, startAction164Anim4130StopZVariant)) setNekoCharge(c, 0);
}

void neko_start213(LCharacter& c) {
    if (!start(c, startAction213Anim4420StopZVariant)) return;
    c.connectLatch = 0;
    setNekoCharge(c, 0);
}

void neko_start215(LCharacter& c) {
    if (start(c, startAction215Anim4440StopZVariant)) setNekoCharge(c, 0);
}

void neko_startDiveLeft(LCharacter& c) {
    startDive(c, kDiveLeft);
}

void neko_startDiveRight(LCharacter& c) {
    startDive(c, kDiveRight);
}

void neko_startDiveDown(LCharacter& c) {
    startDive(c, kDiveDown);
}

void neko_updateAction162(LCharacter& c) {
    hang(c, start163);
}

void neko_updateFlash163(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (atAnimFrame(c, 1)) nekoRedFlash(c);
    if (animationFinished(c)) neko_start164(c);
}

void neko_updateDive164(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    c.position.y -= chargeOfFrame(c, kDiveGain) * kNekoUnit;
    steer(c, kSteer164);
    if (onGround(c)) start(c, startAction165Anim4140StopZ);
}

void neko_updateAction212(LCharacter& c) {
    hang(c, neko_start213);
}

void neko_updateDive213(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    latchComboContact(c);
    c.position.y -= chargeOfFrame(c, kDiveGain) * kNekoUnit;
    const std::uint8_t code = nekoDiveCode(c);
    if (code == kDiveRight || code == kDiveLeft) {
        c.position.x += code == kDiveRight ? kAim213 : -kAim213;
        c.position.y -= kAim213;
    } else {
        c.position.y -= kStraight213;
    }
    steer(c, kSteer213);
    if (onGround(c))
        start(c, startAction216Anim4450StopZ);
    else if (c.connectLatch != 0)
        start(c, startAction214Anim4430StopZ);
}

void neko_updateAction214(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (animationFinished(c)) neko_start215(c);
}

// At the end the velocity differs by facing: facing left velocity x loses 0.05, facing right it
// becomes exactly 0.05; velocity y becomes 0.05 either way.
void neko_updateRebound215(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    const float step = chargeOfFrame(c, kReboundGain) * kNekoUnit;
    moveForward(c, step);
    c.position.y += step;
    if (!animationFinished(c)) return;
    if (c.facingLeft())
        c.velocity.x -= kReboundSpeed;
    else
        c.velocity.x = kReboundSpeed;
    c.velocity.y = kReboundSpeed;
    start(c, startAction216Anim4450StopZ);
}
