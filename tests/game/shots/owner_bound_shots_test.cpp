// The feeler, the root and the two beams: where they stand, what they add each step, how the
// beams latch and drain, and that each ends with its owner.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "game/objects/stat_block.h"
#include "game/shots/owner_bound_shots.h"
#include "game/shots/shot_spawners.h"
#include "shot_test_support.h"

namespace {

constexpr std::uint16_t kGripping = 187;
constexpr std::uint16_t kSpellCaster = 28, kSpellCasting = 186;
constexpr std::uint16_t kVoiceCaster = 19, kVoiceCasting = 157;

class OwnerBoundShots : public ShotTest {
protected:
    // The push boxes added since the last resolution.
    static std::vector<PushEntry> pushes() {
        const HitPool<PushEntry>& pool = stageWorld().hits.push;
        return {pool.entries.begin(), pool.entries.begin() + pool.count};
    }
    static void clearPools() {
        clearAttacks();
        stageWorld().hits.push.count = 0;
        stageWorld().hits.body.count = 0;
    }
    static void dropObject(LObject& o) {
        killObject(&o);
        purgeDeadObjects();
    }
    // A caster of a beam-casting type, in its casting action.
    static LCharacter& caster(std::uint16_t typeId, std::uint16_t action, std::int16_t mind) {
        LCharacter& c = character(1, mind, 0, {0, 1, 0});
        c.typeId = typeId;
        c.actionNumber = action;
        return c;
    }
    // A victim on the other team whose base Mind and Defence are 20.
    static LCharacter& victim(LVec3 at = {3, 0, 0}) {
        LCharacter& v = character(2, 20, 0, at);
        v.baseStats[kStatMind] = v.baseStats[kStatDefence] = 20;
        v.stats = v.baseStats;
        v.setAllHp(100);
        v.setAllMp(50);
        return v;
    }
    // One step of the object update, then the hit resolution with the victim's body box at its
    // own position (half size 0.5).
    static void stepAgainst(const LCharacter& v) {
        steps(1);
        BodyEntry body;
        body.owner = v.handle;
        body.centre = v.position;
        body.half = {0.5f, 0.5f, 0.5f};
        stageWorld().hits.body.add(body);
        resolveHits();
    }
};

using Spawn = std::function<void(ObjectHandle*, ObjectHandle owner)>;

struct Family {
    const char* name;
    Spawn spawn;
    std::uint16_t typeId, action;  // what keeps the shot alive on its owner
};

const Family kFamilies[] = {
    {"feeler", [](ObjectHandle* out, ObjectHandle o) { spawnFeelerShot(out, 0, 0, o, 0, 0, 0); }, 0,
     0},
    {"root", [](ObjectHandle* out, ObjectHandle o) { spawnRootFeelerShot(out, 0, o, 0, 0, 0, 1); },
     0, kGripping},
    {"voice beam",
     [](ObjectHandle* out, ObjectHandle o) {
         spawnVoiceBeamShot(out, 0.5f, o, 0, 1, 0, 0.1f, 50, 1);
     },
     kVoiceCaster, kVoiceCasting},
    {"spell beam",
     [](ObjectHandle* out, ObjectHandle o) {
         spawnSpellBeamShot(out, 0.5f, o, 0, 1, 0, 0.1f, 50, 1);
     },
     kSpellCaster, kSpellCasting},
};

// Fault exposed: spawners that read a missing owner (the beams place themselves from it) or
// make an ownerless shot that then never ends.
TEST_F(OwnerBoundShots, SpawnersRefuseWithoutALiveCharacterOwner) {
    ObjectHandle blast = 0;
    spawnBlueExplosionShot(&blast, 10, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    LCharacter& gone = character(1);
    const ObjectHandle goneHandle = gone.handle;
    dropObject(gone);
    for (const Family& f : kFamilies) {
        for (ObjectHandle owner : {ObjectHandle(0), goneHandle, blast}) {
            const int before = liveObjects();
            ObjectHandle out = 123;
            f.spawn(&out, owner);
            EXPECT_EQ(out, 0u) << f.name << " " << owner;
            EXPECT_EQ(liveObjects(), before) << f.name;
        }
    }
}

// Fault exposed: a shot that outlives its owner and reads it after it is freed (the sanitizer
// run catches the read); each family ends at its next update once its owner is gone, also a
// beam that has latched.
TEST_F(OwnerBoundShots, EndWithTheirOwner) {
    for (const Family& f : kFamilies) {
        for (bool latched : {false, true}) {
            LCharacter& o = caster(f.typeId, f.action, 10);
            LCharacter& v = victim({0.5f, 1, 0});
            ObjectHandle h = 0;
            f.spawn(&h, o.handle);
            ASSERT_NE(h, 0u) << f.name;
            steps(3);
            if (latched) shot(h)->records[0].hitTarget = v.handle;
            steps(1);
            ASSERT_NE(shot(h), nullptr) << f.name;
            dropObject(o);
            steps(2);
            EXPECT_EQ(shot(h), nullptr) << f.name << " latched " << latched;
            dropObject(v);
            clearPools();
        }
    }
}

// A feeler stands beside its target on the ground, 2.5 to the side the flag gives, mirrored for
// side 1, and swings toward the target only in frames 10 to 19 of its swing, dealing half its
// damage as second damage; its push box stands every step, fixed.
TEST_F(OwnerBoundShots, FeelerStandsBesideItsTargetAndSwingsOnce) {
    struct Case {
        std::uint8_t side;
        float standX, hitX, pushX;
        bool mirrored;
    };
    for (const Case c : {Case{1, 2.5f, 4, 3, true}, Case{0, 7.5f, 6, 7, false}}) {
        LCharacter& o = character(3, 0, 5);
        LCharacter& t = victim({5, 2, 1});
        ObjectHandle h = 0;
        spawnFeelerShot(&h, c.side, 0, o.handle, t.handle, 9, 9);
        LShot& s = *shot(h);
        EXPECT_EQ(s.position, (LVec3{c.standX, 0, 1}));
        EXPECT_EQ((s.animFlags & kAnimMirrorX) != 0, c.mirrored);
        EXPECT_EQ(s.currentTeam, 3);
        EXPECT_EQ(s.damage, 30) << "(Attack 5 + 3) x 30 / 8";
        EXPECT_EQ(s.animId, 100);
        clearPools();
        steps(1);
        EXPECT_TRUE(attacks().empty()) << "rising does not hurt";
        ASSERT_EQ(pushes().size(), 1u);
        EXPECT_EQ(pushes()[0].centre, (LVec3{c.pushX, 1.5f, 1}));
        EXPECT_EQ(pushes()[0].half, (LVec3{0.5f, 1.5f, 0.5f}));
        EXPECT_EQ(pushes()[0].pushFlags, kPushFixed);
        s.frameInfo.frameIndex = 27;
        steps(1);
        EXPECT_EQ(s.animId, 110) << "frame 27 of the rise starts the swing";
        for (int frame : {9, 10, 19, 20}) {
            clearPools();
            s.frameInfo.frameIndex = std::uint16_t(frame);
            steps(1);
            const bool hurts = frame >= 10 && frame <= 19;
            ASSERT_EQ(attacks().size(), hurts ? 1u : 0u) << frame;
            if (!hurts) continue;
            const AttackEntry e = attacks()[0];
            EXPECT_EQ(e.centre, (LVec3{c.hitX, 1, 1}));
            EXPECT_EQ(e.half, (LVec3{1, 1, 0.5f}));
            EXPECT_EQ(e.redPower, 30);
            EXPECT_EQ(e.realPower, 15);
            EXPECT_EQ(e.force, 0.5f);
            EXPECT_EQ(e.duration, 30);
            EXPECT_EQ(e.reactionKind, 4);
        }
        s.frameInfo.animFinished = 1;
        steps(2);
        EXPECT_EQ(shot(h), nullptr) << "ends with its swing";
        dropObject(o);
        dropObject(t);
    }
}

// A root grips the ground under its target and hurts a victim standing in it once every 10
// steps with a tiny knock-back, and ends once its owner leaves the gripping action.
TEST_F(OwnerBoundShots, RootHurtsEveryTenStepsWhileItsOwnerGrips) {
    LCharacter& o = character(1, 0, 13);
    o.actionNumber = kGripping;
    LCharacter& v = victim({4, 0.6f, -1});
    ObjectHandle h = 0;
    spawnRootFeelerShot(&h, 0, o.handle, v.handle, 0, 0, 2);
    EXPECT_EQ(shot(h)->position, (LVec3{4, 0, -1}));
    EXPECT_EQ(shot(h)->damage, 10) << "(Attack 13 + 3) x 5 / 8";
    v.position = {4, 1, -0.5f};
    for (int i = 0; i < 30; ++i) stepAgainst(v);
    EXPECT_EQ(v.hitsTaken, 3);
    EXPECT_EQ(v.records[0].force, 0.01f);
    o.actionNumber = 1;
    steps(2);
    EXPECT_EQ(shot(h), nullptr);
}

// A spell beam reaches out, latches onto the character it touches, halves its Mind and drains
// (Mind + 3) / 8 MP a step down to an empty gauge, never below.
TEST_F(OwnerBoundShots, SpellBeamLatchesAndDrainsMpToEmpty) {
    LCharacter& o = caster(kSpellCaster, kSpellCasting, 13);  // drains 2 a step
    LCharacter& v = victim({1.2f, 1, 0});
    v.mp = 5;
    ObjectHandle h = 0;
    spawnSpellBeamShot(&h, 0.5f, o.handle, v.handle, 0, 0, 0.1f, 50, 1);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(shot(h)->colour, (LColour{1, 0.25f, 1, 1}));
    int n = 0;
    while (shot(h)->lockOnTarget != v.handle && n < 40) {
        stepAgainst(v);
        ++n;
    }
    ASSERT_EQ(shot(h)->lockOnTarget, v.handle) << "latched";
    EXPECT_EQ(shot(h)->phase, 1);
    std::vector<std::int16_t> mp;
    for (int i = 0; i < 4; ++i) {
        steps(1);
        mp.push_back(v.mp);
    }
    EXPECT_EQ(mp, (std::vector<std::int16_t>{3, 1, 0, 0}));
    EXPECT_EQ(v.stats[kStatMind], 10);
    EXPECT_EQ(v.hp, 100) << "the beam itself does no damage";
    EXPECT_EQ(shot(h)->position.x, (o.position.x + 0.5f + v.position.x) / 2);
    o.actionNumber = 1;
    steps(2);
    EXPECT_EQ(shot(h), nullptr) << "ends once the caster stops casting";
}

// Fault exposed: the voice beam's lowering wrapping the lower hit points round to a large
// positive value once they reach the bottom of their range.
TEST_F(OwnerBoundShots, VoiceBeamLowersRedHpAndSaturates) {
    LCharacter& o = caster(kVoiceCaster, kVoiceCasting, 40);  // lowers by 5 a step
    LCharacter& v = victim({2, 0, 0});
    v.lowerHp = -32760;
    ObjectHandle h = 0;
    spawnVoiceBeamShot(&h, 0.5f, o.handle, 0, 1, 0, 0.1f, 50, 1);
    steps(1);
    shot(h)->records[0].hitTarget = v.handle;
    steps(1);
    ASSERT_EQ(shot(h)->phase, 1);
    std::vector<std::int16_t> lower;
    for (int i = 0; i < 3; ++i) {
        steps(1);
        lower.push_back(v.lowerHp);
    }
    EXPECT_EQ(lower, (std::vector<std::int16_t>{-32765, -32768, -32768}));
    EXPECT_EQ(v.stats[kStatDefence], 10) << "Defence halved";
}

// Reaching its final extent tells the caster to stop; a stage prop it touches is not latched.
TEST_F(OwnerBoundShots, BeamSignalsItsCasterAndSkipsProps) {
    LCharacter& o = caster(kSpellCaster, kSpellCasting, 5);
    LCharacter& prop = victim({9, 0, 0});
    prop.objectClass = 1;
    ObjectHandle h = 0;
    spawnSpellBeamShot(&h, 0.5f, o.handle, 0, 0, 0, 0.25f, 1, 1);
    steps(1);
    EXPECT_EQ(o.work.word, 0);
    steps(1);
    EXPECT_EQ(o.work.word, 2) << "0.25 + 0.5 + 0.5 passes 1";
    shot(h)->records[0].hitTarget = prop.handle;
    steps(1);
    EXPECT_EQ(shot(h)->phase, 0);
    EXPECT_EQ(shot(h)->records[0].hitTarget, 0u);
    EXPECT_NE(shot(h)->state, kShotFinished);
}

// A reaching beam that clashes or meets a guard ends and tells its caster to stop.
TEST_F(OwnerBoundShots, BeamEndsOnAClashOrAGuard) {
    for (bool guard : {false, true}) {
        LCharacter& o = caster(kVoiceCaster, kVoiceCasting, 5);
        LCharacter& other = victim();
        ObjectHandle h = 0;
        spawnVoiceBeamShot(&h, 0.5f, o.handle, 0, 1, 0, 0.1f, 50, 1);
        steps(1);
        LReceivedHit& r = shot(h)->records[0];
        (guard ? r.guardMet : r.clashPartner) = other.handle;
        steps(1);
        EXPECT_EQ(o.work.word, 2) << guard;
        EXPECT_EQ(r.guardMet, 0u);
        EXPECT_EQ(r.clashPartner, 0u);
        steps(1);
        EXPECT_EQ(shot(h), nullptr) << guard;
    }
}

}  // namespace
