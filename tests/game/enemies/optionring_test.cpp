// The option ring in the fight harness: the launch it is made in, the charge (the orb on frame 1,
// the stream on 240, standing again from 270) that hits never interrupt, its bond to the
// summoner, and its think's chance.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/summon_state.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/maou.h"
#include "game/enemies/optionring.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace optionring_test {
namespace {

int liveObjects(const LStageWorld& world, ObjectKind kind) {
    int n = 0;
    for (const LObject* o = world.objects.head; o; o = o->next)
        if (o->kind() == kind && !o->dead) ++n;
    return n;
}

class Optionring : public MemoryEffectTextures, public ::testing::Test {
protected:
    // The launch lasts long enough to glide from its frame 33.
    FightHarness h{enemyTypeRows(), {{2210, 40, false, false}}};
    LCharacter& boss = h.spawn(kMaou2TypeId, kControllerNone, 2, -4, 1, false);
    LCharacter& ring = summoned(0, 1);

    LCharacter& summoned(float x, int lane) {
        LCharacter& r = h.spawn(kOptionringTypeId, 0, 2, x, lane, false);
        r.owner = boss.handle;
        return r;
    }
};

// Made in action 0 (animation 2210), it glides 0.2 a step from its animation frame 33 and then
// stands.
TEST_F(Optionring, LaunchGlidesThenStands) {
    EXPECT_EQ(ring.actionNumber, 0);
    EXPECT_EQ(ring.animId, 2210);
    std::vector<float> xs;
    for (int i = 0; i < 60 && ring.actionNumber == 0; ++i) {
        h.step();
        xs.push_back(ring.position.x);
    }
    EXPECT_EQ(ring.actionNumber, 1);
    const int glides = int(std::count_if(xs.begin() + 1, xs.end(), [&, i = 0](float) mutable {
        ++i;
        return xs[std::size_t(i)] - xs[std::size_t(i - 1)] > 0.19f;
    }));
    EXPECT_GE(glides, 5);
    EXPECT_LE(glides, 8);
}

// The charge: the orb on its first frame, the stream on frame 240, standing from frame 270; a
// blow during the charge takes HP but never a reaction.
TEST_F(Optionring, ChargeFiresItsStreamAndHitsNeverInterruptIt) {
    h.runUntil([&] { return ring.actionNumber == 1; });
    LCharacter& foe = h.spawn(kMaou2TypeId, 1, 1, ring.position.x + 0.8f, 1, true);
    const int effects = liveObjects(h.world, ObjectKind::Effect);
    h.press(0, KEY_B);
    h.step();
    ASSERT_EQ(ring.actionNumber, 65);
    h.step();
    h.step();
    EXPECT_GT(liveObjects(h.world, ObjectKind::Effect), effects);
    const int hp = ring.hp;
    for (int i = 0; i < 4; ++i) {
        h.press(1, KEY_B);
        h.idle(1, 40);
    }
    const int shots =
        liveObjects(h.world, ObjectKind::Shot) + liveObjects(h.world, ObjectKind::Shot2);
    ASSERT_TRUE(h.runUntil([&] { return ring.actionFrame >= kOptionringStreamFrame - 1; }, 300));
    EXPECT_EQ(ring.actionNumber, 65);
    EXPECT_LT(ring.hp, hp) << "the foe's chain landed";
    h.run(2);
    EXPECT_GT(liveObjects(h.world, ObjectKind::Shot) + liveObjects(h.world, ObjectKind::Shot2),
              shots);
    ASSERT_TRUE(h.runUntil([&] { return ring.actionNumber != 65; }, 40));
    EXPECT_EQ(ring.actionNumber, 1);
    EXPECT_GE(ring.actionFrame, 0);
    (void)foe;
}

// Without a summoner the ring ends at its next step; one already at 0 HP is left as it is.
TEST_F(Optionring, BondToTheSummoner) {
    ring.owner = 0;
    const int hp = ring.hp;
    optionring_checkBond(ring);
    EXPECT_LT(ring.hp, hp);
    const std::uint16_t action = ring.actionNumber;
    ring.hp = 0;
    optionring_checkBond(ring);
    EXPECT_EQ(ring.hp, 0);
    EXPECT_EQ(ring.actionNumber, action);

    LCharacter& other = summoned(2, 1);
    optionring_checkBond(other);
    EXPECT_GT(other.hp, 0) << "a summoner in phase 0";
    setSummonerPhase(boss, 2);
    optionring_checkBond(other);
    EXPECT_LE(other.hp, 0);
}

// The think presses B on about one call in a hundred at aggressiveness 1 with a target in reach
// above or below it; never with one on its level, behind it or beyond 8.
TEST_F(Optionring, ThinkChanceIsTheAggressivenessItself) {
    LCharacter& target = h.spawn(kMaou2TypeId, kControllerNone, 1, 3, 1, true);
    ring.ai.aiTarget = target.handle;
    ring.ai.aggressiveness = 1;
    struct Case {
        float x, y;
        int atLeast, atMost;
    };
    for (const Case& t :
         {Case{3, 1, 10, 40}, Case{3, 0, 0, 0}, Case{-3, 1, 0, 0}, Case{9, 1, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << t.x << " " << t.y);
        target.position.x = t.x;
        target.position.y = t.y;
        int presses = 0;
        for (int i = 0; i < 2000; ++i) {
            ring.pad = {};
            ring.typeOps->run(kOpComputerThink, ring);
            if (ring.pad.pressed == KEY_B) ++presses;
        }
        EXPECT_GE(presses, t.atLeast);
        EXPECT_LE(presses, t.atMost);
    }
}

}  // namespace

}  // namespace optionring_test
