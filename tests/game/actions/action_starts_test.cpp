// The start functions' arithmetic at its edges: derived frame counts, flinch choice, the kill's
// 16-bit hit points, re-entry, scripted motions turning collision off and back on, and the
// frame count of a jump to a point.
#include "game/actions/action_starts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "arena.h"
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/common_actions.h"
#include "game/objects/angle_ops.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_texture_cache.h"

namespace {

class ActionStarts : public ::testing::Test {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    LCharacter& dummy() { return arena.spawn(4, 2, 0, 0, false); }
    Arena arena;
};

TEST_F(ActionStarts, GuardBlockFramesComeFromTheDistanceWithin1To120) {
    LCharacter& c = dummy();
    c.knockFactor = 1;
    const struct {
        int frames;
        float force;
        int expected;
    } cases[] = {{0, 20, 120}, {0, 0.05f, 1}, {0, 1.0f, 10}, {7, 20, 7}, {500, 1, 120}};
    for (const auto& t : cases) {
        setGuardBlockAction(c, t.frames, 1, 0, t.force);
        EXPECT_EQ(c.work.word, t.expected) << t.force;
        EXPECT_EQ(c.work.word2, t.expected);
        EXPECT_EQ(c.actionNumber, kActGuardBlock);
    }
}

// The force of a push comes from an attack record of outside data: NaN or a huge force gives a
// defined frame count, still within 1..120 where the start clamps it.
TEST_F(ActionStarts, PushFramesFromNaNOrHugeForcesStayDefined) {
    LCharacter& c = dummy();
    c.knockFactor = 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float force;
        int clamped, free;
    } cases[] = {{nan, 1, 0}, {3e9f, 120, 32767}, {inf, 120, 32767}, {-inf, 1, -32767}};
    for (const auto& t : cases) {
        setGuardBlockAction(c, 0, 1, 0, t.force);
        EXPECT_EQ(c.work.word, t.clamped) << t.force;
        setGuardCrushAction(c, 0, 1, 0, t.force);
        EXPECT_EQ(c.work.word, t.clamped) << t.force;
        setFlinchHighAction(c, 0, 1, 0, t.force);
        EXPECT_EQ(c.work.word, t.clamped) << t.force;
        setKnockBackAction(c, 0, 1, 0, 0, t.force);
        EXPECT_EQ(c.work.word, t.free) << t.force;
        setBlownAwayAAction(c, 0, 1, 0, 0, t.force, 0);
        EXPECT_EQ(c.work.word, t.free) << t.force;
    }
}

TEST_F(ActionStarts, GuardPushDividesTheDistanceByHalfTheFramesLeft) {
    LCharacter& c = dummy();
    c.knockFactor = 1;
    setGuardBlockAction(c, 10, -1, 0, 1.0f);
    std::vector<float> steps;
    for (int i = 0; i < 10; ++i) {
        const float x = c.position.x;
        commonActionHandler(c);
        steps.push_back(x - c.position.x);
    }
    const float expected[] = {0.2f, 0.2f, 0.15f, 0.15f, 0.1f, 0.1f, 0.05f, 0.05f, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(steps[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(c.actionNumber, kActGuard);
}

// The dash faces the way it goes, the evade away from it: left strictly between 112.5 and 247.5
// degrees, right up to 67.5 and from 292.5, the facing kept in the two windows between; no
// direction goes the way the character faces.
TEST_F(ActionStarts, DashAndEvadeFaceByTheirAngleWindows) {
    LCharacter& c = dummy();
    enum Facing { kKeep, kLeft, kRight };
    const struct {
        float degrees;
        Facing dash;
    } cases[] = {{0, kRight},     {67.4f, kRight}, {67.6f, kKeep},  {90, kKeep},
                 {112.4f, kKeep}, {112.6f, kLeft}, {180, kLeft},    {247.4f, kLeft},
                 {247.6f, kKeep}, {270, kKeep},    {292.4f, kKeep}, {292.6f, kRight},
                 {359, kRight},   {-90, kKeep},    {540, kLeft}};
    for (const auto& t : cases) {
        const float angle = t.degrees * kPi / 180;
        for (const bool startLeft : {false, true}) {
            for (const bool evade : {false, true}) {
                setFacingLeft(c, startLeft);
                if (evade)
                    setEvadeAction(c, angle);
                else
                    setDashAction(c, angle);
                bool left = startLeft;
                if (t.dash != kKeep) left = (t.dash == kLeft) != evade;
                EXPECT_EQ(c.facingLeft(), left)
                    << t.degrees << (evade ? " evade" : " dash") << (startLeft ? " from left" : "");
                EXPECT_EQ(c.actionNumber, evade ? kActEvade : kActDash);
            }
        }
    }
    for (const bool startLeft : {false, true}) {
        setFacingLeft(c, startLeft);
        setDashAction(c, kNoDirection);
        EXPECT_EQ(c.facingLeft(), startLeft);
        setEvadeAction(c, kNoDirection);
        EXPECT_EQ(c.facingLeft(), !startLeft);  // backs away from where it faced
    }
}

TEST_F(ActionStarts, FlinchAnimationByDistanceAndSide) {
    LCharacter& c = dummy();  // facing right
    c.knockFactor = 1;
    const struct {
        bool high;
        float x, force;
        std::uint16_t anim;
    } cases[] = {
        {true, -1, 0.5f, 5410},  {true, -1, 2.0f, 5510},  {true, -1, 2.5f, 5610},
        {false, -1, 0.5f, 5110}, {false, -1, 2.0f, 5210}, {false, -1, 3, 5310},
        {true, 0, 1, 5710},      {false, 1, 1, 5710},
    };
    for (const auto& t : cases) {
        if (t.high)
            setFlinchHighAction(c, 0, t.x, 0, t.force);
        else
            setFlinchLowAction(c, 0, t.x, 0, t.force);
        EXPECT_EQ(c.animId, t.anim) << t.x << " " << t.force;
    }
    // Only the high flinch keeps its frames within 1..120.
    setFlinchHighAction(c, 0, -1, 0, 0.01f);
    EXPECT_EQ(c.work.word, 1);
    setFlinchLowAction(c, 0, -1, 0, 0.01f);
    EXPECT_EQ(c.work.word, 0);
}

TEST_F(ActionStarts, KillTakesHitPointsIn16BitsOrBlowsAwayAtZero) {
    LCharacter& c = dummy();
    c.maxHp = 300;
    c.hp = 100;
    c.lowerHp = 80;
    killCharacter(c);
    EXPECT_EQ(c.lowerHp, -14920);
    EXPECT_EQ(c.hp, -14900);
    EXPECT_EQ(c.actionNumber, kActCollapse);
    EXPECT_EQ(c.boxKinds & kScriptedBoxKinds, 0);

    LCharacter& d = dummy();
    d.knockFactor = 1;
    d.hp = 0;
    killCharacter(d);
    EXPECT_EQ(d.actionNumber, kActBlownAway);
    EXPECT_EQ(d.animId, 7310);  // straight up: pose B upward
    EXPECT_FLOAT_EQ(wordFloat(d.work.float1), 1.92f);
    EXPECT_EQ(d.knockBackDir, (LVec3{0, 1, 0}));
}

TEST_F(ActionStarts, ReentryRestartsOnlyWithTheFrameBit) {
    LCharacter& c = dummy();
    setLockOnAction(c);
    c.actionFrame = 5;
    setLockOnAction(c);
    EXPECT_EQ(c.actionFrame, 5);
    c.charaFlags |= kCharaReentry;
    setLockOnAction(c);
    EXPECT_EQ(c.actionFrame, 0);
    setDizzyAction(c, 30);
    c.work.word = 3;
    setDizzyAction(c, 30);  // the dizzy start ignores the bit
    EXPECT_EQ(c.work.word, 3);
}

// The aimed jab restarts itself, keeps the combo check's animation and aims only within reach.
TEST_F(ActionStarts, AimedJabAimsAtTheNearestFoeWithinReachAhead) {
    LCharacter& c = dummy();
    LCharacter& near = arena.spawn(4, 3, 1.0f, 0, true);
    arena.spawn(4, 3, 3.0f, 0, true);
    c.animId = 2030;
    c.velocity = {0.1f, 0, 0};
    startAction65Anim2010AlwaysTurnStopAimed(c, 1.44f);
    EXPECT_EQ(c.actionNumber, kActBasicAttack);
    EXPECT_EQ(c.animId, 2010);
    EXPECT_EQ(c.work.word, 8);
    EXPECT_EQ(c.work.word2, 2030);
    EXPECT_EQ(c.velocity, (LVec3{}));
    EXPECT_EQ(ObjectHandle(c.work.float1), near.handle);

    c.actionFrame = 4;
    startAction65Anim2010AlwaysTurnStopAimed(c, 0.5f);  // no re-entry test; nobody within 0.25
    EXPECT_EQ(c.actionFrame, 0);
    EXPECT_EQ(c.work.word2, 2010);
    EXPECT_EQ(c.work.float1, 0);
}

TEST_F(ActionStarts, ScriptedMotionsTurnCollisionOffAndBeginActionOn) {
    LCharacter& c = dummy();
    setWalkToPointAction(c, false, 3, 0, 1);
    EXPECT_EQ(c.contactFlags & kContactCollision, 0);
    EXPECT_EQ(c.boxKinds & kScriptedBoxKinds, 0);
    setRunToPointAction(c, true, -3, 0, 1);  // ending one scripted action for another
    EXPECT_EQ(c.contactFlags & kContactCollision, 0);
    setIdleAction(c);
    EXPECT_NE(c.contactFlags & kContactCollision, 0);
    EXPECT_EQ(c.boxKinds & kScriptedBoxKinds, kScriptedBoxKinds);
}

TEST_F(ActionStarts, JumpToPointFramesAndTheBoundWithoutGravity) {
    LCharacter& c = dummy();
    setJumpToPointAction(c, false, 4, 0, 2, 10);
    EXPECT_EQ(c.work.word, 13);
    EXPECT_FLOAT_EQ(c.velocity.x, 4.0f / 13);
    // Event data may give no pull down: the jump still ends, at the bound.
    for (float gravity : {0.0f, -5.0f}) {
        setJumpToPointAction(c, false, 4, 0, 2, gravity);
        EXPECT_EQ(c.work.word, kJumpToPointMaxSteps);
        for (int i = 0; i <= kJumpToPointMaxSteps; ++i) commonActionHandler(c);
        EXPECT_EQ(c.actionNumber, kActAirborne);
        EXPECT_FLOAT_EQ(c.position.x, 4);
        c.position = {};
    }
}

TEST_F(ActionStarts, PlayAnimationCountDecidesTheEnd) {
    LCharacter& c = dummy();
    for (int count : {0, 5, -5}) {
        setPlayAnimationAction(c, 110, 1, count);
        c.frameInfo.animFinished = 1;
        commonActionHandler(c);
        EXPECT_EQ(c.actionNumber, count == 0 ? kActIdle : kActPlayAnimation) << count;
    }
}

TEST_F(ActionStarts, LaneMoveFrameCountsBelowOneTakeOneStep) {
    LCharacter& c = dummy();
    for (float frames : {0.0f, 0.25f, -3.0f}) {
        c.position = {0, 0, 0};
        c.laneIndex = 0;
        c.laneFramesBack = c.laneFramesFront = frames;
        setLaneBackAction(c);
        beginAction(c, true);
        c.actionNumber = kActLaneBackMove;
        c.work.word2 = 2;
        commonActionHandler(c);
        EXPECT_FLOAT_EQ(c.position.z, -1.6f) << frames;
        EXPECT_FLOAT_EQ(c.position.x, 0.4f * 1.6f) << frames;
        setLaneFrontMoveAction(c);
        commonActionHandler(c);
        EXPECT_FLOAT_EQ(c.position.z, 0) << frames;
    }
}

// A depth halfway between lanes 0 and 1 belongs to lane 1: the front lane move starts from it,
// and the back lane move goes on from lane 1.
TEST_F(ActionStarts, LaneMovesTakeTheLaneBehindAtATie) {
    LCharacter& c = dummy();
    c.position = {0, 0, -0.8f};
    setLaneFrontAction(c);
    EXPECT_EQ(c.laneIndex, 1);
    EXPECT_EQ(c.actionNumber, kActLaneFront);
    c.position = {0, 0, -0.8f};
    setLaneBackAction(c);
    EXPECT_EQ(c.laneIndex, 1);
    EXPECT_EQ(c.actionNumber, kActLaneBack);
}

}  // namespace

namespace {

// Every effect texture as a small square made in memory.
class SquareTextures final : public LEffectTextureHost {
public:
    std::int32_t currentLanguage() const override { return 0; }
    bool networked() const override { return false; }
    RRef<RTexture> loadFile(std::u16string_view) override {
        RRef<RTexture> t = makeRef<RTexture>();
        t->createPixels(16, 16);
        return t;
    }
    RRef<RTexture> whiteTexture() override { return nullptr; }
};

TEST(ScriptToggles, MarkerAndAuraComeAndGo) {
    LStageWorld world;
    Arena arena;
    SquareTextures squares;
    LEffectTextureCache textures(squares);
    for (std::uint32_t id = 1; id <= kLastEffectSpriteId; ++id)
        textures.preloadEffectTexture(id, false);
    setEffectTextureService(&textures);
    struct Uninstall {
        ~Uninstall() { setEffectTextureService(nullptr); }
    } uninstall;
    LCharacter& c = arena.spawn(4, 1, 0, 0, false);
    toggleScriptMarker(c);
    const ObjectHandle marker = c.scriptMarker;
    ASSERT_NE(lookupObject(marker), nullptr);
    EXPECT_STREQ(lookupObject(marker)->name, "Script LockOn E");
    toggleScriptMarker(c);
    EXPECT_EQ(lookupObject(marker), nullptr);
    const int attacks = stageWorld().hits.currentAttacks().count;
    toggleSkillAura(c);
    ASSERT_NE(lookupObject(c.skillAura), nullptr);
    EXPECT_STREQ(lookupObject(c.skillAura)->name, "Skill Effect");
    EXPECT_EQ(stageWorld().hits.currentAttacks().count, attacks + 1);
    toggleSkillAura(c);
    EXPECT_EQ(c.skillAura, 0u);
}

}  // namespace
