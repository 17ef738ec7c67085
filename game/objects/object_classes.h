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

class LItem : public LHit {
public:
    ObjectKind kind() const override { return ObjectKind::Item; }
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
