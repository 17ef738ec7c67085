// The five statuses of a character's think step: tints in the order burn, shock, petrify,
// darkness, poison (the last running one shows), start sounds, periodic work, and the spreading
// attack with which burning and shocked bodies reach every side.
#include <algorithm>

#include "game/objects/character.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr std::uint16_t kTintMask = 0x0F00;
constexpr int kSeDischarge = 50, kSeMarsh = 51, kSeDarkSmoke = 52, kSeTumbleRock = 53;
constexpr std::uint8_t kStatusBurn = 2, kStatusShock = 4;
constexpr std::uint8_t kAttributeStatusOnly = 4;
constexpr std::uint16_t kCodeAttackId = 0xFFFF;

// One step of a status: its tint, start sound and bookkeeping around the periodic work.
template <class Work>
void runStatus(LCharacter& c, std::int16_t& timer, int tint, int sound, std::uint8_t flag,
               Work work) {
    if (timer <= 0) return;
    c.animFlags = std::uint16_t((c.animFlags & ~kTintMask) | tint << 8);
    if (c.statusTick == 0 && sound) objectPresentation().playSoundEffect(sound);
    work();
    if (timer == 1) c.currentTeam = c.team;
    --timer;
    stageFlagByte() |= flag;
}

// The burning or shocked body as an attack that catches each other character at most once per
// 16 steps.
void spreadStatus(LCharacter& c, std::int16_t timer, std::uint8_t statusKind, std::uint8_t hitStop,
                  float dirY) {
    if (!(c.boxKinds & kBoxesAttack) || c.statusTick <= 10 || timer <= 1) return;
    if (c.hitStop <= 0 && c.statusTick >= 30 && timer % 16 == 0) c.rearmHitHistory();
    const LCharaTypeParam& p = *c.typeParam;
    AttackEntry& e = hitPools().attackStaging;
    e = {};
    e.owner = c.handle;
    e.centre = {c.position.x, c.position.y + p.bodyHeight / 2, c.position.z};
    e.half = {p.bodyWidth / 2, p.bodyHeight / 2, p.bodyWidth / 2};
    e.statusKind = statusKind;
    e.attribute = kAttributeStatusOnly;
    e.reactionKind = 1;
    e.hitStopFrames = hitStop;
    e.chipFlag = 1;
    e.dir = {0, dirY, 0};
    e.force = 1.92f;
    e.duration = 0;
    e.redPower = std::int16_t((c.stats[kStatVitality] + 3) * 20 / 8);
    e.realPower = std::int16_t(e.redPower / 2);
    e.attackId = kCodeAttackId;
    addAttackBox();
}

bool every(int tick, int period) {
    return tick % period == 0;
}

}  // namespace

void updateCharacterStatuses(LCharacter& c) {
    c.animFlags &= ~kTintMask;
    const int tick = c.statusTick;
    const LEffectHooks& fx = stageWorld().effects();
    runStatus(c, c.burnTimer, 1, 0, kStageFlagBurning, [&] {
        if (tick >= 8 && every(tick, 8)) fx.burnFlame(c);
        spreadStatus(c, c.burnTimer, kStatusBurn, 0, 1);
    });
    runStatus(c, c.shockTimer, 2, kSeDischarge, kStageFlagShocked, [&] {
        if (tick >= 6 && every(tick, 6)) fx.shockSpark(c);
        spreadStatus(c, c.shockTimer, kStatusShock, 4, -1);
    });
    runStatus(c, c.petrifyTimer, 5, kSeTumbleRock, kStageFlagPetrified, [&] {
        if (tick < 100 && every(tick, 10)) fx.rockDebris(c);
    });
    // The drains take what is there: neither gauge goes below 0.
    runStatus(c, c.darknessTimer, 4, kSeDarkSmoke, kStageFlagDark, [&] {
        if (every(c.darknessTimer, 60)) c.addMp(-std::min(c.maxMp / 100, std::max(0, int(c.mp))));
        if (every(tick, 8)) fx.darkParticle(c);
    });
    runStatus(c, c.poisonTimer, 3, kSeMarsh, kStageFlagPoisoned, [&] {
        if (every(c.poisonTimer, 90)) {
            const int drain = c.maxHp / 100;
            c.recoverRedHp(-std::min(drain, std::max(0, int(c.lowerHp))));
            c.addHp(-drain);
        }
        if (every(tick, 8)) fx.poisonParticle(c);
    });
    if (c.typeId != 13) updateSkillMode(c);
    updateModifierDisplay(c);
}
