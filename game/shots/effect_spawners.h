// The effect spawners: the only way the game makes effects. Each creates one effect (or, for
// the bursts, rings, circles and counters, several through the generic ones), takes its picture
// from the effect texture cache (a missing texture refuses the effect) and writes the new
// handle through out (0 when the object limit, a missing texture or an argument refused it).
// Callers keep handles, never pointers. With owner 0 the position is the world position and the
// effect moves freely; with an owner it is the offset from the owner, whom the effect follows and
// without whom it ends. Sounds a spawner plays do not depend on the effect being made. Lifetimes
// are steps: 0 ends with the animation (or at the second update of a sprite), 0xFFFF never.
// Main thread only, from the fixed step.
//
//   ObjectHandle ring = 0;
//   spawnSpinningZoomEffect(&ring, 4, x, y, 0, z, {}, {}, {1, 1, 1}, {3, 3, 1}, {}, {0, 0, 0.1f},
//                           2, kTexShockRing, 20, {1, 0.5f, 0.1f, 1});
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

class LCharacter;
class LDisplay;

// A sprite of fixed size (scale x, y, 1) turned by rotationZ about the view axis.
void spawnZoomEffect(ObjectHandle* out, std::uint32_t drawMode, float x, float y,
                     ObjectHandle owner, float z, const LVec3& velocity, const LVec3& acceleration,
                     float scaleX, float scaleY, float rotationZ, std::uint32_t blendMode,
                     std::uint16_t textureId, std::uint16_t lifetime, const LColour& colour);
// A sprite scaling from start to end over its lifetime (0 refused).
void spawnScalingZoomEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                            const LVec3& velocity, const LVec3& acceleration,
                            const LVec3& startScale, const LVec3& endScale, float rotationZ,
                            std::uint32_t blendMode, std::uint16_t textureId,
                            std::uint16_t lifetime, const LColour& colour);
// A sprite scaling from start to end over its lifetime (0 refused) and turning by spin per step.
void spawnSpinningZoomEffect(ObjectHandle* out, std::uint32_t drawMode, float x, float y,
                             ObjectHandle owner, float z, const LVec3& velocity,
                             const LVec3& acceleration, const LVec3& startScale,
                             const LVec3& endScale, const LVec3& rotation, const LVec3& spin,
                             std::uint32_t blendMode, std::uint16_t textureId,
                             std::uint16_t lifetime, const LColour& colour);
// As the spinning one, fading from the colour's alpha by 1 / lifetime per step (0 refused).
void spawnFadingZoomEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                           const LVec3& velocity, const LVec3& acceleration,
                           const LVec3& startScale, const LVec3& endScale, const LVec3& rotation,
                           const LVec3& spin, std::uint32_t blendMode, std::uint16_t textureId,
                           std::uint16_t lifetime, const LColour& colour);
// An animation of the shared effect set scaling from start to end (lifetime 0 refused).
void spawnAnimatedZoomEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                             const LVec3& velocity, const LVec3& acceleration,
                             const LVec3& startScale, const LVec3& endScale, float rotationZ,
                             std::uint32_t blendMode, std::uint16_t animationId,
                             float animationSpeed, std::uint16_t lifetime, const LColour& colour);
// An animation of the shared effect set at a fixed size, ending with its animation.
void spawnScaleEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                      const LVec3& velocity, const LVec3& acceleration, float scaleX, float scaleY,
                      float rotationZ, std::uint16_t animationId, float animationSpeed,
                      const LColour& colour);
// A shock ring in one of ten colours, scaling over 30 steps.
void spawnRandomColourRingEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                                 const LVec3& velocity, const LVec3& acceleration,
                                 float startScaleX, float startScaleY, float endScaleX,
                                 float endScaleY);

// The guard mark (twice the size from damage 50 on), with the guard sound.
void spawnHitEffect(ObjectHandle* out, float x, float y, float z, std::uint8_t mirrored,
                    std::uint16_t damage);
// Hit bursts by strength 0-2 (any other: silent and invisible): three flashes and a ring, or
// three slashes.
void spawnBlowHitEffect(float x, float y, float z, float size, std::uint8_t strength);
void spawnSlashHitEffect(float x, float y, float z, float size, std::uint8_t strength);
// A ring and nine sparks; the metal impact is five sparks without a ring.
void spawnSwordImpactEffect(float x, float y, float z, float size);
void spawnMetalImpactEffect(float x, float y, float z, float size);
// The hit counter over a character: the label and up to three digits (counts above 999 show 999).
void spawnHitCountEffect(std::uint16_t count, float x, float y, float z, ObjectHandle owner);

// Markers over a character (null: out 0, nothing made).
void spawnLockOnEffect(ObjectHandle* out, LCharacter* character);
void spawnScriptLockOnEffect(ObjectHandle* out, LCharacter* character);
void spawnSkillEffect(ObjectHandle* out, LCharacter* character);
void spawnKunaiEffect(ObjectHandle* out, LCharacter* character);
// The energy orb, growing to finalSize over frames steps.
void spawnGenkidamaEffect(float x, float y, float z, ObjectHandle owner, float finalSize,
                          std::uint16_t frames, const LColour& colour);
// A rock fragment held by the owner while it lifts (action 59).
void spawnRockDebrisEffect(ObjectHandle* out, float x, float y, ObjectHandle owner, float z,
                           float size);

// Animated puffs that end with their animation.
void spawnDarkExplosionEffect(float x, float y, float z, float vx, float vy, float vz, float size);
void spawnIkaSmokeEffect(float x, float y, float z, float vx, float vy, float vz, float size);
void spawnFlameEffect(float x, float y, float z, ObjectHandle owner, float vx, float vy, float vz,
                      float size);
// Dust: a ring of four puffs at the feet, and a single rising puff.
void spawnSmokeRingEffect(float x, float y, float z, float size);
void spawnSmokeEffect(float x, float y, float z, float size, std::uint16_t lifetime);
// Particles thrown out where a bomb or a poison shot ends.
void spawnSplashEffect(float x, float y, float z, float vx, float vy, float vz, float size,
                       const LColour& colour);
void spawnSplash2Effect(float x, float y, float z, float vx, float vy, float vz, float size,
                        const LColour& colour);
// Two concentric magic circles around an owner (null: at the world point); the spinning ones
// lie flat and turn about the vertical.
void spawnMagicCircleEffect(const LDisplay* owner, std::uint16_t lifetime, float x, float y,
                            float z, float startSize, float endSize, const LColour& colour);
void spawnSpinningMagicCircleEffect(const LDisplay* owner, std::uint16_t lifetime, float x, float y,
                                    float z, float startSize, float endSize, const LColour& colour);
