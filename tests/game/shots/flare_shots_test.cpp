// The homing, curving and streak flares, the flare shard and the five carrier flares: what each
// spawner fills, how each flies, trails and ends, what each carrier leaves behind, and that every
// kind runs safely when its owner and target die in flight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/input/key_bits.h"
#include "game/objects/chara_type_param.h"
#include "game/shots/flare_shots.h"
#include "shot_test_support.h"

namespace {

constexpr std::uint32_t kTexStreak = 20, kTexRing = 32, kTexThickRing = 33, kTexDust = 127;

const LCharaTypeParam kBodyTwoHigh = [] {
    LCharaTypeParam p;
    p.bodyHeight = 2;
    return p;
}();

using Launch = std::function<void(ObjectHandle*, ObjectHandle owner, ObjectHandle target)>;

class FlareShots : public ShotTest {
protected:
    // A character with a body 2 high, so homing aims 1 above its feet.
    static LCharacter& body(std::uint16_t team, LVec3 at, std::int16_t mind = 0) {
        LCharacter& c = character(team, mind, 0, at);
        c.typeParam = &kBodyTwoHigh;
        return c;
    }
    static std::vector<LShot*> explosions(std::uint16_t animation) {
        return shots([=](const LShot& s) {
            return std::strcmp(s.name, "EXplosionShot") == 0 && s.animId == animation;
        });
    }
    // Nodes made since mark (an index into the presentation's nodes) showing the texture id.
    int shownSince(std::size_t mark, std::uint32_t id) {
        int n = 0;
        for (std::size_t i = mark; i < presentation.nodes.size(); ++i)
            n += textureId(presentation.nodes[i]->texture) == id;
        return n;
    }
    // Kills everything and forgets the sounds; the nodes' records stay valid until now.
    void clearWorld() {
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead) killObject(o);
        purgeDeadObjects();
        presentation.played.clear();
        presentation.nodes.clear();
        clearAttacks();
    }
    // The shot's attack entry of one step (none: a zeroed entry and a failure).
    static AttackEntry oneStepEntry() {
        clearAttacks();
        steps(1);
        EXPECT_EQ(attacks().size(), 1u);
        return attacks().empty() ? AttackEntry{} : attacks()[0];
    }
};

// Fault exposed: kinds that swap their sounds, pictures, sizes, damage or launch rings.
TEST_F(FlareShots, HurtingFlaresFillTheirKind) {
    struct Case {
        const char* kind;
        Launch launch;
        int sound;
        std::uint32_t texture;
        LColour colour;
        float scaleZ;
        std::int16_t damage;  // with the owner's Mind 13: twice the base
        std::uint32_t ring;   // 0: none
    };
    const LColour red{1, 0.25f, 0.25f, 1};
    const Case cases[] = {
        {"homing",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnHomingFlareShot(o, 40, 1, m, t, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         69, kTexFlare, red, 1, 80, kTexThickRing},
        {"curving",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnCurvingFlareShot(o, 1, m, t, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         69, kTexFlare, red, 1, 100, 0},
        {"streak",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnStreakFlareShot(o, 40, 9, m, t, 2, 3, 1, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         56,
         kTexStreak,
         {1, 0.5f, 0.1f, 1},
         6,
         80,
         kTexRing},
        {"shard",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnFlareShardShot(o, 40, 9, 2, m, 3, 1, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         0, kTexFlare, red, 1, 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LCharacter& me = body(1, {}, 13);
        ObjectHandle h = 0;
        const std::size_t mark = presentation.nodes.size();
        c.launch(&h, me.handle, 0);
        LShot& s = *shot(h);
        EXPECT_EQ(presentation.played, c.sound ? std::vector<int>{c.sound} : std::vector<int>{});
        EXPECT_EQ(textureId(presentation.nodes[mark]->texture), c.texture);
        EXPECT_EQ(s.blendMode, 2u);
        EXPECT_EQ(s.drawMode, 4u);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(s.scale, (LVec3{6, 6, c.scaleZ}));
        EXPECT_FLOAT_EQ(s.hitRadius, 0.6f);
        EXPECT_EQ(s.position, (LVec3{1, 2, 3}));
        EXPECT_EQ(s.speed, 0.1f);
        EXPECT_EQ(s.damage, c.damage);
        EXPECT_EQ(s.currentTeam, 1);
        EXPECT_EQ(shownSince(mark + 1, c.ring), c.ring ? 1 : 0);
        clearWorld();
    }
}

// A homing flare flies, trails every third step, burns what it touches and bursts where the
// field stops it; out of range it vanishes without a burst.
TEST_F(FlareShots, HomingFlareFliesTrailsAndBursts) {
    walls.right = 3;
    ObjectHandle h = 0;
    const std::size_t mark = presentation.nodes.size();
    spawnHomingFlareShot(&h, 40, 0, 0, 0, 1, 0, 1, 0, 0, 0.5f, 100, 1);
    EXPECT_EQ(presentation.nodes.size() - mark, 2u);  // the flare and its launch ring
    EXPECT_EQ(shot(h)->currentTeam, 6);
    EXPECT_EQ(shot(h)->damage, 40);
    const AttackEntry e = oneStepEntry();
    expectWord(e, 0x4080302);
    EXPECT_EQ(e.dir, (LVec3{0, 1, 0}));
    EXPECT_EQ(e.force, 3.0f);
    EXPECT_EQ(e.duration, 0);
    EXPECT_EQ(e.redPower, 40);
    EXPECT_FLOAT_EQ(e.half.x, 0.3f);
    EXPECT_EQ(presentation.nodes.size() - mark, 3u);  // the first trail puff
    steps(2);
    EXPECT_EQ(presentation.nodes.size() - mark, 3u);
    steps(1);
    EXPECT_EQ(presentation.nodes.size() - mark, 4u);  // the second on the fourth update
    presentation.played.clear();
    const int gone = stepsUntilGone(h, 50);
    EXPECT_LT(gone, 50);
    EXPECT_EQ(presentation.played, std::vector<int>{45});

    spawnHomingFlareShot(&h, 40, 0, 0, 0, 1, 0, 1, 0, 0, 0.5f, 0, 1);
    presentation.played.clear();
    EXPECT_EQ(stepsUntilGone(h, 10), 2);
    EXPECT_TRUE(presentation.played.empty());
}

// A homing flare turns toward the target's body centre.
TEST_F(FlareShots, HomingFlareTurnsToTheTarget) {
    LCharacter& target = body(2, {0, 0, 6});
    ObjectHandle h = 0;
    spawnHomingFlareShot(&h, 40, 0, 0, target.handle, 1, 0, 1, 0, 0, 0.2f, 100, 1);
    steps(40);
    ASSERT_NE(shot(h), nullptr);
    EXPECT_GT(shot(h)->position.z, 2);
}

// Clashing and hitting in one step bursts once: one sound, one burst.
TEST_F(FlareShots, TwoResultsInOneStepBurstOnce) {
    ObjectHandle h = 0;
    spawnHomingFlareShot(&h, 40, 0, 0, 0, 1, 0, 1, 0, 0, 0.5f, 100, 1);
    steps(1);
    presentation.played.clear();
    shot(h)->records[0].contactBits = kContactClash | kContactMetGuard;
    shot(h)->records[0].hitTarget = h;
    steps(1);
    EXPECT_EQ(presentation.played, std::vector<int>{45});
}

// The side speed of a curving flare grows by a tenth a step and is held at 0.1 in size on
// either side. Fault exposed: a downward side speed that grows without end (to infinity, then
// NaN positions).
TEST_F(FlareShots, CurvingFlareSideSpeedIsHeldAtOneTenth) {
    struct Case {
        float dy;
        std::vector<float> first;  // after the first updates
        float held;
    };
    const Case cases[] = {{0.05f, {0.055f, 0.0605f, 0.06655f}, 0.1f},
                          {-0.05f, {-0.055f, -0.0605f, -0.06655f}, -0.1f},
                          {0, {0, 0, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        ObjectHandle h = 0;
        spawnCurvingFlareShot(&h, 0, 0, 0, 50, 0, 1, c.dy, 0, 0.001f, 1000, 1);
        EXPECT_EQ(shot(h)->sideSpeed, c.dy);
        EXPECT_EQ(shot(h)->damage, 50);
        for (float expected : c.first) {
            steps(1);
            EXPECT_NEAR(shot(h)->sideSpeed, expected, 1e-6f);
        }
        steps(300);
        ASSERT_NE(shot(h), nullptr);
        EXPECT_EQ(shot(h)->sideSpeed, c.held);
        EXPECT_TRUE(std::isfinite(shot(h)->position.y));
        clearWorld();
    }
}

// A streak flare at the target's own depth never leaves it, pulses and spins, trails every
// second step, and stops homing for good in the step it reaches its point.
TEST_F(FlareShots, StreakFlareKeepsItsLaneAndStopsHomingAtThePoint) {
    LCharacter& target = body(2, {8, 0, 2});
    ObjectHandle h = 0;
    spawnStreakFlareShot(&h, 10, 8, 0, target.handle, 1, 2, 0, 1, 2, 1, 0, 1, 0.1f, 100, 1);
    const std::size_t mark = presentation.nodes.size();
    clearAttacks();
    steps(1);
    EXPECT_EQ(shot(h)->position.z, 2);
    EXPECT_EQ(shot(h)->scale.x, 3);  // counter 0: scale z
    steps(2);
    EXPECT_FLOAT_EQ(shot(h)->scale.x, 3.6f);  // counter 2: scale z x 1.2
    EXPECT_NEAR(shot(h)->rotation.z, 3 * 0.20943952f, 1e-5f);
    EXPECT_EQ(shownSince(mark, kTexFlare), 2);  // trails on counters 0 and 2
    const AttackEntry e = oneStepEntry();
    expectWord(e, 0x4010300);
    EXPECT_EQ(e.dir, (LVec3{1, 0, 0}));
    EXPECT_EQ(e.force, 0.5f);
    EXPECT_EQ(e.duration, 10);
    EXPECT_EQ(shot(h)->position.z, 2);
    clearWorld();

    // Toward a point just ahead: the arrival step neither moves nor attacks.
    spawnStreakFlareShot(&h, 10, 0.1f, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0.1f, 100, 1);
    clearAttacks();
    steps(1);
    EXPECT_EQ(shot(h)->homingPoint.x, -100000);
    EXPECT_EQ(shot(h)->position, (LVec3{0, 1, 0}));
    EXPECT_TRUE(attacks().empty());
    steps(1);
    EXPECT_GT(shot(h)->position.x, 0);
}

// A shard hurts nothing before its 30th step alive, and leaves a flame burst where it ends.
TEST_F(FlareShots, ShardHurtsFromItsThirtiethStep) {
    ObjectHandle h = 0;
    spawnFlareShardShot(&h, 10, 0, 1000, 0, 0, 0, 1, 0, 0, 1, 0, 0.001f, 100, 1);
    for (int i = 0; i < 30; ++i) {
        clearAttacks();
        steps(1);
        EXPECT_TRUE(attacks().empty()) << i;
    }
    EXPECT_EQ(oneStepEntry().redPower, 10);
    presentation.played.clear();
    const LVec3 at = shot(h)->position;
    shot(h)->records[0].hitTarget = h;
    steps(1);
    ASSERT_FALSE(presentation.played.empty());
    EXPECT_EQ(presentation.played.front(), 45);
    EXPECT_EQ(shot(h)->state, kShotFinished);
    const std::vector<LShot*> flames =
        shots([](const LShot& s) { return s.name && std::string_view(s.name) == "FlameShot"; });
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_NEAR(flames[0]->position.x, at.x, 0.05f);
    EXPECT_NEAR(flames[0]->position.z, at.z, 0.05f);
}

// Fault exposed: carriers that swap their looks, teams, damage fields or entries.
TEST_F(FlareShots, CarriersFillTheirKind) {
    struct Case {
        const char* kind;
        Launch launch;
        int sound;
        LColour colour;
        std::int16_t damage;  // the field, never scaled
        std::uint16_t team;   // without a character owner
        std::uint32_t word;
        LVec3 knockDir;
        float force;
        std::uint16_t reaction;
        std::int16_t entryDamage;
    };
    const LColour red{1, 0.25f, 0.25f, 1};
    const Case cases[] = {
        {"blue",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnBlueFlareShot(o, 40, 1, m, t, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         56,
         {0.1f, 0.25f, 1, 1},
         40,
         6,
         0x1080300,
         {0, 1, 0},
         0.1f,
         0,
         0},
        {"pale",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnPaleFlareShot(o, 1, m, t, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         56,
         {0.8f, 0.65f, 0.55f, 1},
         10,
         6,
         0x10303,
         {0, 0, 1},
         0.5f,
         30,
         10},
        {"exploding",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnExplodingFlareShot(o, 1, m, t, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         69,
         red,
         100,
         9,
         0x4080300,
         {0, 1, 0},
         0.1f,
         0,
         0},
        {"cluster",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnClusterFlareShot(o, 40, 50, 2, m, 3, 1, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         69,
         red,
         40,
         9,
         0x4080300,
         {0, 1, 0},
         3.0f,
         0,
         0},
        {"multi",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnMultiExplodingFlareShot(o, 1, m, t, 2, 3, 1, 0, 0, 0.5f, 20, 2);
         },
         69,
         red,
         200,
         9,
         0x4080300,
         {0, 1, 0},
         0.1f,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const bool owned : {false, true}) {
            const ObjectHandle owner = owned ? body(1, {}, 13).handle : 0;
            ObjectHandle h = 0;
            const std::size_t mark = presentation.nodes.size();
            c.launch(&h, owner, 0);
            LShot& s = *shot(h);
            EXPECT_EQ(presentation.played, std::vector<int>{c.sound});
            EXPECT_EQ(textureId(presentation.nodes[mark]->texture), kTexFlare);
            EXPECT_EQ(s.blendMode, 1u);
            EXPECT_EQ(s.colour, c.colour);
            EXPECT_EQ(s.scale, (LVec3{2, 2, 1}));
            EXPECT_FLOAT_EQ(s.hitRadius, 0.16f);
            EXPECT_EQ(s.speed, 0.05f);
            EXPECT_EQ(s.damage, c.damage);
            EXPECT_EQ(s.currentTeam, owned ? 1 : c.team);
            EXPECT_EQ(shownSince(mark + 1, kTexThickRing), 1);
            const AttackEntry e = oneStepEntry();
            expectWord(e, c.word);
            EXPECT_EQ(e.dir, c.knockDir);
            EXPECT_EQ(e.force, c.force);
            EXPECT_EQ(e.duration, c.reaction);
            EXPECT_EQ(e.redPower, c.entryDamage);
            EXPECT_EQ(e.realPower, c.entryDamage);
            EXPECT_EQ(s.damage, c.damage);
            clearWorld();
        }
    }
}

// Each carrier stopped by the field leaves its payload there, once however many results arrive
// in the step: a blue explosion, a red one, nine red ones on a ring, sixteen shards, or dust.
// The payload scales the field by the owner's Mind.
TEST_F(FlareShots, EachCarrierDeliversItsPayloadOnce) {
    struct Case {
        const char* kind;
        Launch launch;
        int blue, red, shards, dust;
        std::int16_t payloadDamage;  // owner's Mind 13: twice the field
    };
    const Case cases[] = {
        {"blue",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnBlueFlareShot(o, 40, 0, m, 0, 1, 0, 1, 0, 0, 0.5f, 100, 2);
         },
         1, 0, 0, 0, 80},
        {"pale",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnPaleFlareShot(o, 0, m, 0, 1, 0, 1, 0, 0, 0.5f, 100, 2);
         },
         0, 0, 0, 4, 0},
        {"exploding",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnExplodingFlareShot(o, 0, m, 0, 1, 0, 1, 0, 0, 0.5f, 100, 2);
         },
         0, 1, 0, 0, 200},
        {"cluster",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnClusterFlareShot(o, 40, 50, 1, m, 0, 0, 1, 0, 1, 0, 0, 0.5f, 100, 2);
         },
         0, 0, 16, 0, 80},
        {"multi",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnMultiExplodingFlareShot(o, 0, m, 0, 1, 0, 1, 0, 0, 0.5f, 100, 2);
         },
         0, 9, 0, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LCharacter& me = body(1, {-5, 0, 0}, 13);
        ObjectHandle h = 0;
        c.launch(&h, me.handle, 0);
        steps(2);
        LShot& s = *shot(h);
        const LVec3 at = s.position;
        s.records[0].contactBits = kContactClash | kContactMetGuard;
        s.records[0].hitTarget = me.handle;
        const std::size_t mark = presentation.nodes.size();
        steps(1);
        EXPECT_EQ(s.state, kShotFinished);
        EXPECT_EQ(int(explosions(4).size()), c.blue);
        EXPECT_EQ(int(explosions(2).size()), c.red);
        const std::vector<LShot*> shards = shots([](const LShot& x) { return x.scale.x == 4.5f; });
        EXPECT_EQ(int(shards.size()), c.shards);
        EXPECT_EQ(shownSince(mark, kTexDust), c.dust);
        for (LShot* p : explosions(c.blue ? 4 : 2)) {
            EXPECT_EQ(p->damage, c.payloadDamage);
            EXPECT_EQ(p->currentTeam, 1);
            EXPECT_EQ(p->position.y, at.y);
            const float ring = std::hypot(p->position.x - at.x, p->position.z - 0.2f - at.z);
            EXPECT_TRUE(ring < 1e-3f || std::fabs(ring - 5) < 1e-3f) << ring;
        }
        for (LShot* p : shards) {
            EXPECT_EQ(p->damage, c.payloadDamage);
            // Launched at the burst (they may have flown their first step, at most 0.08, already).
            EXPECT_LT(std::hypot(p->position.x - at.x, p->position.y - at.y, p->position.z - at.z),
                      0.081f);
            EXPECT_NEAR(p->homingPoint.y, at.y - 10, 1e-5f);
            EXPECT_NEAR(std::hypot(p->homingPoint.x - at.x, p->homingPoint.z - at.z), 5, 1e-4f);
            EXPECT_GE(p->topSpeed, 0.2f);
            EXPECT_LE(p->topSpeed, 0.4f);
        }
        clearWorld();
    }
}

// Out of range the carriers vanish without their payload; the cluster flare bursts instead.
TEST_F(FlareShots, CarriersOutOfRangeVanishButTheClusterBursts) {
    ObjectHandle h = 0;
    spawnPaleFlareShot(&h, 0, 0, 0, 1, 0, 1, 0, 0, 0.5f, 0.01f, 2);
    const std::size_t mark = presentation.nodes.size();
    EXPECT_EQ(stepsUntilGone(h, 10), 2);
    EXPECT_EQ(shownSince(mark, kTexDust), 0);
    spawnBlueFlareShot(&h, 40, 0, 0, 0, 1, 0, 1, 0, 0, 0.5f, 0.01f, 2);
    EXPECT_EQ(stepsUntilGone(h, 10), 2);
    EXPECT_TRUE(explosions(4).empty());
    spawnClusterFlareShot(&h, 40, 50, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0.5f, 0.01f, 2);
    EXPECT_EQ(stepsUntilGone(h, 10), 2);
    EXPECT_EQ(shots([](const LShot& x) { return x.scale.x == 4.5f; }).size(), 16u);
}

// The cluster flare bursts when its owner presses A in the step after launch, its shards
// starting about the launch point, and where it reaches its point though nothing was hit.
TEST_F(FlareShots, ClusterFlareBurstsOnTheButtonAndAtItsPoint) {
    LCharacter& me = body(1, {});
    ObjectHandle h = 0;
    spawnClusterFlareShot(&h, 40, 50, 1, me.handle, 0, 0, 1, 0, 1, 0, 0, 0.5f, 100, 2);
    me.pad.pressed = KEY_A;
    presentation.played.clear();
    steps(1);
    EXPECT_EQ(shot(h)->state, kShotFinished);
    EXPECT_EQ(presentation.played, std::vector<int>{69});
    const auto shards = shots([](const LShot& x) { return x.scale.x == 4.5f; });
    ASSERT_EQ(shards.size(), 16u);
    // Within the flare's one step (0.05) and a shard's first (at most 0.08) of the launch point.
    for (LShot* p : shards)
        EXPECT_LT(std::hypot(p->position.x, p->position.y - 1, p->position.z), 0.131f);
    clearWorld();

    spawnClusterFlareShot(&h, 40, 3, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0.5f, 100, 2);
    int n = 0;
    while (shot(h) && shot(h)->state != kShotFinished && n < 100) {
        steps(1);
        ++n;
    }
    EXPECT_LT(n, 100);
    EXPECT_NEAR(shot(h)->position.x, 3, 0.2f);
    EXPECT_EQ(shots([](const LShot& x) { return x.scale.x == 4.5f; }).size(), 16u);
}

// Owners and targets that die in flight: every flare keeps flying and ends cleanly, its payload
// taking the kind's own team (the sanitizer run watches the memory).
TEST_F(FlareShots, OwnersAndTargetsGoneInFlight) {
    struct Case {
        const char* kind;
        Launch launch;
    };
    const Case cases[] = {
        {"homing",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnHomingFlareShot(o, 40, 0, m, t, 1, 0, 1, 0, 0, 0.3f, 100, 1);
         }},
        {"curving",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnCurvingFlareShot(o, 0, m, t, 1, 0, 1, 0.02f, 0, 0.3f, 100, 1);
         }},
        {"streak",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnStreakFlareShot(o, 40, 20, m, t, 1, 0, 0, 1, 0, 1, 0, 0, 0.3f, 100, 1);
         }},
        {"shard",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnFlareShardShot(o, 40, 20, 1, m, 0, 0, 1, 0, 1, 0, 0, 0.3f, 100, 1);
         }},
        {"blue",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnBlueFlareShot(o, 40, 0, m, t, 1, 0, 1, 0, 0, 0.3f, 100, 1);
         }},
        {"pale",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnPaleFlareShot(o, 0, m, t, 1, 0, 1, 0, 0, 0.3f, 100, 1);
         }},
        {"exploding",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnExplodingFlareShot(o, 0, m, t, 1, 0, 1, 0, 0, 0.3f, 100, 1);
         }},
        {"cluster",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle) {
             spawnClusterFlareShot(o, 40, 20, 1, m, 0, 0, 1, 0, 1, 0, 0, 0.3f, 100, 1);
         }},
        {"multi",
         [](ObjectHandle* o, ObjectHandle m, ObjectHandle t) {
             spawnMultiExplodingFlareShot(o, 0, m, t, 1, 0, 1, 0, 0, 0.3f, 100, 1);
         }},
    };
    walls.right = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LCharacter& me = body(1, {-1, 0, 0}, 13);
        LCharacter& target = body(2, {5, 0, 3});
        ObjectHandle h = 0;
        c.launch(&h, me.handle, target.handle);
        steps(3);
        killObject(&me);
        killObject(&target);
        EXPECT_LT(stepsUntilGone(h, 400), 400);
        for (LShot* p : shots([](const LShot&) { return true; })) EXPECT_NE(p->currentTeam, 1);
        steps(120);
        clearWorld();
    }
}

}  // namespace
