// The heroine in the air: the air slashes (78, 79, begun here, updated by the shared air arc),
// the glides (174 forward, 175 backward) and the diving strike's wind-up and recovery (180, 182
// to 185; the dive itself, 181, is in vosk_dive.cpp).
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/vosk_local.h"
#include "game/fighters/vosk_starts.h"

namespace {

constexpr std::uint16_t kJumpRiseAnim = 1020;

// A glide: x and z by velocity; on its fast frames `fast` along the sign and a rise of 0.006,
// after them `slow` and 0.003; landing idles, the animation's end in the air falls.
void glide(LCharacter& c, float sign, int fastFrom, int fastTo) {
    if (checkSpecialMoveInput(c)) return;
    moveByVelocityXZ(c);
    const int f = c.frameInfo.frameIndex;
    if (f >= fastFrom && f <= fastTo) {
        moveForward(c, sign * 0.09f);
        c.position.y += 0.006f;
    } else if (f > fastTo) {
        moveForward(c, sign * 0.03f);
        c.position.y += 0.003f;
    }
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}

// The probe (unless skipped) and the windows: false when a handler started an action.
bool begin(LCharacter& c, bool probe) {
    if (probe) groundProbe(c);
    return !checkSpecialMoveInput(c);
}

}  // namespace

void halveJumpRise(LCharacter& c) {
    if (c.actionNumber == kActAirborne && c.animId == kJumpRiseAnim) c.velocity.y *= 0.5f;
}

void vosk_airSlashB(LCharacter& c) {
    halveJumpRise(c);
    start(c, startAction78Anim4010AlwaysTurnStopZ);
}

void vosk_airSlashA(LCharacter& c) {
    halveJumpRise(c);
    start(c, startAction79Anim4110TurnStopZ);
}

void vosk_start181(LCharacter& c) {
    if (start(c, startAction181Anim4420StopYZNoDrift)) c.driftVelocity = {};
}

void vosk_start183(LCharacter& c) {
    start(c, voskVariantA(c) ? startAction183Anim4440StopYZVariant
                             : startAction183Anim4445StopYZVariant);
}

void vosk_start184(LCharacter& c) {
    start(c, voskVariantA(c) ? startAction184Anim4450StopYZVariant
                             : startAction184Anim4455StopYZVariant);
}

void vosk_updateAction174(LCharacter& c) {
    glide(c, 1, 6, 12);
}

void vosk_updateAction175(LCharacter& c) {
    glide(c, -1, 18, 24);
}

void vosk_updateAction180(LCharacter& c) {
    if (!begin(c, false)) return;
    moveByVelocity(c);
    if (animationFinished(c)) vosk_start181(c);
}

void vosk_updateAction182(LCharacter& c) {
    if (!begin(c, true)) return;
    moveByVelocity(c);
    if (animationFinished(c)) vosk_start183(c);
}

void vosk_updateAction183(LCharacter& c) {
    if (!begin(c, false)) return;
    moveForward(c, voskVariantA(c) ? -0.12f : -0.1f);
    c.position.y += 0.03f;
    if (animationFinished(c)) vosk_start184(c);
}

void vosk_updateAction184(LCharacter& c) {
    if (!begin(c, true)) return;
    moveByVelocity(c);
    moveForward(c, voskVariantA(c) ? -0.12f : -0.08f);
    if (animationFinished(c)) start(c, startAction185Anim4460StopYZ);
}

void vosk_updateAction185(LCharacter& c) {
    if (!begin(c, true)) return;
    moveByVelocity(c);
    if (animationFinished(c)) setIdleAction(c);
}
