// The thrown shots: the straight and the arcing poison blob, the rolling bomb, the ambush strike
// and the buried bomb, by how they fly, how they end and what they leave; and each with its
// thrower gone mid-flight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/util/random.h"
#include "game/objects/game_random.h"
#include "game/shots/thrown_shots.h"
#include "lob_test_support.h"

namespace {

class ThrownShots : public LobTest {};

// Fault exposed: the blob exploding or the bomb vanishing at the end of the range, or either
// ending early when thrown with no x speed.
TEST_F(ThrownShots, StraightKindsEndAtTheirRange) {
    struct Case {
        bool bomb;
        float vx;
        int steps;  // until finished
        int blasts, splashes;
    };
    const Case cases[] = {
        {false, 0.1f, 10, 0, 0},
        {true, 0.1f, 10, 1, 0},
        {false, -0.1f, 10, 0, 0},
        {true, -0.1f, 10, 1, 0},
    };
    for (const Case& c : cases) {
        ObjectHandle h = 0;
        if (c.bomb)
            spawnKobombShot(&h, 0, 0, 0, 1, -1, c.vx, 0, 0, 7, 0.95f, 2);
        else
            spawnDokuShot(&h, 0, 0, 0, 1, -1, c.vx, 0, 0, 7, 0.95f, 2);
        EXPECT_EQ(stepsUntilFinished(h, 100), c.steps) << c.bomb << " " << c.vx;
        EXPECT_EQ(liveNamed("EXplosionShot"), c.blasts);
        EXPECT_EQ(liveNamed("SplashEffect"), c.splashes);
        clearAll();
    }
    // Thrown with no x speed it counts as thrown to the right and never reaches its end.
    ObjectHandle h = 0;
    spawnDokuShot(&h, 0, 0, 0, 1, -1, 0, 0.001f, 0, 7, 0.5f, 2);
    steps(200);
    ASSERT_NE(shot(h), nullptr);
    EXPECT_EQ(shot(h)->state, kShotRunning);
    clearAll();
}

// The blob's box hangs below it, the bomb's above; the field's edge makes both vanish silently.
TEST_F(ThrownShots, StraightKindsBoxesAndTheFieldsEdge) {
    for (const bool bomb : {false, true}) {
        LCharacter& thrower = character(5, 0, 3);
        ObjectHandle h = 0;
        (bomb ? spawnKobombShot : spawnDokuShot)(&h, 0, thrower.handle, 0, 1, -1, 0.1f, 0, 0, 0, 5,
                                                 2);
        EXPECT_EQ(shot(h)->currentTeam, 5);
        EXPECT_EQ(shot(h)->damage, 15);  // (3 x 5 + 15) / 2
        EXPECT_EQ(shot(h)->animId, bomb ? 11 : 10);
        clearAttacks();
        steps(1);
        ASSERT_EQ(attacks().size(), 1u);
        const AttackEntry e = attacks()[0];
        expectWord(e, bomb ? 0x4030007 : 0x4020307);
        EXPECT_FLOAT_EQ(e.centre.y, bomb ? 1.05f : 0.92f);
        EXPECT_FLOAT_EQ(e.half.x, 0.15f);
        EXPECT_EQ(e.redPower, 15);
        field.right = 0.25f;
        EXPECT_EQ(stepsUntilFinished(h, 10), 2);
        EXPECT_EQ(liveNamed("EXplosionShot") + liveNamed("SplashEffect"), 0);
        field.right = std::numeric_limits<float>::max();
        clearAll();
        killObject(&thrower);
    }
    // Without a thrower: team 9 and 20.
    ObjectHandle h = 0;
    spawnDokuShot(&h, 0, 0, 0, 1, -1, 0.1f, 0, 0, 0, 5, 2);
    EXPECT_EQ(shot(h)->currentTeam, 9);
    EXPECT_EQ(shot(h)->damage, 20);
}

// The arcing blob falls at most 0.24 a step; once its fall speed is held at 0.5 its x speed
// shrinks by 0.984375 a step; it vanishes at or below 0.2 under the ground.
TEST_F(ThrownShots, ArcingBlobFallsCappedAndSinks) {
    field.ground = -1000;
    ObjectHandle h = 0;
    spawnRapDokuShot(&h, 0, 0, 0, 30, -1, 0.2f, 0.1f, 0.5f, 2);
    int n = 0;
    bool held = false;
    while (shot(h)->state != kShotFinished && n < 1000) {
        const float y = shot(h)->position.y, vx = shot(h)->velocity.x;
        steps(1);
        ++n;
        const LShot& s = *shot(h);
        EXPECT_GE(s.position.y - y, -0.24f - 1e-5f);
        EXPECT_EQ(s.position.z, -1.0f) << "no depth speed";
        if (held) EXPECT_EQ(s.velocity.x, vx * 0.984375f);
        held = s.velocity.y == -0.5f;
    }
    EXPECT_TRUE(held);
    EXPECT_LE(shot(h)->position.y, -0.2f);
    EXPECT_EQ(liveNamed("SplashEffect"), 0);
}

// A strike at a live target rides its body centre from the first step with a box that hurts
// nobody; a strike whose limit is below |x| at launch ends on its first step.
TEST_F(ThrownShots, AmbushStrikeRidesItsTarget) {
    LCharacter& target = character(2, 0, 0, {3, 0.5f, -1});
    ObjectHandle h = 0;
    spawnMudandouShot(&h, 40, 1, 0, target.handle, 0, -1, 0.1f, 0, 0, 4, 2);
    EXPECT_EQ(shot(h)->animId, kNoAnimation);
    clearAttacks();
    steps(1);
    EXPECT_TRUE(sameVec(shot(h)->position, target.position));  // bare characters: no body height
    ASSERT_EQ(attacks().size(), 1u);
    const AttackEntry e = attacks()[0];
    expectWord(e, 0);
    EXPECT_EQ(e.redPower, 0);
    EXPECT_EQ(e.chipFlag, 0);
    EXPECT_EQ(e.force, 0.1f);
    target.position.x = 5.5f;
    steps(1);
    EXPECT_EQ(shot(h)->position.x, 5.5f);
    steps(1);  // now |x| is past 1 + 4
    EXPECT_EQ(shot(h)->state, kShotFinished);
    clearAll();

    spawnMudandouShot(&h, 40, -3, 0, 0, 1, -1, 0, 0, 0, -1, 2);
    steps(1);  // |x| 3 is within its limit 3 + 1 and it flies on
    EXPECT_EQ(shot(h)->state, kShotRunning);
    spawnMudandouShot(&h, 40, -3, 0, 0, 1, -1, -0.1f, 0, 0, 0, 2);
    EXPECT_EQ(stepsUntilFinished(h, 5), 1) << "a limit of |x| ends it at once";
    clearAll();
}

// Under a fixed seed, half of the strikes that end hurt (one entry with the shot's damage, knocked
// the way the thrower faces) and the other half raise dust and hurt nobody.
TEST_F(ThrownShots, AmbushStrikeHurtsHalfTheTime) {
    gameRandom().seed(2024);
    LCharacter& thrower = character(1, 0, 5);
    thrower.charaFlags |= kCharaFacingLeft;
    constexpr int kStrikes = 200;
    int hurt = 0, dust = 0;
    for (int i = 0; i < kStrikes; ++i) {
        ObjectHandle h = 0;
        spawnMudandouShot(&h, 24, 0, thrower.handle, 0, 1, -1, 0.3f, 0, 0, 0.2f, 2);
        clearAttacks();
        steps(1);  // past its limit: it ends in its first step
        ASSERT_EQ(shot(h)->state, kShotFinished);
        for (const AttackEntry& e : attacks()) {
            if (e.redPower == 0) continue;
            ++hurt;
            EXPECT_EQ(e.redPower, 24);  // 24 x (5 + 3) / 8
            EXPECT_EQ(e.dir, (LVec3{-1, 0, 0}));
            EXPECT_EQ(e.duration, 1);
            EXPECT_EQ(e.chipFlag, 1);
        }
        dust += liveNamed("ZoomEffect");
        clearAll();
    }
    EXPECT_EQ(hurt + dust, kStrikes);
    EXPECT_GE(hurt, kStrikes * 2 / 5);
    EXPECT_LE(hurt, kStrikes * 3 / 5);
}

// The buried bomb starts 1 under its target, rises 0.02 a step shaking while at or below 0.1,
// smokes every fifth step before 110, flashes at 110 and explodes at 120 with a screen shake.
TEST_F(ThrownShots, BuriedBombTimeline) {
    LCharacter& kobold = character(3, 5, 5, {0, 0, -1});
    LCharacter& target = character(1, 0, 0, {4, 0, -2});
    ObjectHandle h = 0;
    spawnKoboldBigBombShot(&h, 1, kobold.handle, target.handle, 1, 2);
    EXPECT_EQ(shot(h)->position.x, 4.0f);
    EXPECT_EQ(shot(h)->position.y, -1.0f);
    EXPECT_EQ(shot(h)->position.z, -2.0f);
    EXPECT_EQ(shot(h)->currentTeam, 3);
    EXPECT_EQ(shot(h)->damage, 0);
    target.position = {0, 0, 0};  // it follows nobody
    std::set<ObjectHandle> smokes;
    std::vector<int> smokedAt;
    int flashAt = -1;
    float x = 4;
    for (int age = 0; age < 120; ++age) {
        const float y = shot(h)->position.y;
        clearAttacks();
        steps(1);
        ASSERT_NE(shot(h), nullptr);
        EXPECT_TRUE(attacks().empty());
        const LShot& s = *shot(h);
        if (y <= 0.1f) {
            if (age % 4 == 0) x += 0.05f;
            if ((age + 2) % 4 == 0) x -= 0.05f;
        }
        EXPECT_FLOAT_EQ(s.position.y, y <= 0.1f ? y + 0.02f : y) << age;
        EXPECT_FLOAT_EQ(s.position.x, x) << age;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead && std::strcmp(o->name, "SmokeRingEffect") == 0 &&
                smokes.insert(o->handle).second)
                smokedAt.push_back(age);
        if (flashAt < 0 && liveNamed("ZoomEffect") > 0) flashAt = age;
    }
    std::vector<int> everyFifth;
    for (int age = 0; age < 110; age += 5) everyFifth.push_back(age);
    EXPECT_EQ(smokedAt, everyFifth);
    EXPECT_GT(shot(h)->position.y, 0.1f) << "it has risen out of the ground";
    EXPECT_EQ(flashAt, 110);
    EXPECT_EQ(liveNamed("EXplosionShot"), 0);
    EXPECT_EQ(field.shake, 0);
    steps(1);  // step 120
    EXPECT_EQ(shot(h)->state, kShotFinished);
    const LShot* blast = lastNamed("EXplosionShot");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->damage, 140);  // 140 x (5 + 3) / 8
    EXPECT_EQ(blast->hitRadius, 3.0f);
    EXPECT_FLOAT_EQ(blast->position.y, shot(h)->position.y * 1.5f);
    EXPECT_NEAR(blast->position.x, 4.0f, 0.001f);
    EXPECT_EQ(field.shake, 0.5f);
    EXPECT_FLOAT_EQ(field.shakeDecay, 1.0f / 60);
}

// Without a target the buried bomb stands at its offset from a live thrower, else at (x, z).
TEST_F(ThrownShots, BuriedBombPlacement) {
    LCharacter& kobold = character(3, 5, 5, {2, 0.7f, -1});
    ObjectHandle h = 0;
    spawnKoboldBigBombShot(&h, 1, kobold.handle, 0, -0.5f, 2);
    EXPECT_TRUE(sameVec(shot(h)->position, (LVec3{3, -1, -1.5f})));
    spawnKoboldBigBombShot(&h, 1, 0, 0, -0.5f, 2);
    EXPECT_TRUE(sameVec(shot(h)->position, (LVec3{1, -1, -0.5f})));
    EXPECT_EQ(shot(h)->currentTeam, 6);
}

// At the object limit no thrown shot is made (out 0); a buried bomb whose blast the limit refuses
// still shakes the screen and ends.
TEST_F(ThrownShots, TheObjectLimitRefusesThem) {
    ObjectHandle bomb = 0;
    spawnKoboldBigBombShot(&bomb, 1, 0, 0, 0, 2);
    while (liveObjects() < kShotEffectLimit) createObject(ObjectKind::Object, nullptr, nullptr);
    EXPECT_EQ(stepsUntilFinished(bomb, 200), 121);
    EXPECT_EQ(liveNamed("EXplosionShot"), 0);
    EXPECT_EQ(field.shake, 0.5f);
    ObjectHandle out = 99;
    spawnDokuShot(&out, 0, 0, 0, 1, 0, 0.1f, 0, 0, 0, 1, 2);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnKobombShot(&out, 0, 0, 0, 1, 0, 0.1f, 0, 0, 0, 1, 2);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnRapDokuShot(&out, 0, 0, 0, 1, 0, 0.1f, 0, 0, 2);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnMudandouShot(&out, 10, 0, 0, 0, 1, 0, 0.1f, 0, 0, 1, 2);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnKoboldBigBombShot(&out, 0, 0, 0, 0, 2);
    EXPECT_EQ(out, 0);
}

// Owner-gone: each kind flies and ends as before when its thrower (and target) die mid-flight.
// Run under the sanitizer.
TEST_F(ThrownShots, ThrowerGoneMidFlight) {
    const ThrowSpawn spawns[] = {
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnDokuShot(o, 0, w, t, 1, -1, 0.1f, 0, 0, 0, 2, 2);
        },
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnKobombShot(o, 0, w, t, 1, -1, 0.1f, 0, 0, 0, 2, 2);
        },
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnRapDokuShot(o, 0, w, t, 1, -1, 0.1f, 0.05f, 0, 2);
        },
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnMudandouShot(o, 30, 0, w, t, 1, -1, 0.1f, 0, 0, 3, 2);
        },
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnKoboldBigBombShot(o, 1, w, t, 0, 2);
        },
    };
    for (const ThrowSpawn& spawn : spawns) ASSERT_NO_FATAL_FAILURE(ownersDieMidFlight(spawn, 1));
}

}  // namespace
