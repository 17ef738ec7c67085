// The heroine's ground specials beside the chains: the rising slash (132), the low slash (137),
// the dash slash and its follow-through (147, 148), the crouching cut (156), the side slash (186)
// and the walking thrust (199), with the starts that write more than their descriptor and the
// motion helpers all her updates share.
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/vosk_local.h"
#include "game/fighters/vosk_starts.h"

namespace {

constexpr float kRiseStart = 12.0f;  // the rise of 132, which loses a tenth of itself a step
constexpr float kBrake132 = 0.96f;   // vx factor per step of 132

// After the given frame, an exact side direction with B turns that way and starts 186.
bool sideSlashAfter(LCharacter& c, int frame) {
    if (c.frameInfo.frameIndex <= frame || !pressed(c, KEY_B)) return false;
    const KeyBits side = c.pad.held & (KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT);
    if (side != KEY_LEFT && side != KEY_RIGHT) return false;
    setFacingLeft(c, side == KEY_LEFT);
    start(c, startAction186Anim3410TurnStop);
    return true;
}

}  // namespace

void moveByVelocity(LCharacter& c) {
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
    c.position.z += c.velocity.z;
}

void moveByVelocityXZ(LCharacter& c) {
    c.position.x += c.velocity.x;
    c.position.z += c.velocity.z;
}

void moveByVelocityYZ(LCharacter& c) {
    c.position.y += c.velocity.y;
    c.position.z += c.velocity.z;
}

bool animFrameIn(const LCharacter& c, int from, int to) {
    const int f = c.frameInfo.frameIndex;
    return f >= from && f <= to;
}

bool voskVariantA(const LCharacter& c) {
    return startVariant(c) != 0;
}

void vosk_start124(LCharacter& c) {
    if (start(c, startAction124Anim2210EarlyTurnStop)) c.work.word = 0;
}

void vosk_start132(LCharacter& c) {
    if (start(c, startAction132Anim2310TurnStopVariant)) setWordFloat(c.work.float1, kRiseStart);
}

void vosk_updateAction132(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    c.velocity.x *= kBrake132;
    moveByVelocity(c);
    const bool a = voskVariantA(c);
    if (animFrameIn(c, 2, 30)) {
        moveForward(c, a ? 0.09f : 0.03f);
    } else if (animFrameIn(c, 31, 47)) {
        float rise = wordFloat(c.work.float1);
        rise -= rise / 10;
        setWordFloat(c.work.float1, rise);
        moveForward(c, a ? 0.045f : 0.015f);
        c.position.y += rise * (a ? 0.03f : 0.015f);
    }
    if (animationFinished(c)) setFallAction(c);
}

void vosk_updateAction137(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveByVelocity(c);
    if (sideSlashAfter(c, 34)) return;
    if (animationFinished(c)) setIdleAction(c);
}

void vosk_updateAction147(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveByVelocity(c);
    latchComboContact(c);
    groundUpdateEnd(c, &startAction148Anim2520StopYZ);
}

void vosk_updateAction148(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveByVelocity(c);
    if (onGround(c) && sideSlashAfter(c, 15)) return;
    groundUpdateEnd(c, nullptr);
}

void vosk_updateAction156(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveByVelocity(c);
    groundUpdateEnd(c, nullptr);
}

void vosk_updateAction186(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveByVelocityYZ(c);
    if (animFrameIn(c, 9, 10))
        moveForward(c, 0.45f);
    else if (animFrameIn(c, 11, 24))
        moveForward(c, 0.06f);
    groundUpdateEnd(c, nullptr);
}

void vosk_updateAction199(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveByVelocity(c);
    if (onGround(c) && animFrameIn(c, 10, 50)) moveForward(c, 0.03f);
    groundUpdateEnd(c, nullptr);
}
