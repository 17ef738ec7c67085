// The lobbed shots: the launch toward a target's feet, the flight, the bombs' roll and fuse, each
// kind's ends, and shots whose thrower is gone mid-flight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/shots/lob_launch.h"
#include "game/shots/lob_shots.h"
#include "lob_test_support.h"

namespace {

class LobShots : public LobTest {};

// Fault exposed: a launch that ignores a live target, or adds the aiming margin to a displacement
// the caller gave.
TEST_F(LobShots, LaunchAimsAtALiveTargetsFeet) {
    LCharacter& thrower = character(1, 0, 0, {1, 0, -2});
    LCharacter& target = character(2, 0, 0, {6, 0, -3});
    const LVec3 start{1 + 0.3f, 0 + 1.0f, -2 + 0.0f};
    const LVec3 toFeet{6 - start.x, 0 - start.y, -3 - start.z};
    const LLobLaunch aimed = lobLaunch(thrower.handle, target.handle, {0.3f, 1, 0}, {9, 9, 9}, 0);
    EXPECT_TRUE(sameVec(aimed.start, start));
    EXPECT_TRUE(sameVec(aimed.velocity, lobLaunch(0, 0, start, toFeet, 0).velocity));
    // The margin lengthens only a throw at a live target, and only from 0.5 away.
    const LLobLaunch past = lobLaunch(thrower.handle, target.handle, {0.3f, 1, 0}, {}, 1.3f);
    EXPECT_TRUE(sameVec(past.velocity,
                        lobLaunch(0, 0, start, {toFeet.x + 1.3f, toFeet.y, toFeet.z}, 0).velocity));
    EXPECT_TRUE(sameVec(lobLaunch(0, 0, start, toFeet, 1.3f).velocity,
                        lobLaunch(0, 0, start, toFeet, 0).velocity));
    target.position.x = start.x + 0.4f;
    EXPECT_TRUE(sameVec(
        lobLaunch(thrower.handle, target.handle, {0.3f, 1, 0}, {}, 1.3f).velocity,
        lobLaunch(0, 0, start, {target.position.x - start.x, toFeet.y, toFeet.z}, 0).velocity));
    // A gone target leaves the displacement as given.
    const ObjectHandle gone = target.handle;
    killObject(&target);
    EXPECT_TRUE(sameVec(lobLaunch(thrower.handle, gone, {0.3f, 1, 0}, toFeet, 1.3f).velocity,
                        lobLaunch(0, 0, start, toFeet, 0).velocity));
}

// A throw to the left at a target above the start takes the height as positive, so it is not
// the mirror of the throw to the right; below the start the two are mirrors.
TEST_F(LobShots, ThrowsToTheLeftUpwardAreNotMirrors) {
    const LLobLaunch rightUp = lobLaunch(0, 0, {}, {3, 1, 0}, 0);
    const LLobLaunch leftUp = lobLaunch(0, 0, {}, {-3, 1, 0}, 0);
    EXPECT_NE(std::fabs(rightUp.velocity.x), std::fabs(leftUp.velocity.x));
    EXPECT_EQ(rightUp.velocity.y, leftUp.velocity.y);
    const LLobLaunch rightDown = lobLaunch(0, 0, {}, {3, -1, 0}, 0);
    const LLobLaunch leftDown = lobLaunch(0, 0, {}, {-3, -1, 0}, 0);
    EXPECT_EQ(rightDown.velocity.x, -leftDown.velocity.x);
    // The arc rises by the distance alone: 3 / sin 50 x cos 50 x 0.01.
    EXPECT_NEAR(rightUp.velocity.y, 3 / std::tan(0.87266463) * 0.01, 1e-6);
    // The flight time of a throw straight up is kept from 0.
    EXPECT_TRUE(std::isfinite(lobLaunch(0, 0, {}, {0, 0, 2}, 0).velocity.z));
}

// Thrown at a target on the floor, a bomb comes down short and rolls on to the target's feet,
// where it explodes, from either side, near or far, from a low or a high hand.
TEST_F(LobShots, BombsExplodeAtTheTargetsFeet) {
    for (const float distance : {2.0f, 4.0f, 8.0f})
        for (const float hand : {0.5f, 1.5f})
            for (const float side : {-1.0f, 1.0f}) {
                LCharacter& thrower = character(1, 0, 0, {0, 0, -1});
                LCharacter& target = character(2, 0, 0, {side * distance, 0, -1});
                ObjectHandle h = 0;
                spawnMiniBombShot(&h, 2, 0, thrower.handle, target.handle, hand, 0, 0, 0, 0, 1.5f,
                                  10);
                ASSERT_LT(stepsUntilFinished(h, 300), 300);
                EXPECT_NEAR(shot(h)->position.x, target.position.x, 0.4f)
                    << distance << " " << hand << " " << side;
                EXPECT_EQ(shot(h)->position.y, 0.2f);
                clearAll();
                killObject(&thrower);
                killObject(&target);
                purgeDeadObjects();
            }
}

// The bomb lands at its floor, rolls with its x speed divided by 1.05 a step and spinning 1.2
// degrees a step, and its end runs on the 61st step after the landing step.
TEST_F(LobShots, LandedBombRollsSixtyOneStepsThenExplodes) {
    ObjectHandle h = 0;
    spawnBigBombShot(&h, 2, 0, 0, 0, 1, 0, 3, -1, 0, 2);
    int flight = 0;
    while (shot(h)->position.y > 0.3f && flight < 200) {
        steps(1);
        ++flight;
    }
    ASSERT_LT(flight, 200);
    ASSERT_EQ(shot(h)->state, kShotRunning);
    int rolled = 0;
    while (shot(h)->state != kShotFinished && rolled < 100) {
        const float vx = shot(h)->velocity.x, spin = shot(h)->rotation.z;
        steps(1);
        ++rolled;
        if (shot(h)->state == kShotFinished) break;
        EXPECT_EQ(shot(h)->position.y, 0.3f);
        EXPECT_EQ(shot(h)->velocity.x, vx / 1.05f);
        EXPECT_NEAR(wrapSignedAngle(spin - shot(h)->rotation.z), 0.02094395f, 1e-5f);
    }
    EXPECT_EQ(rolled, 61);
    const LShot* blast = lastNamed("EXplosionShot");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->damage, 50);
    EXPECT_FLOAT_EQ(blast->position.y, 0.3f * 1.5f);
}

// Fault exposed: ends swapped between attributes, or the blue blast losing the bomb's damage.
TEST_F(LobShots, BombsEndByTheirAttribute) {
    struct Case {
        bool big;
        std::uint16_t attribute;
        LColour tint;
        int blastAnimation;  // 0: no blast
        std::int16_t blastDamage;
        float blastRadius;
    };
    const LColour grey{128.0f / 255, 128.0f / 255, 128.0f / 255, 1};
    const LColour khaki{240.0f / 255, 230.0f / 255, 140.0f / 255, 1};
    const LColour orchid{218.0f / 255, 112.0f / 255, 214.0f / 255, 1};
    const Case cases[] = {
        {false, 2, grey, 2, 50, 1.0f}, {false, 4, khaki, 4, 33, 1.0f}, {false, 7, orchid, 0, 0, 0},
        {true, 2, grey, 2, 50, 1.0f},  {true, 4, khaki, 4, 100, 1.5f}, {true, 7, orchid, 0, 0, 0},
    };
    field.right = 0.5f;
    for (const Case& c : cases) {
        ObjectHandle h = 0;
        presentation.played.clear();
        if (c.big)
            spawnBigBombShot(&h, c.attribute, 0.5f, 0, 0, 1, 0, 1, 0, 0, 3);
        else
            spawnMiniBombShot(&h, c.attribute, 0.5f, 0, 0, 1, 0, 1, 0, 0, 2, 33);
        EXPECT_EQ(shot(h)->colour, c.tint);
        steps(1);  // at the wall: the end runs at once
        ASSERT_EQ(shot(h)->state, kShotFinished);
        const float y = shot(h)->position.y;
        const LShot* blast = lastNamed("EXplosionShot");
        if (c.blastAnimation == 0) {
            EXPECT_EQ(blast, nullptr);
            EXPECT_EQ(liveNamed("SplashEffect"), 1);
            EXPECT_EQ(liveNamed("Splash2Effect"), 1);
        } else {
            ASSERT_NE(blast, nullptr) << c.attribute;
            EXPECT_EQ(blast->animId, c.blastAnimation);
            EXPECT_EQ(blast->damage, c.blastDamage);
            EXPECT_EQ(blast->hitRadius, c.blastRadius);
            EXPECT_FLOAT_EQ(blast->position.y, c.blastAnimation == 2 ? y * 1.5f : y);
            EXPECT_EQ(played(46), c.blastAnimation == 2 ? 1 : 0);
            EXPECT_EQ(liveNamed("SplashEffect"), 0);
        }
        clearAll();
    }
}

// Each kind's label, picture, box, attack values and the owner rule with and without a thrower.
TEST_F(LobShots, KindsFillTheirValues) {
    using Spawn = std::function<void(ObjectHandle*, ObjectHandle owner)>;
    struct Case {
        const char* label;
        Spawn spawn;
        std::uint16_t animation;
        float radius;
        std::uint32_t word;
        LVec3 knockDir;
        float strength;
        std::uint16_t reactionFrames;
        std::uint16_t ownerTeam, defaultTeam;
        std::int16_t ownerDamage, defaultDamage;
        int shout;  // launch sounds
        LColour tint;
    };
    const LColour grey{128.0f / 255, 128.0f / 255, 128.0f / 255, 1};
    const LColour orchid{218.0f / 255, 112.0f / 255, 214.0f / 255, 1};
    const Case cases[] = {
        {"minibomb",
         [](ObjectHandle* o, ObjectHandle w) {
             spawnMiniBombShot(o, 2, 0, w, 0, 1, 0, 3, 0, 0, 2, 30);
         },
         15,
         0.6f,
         0x4030002,
         {0, 1, 0},
         3.0f,
         0,
         3,
         4,
         60,
         30,
         0,
         grey},
        {"bigbomb",
         [](ObjectHandle* o, ObjectHandle w) { spawnBigBombShot(o, 7, 0, w, 0, 1, 0, 3, 0, 0, 2); },
         16,
         0.6f,
         0x4030007,
         {0, 1, 0},
         3.0f,
         0,
         6,
         6,
         200,
         100,
         0,
         orchid},
        {"RapKobomb",
         [](ObjectHandle* o, ObjectHandle w) { spawnRapKobombShot(o, 0, w, 0, 1, 0, 3, 0, 0, 2); },
         11,
         0.6f,
         0x4030000,
         {0, 1, 0},
         3.0f,
         0,
         3,
         9,
         70,
         35,
         0,
         {0.5f, 0.5f, 0.5f, 1}},
        {"RockThrow",
         [](ObjectHandle* o, ObjectHandle w) { spawnRockThrowShot(o, 0, w, 0, 1, 0, 3, 0, 0, 2); },
         23,
         0.6f,
         0x4000300,
         {1, 0.5f, 0},
         2.0f,
         30,
         3,
         4,
         70,
         35,
         1,
         {1, 1, 1, 1}},
        {"DokuHoming",
         [](ObjectHandle* o, ObjectHandle w) { spawnDokuHomingShot(o, 0, w, 0, 1, 0, 3, 0, 0, 2); },
         10,
         0.15f,
         0x4020307,
         {1, 0.5f, 0},
         2.0f,
         30,
         3,
         4,
         40,
         20,
         1,
         {0.25f, 1, 0.25f, 1}},
    };
    for (const Case& c : cases) {
        for (const bool withOwner : {true, false}) {
            LCharacter& thrower = character(3, 13, 1);  // Mind 13 doubles the base damage
            presentation.played.clear();
            ObjectHandle h = 0;
            c.spawn(&h, withOwner ? thrower.handle : 0);
            LShot& s = *shot(h);
            EXPECT_STREQ(s.name, c.label);
            EXPECT_EQ(s.animId, c.animation) << c.label;
            EXPECT_FLOAT_EQ(s.hitRadius, c.radius) << c.label;
            EXPECT_EQ(s.scale.x, 1.0f);
            EXPECT_EQ(s.colour, c.tint) << c.label;
            EXPECT_EQ(s.blendMode, 1u);
            EXPECT_EQ(s.currentTeam, withOwner ? c.ownerTeam : c.defaultTeam) << c.label;
            EXPECT_EQ(s.damage, withOwner ? c.ownerDamage : c.defaultDamage) << c.label;
            EXPECT_EQ(played(89), c.shout) << c.label;
            EXPECT_EQ(s.position.y, 1.0f);
            clearAttacks();
            steps(1);
            ASSERT_EQ(attacks().size(), 1u) << c.label;
            const AttackEntry e = attacks()[0];
            expectWord(e, c.word);
            EXPECT_EQ(e.dir, c.knockDir);
            EXPECT_EQ(e.force, c.strength);
            EXPECT_EQ(e.duration, c.reactionFrames);
            EXPECT_EQ(e.redPower, s.damage);
            EXPECT_EQ(e.chipFlag, 1);
            EXPECT_EQ(e.centre, s.position);
            clearAll();
            killObject(&thrower);
            purgeDeadObjects();
        }
    }
}

// The poison lob falls through the floor the others land on and ends on the step it starts at or
// below 0.2 under the ground, without moving or attacking, leaving green splashes.
TEST_F(LobShots, PoisonLobEndsBelowTheGround) {
    field.ground = -5;
    ObjectHandle h = 0;
    spawnDokuHomingShot(&h, 0, 0, 0, 1, 0, 2, -1, 0, 2);
    float lowest = 1;
    int n = 0;
    while (shot(h)->state != kShotFinished && n < 200) {
        const LVec3 before = shot(h)->position;
        clearAttacks();
        steps(1);
        ++n;
        if (shot(h)->state == kShotFinished) {
            EXPECT_LE(before.y, -0.2f);
            EXPECT_TRUE(sameVec(shot(h)->position, before));
            EXPECT_TRUE(attacks().empty());
        } else {
            EXPECT_GT(before.y, -0.2f);
            lowest = shot(h)->position.y;
        }
    }
    EXPECT_LT(lowest, 0.2f) << "it passed the others' floor";
    EXPECT_EQ(liveNamed("SplashEffect"), 1);
    EXPECT_EQ(liveNamed("Splash2Effect"), 1);
}

// The rock shatters into four stone fragments with a loud blow, the kobold's bomb explodes, each
// on the first step it is at or below 0.2.
TEST_F(LobShots, RockAndKoboldBombEndWhereTheyComeDown) {
    for (const bool rock : {true, false}) {
        ObjectHandle h = 0;
        if (rock)
            spawnRockThrowShot(&h, 0, 0, 0, 1, 0, 3, -0.8f, 0, 2);
        else
            spawnRapKobombShot(&h, 0, 0, 0, 1, 0, 3, -0.8f, 0, 2);
        presentation.played.clear();
        float y = 1;
        while (shot(h)->state != kShotFinished) {
            ASSERT_GT(y, 0.2f);
            steps(1);
            y = shot(h)->position.y;
        }
        EXPECT_LE(y, 0.2f);
        if (rock) {
            EXPECT_EQ(played(33), 1);
            EXPECT_EQ(liveNamed("ZoomEffect"), 4);
            EXPECT_EQ(liveNamed("EXplosionShot"), 0);
        } else {
            ASSERT_NE(lastNamed("EXplosionShot"), nullptr);
            EXPECT_EQ(lastNamed("EXplosionShot")->damage, 50);
        }
        clearAll();
    }
}

// A lob outside the depth band -8..0 keeps its depth; inside it moves along its depth speed.
TEST_F(LobShots, DepthMovesOnlyInsideTheBand) {
    for (const float z : {1.0f, -1.0f, -9.0f}) {
        ObjectHandle h = 0;
        spawnMiniBombShot(&h, 2, 0, 0, 0, 1, z, 3, -0.8f, -2, 2, 10);
        steps(5);
        if (z == -1.0f)
            EXPECT_LT(shot(h)->position.z, z);
        else
            EXPECT_EQ(shot(h)->position.z, z);
        clearAll();
    }
}

// Owner-gone: a thrower and its target that die mid-flight leave each kind flying and ending as
// before; what it leaves behind falls to the default team. Run under the sanitizer.
TEST_F(LobShots, ThrowerGoneMidFlight) {
    const ThrowSpawn spawns[] = {
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnMiniBombShot(o, 2, 0.3f, w, t, 1, 0, 0, 0, 0, 2, 10);
        },
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnBigBombShot(o, 4, 0.3f, w, t, 1, 0, 0, 0, 0, 2);
        },
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnRapKobombShot(o, 0.3f, w, t, 1, 0, 0, 0, 0, 2);
        },
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnRockThrowShot(o, 0.3f, w, t, 1, 0, 0, 0, 0, 2);
        },
        [](ObjectHandle* o, ObjectHandle w, ObjectHandle t) {
            spawnDokuHomingShot(o, 0.3f, w, t, 1, 0, 0, 0, 0, 2);
        },
    };
    for (const ThrowSpawn& spawn : spawns)
        ASSERT_NO_FATAL_FAILURE(ownersDieMidFlight(spawn, 4, [] {
            for (LShot* s : shots([](const LShot&) { return true; })) EXPECT_EQ(s->currentTeam, 6);
        }));
}

// At the object limit no lob is made (out 0); the rock and the poison lob still shout first. A
// bomb whose blast the limit refuses ends all the same.
TEST_F(LobShots, TheObjectLimitRefusesLobsAfterTheShout) {
    ObjectHandle bomb = 0;
    field.right = 0.5f;
    spawnMiniBombShot(&bomb, 2, 0.5f, 0, 0, 1, 0, 1, 0, 0, 2, 10);
    while (liveObjects() < kShotEffectLimit) createObject(ObjectKind::Object, nullptr, nullptr);
    steps(1);
    EXPECT_EQ(shot(bomb)->state, kShotFinished);
    EXPECT_EQ(liveNamed("EXplosionShot"), 0);
    presentation.played.clear();
    ObjectHandle out = 99;
    spawnMiniBombShot(&out, 2, 0, 0, 0, 1, 0, 1, 0, 0, 2, 10);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnBigBombShot(&out, 2, 0, 0, 0, 1, 0, 1, 0, 0, 2);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnRapKobombShot(&out, 0, 0, 0, 1, 0, 1, 0, 0, 2);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnRockThrowShot(&out, 0, 0, 0, 1, 0, 1, 0, 0, 2);
    EXPECT_EQ(out, 0);
    out = 99;
    spawnDokuHomingShot(&out, 0, 0, 0, 1, 0, 1, 0, 0, 2);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(presentation.played, (std::vector<int>{89, 89}));
}

}  // namespace
