// The hit intake and the input mapping: what a waiting received-hit record does to hit points,
// statuses and the reaction, and the commands and selector the pad gives.
#include <gtest/gtest.h>

#include <cmath>

#include "arena.h"
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/objects/angle_ops.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/hit_object.h"
#include "game/objects/hit_pools.h"

namespace {

class HitIntake : public ::testing::Test {
protected:
    void SetUp() override {
        attacker = &arena.spawn(4, 1, -1, 0, false);
        target = &arena.spawn(4, 2, 0, 0, true);
        target->stats.affinity = 0;
        target->stats.cls = 5;
        target->stats[kStatDefence] = 5;  // damage = power
        target->maxHp = 500;
        target->knockFactor = 1;
    }

    // A waiting hit of the given powers, level push to +x from the attacker at body height.
    LReceivedHit& hit(int red, int real, float angleDegrees = 0) {
        LReceivedHit& r = target->records[0];
        r = {};
        r.contactBits = kContactWasHit;
        r.hitBy = attacker->handle;
        r.redSum = std::uint16_t(red);
        r.realSum = std::uint16_t(real);
        const float a = angleDegrees * kPi / 180;
        r.pushDir = {std::cos(a), std::sin(a), 0};
        r.sourceCentre = {-0.5f, 1.0f, 0};
        r.force = 1.0f;
        r.duration = 10;
        return r;
    }

    Arena arena;
    LCharacter* attacker = nullptr;
    LCharacter* target = nullptr;
};

TEST_F(HitIntake, RedDamageSpillsPastTheWhitePart) {
    const struct {
        int lower, hp, red, real, expectLower, expectHp;
    } cases[] = {
        {20, 100, 30, 10, 0, 80},    // 10 beyond the white part spills, then the real damage
        {50, 100, 0, 0, 49, 99},     // damage 0 still takes 1
        {100, 100, 10, 10, 90, 90},  // no red part
    };
    for (const auto& t : cases) {
        target->lowerHp = std::int16_t(t.lower);
        target->hp = std::int16_t(t.hp);
        hit(t.red, t.real);
        commonCharacterProcess(*target);
        EXPECT_EQ(target->lowerHp, t.expectLower) << t.red;
        EXPECT_EQ(target->hp, t.expectHp) << t.red;
        EXPECT_EQ(target->lastHp, t.expectHp);
        EXPECT_EQ(target->records[0].contactBits & kContactWasHit, 0);
    }
}

TEST_F(HitIntake, NewStatusCutsTheOthersAndPetrificationHoldsTheReaction) {
    target->hp = target->lowerHp = 400;
    target->burnTimer = 90;
    hit(5, 5).statusKind = 7;
    commonCharacterProcess(*target);
    EXPECT_EQ(target->burnTimer, 1);
    EXPECT_EQ(target->poisonTimer, 600);

    hit(5, 5).statusKind = 3;
    commonCharacterProcess(*target);
    EXPECT_EQ(target->actionNumber, kActPetrified);
    EXPECT_EQ(target->work.word, 100);
    EXPECT_EQ(target->poisonTimer, 1);
    const int hpBefore = target->hp;
    hit(5, 5);
    commonCharacterProcess(*target);
    EXPECT_EQ(target->actionNumber, kActPetrified);
    EXPECT_EQ(target->hp, hpBefore - 5);
}

// A petrified character hit again by petrification, or by a status it is guarded against, takes
// the damage but no reaction: it stays in the petrify action while its timer runs.
TEST_F(HitIntake, PetrifiedCharacterHitByPetrificationOrAGuardedStatusKeepsStill) {
    const struct {
        int kind;
        std::uint8_t guards;
    } cases[] = {{3, 0}, {7, 0x08}, {2, 0x40}, {3, 0x10}};
    for (const auto& t : cases) {
        target->hp = target->lowerHp = 400;
        target->statusGuards = 0;
        hit(5, 5).statusKind = 3;
        commonCharacterProcess(*target);
        ASSERT_EQ(target->actionNumber, kActPetrified);
        target->statusGuards = t.guards;
        const int timer = target->petrifyTimer;
        hit(5, 5).statusKind = std::uint8_t(t.kind);
        commonCharacterProcess(*target);
        EXPECT_EQ(target->actionNumber, kActPetrified) << t.kind;
        EXPECT_EQ(target->petrifyTimer, timer) << t.kind;
        EXPECT_EQ(target->hp, 390) << t.kind;  // both hits took their damage
        target->statusGuards = 0;
        setIdleAction(*target);
    }
}

TEST_F(HitIntake, PushWithinADegreeOfLevelFlinchesElseKnocksOrBlows) {
    const struct {
        float angle, force;
        std::uint16_t action;
    } cases[] = {{180.5f, 1, kActFlinch},
                 {0.5f, 1, kActFlinch},
                 {178, 1, kActKnockBack},
                 {178, 2, kActBlownAway},
                 {45, 1.5f, kActKnockBack}};
    for (const auto& t : cases) {
        target->hp = target->lowerHp = 400;
        setIdleAction(*target);
        target->contactFlags |= kContactOnGround;
        hit(1, 1, t.angle).force = t.force;
        commonCharacterProcess(*target);
        EXPECT_EQ(target->actionNumber, t.action) << t.angle;
    }
}

TEST_F(HitIntake, FatalHitKillsAndNoReactionBitHolds) {
    target->hp = target->lowerHp = 400;
    target->statusGuards = 0x01;
    hit(1, 1);
    commonCharacterProcess(*target);
    EXPECT_EQ(target->actionNumber, kActIdle);
    EXPECT_EQ(target->statusGuards & 0x01, 0);

    target->hp = target->lowerHp = 3;
    hit(10, 10);
    commonCharacterProcess(*target);
    EXPECT_LT(target->hp, 1);
    EXPECT_EQ(target->actionNumber, kActBlownAway);
}

// A guarded chip that works out to no damage still takes 1, against the Mind or the Defence.
TEST_F(HitIntake, GuardedChipOfNothingTakesOne) {
    target->stats[kStatMind] = 5;
    for (int attribute : {0, 3}) {
        target->hp = target->lowerHp = 100;
        LReceivedHit& r = hit(0, 0);
        r.contactBits = kContactGuarded;
        r.reactionKind = kReactionGuarded;
        r.chipFlag = 1;
        r.attribute = std::uint8_t(attribute);
        takeGuardContact(*target);
        EXPECT_EQ(target->actionNumber, kActGuardBlock);
        EXPECT_EQ(target->lowerHp, 99) << attribute;
        EXPECT_EQ(target->hp, 99) << attribute;
    }
}

TEST_F(HitIntake, PullUpBlowsPoseBOnlyFromBelowTheBodyTop) {
    const float top = target->typeParam->bodyHeight;
    for (const float above : {0.5f, 0.0f, -0.5f}) {
        target->hp = target->lowerHp = 400;
        setIdleAction(*target);
        LReceivedHit& r = hit(1, 1);
        r.reactionKind = 14;
        r.sourceCentre.y = top + above;
        commonCharacterProcess(*target);
        ASSERT_EQ(target->actionNumber, kActBlownAway) << above;
        const bool poseA = target->work.pose == 1 || target->work.pose == 3;
        EXPECT_EQ(poseA, above >= 0) << above;
    }
}

TEST(InputMapping, SelectorCyclesAndDoubleTapsComplete) {
    Arena arena;
    LCharacter& c = arena.spawn(4, 1, 0, 0, false);
    c.selector = 0;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        c.pad = {KEY_X, KEY_X, 0};
        mapCharacterInput(c);
        seen.push_back(c.selector);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 1}));
    for (KeyBits p : {KEY_LEFT, 0u, KEY_LEFT}) {
        c.pad = {p, p, 0};
        mapCharacterInput(c);
    }
    EXPECT_TRUE(commandDone(c, kCmdLeftLeft));
    EXPECT_FALSE(commandDone(c, kCmdRightRight));
}

TEST(InputMapping, AirGuardStartsOnlyOutsideTheAirGuards) {
    Arena arena;
    LCharacter& c = arena.spawn(4, 1, 0, 0, false);
    c.contactFlags &= ~kContactOnGround;
    c.pad = {KEY_R, 0, 0};
    for (std::uint16_t action : {15, 30, 31, 33, 34}) {
        c.actionNumber = action;
        const bool started = checkCommonMoveInput(c);
        EXPECT_EQ(started, action < 30 || action > 33) << action;
    }
}

}  // namespace

namespace {

// A frame with n boxes of each kind (half depth 0, so the defaults apply) and an attack record
// of hit-stop 9, powers 100 and -100.
void fillFrame(int n) {
    clearFrameBoxLists();
    FrameBoxLists& f = frameBoxes();
    for (int kind = 1; kind <= 4; ++kind) {
        f.list(kind).count = n;
        for (int i = 0; i < n; ++i) f.list(kind).boxes[std::size_t(i)] = {{1, 2, 0}, {0.5f, 1, 0}};
    }
    f.attack = {};
    f.attack[3] = 9;                           // hit-stop
    f.attack[14] = 100;                        // red power 100
    f.attack[16] = 0x9c, f.attack[17] = 0xff;  // real power -100
}

}  // namespace

// Powers scale by (Attack + 3) / 8 toward 0, a re-entry frame's hit-stop is 4, boxes without a
// depth take 10 (attack), 0.3 (guard) and the body width (body, push), and a full attack pool
// takes no more entries.
TEST(RegisterCharacterBoxes, PowersHitStopDefaultDepthsAndAFullPool) {
    Arena arena;
    LCharacter& c = arena.spawn(4, 1, 0, 0, false);
    c.stats[kStatAttack] = 2;  // x 5 / 8
    c.boxKinds = kBoxesAttack | kBoxesGuard | kBoxesBody | kBoxesPush;
    resetHitPools();
    fillFrame(1);
    registerCharacterBoxes(c);
    HitPools& pools = hitPools();
    ASSERT_EQ(pools.currentAttacks().count, 1);
    const AttackEntry& a = pools.currentAttacks().entries[0];
    EXPECT_EQ(a.redPower, 62);    // 500 / 8
    EXPECT_EQ(a.realPower, -62);  // toward 0
    EXPECT_EQ(a.hitStopFrames, 9);
    EXPECT_EQ(a.half.z, 10);
    EXPECT_EQ(a.centre.x, c.position.x + 1);
    ASSERT_EQ(pools.guard.count, 1);
    EXPECT_FLOAT_EQ(pools.guard.entries[0].half.z, 0.3f);
    ASSERT_EQ(pools.body.count, 1);
    EXPECT_EQ(pools.body.entries[0].half.z, c.typeParam->bodyWidth);
    ASSERT_EQ(pools.push.count, 1);
    EXPECT_EQ(pools.push.entries[0].half.z, c.typeParam->bodyWidth);
    EXPECT_TRUE(c.charaFlags & kCharaBoxesRegistered);

    c.charaFlags |= kCharaReentry;
    registerCharacterBoxes(c);
    EXPECT_EQ(pools.currentAttacks().entries[1].hitStopFrames, 4);

    pools.currentAttacks().count = kHitPoolSize - 2;
    fillFrame(5);
    registerCharacterBoxes(c);
    EXPECT_EQ(pools.currentAttacks().count, kHitPoolSize);

    c.boxKinds = kBoxesAttack;
    c.petrifyTimer = 5;  // no attacks while petrified
    pools.currentAttacks().count = 0;
    registerCharacterBoxes(c);
    EXPECT_EQ(pools.currentAttacks().count, 0);
    clearFrameBoxLists();
    resetHitPools();
}
