// Shared set-up of the tests of the lobbed and thrown shots: a stage whose ground can be lowered
// (so shots that sink below the ground level can be followed) and which records the camera
// shake, and helpers that count live objects by name and step a shot until it is gone.
#pragma once

#include <cstring>
#include <functional>

#include "shot_test_support.h"

inline bool sameVec(const LVec3& a, const LVec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

class LobStage : public WalledStage {
public:
    float ground = 0;
    float shake = 0, shakeDecay = 0;
    bool stopsShot(const LVec3& p) const override {
        return p.y <= ground || p.x <= left || p.x >= right;
    }
    void raiseCameraShake(float amplitude, float decay) override {
        if (amplitude <= shake) return;
        shake = amplitude;
        shakeDecay = decay;
    }
};

class LobTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        world.setView(&field);
    }
    // The last live shot of that name, or null.
    static LShot* lastNamed(const char* name) {
        LShot* found = nullptr;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot) && std::strcmp(o->name, name) == 0)
                found = static_cast<LShot*>(o);
        return found;
    }
    // Steps until the shot has finished (state 3) or is gone (at most limit); the steps taken.
    static int stepsUntilFinished(ObjectHandle h, int limit) {
        int n = 0;
        while (shot(h) && shot(h)->state != kShotFinished && n < limit) {
            steps(1);
            ++n;
        }
        return n;
    }
    using ThrowSpawn =
        std::function<void(ObjectHandle*, ObjectHandle thrower, ObjectHandle target)>;
    // Spawns a shot from a thrower of team 1 at (0, 0, -1) at a target of team 2 at (targetX, 0,
    // -1), kills both after 5 steps and steps until the shot is gone (a fatal failure when it
    // outlives 400 steps); then runs afterGone, steps 100 more and clears the field.
    static void ownersDieMidFlight(const ThrowSpawn& spawn, float targetX,
                                   const std::function<void()>& afterGone = {}) {
        LCharacter& thrower = character(1, 5, 5, {0, 0, -1});
        LCharacter& target = character(2, 0, 0, {targetX, 0, -1});
        ObjectHandle h = 0;
        spawn(&h, thrower.handle, target.handle);
        steps(5);
        killObject(&thrower);
        killObject(&target);
        ASSERT_LT(stepsUntilGone(h, 400), 400);
        if (afterGone) afterGone();
        steps(100);
        clearAll();
    }
    static void clearAll() {
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Display) && !o->isKindOf(ObjectKind::Character))
                killObject(o);
        purgeDeadObjects();
    }

    LobStage field;
};
