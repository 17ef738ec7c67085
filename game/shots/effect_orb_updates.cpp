// The energy orb and the squid bosses' kunai markers.
#include <algorithm>
#include <cmath>

#include "game/objects/character.h"
#include "game/objects/object_handle.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/effect_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr std::int16_t kKunaiDone = 10;

std::uint32_t sparkBlend(std::int16_t kind) {
    static constexpr std::uint32_t kBlends[7] = {8, 1, 2, 4, 5, 6, 7};
    return kind >= 0 && kind < 7 ? kBlends[kind] : 8;
}

float spread(float r) {
    return randomClosed() * 2 * r - r;
}

// A spark drawn inward to the orb from a random point around it.
void orbSpark(LEffect& e) {
    const float r = e.valueFloat(2);
    const float dx = spread(r / 2.5f), dy = spread(r / 2.5f), dz = spread(r);
    // Ten steps a unit of the farthest offset, below one step no spark, and never the forever
    // lifetime (an orb of no number or endless size makes none).
    const float steps = 10 * std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)});
    if (!(steps >= 1) || !std::isfinite(steps)) return;
    const auto lifetime = std::uint16_t(std::min(steps, float(kEffectForever - 1)));
    const std::uint16_t texture = int(randomOpen() * 2) == 0 ? kTexParticle1 : kTexParticle2;
    const float rotationZ = randomClosed() * kTwoPi;
    const float scaleY = randomClosed() * 4 + 3;
    const float scaleX = randomClosed() * 4 + 3;
    spawnSpinningZoomEffect(nullptr, e.drawMode, dx, dy, e.handle, dz,
                            {-0.1f * dx, -0.1f * dy, -0.1f * dz}, {}, {scaleX, scaleY, 1},
                            {1, 1, 1}, {0, 0, rotationZ}, {}, sparkBlend(e.valueShort(7)), texture,
                            lifetime, e.colour);
}

// One kunai phase: the axis moved, the turn and the done test.
struct KunaiPhase {
    float dx, dy, turn;
    int axis;     // 0 x, 1 y: the axis the done test reads
    float limit;  // from home
    bool rising;  // done at or above home + limit, else at or below home + limit
};

constexpr KunaiPhase kKunaiPhases[9] = {
    {0, 0, 0, 0, 0, false},                       // 0: records home (handled apart)
    {0.03f, 0, 0.049087387f, 0, 0.3f, true},      // 1
    {0, 0.03f, 0, 1, 0.1f, true},                 // 2
    {-0.03f, 0, 0, 0, -0.1f, false},              // 3
    {0, -0.03f, 0.032724924f, 1, -0.3f, false},   // 4
    {0.03f, 0, 0, 0, 0.1f, true},                 // 5
    {0, 0.03f, 0, 1, 0.1f, true},                 // 6
    {-0.03f, 0, -0.098174773f, 0, -0.3f, false},  // 7
    {0, -0.03f, 0, 1, -0.1f, false},              // 8
};

}  // namespace

void updateGenkidamaEffect(LEffect& e) {
    const LCharacter* owner = asCharacter(lookupObject(e.owner));
    const LVec3 offset{e.valueFloat(3), e.valueFloat(4), e.valueFloat(5)};
    e.position = offset;
    if (owner)
        e.position = {owner->position.x + offset.x, owner->position.y + offset.y,
                      owner->position.z + offset.z};
    const float growth = e.valueFloat(6);
    e.scale = {e.scale.x + growth, e.scale.y + growth, e.scale.z + growth};
    const std::int16_t count = e.valueShort(0);
    if (count <= 0) {
        const float size = e.valueFloat(1);
        e.scale = {size, size, size};
    }
    if (count % 3 == 0) orbSpark(e);
    if (owner && owner->actionNumber >= 43 && owner->actionNumber <= 61) {
        e.state = kEffectStateEnding;
        return;
    }
    if (count > 0)
        e.setValueShort(0, std::int16_t(count - 1));
    else
        e.state = kEffectStateEnding;
}

void updateKunaiEffect(LEffect& e) {
    const std::int16_t phase = e.valueShort(0);
    if (phase == 0) {
        // A held marker ends with its boss: one removed without a defeat never scatters it.
        if (!lookupObject(e.owner)) {
            e.state = kEffectStateEnding;
            return;
        }
        e.setValueFloat(1, e.position.x);
        e.setValueFloat(2, e.position.y);
        e.setValueFloat(3, e.position.z);
        return;
    }
    if (phase == kKunaiDone) {
        e.state = kEffectStateEnding;
        return;
    }
    if (phase < 1 || phase > 8) return;
    const KunaiPhase& p = kKunaiPhases[phase];
    e.position.x += p.dx;
    e.position.y += p.dy;
    if (p.turn != 0) e.rotation.z = wrapTurn(e.rotation.z + p.turn);
    const float now = p.axis == 0 ? e.position.x : e.position.y;
    const float goal = (p.axis == 0 ? e.valueFloat(1) : e.valueFloat(2)) + p.limit;
    if (p.rising ? now >= goal : now <= goal) e.setValueShort(0, kKunaiDone);
}
