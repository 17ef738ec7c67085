// Markers over characters, the energy orb, rock fragments and the magic circles.
#include "game/objects/character.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/effect_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr int kSeAccumulatePower = 71;

// The part every marker shares; null when nothing was made (handle then holds 0).
LEffect* newMarker(const char* label, LCharacter* c, ObjectHandle& handle, EffectUpdate update,
                   std::uint32_t blendMode) {
    // Cleared first so that the early return for a null character still leaves the caller's handle
    // at 0.
    handle = 0;
    if (!c) return nullptr;
    LEffect* e = newEffect(label, handle);
    // The null test has to come first, because dressSprite is handed the dereferenced effect.
    if (!e || !dressSprite(*e, handle, kTexTargetMarker, kMarkerUnitsPerPixel, blendMode))
        return nullptr;
    e->update = update;
    e->typeId = kEffectTypeId;
    // This is a copy of where the character stands now, a little up and toward -z: a character at
    // (3, 0, 2) gets its marker at (3, 0.25, 1.9). The handle stored as owner below is what lets a
    // later step find the character again.
    e->position = {c->position.x, c->position.y + 0.25f, c->position.z - 0.1f};
    e->velocity = {};
    e->lifetime = kEffectForever;
    e->owner = c->handle;
    e->drawMode = 4;
    return e;
}

// Makes two sprites on the same spot, the second at half the size of the first: sizes 1 to 4 give
// a partner growing from 0.5 to 2. When spinning, both are tipped by three quarters of a turn
// about x and turn in opposite directions; otherwise both stay upright and still.
void circles(const LDisplay* owner, std::uint16_t lifetime, float x, float y, float z,
             float startSize, float endSize, const LColour& colour, bool spinning) {
    // A null owner is allowed and becomes handle 0.
    const ObjectHandle h = owner ? owner->handle : 0;
    const LVec3 rotation{spinning ? 4.712389f : 0, 0, 0};
    const float spin = spinning ? kMagicCircleSpin : 0;
    const float s1 = startSize, e1 = endSize, s2 = startSize / 2, e2 = endSize / 2;
    // The owner handle sits between y and z in this argument list. The null first argument means
    // no handle comes back, so the caller cannot reach the circles later.
    spawnSpinningZoomEffect(nullptr, 4, x, y, h, z, {}, {}, {s1, s1, s1}, {e1, e1, e1}, rotation,
                            {0, -spin, 0}, 2, kTexMagicCircle, lifetime, colour);
    spawnSpinningZoomEffect(nullptr, 4, x, y, h, z, {}, {}, {s2, s2, s2}, {e2, e2, e2}, rotation,
                            {0, spin, 0}, 2, kTexMagicCircle, lifetime, colour);
}

}  // namespace

void spawnLockOnEffect(ObjectHandle* out, LCharacter* c) {
    ObjectHandle handle = 0;
    if (LEffect* e = newMarker("LockOn Effect", c, handle, updateLockOnEffect, 2)) {
        e->setValueShort(0, 0);
        // Controller numbers up to 3 are kept and everything above shares 4: controller 2 stores
        // 2, controller 7 stores 4.
        e->setValueShort(2, std::int16_t(c->controller <= 3 ? c->controller : 4));
        e->rotation.x = kLyingFlat;
    }
    // Runs on failure too, so the caller's slot is overwritten with 0 and does not keep an old
    // handle.
    storeHandle(out, handle);
}

void spawnScriptLockOnEffect(ObjectHandle* out, LCharacter* c) {
    ObjectHandle handle = 0;
    if (LEffect* e = newMarker("Script LockOn Effect", c, handle, updateScriptLockOnEffect, 2)) {
        e->setValueShort(0, 0);
        e->colour = {1, 0.5f, 0.1f, 1};
        e->rotation.x = kLyingFlat;
    }
    storeHandle(out, handle);
}

void spawnSkillEffect(ObjectHandle* out, LCharacter* c) {
    ObjectHandle handle = 0;
    if (LEffect* e = newMarker("Skill Effect", c, handle, updateSkillEffect, 2))
        e->colour = {0, 0, 0, 0};
    storeHandle(out, handle);
}

void spawnKunaiEffect(ObjectHandle* out, LCharacter* c) {
    ObjectHandle handle = 0;
    if (LEffect* e = newMarker("Kunai Effect", c, handle, updateKunaiEffect, 8)) {
        // Has to follow newMarker, which has already dressed the effect with the target marker
        // sprite.
        dressAnimation(*e, 5);
        // Replaces the position newMarker set: half a unit toward +x and a full unit up, with the
        // same small z offset.
        e->position = {c->position.x + 0.5f, c->position.y + 1.0f, c->position.z - 0.1f};
        e->rotation.z = kLyingFlat;
        e->setValueShort(0, 0);
    }
    storeHandle(out, handle);
}

// With a live character as owner, x, y and z are offsets from it; otherwise they are a world
// position. An owner at (10, 0, 2) and arguments (0, 3, 0) put the orb at (10, 3, 2). The handle
// is not passed back to the caller.
void spawnGenkidamaEffect(float x, float y, float z, ObjectHandle owner, float finalSize,
                          std::uint16_t frames, const LColour& colour) {
    objectPresentation().playSoundEffect(kSeAccumulatePower);
    ObjectHandle handle = 0;
    LEffect* e = newEffect("Genkidama", handle);
    if (!e) return;
    // Fetched for its width, and dereferenced only after dressSprite has succeeded with the same
    // texture index.
    const RRef<RTexture> texture = effectTexture(kTexFlare);
    if (!dressSprite(*e, handle, kTexFlare, kSpriteUnitsPerPixel, 2)) return;
    e->update = updateGenkidamaEffect;
    e->typeId = kEffectTypeId;
    e->owner = owner;
    e->position = {x, y, z};
    if (const LCharacter* c = asCharacter(lookupObject(owner)))
        e->position = {c->position.x + x, c->position.y + y, c->position.z + z};
    e->scale = {1, 1, 1};
    e->lifetime = kEffectForever;
    e->colour = colour;
    e->drawMode = 4;
    // The slot is a signed 16-bit value, so frames should stay at or below 32767.
    e->setValueShort(0, std::int16_t(frames));
    e->setValueFloat(1, finalSize);
    // The orb's final width in world units: texture width times units per pixel times final scale.
    e->setValueFloat(2, finalSize * texture->displayWidth() * kSpriteUnitsPerPixel);
    // Slots 3 to 5 keep the arguments as given, not the summed position, so they remain offsets
    // when there is an owner.
    e->setValueFloat(3, x);
    e->setValueFloat(4, y);
    e->setValueFloat(5, z);
    // Growth per step from the starting scale of 1: a final size of 4 over 60 frames gives 0.05.
    // Zero frames gives no growth and avoids dividing by zero.
    e->setValueFloat(6, frames ? (finalSize - 1) / float(frames) : 0);
    e->setValueShort(7, 2);
}

void spawnRockDebrisEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                           float size) {
    ObjectHandle handle = 0;
    LEffect* e = newEffect("ZoomEffect", handle);
    if (e && dressSprite(*e, handle, kTexStoneFragment, kSpriteUnitsPerPixel, 1)) {
        e->update = updateRockDebrisEffect;
        // A random turn, so that fragments thrown together do not all look alike.
        e->rotation.z = randomClosed() * kTwoPi;
        placeEffect(*e, x, y, z, owner);
        e->lifetime = 10000;
        e->scale = {size, size, 1};
        e->drawMode = 4;
    }
    storeHandle(out, handle);
}

void spawnMagicCircleEffect(const LDisplay* owner, std::uint16_t lifetime, float x, float y,
                            float z, float startSize, float endSize, const LColour& colour) {
    circles(owner, lifetime, x, y, z, startSize, endSize, colour, false);
}

void spawnSpinningMagicCircleEffect(const LDisplay* owner, std::uint16_t lifetime, float x, float y,
                                    float z, float startSize, float endSize,
                                    const LColour& colour) {
    circles(owner, lifetime, x, y, z, startSize, endSize, colour, true);
}
