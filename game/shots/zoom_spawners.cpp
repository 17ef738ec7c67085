// The generic sprite and animation spawners the other spawners and the actions build on.
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/effect_think.h"
#include "game/shots/spawner_local.h"

namespace {

// Sets the per-step scale steps that take start to end in lifetime steps (read as signed).
void setScaleSteps(LEffect& e, const LVec3& start, const LVec3& end, std::uint16_t lifetime) {
    // The lifetime must not be 0 here, and the callers turn that away first. Going from 0.5 to 4
    // in 60 steps gives 3.5 / 60, about 0.058 a step. Value slots 0 to 2 hold these steps for the
    // scaling and spinning updates, so the slot order has to match what those read.
    const float n = float(std::int16_t(lifetime));
    e.scale = start;
    e.setValueFloat(0, (end.x - start.x) / n);
    e.setValueFloat(1, (end.y - start.y) / n);
    e.setValueFloat(2, (end.z - start.z) / n);
}

// The spin takes the slots straight after the scale steps, one turn per step for each axis; slot 6
// is then left for the alpha step.
void setSpin(LEffect& e, const LVec3& spin) {
    e.setValueFloat(3, spin.x);
    e.setValueFloat(4, spin.y);
    e.setValueFloat(5, spin.z);
}

// The common part of the zoom family: placed, moving, timed and coloured.
void setMotion(LEffect& e, float x, float y, ObjectHandle owner, float z, const LVec3& velocity,
               const LVec3& acceleration, std::uint16_t lifetime, const LColour& colour) {
    // Scale, rotation and draw mode are left to the caller, since the spawners differ in them. The
    // lifetime is stored as it came, while setScaleSteps reads the same number as signed, so a
    // scaled effect needs one from 1 to 32767.
    placeEffect(e, x, y, z, owner);
    e.velocity = velocity;
    e.acceleration = acceleration;
    e.lifetime = lifetime;
    e.soundId = 0;
    e.colour = colour;
}

// The spinning and the fading zoom differ only in draw mode and alpha step.
void spawnSpinning(ObjectHandle* out, std::uint32_t drawMode, float x, float y, ObjectHandle owner,
                   float z, const LVec3& velocity, const LVec3& acceleration,
                   const LVec3& startScale, const LVec3& endScale, const LVec3& rotation,
                   const LVec3& spin, std::uint32_t blendMode, std::uint16_t textureId,
                   std::uint16_t lifetime, const LColour& colour, float alphaStep) {
    ObjectHandle handle = 0;
    // Refused before an effect is taken, because setScaleSteps would divide by it; the caller's
    // handle is still written, as 0.
    if (lifetime == 0) return storeHandle(out, 0);
    LEffect* e = newEffect("ZoomEffect", handle);
    // An effect that was not created or could not get its sprite skips the whole set-up, yet the
    // handle is stored below on either path, so the caller does not keep an old value.
    if (e && dressSprite(*e, handle, textureId, kSpriteUnitsPerPixel, blendMode)) {
        // The owner decides once, at the spawn, between the update that follows it and the one
        // that runs free; both are the spinning kind, which goes with the slots filled below.
        e->update = byOwner(owner, updateEffectFollowOwnerSpinning, updateEffectFreeSpinning);
        setMotion(*e, x, y, owner, z, velocity, acceleration, lifetime, colour);
        setScaleSteps(*e, startScale, endScale, lifetime);
        e->rotation = rotation;
        setSpin(*e, spin);
        // An alpha step of 0 is what makes this the plain spinning zoom; the fading one passes a
        // fraction of its lifetime instead.
        e->setValueFloat(6, alphaStep);
        e->drawMode = drawMode;
    }
    storeHandle(out, handle);
}

}  // namespace

// Keeps one scale and one rotation for its whole life. No value slots are filled, so it has to use
// the plain updates, and since nothing is divided by the lifetime, a 0 is not turned away here as
// it is in the scaling spawners.
void spawnZoomEffect(ObjectHandle* out, std::uint32_t drawMode, float x, float y,
                     ObjectHandle owner, float z, const LVec3& velocity, const LVec3& acceleration,
                     float scaleX, float scaleY, float rotationZ, std::uint32_t blendMode,
                     std::uint16_t textureId, std::uint16_t lifetime, const LColour& colour) {
    ObjectHandle handle = 0;
    LEffect* e = newEffect("ZoomEffect", handle);
    if (e && dressSprite(*e, handle, textureId, kSpriteUnitsPerPixel, blendMode)) {
        e->update = byOwner(owner, updateEffectFollowOwner, updateEffectFree);
        setMotion(*e, x, y, owner, z, velocity, acceleration, lifetime, colour);
        e->scale = {scaleX, scaleY, 1};
        e->rotation = {0, 0, rotationZ};
        e->drawMode = drawMode;
    }
    storeHandle(out, handle);
}

// Grows or shrinks evenly from startScale to endScale at a fixed rotation. Only slots 0 to 2 are
// filled, which is why it uses the scaling updates and not the spinning ones.
void spawnScalingZoomEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                            const LVec3& velocity, const LVec3& acceleration,
                            const LVec3& startScale, const LVec3& endScale, float rotationZ,
                            std::uint32_t blendMode, std::uint16_t textureId,
                            std::uint16_t lifetime, const LColour& colour) {
    ObjectHandle handle = 0;
    if (lifetime == 0) return storeHandle(out, 0);
    LEffect* e = newEffect("ZoomEffect", handle);
    if (e && dressSprite(*e, handle, textureId, kSpriteUnitsPerPixel, blendMode)) {
        e->update = byOwner(owner, updateEffectFollowOwnerScaling, updateEffectFreeScaling);
        setMotion(*e, x, y, owner, z, velocity, acceleration, lifetime, colour);
        setScaleSteps(*e, startScale, endScale, lifetime);
        e->rotation = {0, 0, rotationZ};
        e->drawMode = 4;
    }
    storeHandle(out, handle);
}

// Hands everything to spawnSpinning with an alpha step of 0 and the caller's own draw mode, so the
// refusal of a lifetime of 0 happens there.
void spawnSpinningZoomEffect(ObjectHandle* out, std::uint32_t drawMode, float x, float y,
                             ObjectHandle owner, float z, const LVec3& velocity,
                             const LVec3& acceleration, const LVec3& startScale,
                             const LVec3& endScale, const LVec3& rotation, const LVec3& spin,
                             std::uint32_t blendMode, std::uint16_t textureId,
                             std::uint16_t lifetime, const LColour& colour) {
    spawnSpinning(out, drawMode, x, y, owner, z, velocity, acceleration, startScale, endScale,
                  rotation, spin, blendMode, textureId, lifetime, colour, 0);
}

// A lifetime of 0 is refused like the other zooms' (the alpha step would divide by it).
void spawnFadingZoomEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                           const LVec3& velocity, const LVec3& acceleration,
                           const LVec3& startScale, const LVec3& endScale, const LVec3& rotation,
                           const LVec3& spin, std::uint32_t blendMode, std::uint16_t textureId,
                           std::uint16_t lifetime, const LColour& colour) {
    // The alpha step is worked out before spawnSpinning can refuse a lifetime of 0, so the
    // division needs its own test. A lifetime of 60 gives 1/60 a step, which adds up to 1 over the
    // effect's life.
    spawnSpinning(out, 4, x, y, owner, z, velocity, acceleration, startScale, endScale, rotation,
                  spin, blendMode, textureId, lifetime, colour,
                  lifetime ? 1.0f / float(std::int16_t(lifetime)) : 0);
}

// A lifetime of 0 is refused like the other zooms' (the scale steps would divide by it).
void spawnAnimatedZoomEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                             const LVec3& velocity, const LVec3& acceleration,
                             const LVec3& startScale, const LVec3& endScale, float rotationZ,
                             std::uint32_t blendMode, std::uint16_t animationId,
                             float animationSpeed, std::uint16_t lifetime, const LColour& colour) {
    ObjectHandle handle = 0;
    if (lifetime == 0) return storeHandle(out, 0);
    if (LEffect* e = newEffect("ZoomEffect", handle)) {
        // Shares the scaling updates with spawnScalingZoomEffect, so the same three slots must be
        // filled before the effect takes its first step.
        e->update = byOwner(owner, updateEffectFollowOwnerScaling, updateEffectFreeScaling);
        dressAnimation(*e, animationId);
        // Speed and blend mode are written after dressAnimation so that the caller's values stand.
        // The sprite spawners hand their blend mode to dressSprite instead.
        e->animSpeed = animationSpeed;
        e->blendMode = blendMode;
        setMotion(*e, x, y, owner, z, velocity, acceleration, lifetime, colour);
        setScaleSteps(*e, startScale, endScale, lifetime);
        e->rotation = {0, 0, rotationZ};
        e->drawMode = 4;
    }
    storeHandle(out, handle);
}

// Plays an animation at a fixed scale. It takes no lifetime: the special value
// kEffectUntilAnimationEnds is stored in its place, and with no scale steps to work out, that
// value is not used as a divisor.
void spawnScaleEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                      const LVec3& velocity, const LVec3& acceleration, float scaleX, float scaleY,
                      float rotationZ, std::uint16_t animationId, float animationSpeed,
                      const LColour& colour) {
    ObjectHandle handle = 0;
    if (LEffect* e = newEffect("ScaleEffect", handle)) {
        e->update = byOwner(owner, updateEffectFollowOwner, updateEffectFree);
        // A scaleX of exactly 0 selects the simple move callback; any other value, negative ones
        // included, selects displayMove.
        e->moveCallback = scaleX != 0 ? displayMove : displayMoveSimple;
        dressAnimation(*e, animationId);
        e->animSpeed = animationSpeed;
        e->blendMode = 2;
        setMotion(*e, x, y, owner, z, velocity, acceleration, kEffectUntilAnimationEnds, colour);
        e->scale = {scaleX, scaleY, 1};
        e->rotation = {0, 0, rotationZ};
        e->drawMode = 4;
    }
    storeHandle(out, handle);
}

void spawnRandomColourRingEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                                 const LVec3& velocity, const LVec3& acceleration,
                                 float startScaleX, float startScaleY, float endScaleX,
                                 float endScaleY) {
    static constexpr LColour kColours[10] = {
        {1, 0.25f, 0.25f, 1}, {0.1f, 0.25f, 1, 1}, {0.25f, 1, 0.25f, 1}, {1, 1, 1, 1},
        {1, 0.5f, 0.1f, 1},   {1, 0.9f, 0.25f, 1}, {0.6f, 1, 0.25f, 1},  {0.25f, 1, 0.6f, 1},
        {0.25f, 0.75f, 1, 1}, {1, 0.25f, 1, 1}};
    // Truncation maps each tenth of the range to one colour: a draw of 0.37 gives 3, plain white.
    // The draw has to stay below 1, since 1 would give 10, one past the table's end.
    const int pick = int(randomOpen() * 10);
    // The z scale is 1 at both ends, so its step is 0 and only x and y change over the 30 steps:
    // 0.5 to 3.5 grows by 0.1 a step.
    spawnScalingZoomEffect(out, x, y, owner, z, velocity, acceleration,
                           {startScaleX, startScaleY, 1}, {endScaleX, endScaleY, 1}, 0, 2,
                           kTexShockRing, 30, kColours[pick]);
}
