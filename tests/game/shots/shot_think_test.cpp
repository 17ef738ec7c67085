#include "game/shots/shot_think.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/shots/shot_spawners.h"
#include "game/shots/shot_steps.h"
#include "shot_test_support.h"

namespace {

int gUpdates = 0, gHitChecks = 0, gEnds = 0;

void countUpdate(LShot&) {
    ++gUpdates;
}
void countEnd(LShot&) {
    ++gEnds;
}
void countHitCheck(LShot& s) {
    ++gHitChecks;
    shotEndOnHit(s);
}
// An update that also meets the field's end in the step its hit check ended it.
void updateEndingAgain(LShot& s) {
    ++gUpdates;
    endShot(s);
}

class ShotThink : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        gUpdates = gHitChecks = gEnds = 0;
    }
    // A shot that counts its callbacks, thinking in the air at (0, 1, 0).
    ObjectHandle counting(ShotCallback update = countUpdate) {
        ObjectHandle h = 0;
        LShot* s = newShot("Counting", h);
        setUpShot(*s, update, countHitCheck, countEnd);
        s->position = {0, 1, 0};
        s->animSpeed = 1.5f;
        return h;
    }
};

// Fault exposed: a shot that skips state 1, ends without passing through 3, or lingers after.
TEST_F(ShotThink, StatesRunEndAndRemove) {
    const ObjectHandle h = counting();
    EXPECT_EQ(shot(h)->state, kShotNew);
    steps(1);
    EXPECT_EQ(shot(h)->state, kShotRunning);
    EXPECT_EQ(gUpdates, 1);
    shot(h)->state = kShotEndRequested;
    steps(1);
    ASSERT_NE(shot(h), nullptr);
    EXPECT_EQ(shot(h)->state, kShotFinished);
    EXPECT_EQ(gUpdates, 1);
    steps(1);
    EXPECT_EQ(shot(h), nullptr);
    EXPECT_EQ(gUpdates, 1);
    EXPECT_EQ(gEnds, 0);
}

// Hit-stop 3: three thinks without callbacks and with the animation stopped, only the third
// counted in frames alive; the fourth runs both callbacks at the saved speed.
TEST_F(ShotThink, HitStopSkipsCallbacksAndCountsTheLastFrame) {
    const ObjectHandle h = counting();
    steps(1);
    LShot& s = *shot(h);
    ASSERT_EQ(s.framesAlive, 1);
    s.hitStop = 3;
    s.hitShake = 0.06f;
    s.hitShakeStep = 0.02f;
    const int expectedAlive[] = {1, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        steps(1);
        EXPECT_EQ(gUpdates, i < 3 ? 1 : 2) << i;
        EXPECT_EQ(gHitChecks, i < 3 ? 1 : 2) << i;
        EXPECT_EQ(s.animSpeed, i < 3 ? 0.0f : 1.5f) << i;
        EXPECT_EQ(s.framesAlive, expectedAlive[i]) << i;
        EXPECT_EQ(s.drawOffsetX1, s.hitShake) << i;
    }
    EXPECT_EQ(s.hitShake, 0);
}

TEST_F(ShotThink, FramesAliveFallBackBeforeTurningNegative) {
    const ObjectHandle h = counting();
    shot(h)->framesAlive = kShotFramesAliveLimit - 2;
    steps(1);
    EXPECT_EQ(shot(h)->framesAlive, kShotFramesAliveLimit - 1);
    steps(1);
    EXPECT_EQ(shot(h)->framesAlive, kShotFramesAliveWrap);
}

// Fault exposed: one end per result flag (two or three payloads from one step).
TEST_F(ShotThink, EndOnHitRunsTheEndOncePerStep) {
    struct Case {
        std::uint8_t bits;
        bool hitTarget;
        int ends;
    };
    const Case cases[] = {{0, false, 0},
                          {kContactClash, false, 1},
                          {kContactMetGuard, false, 1},
                          {0, true, 1},
                          {kContactClash | kContactMetGuard, false, 1},
                          {kContactClash | kContactMetGuard, true, 1},
                          {kContactHit, false, 0}};
    for (const Case& c : cases) {
        gEnds = 0;
        const ObjectHandle h = counting();
        steps(1);
        LShot& s = *shot(h);
        s.records[0].contactBits = c.bits | kContactHit;
        s.records[0].hitTarget = c.hitTarget ? s.handle : 0;
        steps(1);
        EXPECT_EQ(gEnds, c.ends) << int(c.bits) << " " << c.hitTarget;
        EXPECT_EQ(s.records[0].contactBits, kContactHit);
        EXPECT_EQ(s.records[0].hitTarget != 0, c.hitTarget);
        killObject(&s);
    }
}

TEST_F(ShotThink, AnEndFromTheHitCheckAndTheUpdateRunsOnce) {
    const ObjectHandle h = counting(updateEndingAgain);
    steps(1);
    EXPECT_EQ(gEnds, 1);  // the update's own end
    shot(h)->records[0].contactBits = kContactClash;
    steps(1);
    EXPECT_EQ(gUpdates, 2);
    EXPECT_EQ(gEnds, 2);  // one more, not two
}

TEST_F(ShotThink, IgnoreHitsClearsTheResultsAndNeverEnds) {
    const ObjectHandle h = counting();
    shot(h)->hitCheck = shotIgnoreHits;
    shot(h)->records[0].contactBits =
        kContactClash | kContactMetGuard | kContactGuarded | kContactHit;
    shot(h)->records[0].hitTarget = 5;
    steps(2);
    EXPECT_EQ(gEnds, 0);
    EXPECT_EQ(shot(h)->records[0].contactBits, kContactGuarded);
}

// The owner rule: damage x (Mind + 3) / 8 in 32 bits, truncated toward zero, saturated to 16
// bits; the owner's current team; without a character owner the default team and the base.
TEST_F(ShotThink, OwnerRuleScalesAndSaturates) {
    struct Case {
        std::int16_t base, mind;
        bool owner;
        std::int16_t damage;
        std::uint16_t team;
    };
    const Case cases[] = {
        {50, 5, true, 50, 2},        {50, 0, true, 18, 2},         {-50, 0, true, -18, 2},
        {100, 160, true, 2037, 2},   {32767, 160, true, 32767, 2}, {-32768, 160, true, -32768, 2},
        {20000, 13, true, 32767, 2}, {50, 160, false, 50, 6},
    };
    for (const Case& c : cases) {
        LCharacter& owner = character(2, c.mind);
        ObjectHandle h = 0;
        LShot& s = *newShot(nullptr, h);
        s.owner = c.owner ? owner.handle : 0;
        applyOwnerRule(s, c.base, 6, kStatMind);
        EXPECT_EQ(s.damage, c.damage) << c.base << " " << c.mind;
        EXPECT_EQ(s.currentTeam, c.team);
        killObject(&s);
        killObject(&owner);
        purgeDeadObjects();
    }
}

TEST_F(ShotThink, OwnerRuleReadsTheStatAndTeamTheKindNames) {
    LCharacter& thrower = character(3, 0, 13);
    ObjectHandle h = 0;
    spawnKunaiShot(&h, 40, 0, thrower.handle, 0, 1, 0, 1, 0, 0, 0.1f, 10, 1);
    EXPECT_EQ(shot(h)->damage, 80);
    EXPECT_EQ(shot(h)->currentTeam, 3);
    const ObjectHandle gone = thrower.handle;
    killObject(&thrower);
    spawnKunaiShot(&h, 40, 0, gone, 0, 1, 0, 1, 0, 0, 0.1f, 10, 1);
    EXPECT_EQ(shot(h)->damage, 40);
    EXPECT_EQ(shot(h)->currentTeam, 9);
}

// Headings from direction vectors and the velocity along them, side speed included.
TEST_F(ShotThink, MotionFollowsTheHeading) {
    struct Case {
        LVec3 dir;
        float side;
        LVec3 velocity;
    };
    const Case cases[] = {{{1, 0, 0}, 0, {2, 0, 0}},
                          {{-3, 0, 0}, 0, {-2, 0, 0}},
                          {{0, 5, 0}, 0, {0, 2, 0}},
                          {{0, 0, -1}, 0, {0, 0, -2}},
                          {{0, 0, 0}, 0, {2, 0, 0}},
                          {{1, 0, 0}, 1, {2, 1, 0}},
                          {{1, 1, 0}, 0, {std::sqrt(2.0f), std::sqrt(2.0f), 0}}};
    for (const Case& c : cases) {
        ObjectHandle h = 0;
        LShot& s = *newShot(nullptr, h);
        setShotHeading(s, c.dir.x, c.dir.y, c.dir.z);
        EXPECT_GE(s.pitch, 0);
        EXPECT_LT(s.pitch, kTwoPi);
        EXPECT_GE(s.yaw, 0);
        EXPECT_LT(s.yaw, kTwoPi);
        s.speed = 2;
        s.topSpeed = 3;
        s.range = 10;
        s.sideSpeed = c.side;
        s.position = {1, 1, 1};
        moveAlongHeading(s);
        EXPECT_NEAR(s.velocity.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(s.velocity.y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(s.velocity.z, c.velocity.z, 1e-5f);
        EXPECT_NEAR(s.position.x, 1 + c.velocity.x, 1e-5f);
        EXPECT_EQ(s.range, 8);
        EXPECT_FLOAT_EQ(s.speed, 2.03f);
        s.speed = 2.99f;
        moveAlongHeading(s);
        EXPECT_EQ(s.speed, 3);  // never past the top speed
        killObject(&s);
    }
}

// Fault exposed: homing that goes on after arrival (circling the target) or that reads a gone
// target.
TEST_F(ShotThink, HomingStopsWithinArrivalAndForGood) {
    LCharacter& target = character(2, 0, 0, {3, 0, 2});
    ObjectHandle h = 0;
    LShot& s = *newShot(nullptr, h);
    s.target = target.handle;
    s.speed = s.topSpeed = 0.05f;
    s.position = {0, 0.5f, 0};
    const float aimY = target.typeParam->bodyHeight / 2;
    int stepsTaken = 0;
    while (s.target != 0 && stepsTaken++ < 1000) {
        homeOnTarget(s);
        if (s.target == 0) break;
        moveAlongHeading(s);
    }
    ASSERT_EQ(s.target, 0);
    EXPECT_LT(std::fabs(s.position.x - 3), kHomingArrival);
    EXPECT_LT(std::fabs(s.position.y - aimY), kHomingArrival);
    EXPECT_LT(std::fabs(s.position.z - 2), kHomingArrival);
    const float pitch = s.pitch, yaw = s.yaw;
    target.position = {-5, 0, -5};
    homeOnTarget(s);
    EXPECT_EQ(s.pitch, pitch);
    EXPECT_EQ(s.yaw, yaw);

    const ObjectHandle gone = target.handle;
    s.target = gone;
    killObject(&target);
    s.yaw = 1;
    homeOnTarget(s);
    EXPECT_EQ(s.yaw, 1);
    EXPECT_EQ(s.target, gone);  // kept, not cleared
}

// A travelling shot ends where the field stops it: on a wall, on the floor, or as soon as it is
// launched there.
TEST_F(ShotThink, FieldBoundsEndTravellingShots) {
    walls.left = -4;
    walls.right = 4;
    struct Case {
        LVec3 from, dir;
        int endsAtStep;  // the step whose update meets the bound
    };
    const Case cases[] = {{{4, 1, 0}, {1, 0, 0}, 1},     {{-4, 1, 0}, {-1, 0, 0}, 1},
                          {{0, 0, 0}, {1, 0, 0}, 1},     {{3.4f, 1, 0}, {1, 0, 0}, 2},
                          {{0, 0.8f, 0}, {0, -1, 0}, 2}, {{0, 1, 0}, {0, 0, 1}, 0}};
    for (const Case& c : cases) {
        ObjectHandle h = 0;
        spawnKunaiShot(&h, 10, c.from.x, 0, 0, c.from.y, c.from.z, c.dir.x, c.dir.y, c.dir.z, 2.5f,
                       100, 1);
        int endedAt = 0;
        for (int i = 1; i <= 5 && !endedAt; ++i) {
            steps(1);
            if (!shot(h) || shot(h)->state == kShotFinished) endedAt = i;
        }
        EXPECT_EQ(endedAt, c.endsAtStep) << c.from.x << " " << c.from.y;
        if (shot(h)) killObject(shot(h));
        purgeDeadObjects();
    }
}

// At 224 live objects no spawner makes a shot, and the kinds that sound before they launch still
// sound.
TEST_F(ShotThink, TheObjectLimitRefusesShotsAfterTheLaunchSound) {
    while (liveObjects() < kShotEffectLimit) createObject(ObjectKind::Object, nullptr, nullptr);
    presentation.played.clear();
    ObjectHandle out = 99;
    spawnExplosionShot(&out, 50, 0, 0, 0, 1, 0, 0, 0, 0, 0.1f, 1, 1, true);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnBlueExplosionShot(&out, 50, 0, 0, 0, 1, 0, 0, 0, 0, 0.1f, 1, 1);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnPowerFlareShot(&out, 0, 0, 0, 1, 0, 1, 0, 0, 2, 15, 3);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnKunaiShot(&out, 10, 0, 0, 0, 1, 0, 1, 0, 0, 1, 10, 1);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnIkaSumiShot(&out, 10, 0, 0, 0, 1, 0, 1, 0, 0, 1, 10, 1);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnShouryuKunaiShot(&out, 10, 0, 1, 0, 0, 90, 2, 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(presentation.played, (std::vector<int>{46, 55, 45, 98}));
    EXPECT_EQ(liveObjects(), kShotEffectLimit);
}

}  // namespace
