// The jester's healing aura (187): rings and flares around her while, on each step from the 21st
// to the 139th, every living player and enemy within 5 gets 2 HP back (the undead lose 2 instead),
// red HP first, and she then pays 2 MP. The aura ends with its animation or when her MP is gone.
// A drain takes what is left when less than 2 remains, so her MP never goes below 0.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/util/float_math.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/asobinin_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr LVec3 kAuraFlat{3 * kPi / 2, 0, 0};
constexpr std::uint16_t kTexFlare = 19;
constexpr std::uint32_t kAuraDrawMode = 4, kAuraBlendAdd = 2;
constexpr float kAuraRing = 40;
constexpr int kFirstGift = 21, kLastGift = 139, kOpen = 1, kClose = 140;
constexpr float kReach = 5.0f, kMoteSpread = 5.0f, kMoteRise = 0.1f;
constexpr std::uint16_t kFlareSteps = 20, kMoteSteps = 30;
constexpr std::int16_t kAuraGift = 2, kDrain = 2;
constexpr std::uint8_t kAuraUndeadClass = 8;

void flare(const LCharacter& c, float from, float to, std::uint16_t steps) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kAuraDrawMode, p.x, p.y, 0, p.z, {}, {}, {from, from, from},
                            {to, to, to}, kAuraFlat, {}, kAuraBlendAdd, kTexFlare, steps,
                            kEffectWhite);
}

// A draw in [0, 1] from the game's generator.
float unitDraw() {
    return randomSpread(1.0f) + 0.5f;
}

void healingAuraMote(const LCharacter& c) {
    const float r = kMoteSpread * unitDraw();
    const float a = 2 * kPi * unitDraw();
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kAuraDrawMode, p.x - r * sinFloat(a), p.y, 0,
                            p.z + r * cosFloat(a), {0, kMoteRise, 0}, {}, {1, 1, 1}, {0, 0, 0}, {},
                            {}, kAuraBlendAdd, kTexFlare, kMoteSteps, kEffectWhite);
}

// Red HP first, then HP: an undead's floor drops before its HP does.
void gift(LCharacter& target) {
    const int amount = target.stats.cls == kAuraUndeadClass ? -kAuraGift : kAuraGift;
    target.recoverRedHp(amount);
    target.addHp(amount);
}

template <std::size_t N>
void giftFound(const std::array<ObjectHandle, N>& found, int n) {
    for (int i = 0; i < n; ++i) {
        LCharacter* t = asCharacter(lookupObject(found[std::size_t(i)]));
        if (t && t->hp > 0) gift(*t);
    }
}

// One step of the aura's middle: the pulsing flare, a mote, the gifts to the players and then to
// the enemies, and the drain.
void auraStep(LCharacter& c) {
    const float pulse = (c.actionFrame % 4 == 2 || c.actionFrame % 4 == 3) ? 72.0f : 60.0f;
    flare(c, pulse, pulse, 1);
    healingAuraMote(c);
    std::array<ObjectHandle, 4> players{};
    giftFound(players, findPlayersNear(c, players, kReach));
    std::array<ObjectHandle, 32> enemies{};
    giftFound(enemies, findEnemiesNear(c, enemies, kReach));
    c.addMp(-std::min<int>(kDrain, std::max<int>(c.mp, 0)));
}

}  // namespace

void asobinin_updateHealingAura187(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    for (int f : {1, 24, 48, 80, 110, 144})
        if (reachedAnimFrame(c, f)) sendAsobininRing(c, kAuraRing, true);
    if (animationFinished(c) || c.mp <= 0) {
        start(c, startAction188Anim3430);
        return;
    }
    if (asobininCounterReached(c, kOpen)) flare(c, 0, 60, kFlareSteps);
    // One gift and one drain per counter value: a second run in the same step gives nothing.
    const int counter = c.actionFrame;
    if (atActionFrame(c, counter) && counter >= kFirstGift && counter <= kLastGift) auraStep(c);
    if (asobininCounterReached(c, kClose)) flare(c, 60, 0, kFlareSteps);
}
