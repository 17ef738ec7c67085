// The leaves of the game-object tree that other parts of the game fill in: shots (and the shot
// variant LShot2), items and effects. Effects move with displayMoveSimple. Main thread only.
#pragma once

#include "game/objects/hit_object.h"

class LShot : public LHit {
public:
    ObjectKind kind() const override { return ObjectKind::Shot; }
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

    ItemCallback pickupCallback = nullptr, flightCallback = nullptr, finishCallback = nullptr;
    LVec3 arcVelocity;            // per step, while flying on an arc
    std::int16_t age = 0;         // steps since the item began to run
    float size = 0;               // world units: the item table's size x 0.02
    std::uint8_t flightMode = 0;  // 0 fall and bounce, 1 rest, 2 arc flight
    std::uint16_t itemId = 0;
};

class LEffect : public LDisplay {
public:
    LEffect() { moveCallback = displayMoveSimple; }
    ObjectKind kind() const override { return ObjectKind::Effect; }
};

class LEffect2 : public LEffect {
public:
    ObjectKind kind() const override { return ObjectKind::Effect2; }
};
