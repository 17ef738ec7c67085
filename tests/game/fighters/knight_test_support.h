// Shared set-up of the knight family's tests (dknight, dknight2, the guardian and the king): clips
// long enough for every frame the family keys to, and a fixture with the effect textures (made
// first, so they outlive the harness's world), the steps and the finders the tests use.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/objects/character_services.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

// The family's clips where the defaults are too short or open their windows where a test needs
// them shut: the charge and the dash windups and the leap's crouch (whose command window on the
// ground would forget the leaps) keep theirs shut, the leap's rise opens its own once off the
// ground (frame 2) and its fall at once, the lunge, the dash, and the power-up last long enough for
// their frames.
inline std::vector<FightClip> knightClips() {
    return {{3610, 16, false, false, 99, 0},   {2210, 16, false, false, 99, 0},
            {2220, 16, true, false, 99, 0},    {3410, 32, false, true, 28, 0xe0},
            {3510, 30, false, false, 99, 0},   {3520, 24, false, false, 99, 0},
            {3620, 16, false, false, 2, 0xe0}, {3630, 60, false, false, 0, 0xe0},
            {2610, 40, false, false, 99, 0}};
}

class KnightFight : public MemoryEffectTextures, public ::testing::Test {
protected:
    KnightFight(std::span<const LCharaTypeRow> rows, int typeId)
        : h(rows, knightClips()), me(h.spawn(typeId, 0, 1, 6.6f, 1, false)) {}

    FightHarness h;
    LCharacter& me;

    // Steps until the condition holds (at most 300 steps); false when it never did.
    bool runUntil(const std::function<bool()>& done, int max = 300) {
        return h.runUntil(done, max);
    }
    // Back to standing on the ground at x, facing right, with 30 quiet steps.
    void standAt(float x) {
        me.position = {x, 0, me.position.z};
        setFacingLeft(me, false);
        setIdleAction(me);
        h.idle(0, 30);
        h.run(30);
    }
    // The live shots, oldest first, leaving out those listed before by handle (an ended shot's
    // memory may hold a new one).
    std::vector<LShot*> shots(const std::vector<ObjectHandle>& before = {}) const {
        std::vector<LShot*> out;
        for (LObject* o = h.world.objects.head; o; o = o->next) {
            if (o->kind() != ObjectKind::Shot && o->kind() != ObjectKind::Shot2) continue;
            if (std::find(before.begin(), before.end(), o->handle) == before.end())
                out.push_back(static_cast<LShot*>(o));
        }
        return out;
    }
    std::vector<ObjectHandle> shotHandles() const {
        std::vector<ObjectHandle> out;
        for (const LShot* s : shots()) out.push_back(s->handle);
        return out;
    }
    // A lock on the target, with the marker that keeps it alive.
    void lockOn(LCharacter& c, const LCharacter& target) {
        c.lockOnTarget = target.handle;
        c.lockMarker = characterServices().spawnLockOnMarker(c, target.handle);
    }
};
