#include <algorithm>
#include <cstdint>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/mandora.h"
#include "game/enemies/mandora_local.h"
#include "game/shots/owner_bound_shots.h"

namespace {

constexpr int kSeManWisp = 102;
constexpr float kMandoraDropStep = 0.3f;
constexpr std::uint8_t kBeamNone = 0, kBeamOut = 1, kMandoraBeamDone = 2;

std::uint8_t mandoraBeamState(const LCharacter& c) {
    return std::uint8_t(c.work.word & 0xff);
}

void mandoraSetBeamState(LCharacter& c, std::uint8_t v) {
    c.work.word = std::int32_t((std::uint32_t(c.work.word) & ~0xffu) | v);
}

// Nothing while an action from first to last runs and re-entry is not allowed.
void startRun(LCharacter& c, const LStart& numbers, std::uint16_t last) {
    if (c.actionNumber >= numbers.action && c.actionNumber <= last &&
        !(c.charaFlags & kCharaReentry))
        return;
    start(c, numbers);
}

// On the ground the air action is over; in the air its animation's end starts the next.
void airThen(LCharacter& c, const LStart& next) {
    if (!groundUpdateBegin(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        start(c, next);
}

}  // namespace

void mandora_startAction142(LCharacter& c) {
    startRun(c, mandoraStart142Numbers, 145);
}

void mandora_startAction147(LCharacter& c) {
    startRun(c, mandoraStart147Numbers, 149);
}

void mandora_startAction156(LCharacter& c) {
    startRun(c, mandoraStart156Numbers, 159);
}

void startAction157Anim2820ClearVariant(LCharacter& c) {
    if (start(c, startAction157Anim2820Numbers)) mandoraSetBeamState(c, kBeamNone);
}

// The drop falls 0.3 a step on top of the probe until the ground test reports contact.
void mandora_updateDrop79(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    c.position.y -= kMandoraDropStep;
    if (onGround(c)) setIdleAction(c);
}

void mandora_updateAction80(LCharacter& c) {
    airThen(c, startAction81Anim4020);
}

void mandora_updateAction81(LCharacter& c) {
    airThen(c, startAction82Anim4030);
}

void mandora_updateAction137(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c) || animationFinished(c)) setIdleAction(c);
}

// The count grows once a step while A is held, up to the full charge; letting go lunges, fully
// only at the full count. Only the command handler resets the count.
void mandora_updateChargeHold143(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    const int count = std::int16_t(c.work.word2 & 0xffff);
    if (held(c, KEY_A)) {
        if (c.seenActionFrame != c.actionFrame)
            c.work.word2 = std::min(count + 1, kMandoraFullCharge);
        return;
    }
    start(c, count < kMandoraFullCharge ? startAction144Anim2230 : startAction146Anim2250);
}

void mandora_updateAction156(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    if (c.mp < kMandoraBeamMp) return void(start(c, startAction158Anim2830));
    startAction157Anim2820ClearVariant(c);
    playSound(kSeManWisp);
}

// The beam goes out once, for 50 MP, even when no shot could be made; the scream lasts while A
// or B is held and the beam has not reported its end.
void mandora_updateVoiceBeam157(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 1) && mandoraBeamState(c) == kBeamNone && c.mp >= kMandoraBeamMp) {
        ObjectHandle beam = 0;
        spawnVoiceBeamShot(&beam, aheadOf(c, 0.35f), c.handle, c.lockOnTarget, 0.55f, c.position.z,
                           aheadOf(c, 0.02f), 5, 2);
        mandoraSetBeamState(c, kBeamOut);
        c.addMp(-kMandoraBeamMp);
    }
    if (!onGround(c)) return setFallAction(c);
    if (!held(c, KEY_A | KEY_B) || mandoraBeamState(c) == kMandoraBeamDone)
        start(c, startAction158Anim2830);
}
