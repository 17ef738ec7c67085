/*
 * Turns the game's effect hooks into calls of the effect spawners. Each adapter takes what the
 * game knows, such as a character, a position or a packed colour, and adds sizes, textures,
 * lifetimes and tints. Body sizes come from the character type table, and particles that need a
 * spot on the body share one random point helper. Some effects stay where they were spawned, while
 * others receive the character's handle and an offset in order to follow it. installEffects
 * gathers the adapters in one table and hands it to the world, which may refuse it.
 */
#include "game/shots/effect_install.h"

#include <algorithm>

#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/effect_hooks.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/spawner_local.h"

namespace {

// The first of four consecutive texture numbers, 3 to 6, from which shockSpark picks.
constexpr std::uint16_t kTexBiribiri1 = 3, kTexStreakedRing = 33;
constexpr float kRockDebrisSize = 1.0f;

float bodyHeight(const LCharacter& c) {
    return charaTypeParam(c.typeId).bodyHeight;
}

float bodyWidth(const LCharacter& c) {
    return charaTypeParam(c.typeId).bodyWidth;
}

// A point of the body: across its width, up its height, a little toward the camera.
LVec3 bodyPoint(const LCharacter& c) {
    // The position is the bottom middle of the body: X spreads half a width to each side, Y runs
    // only upward. With a width of 2, a draw of 0.25 gives -0.5.
    const float w = bodyWidth(c), h = bodyHeight(c);
    return {c.position.x + (randomClosed() - 0.5f) * w, c.position.y + randomClosed() * h,
            c.position.z + 0.05f};
}

// Red is in the highest byte and alpha in the lowest: 0xFF8000FF becomes 1, 0.502, 0, 1. The shift
// binds tighter than the mask, so no brackets are needed.
LColour unpack(std::uint32_t rgba) {
    return {float(rgba >> 24 & 0xFF) / 255, float(rgba >> 16 & 0xFF) / 255,
            float(rgba >> 8 & 0xFF) / 255, float(rgba & 0xFF) / 255};
}

// Damage is narrowed to 16 unsigned bits, so it has to lie in 0..65535 to arrive unchanged.
void guardMark(const LVec3& at, bool mirrored, int damage) {
    spawnHitEffect(nullptr, at.x, at.y, at.z, mirrored ? 1 : 0, std::uint16_t(damage));
}

// Attribute 0 is a blow; any other value shows the slash effect.
void hitBurst(int attribute, int strength, const LVec3& at, float size) {
    if (attribute == 0)
        spawnBlowHitEffect(at.x, at.y, at.z, size, std::uint8_t(strength));
    else
        spawnSlashHitEffect(at.x, at.y, at.z, size, std::uint8_t(strength));
}

void swordImpact(const LVec3& at, float size) {
    spawnSwordImpactEffect(at.x, at.y, at.z, size);
}

// Lifetimes outside 1..0x7FFF are brought into it: 0 would be refused and a negative one
// would wrap.
void magicCircles(const LDisplay& owner, const LVec3& offset, float startSize, float endSize,
                  std::uint32_t rgba, int lifetime, bool spinning) {
    // Clamped while still an int: narrowed first, 65536 would turn into 0.
    const auto steps = std::uint16_t(std::clamp(lifetime, 1, 0x7FFF));
    if (spinning)
        spawnSpinningMagicCircleEffect(&owner, steps, offset.x, offset.y, offset.z, startSize,
                                       endSize, unpack(rgba));
    else
        spawnMagicCircleEffect(&owner, steps, offset.x, offset.y, offset.z, startSize, endSize,
                               unpack(rgba));
}

// Uses the item's position at this moment and no handle, so the sparkle stays in place when the
// item is taken away.
void pickupSparkle(const LDisplay& item) {
    const LVec3& p = item.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x, p.y + 0.2f, 0, p.z + 0.05f, {0, 0.01f, 0}, {},
                            {2, 2, 2}, {6, 6, 6}, {}, {0, 0, 0.2f}, 2, kTexFlare, 20,
                            {1, 0.9f, 0.25f, 1});
}

void burnFlame(const LCharacter& c) {
    const LVec3 p = bodyPoint(c);
    spawnFlameEffect(p.x, p.y, p.z, 0, 0, 0.01f, 0, 1);
}

void shockSpark(const LCharacter& c) {
    const LVec3 p = bodyPoint(c);
    // Needs a draw below 1: 0.8 * 4 gives 3 and texture 6, while a draw of exactly 1 would go past
    // the fourth texture.
    const auto texture = std::uint16_t(kTexBiribiri1 + int(randomOpen() * 4));
    spawnZoomEffect(nullptr, 4, p.x, p.y, 0, p.z, {}, {}, 1, 1, randomClosed() * kTwoPi, 2, texture,
                    6, {1, 1, 0.5f, 1});
}

// A stone fragment on a point of the petrified body: held there while the character stays
// petrified (action 59), then falling to the ground.
void rockDebris(const LCharacter& c) {
    // The spawner wants an offset from the owner, so the character's position is taken off again;
    // updateRockDebrisEffect adds the current one back at each held step.
    const LVec3 p = bodyPoint(c);
    spawnRockDebrisEffect(nullptr, p.x - c.position.x, p.y - c.position.y, c.handle,
                          p.z - c.position.z, kRockDebrisSize);
}

// Grows from 1 to 3 while rising; the poison particle below shrinks from 2 to 1 instead.
void darkParticle(const LCharacter& c) {
    const LVec3 p = bodyPoint(c);
    spawnFadingZoomEffect(nullptr, p.x, p.y, 0, p.z, {0, 0.01f, 0}, {}, {1, 1, 1}, {3, 3, 3}, {},
                          {0, 0, 0.05f}, 1, kTexBlackSmoke, 30, {0.3f, 0.2f, 0.4f, 1});
}

void poisonParticle(const LCharacter& c) {
    const LVec3 p = bodyPoint(c);
    spawnFadingZoomEffect(nullptr, p.x, p.y, 0, p.z, {0, 0.01f, 0}, {}, {2, 2, 2}, {1, 1, 1}, {},
                          {}, 2, kTexParticle1, 30, {0.6f, 0.2f, 0.9f, 1});
}

// Two rings of a texture around the body, from one size to another.
void rings(const LCharacter& c, std::uint16_t texture, float from, float to) {
    // The rings hang on the character's handle at half its height and spin in opposite directions.
    // The second has its own fixed texture and a target size half as large again.
    const float h = bodyHeight(c) * 0.5f;
    spawnSpinningZoomEffect(nullptr, 4, 0, h, c.handle, 0.1f, {}, {}, {from, from, from},
                            {to, to, to}, {}, {0, 0, 0.1f}, 2, texture, 20, kEffectOrange);
    spawnSpinningZoomEffect(nullptr, 4, 0, h, c.handle, 0.1f, {}, {}, {from, from, from},
                            {to * 1.5f, to * 1.5f, to * 1.5f}, {}, {0, 0, -0.1f}, 2,
                            kTexStreakedRing, 20, kEffectOrange);
}

// Rings closing in on the body, to 2 and 3; skillEnd runs the other way, outward to 10 and 15.
void skillStart(const LCharacter& c) {
    rings(c, kTexMagicCircle, 20, 2);
}

void skillEnd(const LCharacter& c) {
    rings(c, kTexShockRing, 1, 10);
}

void skillCircles(const LCharacter& c) {
    spawnSpinningMagicCircleEffect(&c, 20, 0, 0.05f, 0, 6, 3, kEffectOrange);
}

void skillRise(const LCharacter& c, int animation) {
    const float w = bodyWidth(c), h = bodyHeight(c);
    // Animation 7 sits higher than the others: on a body of height 3 it is placed at 2, the rest
    // at 1.5. updateSkillEffect uses the same heights.
    const float rise = animation == 7 ? h * 2 / 3 : h * 0.5f;
    spawnScaleEffect(nullptr, c.position.x, c.position.y + rise, 0, c.position.z + 0.01f, {}, {},
                     2 * w, h, 0, std::uint16_t(animation), 1, kEffectOrange);
}

// drift is the mark's vertical velocity, so its sign decides whether the mark rises or sinks from
// the top of the body.
void modifierMark(const LCharacter& c, int texture, float drift) {
    spawnZoomEffect(nullptr, 4, 0, bodyHeight(c), c.handle, 0.1f, {0, drift, 0}, {}, 3, 3, 0, 2,
                    std::uint16_t(texture), 30, kEffectWhite);
}

void alertMark(const LCharacter& c) {
    spawnZoomEffect(nullptr, 4, 0, bodyHeight(c), c.handle, 0.1f, {}, {}, 6, 6, 0, 2,
                    kTexStreakedRing, 30, kEffectWhite);
}

}  // namespace

// The table starts out local and is handed over whole. A hook added to LEffectHooks must be
// assigned here too, because a table with an empty slot is refused.
bool installEffects(LStageWorld& world) {
    LEffectHooks hooks;
    hooks.guardMark = guardMark;
    hooks.hitBurst = hitBurst;
    hooks.swordImpact = swordImpact;
    hooks.magicCircles = magicCircles;
    hooks.pickupSparkle = pickupSparkle;
    hooks.burnFlame = burnFlame;
    hooks.shockSpark = shockSpark;
    hooks.rockDebris = rockDebris;
    hooks.darkParticle = darkParticle;
    hooks.poisonParticle = poisonParticle;
    hooks.skillStart = skillStart;
    hooks.skillEnd = skillEnd;
    hooks.skillCircles = skillCircles;
    hooks.skillRise = skillRise;
    hooks.modifierMark = modifierMark;
    hooks.alertMark = alertMark;
    return world.installEffectHooks(hooks);
}
