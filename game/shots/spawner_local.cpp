/*
 * Creates effect objects, gives them a sprite or an animation, and draws the random numbers that
 * vary their look. A spawner calls newEffect first, stops on null, and then dresses the object;
 * dressSprite can still kill it, so its result decides whether the spawner may go on. Both
 * dressing functions take an LDisplay, which lets shots use them too.
 */
#include "game/shots/spawner_local.h"

#include "engine/core/util/random.h"
#include "game/anime/anime_sets.h"
#include "game/objects/anime_set_source.h"
#include "game/objects/game_random.h"
#include "game/objects/object_factory.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/effect_think.h"

LEffect* newEffect(const char* label, ObjectHandle& handle) {
    handle = createObject(ObjectKind::Effect, effectThink, label);
    LObject* object = lookupObject(handle);
    if (!object || !object->isKindOf(ObjectKind::Effect)) return nullptr;
    return static_cast<LEffect*>(object);
}

RRef<RTexture> effectTexture(std::uint16_t id) {
    LEffectTextureService* service = effectTextureService();
    // A missing texture service looks the same to callers as a missing texture.
    if (!service) return nullptr;
    return service->getEffectTexture(id, true, kTextureLanguageCurrent);
}

bool dressSprite(LDisplay& e, ObjectHandle& handle, std::uint16_t textureId, float unitsPerPixel,
                 std::uint32_t blendMode, float originYFactor) {
    const RRef<RTexture> texture = effectTexture(textureId);
    if (!texture) {
        killObject(&e);
        handle = 0;
        return false;
    }
    e.blendMode = blendMode;
    // Without a mesh node no picture is set, yet the dressing still counts as done.
    if (e.meshNode) {
        const float w = texture->displayWidth() * unitsPerPixel;
        const float h = texture->displayHeight() * unitsPerPixel;
        e.meshNode->showSprite(texture, w, h, 0, h * originYFactor);
    }
    return true;
}

void dressAnimation(LDisplay& e, std::uint16_t animationId) {
    e.typeId = kEffectTypeId;
    e.animePlayer.initQuad(makeRef<LAnimeSetSource>());
    e.animId = animationId;
}

void placeEffect(LEffect& e, float x, float y, float z, ObjectHandle owner) {
    e.owner = owner;
    e.position = {x, y, z};
    // With an owner, the position above holds the same raw offset, not a place relative to the
    // owner.
    if (owner != 0) e.ownerOffset = {x, y, z};
}

float randomOpen() {
    // Each draw advances the game's generator, so adding, removing or reordering draws in a
    // spawner changes the values that follow.
    return gameRandom().nextFloat();
}

float randomClosed() {
    return gameRandom().nextFloatClosed();
}

float randomTilt() {
    // The draw is spread over 60 degrees and shifted by half: 0 gives -30, 0.5 gives 0 and 1 gives
    // +30 degrees, in radians.
    return randomClosed() * 1.0471976f - 0.5235988f;
}
