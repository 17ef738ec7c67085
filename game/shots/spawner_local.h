// What the effect spawners share: making the effect object, dressing it with a sprite or an
// animation of the shared effect set, and the random draws. Main thread only.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/texture.h"
#include "game/objects/angle_ops.h"
#include "game/objects/object_classes.h"

// World units per texture pixel of effect sprites, and of the target markers.
inline constexpr float kSpriteUnitsPerPixel = 0.005f;
inline constexpr float kMarkerUnitsPerPixel = 0.02f;
inline constexpr std::uint16_t kEffectTypeId = 100;
inline constexpr float kLyingFlat = 4.712389f;          // 270 degrees about x
inline constexpr float kMagicCircleSpin = 0.10471976f;  // radians a step

// An angle brought into 0..2 pi through the remainder of a whole turn.
inline float wrapTurn(float a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

// A new effect with effectThink and the label; null when refused (handle then holds 0).
LEffect* newEffect(const char* label, ObjectHandle& handle);
// The effect texture of id through the cache, with the white fallback; null for ids past the
// table or without a cache.
RRef<RTexture> effectTexture(std::uint16_t id);
// Gives the effect (or shot) its sprite of the texture (size = image size x unitsPerPixel, moved
// by originYFactor x height) and blend mode; false (the object killed, handle 0) without a
// texture.
bool dressSprite(LDisplay& e, ObjectHandle& handle, std::uint16_t textureId, float unitsPerPixel,
                 std::uint32_t blendMode, float originYFactor = 0);
// Shows an animation of the shared effect set on the unit quad.
void dressAnimation(LDisplay& e, std::uint16_t animationId);
// Owner 0: the point is the position; otherwise the offset from the owner.
void placeEffect(LEffect& e, float x, float y, float z, ObjectHandle owner);
// The update a spawner picks: the follow-owner one with an owner, else the free one.
inline EffectUpdate byOwner(ObjectHandle owner, EffectUpdate follow, EffectUpdate free) {
    return owner != 0 ? follow : free;
}
// Draws from the game's generator: [0, 1) and [0, 1].
float randomOpen();
float randomClosed();
// A tilt within +-30 degrees.
float randomTilt();
inline void storeHandle(ObjectHandle* out, ObjectHandle handle) {
    if (out) *out = handle;
}
