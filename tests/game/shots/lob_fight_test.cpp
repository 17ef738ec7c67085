// Lobbed and thrown shots against characters in the fight harness: a plain type that takes hits
// through the common process, hit by the shots of a thrower of another team.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/util/random.h"
#include "game/objects/game_random.h"
#include "game/objects/object_factory.h"
#include "game/objects/stat_block.h"
#include "game/shots/lob_shots.h"
#include "game/shots/thrown_shots.h"
#include "plain_fight_support.h"

namespace {

class LobFight : public ::testing::Test {
protected:
    void SetUp() override {
        thrower.stats[kStatMind] = 5;
        thrower.stats[kStatAttack] = 5;
        target.setAllHp(500);
        tall = *target.typeParam;
        tall.bodyHeight = 1.6f;
        target.typeParam = &tall;
    }
    static bool alive(ObjectHandle s) { return lookupObject(s) != nullptr; }
    // Steps until the shot is gone and what it left has had time to act (at most limit).
    void runOut(ObjectHandle s, int limit) {
        for (int n = 0; alive(s) && n < limit; ++n) h.step();
        h.run(40);
    }

    FightHarness h{kPlainRows};
    LCharaTypeParam tall;  // the target's row with a body height, for shots that seek its centre
    LCharacter& thrower = h.spawn(70, kControllerNone, 1, -3, 1, false);
    LCharacter& target = h.spawn(70, kControllerNone, 2, 2, 1, true);
};

// A small bomb lobbed at the target comes down on it and its blast hurts it.
TEST_F(LobFight, LobbedBombHurtsItsTarget) {
    ObjectHandle b = 0;
    spawnMiniBombShot(&b, 2, 0.3f, thrower.handle, target.handle, 1, 0, 0, 0, 0, 1.5f, 30);
    ASSERT_NE(b, 0u);
    runOut(b, 300);
    EXPECT_LT(target.hp, 500);
}

// Strikes that ride the target's body centre end on their touch, which carries no damage; about
// half of them then hurt with the strike's damage.
TEST_F(LobFight, AmbushStrikesHurtAboutHalfTheTime) {
    gameRandom().seed(7);
    constexpr int kStrikes = 20;
    int hurt = 0;
    for (int i = 0; i < kStrikes; ++i) {
        const std::int16_t before = target.hp;
        ObjectHandle s = 0;
        spawnMudandouShot(&s, 8, target.position.x, thrower.handle, target.handle, 1,
                          target.position.z, 0, 0, 0, 5, 2);
        runOut(s, 60);
        hurt += before - target.hp > 1;  // the touch itself costs the intake's least damage, 1
        target.setAllHp(500);
    }
    EXPECT_GT(hurt, kStrikes / 4);
    EXPECT_LT(hurt, kStrikes * 3 / 4);
}

}  // namespace
