// The four hit pools of a step: attack boxes (two buffers, the one being filled and the one
// resolved last), guard boxes, body boxes and push boxes, 256 entries each. Objects enter their
// frame boxes while they move; after every object has moved the stage calls resolveHits, which
// writes what met into the objects' received-hit records and flips the attack buffers. A full
// pool drops further entries of that step. The stage world (stage_world.h) holds the one set;
// main thread only.
//
//   resetHitPools();                       // stage start
//   object.registerAttackBoxes(64, 1, 0);  // each move, right after evaluating the frame
//   resolveHits();                         // each step, after updateAllObjects
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

inline constexpr int kHitPoolSize = 256;

struct AttackEntry {
    ObjectHandle owner = 0;
    LVec3 centre, half;
    std::uint32_t spare = 0;
    std::uint8_t recordIndex = 0;  // which received-hit record and history set
    std::uint8_t statusKind = 0, attribute = 0, reactionKind = 0, hitStopFrames = 0;
    std::uint8_t chipFlag = 0;
    LVec3 dir;  // (sin, cos, 0) of the attack angle: 0 up, 90 degrees forward
    float force = 0;
    std::uint16_t duration = 0;
    std::int16_t redPower = 0, realPower = 0;
    std::uint16_t attackId = 0;
};

struct BodyEntry {
    ObjectHandle owner = 0;
    LVec3 centre, half;
    std::uint8_t recordIndex = 0;
};

// pushFlags bits.
inline constexpr std::uint8_t kPushSmallerAxis = 0x1;
inline constexpr std::uint8_t kPushFixed = 0x2;
inline constexpr std::uint8_t kPushNone = 0x4;

struct PushEntry {
    ObjectHandle owner = 0;
    LVec3 centre, half;
    std::uint8_t recordIndex = 0;
    std::uint8_t pushFlags = 0;
};

template <class Entry>
struct HitPool {
    std::array<Entry, kHitPoolSize> entries{};
    int count = 0;

    // False (and nothing stored) when full.
    bool add(const Entry& e) {
        if (count >= kHitPoolSize) return false;
        entries[count++] = e;
        return true;
    }
};

struct HitPools;
using HitResolver = void (*)(HitPools& pools);

struct HitPools {
    std::array<HitPool<AttackEntry>, 2> attack;
    HitPool<AttackEntry> guard;
    HitPool<BodyEntry> body;
    HitPool<PushEntry> push;
    int current = 0;  // the attack buffer being filled
    HitResolver resolver = nullptr;
    // Filled by registering code, then copied in by addAttackBox and addItemBox.
    AttackEntry attackStaging;
    PushEntry pushStaging;

    HitPool<AttackEntry>& currentAttacks() { return attack[current]; }
    const HitPool<AttackEntry>& resolvedAttacks() const { return attack[1 - current]; }
};
// Clears every pool and staging entry, selects attack buffer 0 and installs the resolver.
void resetHitPools();
void addAttackBox();
void addItemBox();
// Runs the installed resolver, then flips the attack buffers and empties the other pools.
void resolveHits();

// True when on some axis the centres are farther apart than the half sizes together.
bool boxesSeparated(const LVec3& centreA, const LVec3& halfA, const LVec3& centreB,
                    const LVec3& halfB);
template <class A, class B>
bool boxesSeparated(const A& a, const B& b) {
    return boxesSeparated(a.centre, a.half, b.centre, b.half);
}
// Per axis the mean of the centres, kept inside the overlap of the boxes.
LVec3 overlapCentre(const LVec3& centreA, const LVec3& halfA, const LVec3& centreB,
                    const LVec3& halfB);

// The owner of the first attack resolved last step that threatens the object: another owner of
// another current team whose box is within reach (plus margin) of the object's body, whose
// height is bodyHeight. 0 when none.
ObjectHandle findThreateningAttack(ObjectHandle object, float reach, float margin,
                                   float bodyHeight);
