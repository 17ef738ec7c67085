// The monk's standing auras: the healing aura (186, then 187) and the mana aura (199, then 200).
// For up to 300 steps a ring pulses around him and motes rise; between steps 21 and 279 everyone
// living within 5 of him (the player slots, then the enemy group, himself when found) gains 2 HP
// (red HP first) or 2 MP a step, the undead (stat class 8) lose as much, and then he pays the
// drain (2 MP a step for healing, 4 for mana). The aura ends at step 300 or once his MP is gone
// (188). No gauge is drained below empty: his MP, and an undead's MP, red HP and HP stop at 0.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/core/util/float_math.h"
#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/monk_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/target_search.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr int kEnd = 300, kOpenUntil = 20, kCloseAt = 280, kLoopSoundEvery = 20;
constexpr int kSeAuraLoop = 73;
constexpr float kRadius = 5, kAuraRingFlat = 4.712389f, kRing = 60, kRingPulse = 72;
constexpr std::uint16_t kTexAura = 19;
constexpr std::uint8_t kMonkUndeadClass = 8;
constexpr int kMonkAuraGift = 2;

struct AuraRow {
    LColour colour;
    void (*gift)(LCharacter& c, int amount);
    int drain;  // MP a step
};

// A loss never takes a gauge below 0.
int capLoss(int amount, int gauge) {
    return std::max(amount, -std::max(0, gauge));
}

void giveHp(LCharacter& c, int amount) {
    c.recoverRedHp(capLoss(amount, c.lowerHp));
    c.addHp(amount);
}

void giveMp(LCharacter& c, int amount) {
    c.addMp(capLoss(amount, c.mp));
}

constexpr AuraRow kHealing{{1, 1, 1, 1}, giveHp, 2};
constexpr AuraRow kMana{{0.25f, 0.75f, 1, 1}, giveMp, 4};

void ring(const LCharacter& c, float from, float to, std::uint16_t lifetime, const LColour& k) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x, p.y, 0, p.z, {}, {}, {from, from, from}, {to, to, to},
                            {kAuraRingFlat, 0, 0}, {}, 2, kTexAura, lifetime, k);
}

void monkAuraMote(const LCharacter& c, const LColour& k) {
    const float r = kRadius * gameRandom().nextFloatClosed();
    const float a = wrapAngle(kTwoPi * gameRandom().nextFloatClosed());
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x - r * sinFloat(a), p.y, 0, p.z + r * cosFloat(a),
                            {0, 0.1f, 0}, {}, {1, 1, 1}, {0, 0, 0}, {}, {}, 2, kTexAura, 30, k);
}

// The gift to everyone living in range, the player slots first, then the enemy group.
void giveAround(const LCharacter& c, const AuraRow& row) {
    std::array<ObjectHandle, 4> players{};
    std::array<ObjectHandle, 32> enemies{};
    const int nPlayers = findPlayersNear(c, players, kRadius);
    const int nEnemies = findEnemiesNear(c, enemies, kRadius);
    const std::span<const ObjectHandle> found[] = {std::span(players).first(std::size_t(nPlayers)),
                                                   std::span(enemies).first(std::size_t(nEnemies))};
    for (std::span<const ObjectHandle> list : found)
        for (ObjectHandle h : list) {
            LCharacter* other = asCharacter(lookupObject(h));
            if (!other || other->hp <= 0) continue;
            row.gift(*other, other->stats.cls == kMonkUndeadClass ? -kMonkAuraGift : kMonkAuraGift);
        }
}

void updateAura(LCharacter& c, const AuraRow& row) {
    if (!monkPrologue(c)) return;
    const int n = c.actionFrame;
    if (n >= kEnd || c.mp <= 0) {
        start(c, startAction188Anim3430);
        return;
    }
    if (!atActionFrame(c, n)) return;  // a second run in one step gives and drains nothing
    // The opening and closing rings come on the first update at or past their frame: below time
    // rate 1 the counter may step over it between updates.
    if (atActionFrame(c, 1)) {
        playSound(kSeHealAura);
        ring(c, 0, kRing, 20, row.colour);
    }
    if (n % kLoopSoundEvery == 0) playSound(kSeAuraLoop);
    if (n > kOpenUntil && n < kCloseAt) {
        const float s = n % 4 >= 2 ? kRingPulse : kRing;
        ring(c, s, s, 1, row.colour);
        monkAuraMote(c, row.colour);
        giveAround(c, row);
        c.mp = std::int16_t(std::max(0, std::min<int>(c.mp - row.drain, c.maxMp)));
    }
    if (atActionFrame(c, kCloseAt)) ring(c, kRing, 0, 20, row.colour);
}

}  // namespace

void monk_updateHealingAura187(LCharacter& c) {
    updateAura(c, kHealing);
}

void monk_updateManaAura200(LCharacter& c) {
    updateAura(c, kMana);
}
