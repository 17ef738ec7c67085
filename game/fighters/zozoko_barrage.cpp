// The zozoko's streak-flare barrages: on the ground 132 winds up into 133, in the air 78 into 79.
// The cast counter (the per-action word) counts the barrage's updates and the flare count (the
// second word) the flares: the first flare leaves on the second update, and each B pressed once
// the counter has passed 1, while fewer than eight flares were counted, re-arms one more for the
// update after; each flare costs 1 MP, and one without the MP is counted but not cast. The
// barrage ends once its animation has finished and 30 updates have passed since the last arming.
#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/zozoko_local.h"
#include "game/fighters/zozoko_starts.h"
#include "game/objects/game_random.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr std::int16_t kBarrageFlareDamage = 10, kFlareCost = 1;
constexpr int kMostFlares = 8, kEndAfter = 30;
constexpr float kSink = 0.01f;  // per update of the air barrage
constexpr float kTopSpeed = 0.4f, kRange = 10.0f, kBarrageSize = 0.5f;

// Where a flare starts and the point it aims at while the target is gone, from the zozoko's feet.
struct FlarePlace {
    float aimForward, aimRise, startForward, startRise;
};
constexpr FlarePlace kGroundFlare{8.0f, 0.8f, 2.0f, 0.8f};
constexpr FlarePlace kAirFlare{6.1f, -1.4f, 1.1f, 0.1f};

std::int32_t& castCounter(LCharacter& c) {
    return c.work.word;
}
std::int32_t& flareCount(LCharacter& c) {
    return c.work.word2;
}

// A flare leaves backwards with a random vertical slant and homes in on the target.
void castFlare(LCharacter& c, const FlarePlace& at) {
    const LVec3 p = c.position;
    const float slant = gameRandom().nextFloat() * 2 - 1;
    spawnStreakFlareShot(nullptr, kBarrageFlareDamage, p.x + zozokoForward(c, at.aimForward),
                         c.handle, c.lockOnTarget, p.y + at.aimRise, p.z,
                         p.x + zozokoForward(c, at.startForward), p.y + at.startRise, p.z,
                         zozokoForward(c, -1), slant, 0, kTopSpeed, kRange, kBarrageSize);
    c.addMp(-kFlareCost);
}

// The barrage's own steps after the ground handling; true when it started the follow-up.
bool barrageStep(LCharacter& c, const FlarePlace& at, const LStart& next) {
    std::int32_t& counter = castCounter(c);
    if (counter >= 2 && flareCount(c) < kMostFlares && pressed(c, KEY_B)) counter = 0;
    if (counter == 1) {
        if (c.mp >= kFlareCost) castFlare(c, at);
        ++flareCount(c);
    }
    if (animationFinished(c) && counter >= kEndAfter) {
        start(c, next);
        return true;
    }
    ++counter;
    return false;
}

void clearBarrage(LCharacter& c) {
    castCounter(c) = 0;
    flareCount(c) = 0;
}

}  // namespace

void zozoko_start133(LCharacter& c) {
    if (start(c, startAction133Anim2320)) clearBarrage(c);
}

void zozoko_start79(LCharacter& c) {
    if (start(c, startAction79Anim4020)) clearBarrage(c);
}

void zozoko_updateAction132(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) zozoko_start133(c);
}

void zozoko_updateAction133(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    barrageStep(c, kGroundFlare, startAction134Anim2330);
}

void zozoko_updateAction78(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) zozoko_start79(c);
}

void zozoko_updateAction79(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    c.position.y -= kSink;
    barrageStep(c, kAirFlare, startAction80Anim4030);
}
