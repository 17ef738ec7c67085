// Shots against characters in the fight harness: a plain type that takes hits through the common
// process and reacts through the common actions, hit by the shots of a thrower of another team.
#include <gtest/gtest.h>

#include <array>

#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_texture_cache.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/shot_think.h"
#include "plain_fight_support.h"

namespace {

class ShotFight : public PlainFightTest {
protected:
    void SetUp() override {
        PlainFightTest::SetUp();
        cache.preloadEffectTexture(kTexFlare, false);
        thrower.stats[kStatMind] = 5;
        thrower.stats[kStatAttack] = 5;
        target.setAllHp(500);
    }

    static LShot* shot(ObjectHandle h) {
        LObject* o = lookupObject(h);
        return o && o->isKindOf(ObjectKind::Shot) ? static_cast<LShot*>(o) : nullptr;
    }
    // Steps until the shot is gone (at most limit); the steps taken.
    int runUntilGone(ObjectHandle s, int limit) {
        int n = 0;
        while (shot(s) && n < limit) {
            h.step();
            ++n;
        }
        return n;
    }
    int hits() const {
        int n = 0;
        for (const FightRecord& r : h.records()) n += r.what.rfind("hit ", 0) == 0;
        return n;
    }

    LCharacter& thrower = h.spawn(70, kControllerNone, 1, -3, 1, false);
    LCharacter& target = h.spawn(70, kControllerNone, 2, 3, 1, true);
};

// A kunai homing on the target hits it once, ends on the hit and lowers its hit points by the
// thrower's blow.
TEST_F(ShotFight, KunaiHitsOnceAndEnds) {
    ObjectHandle k = 0;
    spawnKunaiShot(&k, 40, thrower.position.x + 0.5f, thrower.handle, target.handle, 1,
                   thrower.position.z, 1, 0, 0, 0.4f, 20, 1);
    ASSERT_NE(k, 0u);
    EXPECT_LT(runUntilGone(k, 120), 120);
    EXPECT_LT(target.hp, 500);
    EXPECT_EQ(hits(), 1);
    const std::int16_t after = target.hp;
    h.run(30);
    EXPECT_EQ(target.hp, after);
}

// The power flare that reaches the target hurts it with the damage left after its fade and
// bursts once, however many results its hit brought.
TEST_F(ShotFight, PowerFlareLowersHitPointsAndBurstsOnce) {
    ObjectHandle f = 0;
    spawnPowerFlareShot(&f, thrower.position.x + 0.2f, thrower.handle, target.handle, 1.2f,
                        thrower.position.z, 3, 0, 0, 2, 15, 3);
    ASSERT_NE(f, 0u);
    EXPECT_LT(runUntilGone(f, 60), 60);
    EXPECT_LT(target.hp, 500);
    int bursts = 0;
    for (const FightRecord& r : h.records()) bursts += r.what == "sound 47";
    EXPECT_EQ(bursts, 1);
}

// A shot of the target's own team passes through it.
TEST_F(ShotFight, ShotsSpareTheirOwnerTeam) {
    target.currentTeam = target.team = 1;
    ObjectHandle k = 0;
    spawnKunaiShot(&k, 40, thrower.position.x + 0.5f, thrower.handle, target.handle, 1,
                   thrower.position.z, 1, 0, 0, 0.4f, 20, 1);
    h.run(40);
    EXPECT_EQ(target.hp, 500);
    EXPECT_EQ(hits(), 0);
}

}  // namespace
