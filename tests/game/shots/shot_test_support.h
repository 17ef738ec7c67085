// Shared set-up of the shot tests: the effect fixture (a world with the texture cache, a
// recording presentation and the effects installed) and a stage whose field can be given walls,
// plus helpers that reach shots by handle, find live shots by name or by a test, step a shot until
// it is gone, make bare characters and read the attack entries of the step. Main thread only.
#pragma once

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/hit_pools.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "shots_test_support.h"

// The empty stage with a floor at 0 and optional walls: x at or beyond the walls stops shots.
class WalledStage : public LocalStage {
public:
    float left = -std::numeric_limits<float>::max(), right = std::numeric_limits<float>::max();
    bool stopsShot(const LVec3& p) const override {
        return p.y <= 0 || p.x <= left || p.x >= right;
    }
};

class ShotTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        world.setView(&walls);
    }

    static LShot* shot(ObjectHandle h) {
        LObject* o = lookupObject(h);
        return o && o->isKindOf(ObjectKind::Shot) ? static_cast<LShot*>(o) : nullptr;
    }
    // Live shots that pass the test.
    static std::vector<LShot*> shots(const std::function<bool(const LShot&)>& test) {
        std::vector<LShot*> out;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot) && test(*static_cast<LShot*>(o)))
                out.push_back(static_cast<LShot*>(o));
        return out;
    }
    // The live shots whose name is name.
    static std::vector<LShot*> named(const char* name) {
        return shots([name](const LShot& s) { return std::strcmp(s.name, name) == 0; });
    }
    // Live objects of any kind whose name is name.
    static int liveNamed(const char* name) {
        int n = 0;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            n += !o->dead && std::strcmp(o->name, name) == 0;
        return n;
    }
    static int liveShots() {
        int n = 0;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            n += !o->dead && o->isKindOf(ObjectKind::Shot);
        return n;
    }
    // Kills every object and purges them.
    static void dropAll() {
        for (LObject* o = stageWorld().objects.head; o; o = o->next) killObject(o);
        purgeDeadObjects();
    }
    // Steps while the shot lives (at most limit); the steps taken.
    static int stepsUntilGone(ObjectHandle h, int limit) {
        int n = 0;
        while (shot(h) && n < limit) {
            steps(1);
            ++n;
        }
        return n;
    }
    // An attack entry's status kind, attribute, reaction and hit stop against their packed word.
    static void expectWord(const AttackEntry& e, std::uint32_t word) {
        EXPECT_EQ(e.statusKind, word & 0xFF);
        EXPECT_EQ(e.attribute, (word >> 8) & 0xFF);
        EXPECT_EQ(e.reactionKind, (word >> 16) & 0xFF);
        EXPECT_EQ(e.hitStopFrames, word >> 24);
    }
    // A bare character (no type) with a Mind and an Attack, on a team.
    static LCharacter& character(std::uint16_t team, std::int16_t mind = 0, std::int16_t attack = 0,
                                 LVec3 at = {}) {
        LCharacter* c =
            asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, nullptr)));
        c->currentTeam = c->team = team;
        c->stats[kStatMind] = mind;
        c->stats[kStatAttack] = attack;
        c->position = at;
        return *c;
    }
    // The attack entries added since the last resolution.
    static std::vector<AttackEntry> attacks() {
        const HitPool<AttackEntry>& pool = stageWorld().hits.currentAttacks();
        return {pool.entries.begin(), pool.entries.begin() + pool.count};
    }
    static void clearAttacks() { stageWorld().hits.currentAttacks().count = 0; }
    int played(int id) const {
        int n = 0;
        for (int p : presentation.played) n += p == id;
        return n;
    }

    WalledStage walls;
};
