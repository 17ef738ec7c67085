// The jester's team power-up (156): a blue magic circle opens at her feet, and on frame 20 a
// bright ring goes out and, with 150 MP or more, every character of her team within reach
// (herself among them) has its Attack doubled for 600 steps and she pays 150 MP. The paid flag
// carries into the finish (157), which shows the red circle and rings only after a payment.
#include <array>
#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/action_table.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/asobinin.h"
#include "game/fighters/asobinin_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr int kPowerUpCircleFrame = 1, kPowerFrame = 20;
constexpr int kAttackUp = 1;  // the stat modifier kind: Attack doubled
constexpr float kPowerRing = 40;
constexpr std::uint16_t kPowerUpTexCircle = 26, kPowerUpCircleSteps = 28;
constexpr LColour kBlue{0.1f, 0.25f, 1, 1};

void blueCircle(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x, p.y, 0, p.z, {}, {}, {1, 1, 1}, {20, 20, 20},
                            {3 * kPi / 2, 0, 0}, {0, -kPi / 60, 0}, 2, kPowerUpTexCircle,
                            kPowerUpCircleSteps, kBlue);
}

void powerUpTeam(LCharacter& c) {
    std::array<ObjectHandle, 4> mates{};
    const int n = findTeamMatesNear(c, mates, kAsobininPowerUpReach);
    for (int i = 0; i < n; ++i)
        if (LCharacter* mate = asCharacter(lookupObject(mates[std::size_t(i)])))
            mate->applyStatModifier(kAttackUp);
    c.addMp(-kAsobininPowerUpCost);
    setAsobininVariant(c, true);
}

}  // namespace

void asobinin_updatePowerUp156(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, kPowerUpCircleFrame)) blueCircle(c);
    if (reachedAnimFrame(c, kPowerFrame)) {
        sendAsobininRing(c, kPowerRing, true);
        if (c.mp >= kAsobininPowerUpCost) powerUpTeam(c);
    }
    groundUpdateEnd(c, &startAction157Anim2620);
}
