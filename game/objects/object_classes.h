// The leaves of the game-object tree that other parts of the game fill in: shots (and the shot
// variant LShot2), items and effects. Effects move with displayMoveSimple. Main thread only.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "game/objects/hit_object.h"

class LShot;
using ShotCallback = void (*)(LShot& shot);
// The empty callback every shot starts with.
inline void shotDoNothing(LShot&) {}

// A shot: an object that carries an attack by itself (the shots room, game/shots, gives it its
// think, the hit checks and the kinds' callbacks). Each step the hit check acts on the last hit
// resolution, then the update moves the shot and adds its attack entries; the end callback is
// what it leaves behind. Kinds may read top speed, range and the spare values as counts, sizes
// or heights of their own, and the trail counter as a packed colour.
class LShot : public LHit {
public:
    ObjectKind kind() const override { return ObjectKind::Shot; }
    void hashState(LStateHasher& h) const override;

    ShotCallback hitCheck = shotDoNothing, update = shotDoNothing, end = shotDoNothing;
    ObjectHandle target = 0;        // the character homed on; 0 none
    float topSpeed = 0;             // units per step the speed grows to
    float range = 0;                // units left to travel
    float speed = 0;                // units per step along the heading
    float pitch = 0, yaw = 0;       // the heading, radians in 0..2 pi
    float sideSpeed = 0;            // units per step across the heading, in its vertical plane
    LVec3 homingPoint;              // the point kinds that aim at a point home on
    std::array<float, 3> spare{};   // the kinds' own values
    float orbitAngle = 0;           // degrees, for shots circling their owner
    float orbitRadius = 0;          // units
    float hitRadius = 0;            // half size of the attack box on each axis
    float savedAnimSpeed = 0;       // the animation speed hit-stop returns to
    std::int16_t trailCounter = 0;  // updates run, pacing the trail
    std::int16_t framesAlive = 0;   // steps outside hit-stop since launch
    std::int16_t damage = 0;        // put into every attack entry
    std::uint8_t phase = 0, directionFlag = 0;
    bool endedThisStep = false;  // the end callback ran in the current think
};

class LShot2 : public LShot {
public:
    ObjectKind kind() const override { return ObjectKind::Shot2; }
};

class LItem;
using ItemCallback = void (*)(LItem& item);

// A pick-up lying on the stage or flying to it (item.h). Its fall acceleration is
// knockBackDir.y; drawOffsetY lifts its icon.
class LItem : public LHit {
public:
    LItem() { objectFlags |= kObjectIsItem; }
    ObjectKind kind() const override { return ObjectKind::Item; }
    void hashState(LStateHasher& h) const override;

    ItemCallback pickupCallback = nullptr, flightCallback = nullptr, finishCallback = nullptr;
    LVec3 arcVelocity;            // per step, while flying on an arc
    std::int16_t age = 0;         // steps since the item began to run
    float size = 0;               // world units: the item table's size x 0.02
    std::uint8_t flightMode = 0;  // 0 fall and bounce, 1 rest, 2 arc flight
    std::uint16_t itemId = 0;
};

class LEffect;
using EffectUpdate = void (*)(LEffect& effect);

// Effect lifetimes (steps): kEffectUntilAnimationEnds ends the effect when its animation has
// finished, kEffectForever never; any other value is counted down once per think.
inline constexpr std::uint16_t kEffectUntilAnimationEnds = 0;
inline constexpr std::uint16_t kEffectForever = 0xFFFF;

// A visual effect (the effects room, game/shots, gives it its think and update callbacks).
// The nine value words belong to the update callback: the generic ones read them as floats
// (scale step x, y, z; spin x, y, z in radians per step; alpha step), the special ones as their
// own phases, counters and sizes.
class LEffect : public LDisplay {
public:
    static constexpr int kValueCount = 9;

    LEffect() { moveCallback = displayMoveSimple; }
    ObjectKind kind() const override { return ObjectKind::Effect; }
    void hashState(LStateHasher& h) const override;

    float valueFloat(int i) const { return std::bit_cast<float>(values[std::size_t(i)]); }
    void setValueFloat(int i, float v) { values[std::size_t(i)] = std::bit_cast<std::uint32_t>(v); }
    std::int16_t valueShort(int i) const { return std::int16_t(values[std::size_t(i)]); }
    void setValueShort(int i, std::int16_t v) {
        values[std::size_t(i)] = std::uint32_t(std::uint16_t(v));
    }
    std::int32_t valueInt(int i) const { return std::int32_t(values[std::size_t(i)]); }
    void setValueInt(int i, std::int32_t v) { values[std::size_t(i)] = std::uint32_t(v); }

    EffectUpdate update = nullptr;
    LVec3 acceleration;  // per step, added to the velocity
    LVec3 ownerOffset;   // from the owner's position while the effect follows an owner
    std::array<std::uint32_t, kValueCount> values{};
    float shadowSize = 0;  // world units; 0: no shadow node
    std::uint16_t lifetime = kEffectUntilAnimationEnds;
    std::uint16_t soundId = 0;  // played at the first think and stopped at the end; 0 none
};

class LEffect2 : public LEffect {
public:
    ObjectKind kind() const override { return ObjectKind::Effect2; }
};
