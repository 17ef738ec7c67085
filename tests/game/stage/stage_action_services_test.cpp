// The shipped stage action services: the body fade, the quake, the drops, bursts and bombs of
// broken bodies and props, and the services a program must install before their first use.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/objects/character.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_test_support.h"
#include "game/objects/stage_view.h"
#include "game/objects/stat_block.h"
#include "game/stage/stage_action_services.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_record_host.h"

namespace {

class StageActionServicesTest : public ObjectTest {
protected:
    LStageActionServices actions_;
    LCharacter& someone() {
        return *asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, "c")));
    }
};

// A view that keeps the camera shakes it is asked to raise.
class ShakeView final : public LEmptyStageView {
public:
    void raiseCameraShake(float amplitude, float decay) override {
        shakes.push_back({amplitude, decay});
    }
    std::vector<std::pair<float, float>> shakes;
};

// A fading body without a node has nothing to change, and a quake shakes the view as a heavy
// landing does.
TEST_F(StageActionServicesTest, BodyFadeAndQuake) {
    ShakeView view;
    world.setView(&view);
    actions_.fadeBodyNode(someone());
    actions_.shakePoint({1, 2, 0});
    ASSERT_EQ(view.shakes.size(), 1u);
    EXPECT_FLOAT_EQ(view.shakes[0].first, 0.2f);
    EXPECT_FLOAT_EQ(view.shakes[0].second, 0.2f / 30);
    world.setView(nullptr);
}

// A body's drop kind, a thrown body's burst and a broken prop's bomb.
TEST_F(StageActionServicesTest, DropsBurstsAndBombs) {
    LCharacter& c = someone();
    c.dropCode = 3;
    EXPECT_EQ(actions_.dropKind(c), 3);
    // A thrown body's burst is a standing red explosion on the body's side.
    c.currentTeam = 2;
    c.stats[kStatMind] = 5;
    actions_.burstExplosion(c, {1, 2, 3});
    const LShot* blast = nullptr;
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (o->isKindOf(ObjectKind::Shot)) blast = static_cast<const LShot*>(o);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->owner, c.handle);
    EXPECT_EQ(blast->currentTeam, 2);
    EXPECT_EQ(blast->damage, 50);
    EXPECT_EQ(blast->position.x, 1);
    EXPECT_EQ(blast->hitRadius, 1.0f);
    // A broken prop's bomb is a stage bomb of the size asked for, owned by the prop and tossed
    // from the point given.
    c.position = {4, 0, 1};
    actions_.dropBomb(c, true, 4, {4.2f, 0.5f, 1}, {4.3f, 0.5f, 1});
    const LShot* bomb = nullptr;
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (std::string_view(o->name) == "bigbomb2") bomb = static_cast<const LShot*>(o);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->owner, c.handle);
    EXPECT_EQ(bomb->currentTeam, 6) << "the large bomb hurts everyone";
    EXPECT_NEAR(bomb->position.x, 4.2f, 1e-5f);
    EXPECT_NEAR(bomb->position.y, 0.5f, 1e-5f);
    EXPECT_GT(bomb->velocity.x, 0) << "tossed toward the aim";
}

// A hit mushroom spits one arcing poison blob to each side, on its own team.
TEST_F(StageActionServicesTest, MushroomSpitsAPoisonBlobToEachSide) {
    LCharacter& c = someone();
    c.currentTeam = 7;
    c.position = {2, 0, -1};
    actions_.firePoisonShots(c);
    std::vector<const LShot*> blobs;
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (o->isKindOf(ObjectKind::Shot)) blobs.push_back(static_cast<const LShot*>(o));
    ASSERT_EQ(blobs.size(), 2u);
    for (const LShot* b : blobs) {
        EXPECT_STREQ(b->name, "RapDokuShot");
        EXPECT_EQ(b->currentTeam, 7);
        EXPECT_EQ(b->owner, c.handle);
        EXPECT_GT(b->position.y, c.position.y);
        EXPECT_GT(b->velocity.y, 0);
        EXPECT_GT((b->position.x - 2) * b->velocity.x, 0) << "it starts on the side it flies to";
    }
    EXPECT_LT(blobs[0]->velocity.x * blobs[1]->velocity.x, 0) << "one to each side";
}

// A service the program never installed is no neutral answer: its first use stops the program
// and names it.
TEST(StageServicesDeathTest, UseBeforeInstallingStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(stageHost(), "LStageHost is used before it is installed");
    EXPECT_DEATH(stageRecordHost(), "LStageRecordHost is used before it is installed");
    EXPECT_DEATH(stageModeServices(), "LStageModeServices is used before it is installed");
    EXPECT_DEATH(stageCommandHost(), "LStageCommandHost is used before it is installed");
}

}  // namespace
