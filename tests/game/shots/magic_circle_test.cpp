// The magic circles and the lightning bolt: what each circle's spawner fills, the three phases,
// the work of each kind while open, the bolts' table and life, and what each does when its owner
// is gone.
#include "game/shots/magic_circle_shots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/objects/object_update.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "shot_test_support.h"

namespace {

enum Kind { kStream, kThunder, kYellow, kMagenta };

class MagicCircle : public ShotTest {
protected:
    static ObjectHandle open(Kind kind, ObjectHandle owner = 0, ObjectHandle target = 0,
                             float size = 10) {
        ObjectHandle h = 0;
        switch (kind) {
            case kStream:
                spawnStreamMagicCircleShot(&h, 0, 1, owner, target, 2, 3, 7, 0xFF8040FF);
                break;
            case kThunder:
                spawnThunderMagicCircleShot(&h, 1, owner, target, 2, 3);
                break;
            case kYellow:
                spawnYellowMagicCircleShot(&h, 10, 1, owner, target, 2, 3, size);
                break;
            case kMagenta:
                spawnMagentaMagicCircleShot(&h, 1, owner, target, 2, 3, size);
                break;
        }
        return h;
    }
    // Steps while the circle stays in its phase; the steps taken, the one that left it included.
    static int stepsInPhase(ObjectHandle h, int limit = 1000) {
        const std::uint8_t phase = shot(h)->phase;
        int n = 0;
        while (shot(h) && shot(h)->state != kShotFinished && shot(h)->phase == phase && n < limit) {
            steps(1);
            ++n;
        }
        return n;
    }
};

// Fault exposed: kinds that swap colours, poses, sizes, damage or active times, a circle that
// does not reach its size before it acts, or one that never closes.
TEST_F(MagicCircle, EachKindOpensActsForItsTimeAndCloses) {
    struct Case {
        Kind kind;
        LColour colour;
        LVec3 rotation;
        float size;
        std::int16_t damage;
        int activeSteps;
        int openSounds;
    };
    const Case cases[] = {
        {kStream, {1, 128 / 255.0f, 64 / 255.0f, 1}, {0, 7.53982258f, 0}, 10, 7, 180, 0},
        {kThunder, {0.25f, 0.75f, 1, 1}, {4.712389f, 0, 0}, 17.5f, 20, 200, 0},
        {kYellow, {1, 0.9f, 0.25f, 1}, {4.712389f, 0, 0}, 10, 10, 120, 1},
        {kMagenta, {1, 0.25f, 1, 1}, {4.712389f, 0, 0}, 10, 10, 120, 1},
    };
    for (const Case& c : cases) {
        presentation.played.clear();
        const std::size_t firstNode = presentation.nodes.size();
        const ObjectHandle h = open(c.kind);
        LShot& s = *shot(h);
        EXPECT_EQ(presentation.played, std::vector<int>{80}) << c.kind;
        EXPECT_EQ(textureId(presentation.nodes[firstNode]->texture), kTexMagicCircle);
        EXPECT_EQ(s.colour, c.colour) << c.kind;
        EXPECT_EQ(s.rotation, c.rotation) << c.kind;
        EXPECT_EQ(s.scale, (LVec3{0, 0, 0}));
        EXPECT_EQ(s.position, (LVec3{1, 2, 3}));
        EXPECT_EQ(s.topSpeed, c.size) << c.kind;
        EXPECT_EQ(s.currentTeam, 9);
        EXPECT_EQ(s.damage, c.damage) << c.kind;
        EXPECT_EQ(s.blendMode, 2u);
        stepsInPhase(h);
        EXPECT_EQ(s.phase, 1) << c.kind;
        EXPECT_EQ(s.scale.x, c.size) << c.kind;
        EXPECT_EQ(s.framesAlive, 1) << c.kind;
        EXPECT_EQ(stepsInPhase(h), c.activeSteps) << c.kind;
        EXPECT_EQ(s.phase, 2) << c.kind;
        float last = s.scale.x;
        while (s.state != kShotFinished) {
            steps(1);
            EXPECT_LT(s.scale.x, last);
            last = s.scale.x;
        }
        EXPECT_LT(s.scale.x, 0.1f);
        EXPECT_EQ(played(64), c.openSounds) << c.kind;
        dropAll();
    }
}

// Every step a half-size copy of the circle, turning the other way, lies over it for one step.
TEST_F(MagicCircle, OverlayIsAHalfSizeCopyTurningTheOtherWay) {
    for (const Kind kind : {kStream, kYellow}) {
        const ObjectHandle h = open(kind);
        steps(5);
        const LShot& s = *shot(h);
        std::vector<LEffect*> overlays;
        for (LEffect* e : effects())
            if (e->owner == h) overlays.push_back(e);
        ASSERT_EQ(overlays.size(), 1u);  // the last step's, ending at its next think
        const LEffect& o = *overlays.back();
        EXPECT_EQ(o.lifetime, 0);
        EXPECT_FLOAT_EQ(o.scale.x, s.scale.x * 0.5f);
        EXPECT_EQ(o.colour, s.colour);
        if (kind == kStream) {
            EXPECT_FLOAT_EQ(s.rotation.z, 5 * 0.052359879f);
            EXPECT_EQ(o.rotation, (LVec3{0, s.rotation.y, -s.rotation.z}));
        } else {
            EXPECT_FLOAT_EQ(s.rotation.y, 5 * 0.052359879f);
            EXPECT_EQ(o.rotation, (LVec3{4.712389f, -s.rotation.y, 0}));
        }
        dropAll();
    }
}

// A circle given a target character opens at its x and z, at the height given.
TEST_F(MagicCircle, OpensUnderItsTarget) {
    for (const Kind kind : {kStream, kThunder, kYellow, kMagenta}) {
        LCharacter& target = character(2, 0, 0, {7, 5, -2});
        const ObjectHandle h = open(kind, 0, target.handle);
        EXPECT_EQ(shot(h)->position, (LVec3{7, 2, -2})) << kind;
        dropAll();
    }
}

// The yellow and magenta circles throw a spark every active step and hurt from the 30th active
// step on, never while growing; yellow by the owner's Mind, magenta by 10.
TEST_F(MagicCircle, GroundCirclesHurtFromTheirThirtiethActiveStep) {
    struct Case {
        Kind kind;
        std::uint32_t word;
        float strength;
        std::int16_t damage;
    };
    for (const Case c : {Case{kYellow, 0x10303, 0.001f, 20}, Case{kMagenta, 0x10307, 0.5f, 10}}) {
        LCharacter& me = character(4, 13);
        const ObjectHandle h = open(c.kind, me.handle, 0, 10);
        EXPECT_EQ(shot(h)->currentTeam, 4);
        while (shot(h)->phase == 0) {
            clearAttacks();
            steps(1);
            ASSERT_TRUE(attacks().empty());
        }
        for (int active = 1; active <= 30; ++active) {
            clearAttacks();
            steps(1);
            ASSERT_EQ(attacks().size(), active < 30 ? 0u : 1u) << active;
        }
        int sparks = 0;
        for (const LEffect* e : effects()) sparks += e->velocity == LVec3{0, 0.02f, 0};
        EXPECT_GE(sparks, 29);
        const AttackEntry e = attacks()[0];
        expectWord(e, c.word);
        EXPECT_EQ(e.centre, (LVec3{1, 2, 3}));
        EXPECT_FLOAT_EQ(e.half.x, 2.6f);
        EXPECT_EQ(e.half.y, 0.25f);
        EXPECT_FLOAT_EQ(e.half.z, 2.6f);
        EXPECT_EQ(e.dir, (LVec3{0, 0, 1}));
        EXPECT_EQ(e.force, c.strength);
        EXPECT_EQ(e.duration, 30);
        EXPECT_EQ(e.redPower, c.damage);
        dropAll();
    }
}

// The stream circle charges its orb on its first active step and fires its flare stream on
// the 60th: along +x, 20 long, in its colour, on the ownerless stream's team 6, with the circle's
// damage.
TEST_F(MagicCircle, StreamCircleChargesThenFiresItsStream) {
    LCharacter& me = character(3, 13);
    const ObjectHandle h = open(kStream, me.handle);
    while (shot(h)->phase == 0) steps(1);
    steps(1);
    int orbs = 0;
    for (LEffect* e : effects())
        if (std::strcmp(e->name, "Genkidama") == 0) {
            ++orbs;
            EXPECT_FLOAT_EQ(e->position.x, 1);
            EXPECT_FLOAT_EQ(e->position.z, 3.01f);
        }
    EXPECT_EQ(orbs, 1);
    steps(58);
    EXPECT_EQ(liveShots(), 1);
    steps(1);
    std::vector<LShot*> streams;
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (!o->dead && o->isKindOf(ObjectKind::Shot) && o->handle != h)
            streams.push_back(static_cast<LShot*>(o));
    ASSERT_GE(streams.size(), 1u);
    const LShot& stream = *streams[0];
    EXPECT_EQ(stream.currentTeam, 6);
    EXPECT_EQ(stream.range, 20);
    EXPECT_EQ(stream.colour, shot(h)->colour);
    EXPECT_GT(stream.velocity.x, 0);
    EXPECT_EQ(stream.damage, 7);
}

// The thunder circle strikes every third active step from 60 to 108: a clap and two bolts of
// the table's size, one above the other, the first on its centre and the rest around its edge.
TEST_F(MagicCircle, ThunderStrikesFollowTheTable) {
    struct Strike {
        int frame;
        float dx, dz, width, height;
    };
    const Strike table[] = {
        {60, 0, 0, 5, 5},       {63, 0, -4, 2.5f, 2.5f},     {66, 1.5f, -4, 1.25f, 2.5f},
        {75, 4, 0, 2.5f, 2.5f}, {90, -1.5f, 4, 1.25f, 2.5f}, {108, -1.5f, -4, 1.25f, 2.5f}};
    LCharacter& me = character(5, 5);
    const ObjectHandle h = open(kThunder, me.handle);
    while (shot(h)->phase == 0) steps(1);
    presentation.played.clear();
    std::vector<int> strikeFrames;
    std::vector<LShot*> seen;
    for (int i = 0; i < 120; ++i) {
        const int frame = shot(h)->framesAlive;
        steps(1);
        std::vector<LShot*> fresh;
        for (LShot* b : named("ThunderShot"))
            if (std::find(seen.begin(), seen.end(), b) == seen.end()) fresh.push_back(b);
        if (fresh.empty()) continue;
        strikeFrames.push_back(frame);
        ASSERT_EQ(fresh.size(), 2u) << frame;
        seen.insert(seen.end(), fresh.begin(), fresh.end());
        for (const Strike& k : table) {
            if (k.frame != frame) continue;
            for (int j = 0; j < 2; ++j) {
                const LShot& b = *fresh[std::size_t(j)];
                EXPECT_FLOAT_EQ(b.position.x, 1 + k.dx) << frame;
                EXPECT_FLOAT_EQ(b.position.y, 2 + k.height * (j == 0 ? 1.28f : 3.84f)) << frame;
                EXPECT_FLOAT_EQ(b.position.z, 3 + k.dz + 0.01f) << frame;
                EXPECT_EQ(b.range, k.width) << frame;
                EXPECT_EQ(b.scale.y, k.height) << frame;
                EXPECT_EQ(b.trailCounter, k.frame == 60 ? 119 : 89) << frame;
                EXPECT_EQ(b.owner, me.handle);
                EXPECT_EQ(b.damage, 20);  // 20 x (5 + 3) / 8
                EXPECT_EQ(b.currentTeam, 5);
            }
        }
    }
    std::vector<int> expected;
    for (int f = 60; f <= 108; f += 3) expected.push_back(f);
    EXPECT_EQ(strikeFrames, expected);
    EXPECT_EQ(played(116), 17);
    EXPECT_EQ(played(55), 34);
}

// A bolt of count 120 widens toward its width, makes 119 attack entries, hits anew at counts
// 110, 100, ..., 10, narrows over its last 10 steps and ends in the next.
TEST_F(MagicCircle, ThunderShotWidensRehitsAndNarrows) {
    LCharacter& me = character(2, 5);
    presentation.played.clear();
    ObjectHandle h = 0;
    spawnThunderShot(&h, 120, 0, me.handle, 0, 1, 0, 0.25f, 0, 0, 4, 2, 16);
    EXPECT_EQ(presentation.played, std::vector<int>{55});
    LShot& s = *shot(h);
    EXPECT_EQ(s.animId, 13);
    EXPECT_EQ(s.colour, (LColour{0.25f, 0.75f, 1, 1}));
    EXPECT_EQ(s.scale.x, 0);
    EXPECT_EQ(s.damage, 16);
    EXPECT_EQ(s.currentTeam, 2);
    std::vector<int> rehitCounts;
    int entries = 0;
    float widest = 0;
    for (int step = 1; step <= 120; ++step) {
        const float before = s.scale.x;
        s.hitHistoryClear(0, 9);
        clearAttacks();
        steps(1);
        entries += int(attacks().size());
        if (s.state == kShotFinished) break;
        if (s.hitHistoryTest(0, 9)) rehitCounts.push_back(s.trailCounter);
        if (s.trailCounter > 10)
            EXPECT_GE(s.scale.x, before) << step;
        else
            EXPECT_LT(s.scale.x, before) << step;
        widest = std::max(widest, s.scale.x);
        EXPECT_EQ(s.position.x, 0.25f * float(step));
        const AttackEntry e = attacks()[0];
        expectWord(e, 0x1010304);
        EXPECT_FLOAT_EQ(e.half.x, s.scale.x * 0.24f);
        EXPECT_FLOAT_EQ(e.half.y, 2 * 1.28f);
        EXPECT_EQ(e.duration, 30);
    }
    EXPECT_EQ(entries, 119);
    EXPECT_EQ(rehitCounts, (std::vector<int>{110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}));
    EXPECT_LE(widest, 4);
    EXPECT_GT(widest, 3.9f);
    steps(1);
    EXPECT_EQ(shot(h), nullptr);
}

// With no object slot left a circle plays only its sound and a bolt only its spark sound; out
// holds 0.
TEST_F(MagicCircle, ObjectLimitLeavesOnlyTheSound) {
    ObjectHandle h = 0;
    while (liveObjects() < kShotEffectLimit)
        spawnZoomEffect(nullptr, 4, 0, 0, 0, 0, {}, {}, 1, 1, 0, 2, kTexFlare, kEffectForever,
                        {1, 1, 1, 1});
    for (const Kind kind : {kStream, kThunder, kYellow, kMagenta}) {
        presentation.played.clear();
        EXPECT_EQ(open(kind), 0u) << kind;
        EXPECT_EQ(presentation.played, std::vector<int>{80}) << kind;
    }
    presentation.played.clear();
    h = 1;
    spawnThunderShot(&h, 90, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 10);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(presentation.played, std::vector<int>{55});
    EXPECT_EQ(liveObjects(), kShotEffectLimit);
}

// A circle given a size that is not a number opens at once, acts for its time and closes at
// once, instead of living on: one step to open, 120 active, one to close and one to go.
TEST_F(MagicCircle, SizeNotANumberStillCloses) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Kind kind : {kYellow, kMagenta}) {
        const ObjectHandle h = open(kind, 0, 0, nan);
        int n = 0;
        while (shot(h) && n < 200) {
            steps(1);
            ++n;
        }
        EXPECT_EQ(n, 1 + 120 + 1 + 1) << kind;
    }
}

// Owner-gone cases: every circle and a bolt whose owner (and target) dies before its first step,
// while it grows or while it acts runs its course to the end.
TEST_F(MagicCircle, OwnerGoneCases) {
    struct Case {
        int kind;  // a circle kind, or 4 for a bolt
        int stepsBefore;
    };
    const Case cases[] = {{kStream, 0},    {kStream, 100}, {kThunder, 0},
                          {kThunder, 110}, {kYellow, 10},  {kYellow, 90},
                          {kMagenta, 60},  {4, 0},         {4, 50}};
    for (const Case& c : cases) {
        LCharacter& me = character(3, 9);
        ObjectHandle h = 0;
        if (c.kind == 4)
            spawnThunderShot(&h, 90, 0, me.handle, 0, 1, 0, 0, 0, 0, 2, 2, 16);
        else
            h = open(Kind(c.kind), me.handle, me.handle);
        steps(c.stepsBefore);
        killObject(&me);
        purgeDeadObjects();
        int n = 0;
        while (liveShots() > 0 && n < 1000) {
            steps(1);
            ++n;
        }
        EXPECT_LT(n, 1000) << c.kind << " " << c.stepsBefore;
        dropAll();
    }
}

// Bolts a thunder circle calls once its owner is gone take team 9 and the unscaled damage.
TEST_F(MagicCircle, BoltsOfAnOwnerlessCircleFallToTeamNine) {
    LCharacter& me = character(3, 13);
    const ObjectHandle h = open(kThunder, me.handle);
    while (shot(h)->phase == 0) steps(1);
    killObject(&me);
    purgeDeadObjects();
    steps(60);
    const std::vector<LShot*> bolts = named("ThunderShot");
    ASSERT_EQ(bolts.size(), 2u);
    for (const LShot* b : bolts) {
        EXPECT_EQ(b->currentTeam, 9);
        EXPECT_EQ(b->damage, 20);
    }
}

}  // namespace
