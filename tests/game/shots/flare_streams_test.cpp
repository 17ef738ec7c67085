// The flare stream: the emitter riding on its caster, its one flare a step moving with it, how it
// stops (its count, the stream-stop flag, a hit on the caster, a gone caster), and its flares'
// entries; and a carrier's payload hurting a character in the fight harness.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/objects/chara_type_param.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"
#include "game/shots/shot_spawners.h"
#include "plain_fight_support.h"
#include "shot_test_support.h"

namespace {

constexpr std::uint32_t kStreamTexture = 20;

const LCharaTypeParam kStreamBodyTwoHigh = [] {
    LCharaTypeParam p;
    p.bodyHeight = 2;
    return p;
}();

class FlareStreams : public ShotTest {
protected:
    static LCharacter& caster(LVec3 at = {}, std::int16_t mind = 0) {
        LCharacter& c = character(1, mind, 0, at);
        c.typeParam = &kStreamBodyTwoHigh;
        return c;
    }
    // The live flares of the emitter, oldest first.
    static std::vector<LShot*> flares(ObjectHandle emitter) {
        std::vector<LShot*> out;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot) &&
                static_cast<LShot*>(o)->owner == emitter)
                out.push_back(static_cast<LShot*>(o));
        return out;
    }
    int shownSince(std::size_t mark, std::uint32_t id) {
        int n = 0;
        for (std::size_t i = mark; i < presentation.nodes.size(); ++i)
            n += textureId(presentation.nodes[i]->texture) == id;
        return n;
    }
};

// Fault exposed: an emitter that swaps its sounds, looks, team, damage, place or direction, or
// leaves its caster's stop flag set (the stream would stop at once).
TEST_F(FlareStreams, EmitterFillsItsValues) {
    for (const std::int16_t count : {std::int16_t(120), std::int16_t(121)}) {
        presentation.played.clear();
        LCharacter& me = caster({2, 0, 1}, 13);
        me.moveFlags |= kMoveStreamStop;
        ObjectHandle h = 0;
        const std::size_t mark = presentation.nodes.size();
        spawnFlareStreamEmitter(&h, 5, 1, me.handle, 0, 1.5f, 0.01f, 3, 0, 4, 10, 0.5f, count,
                                0xFF4080C0);
        EXPECT_EQ(presentation.played, std::vector<int>{count == 120 ? 93 : 95});
        LShot& s = *shot(h);
        EXPECT_EQ(textureId(presentation.nodes[mark]->texture), kStreamTexture);
        EXPECT_EQ(s.blendMode, 2u);
        EXPECT_EQ(s.scale.x, 5);
        EXPECT_EQ(s.scale.y, 5);
        EXPECT_EQ(s.speed, 5);
        EXPECT_EQ(s.colour, (LColour{1, 64 / 255.0f, 128 / 255.0f, 192 / 255.0f}));
        EXPECT_EQ(s.currentTeam, 1);
        EXPECT_EQ(s.damage, 10);
        EXPECT_EQ(s.position, (LVec3{3, 1.5f, 1.01f}));
        EXPECT_FLOAT_EQ(s.velocity.x, 0.6f);
        EXPECT_FLOAT_EQ(s.velocity.z, 0.8f);
        EXPECT_EQ(me.moveFlags & kMoveStreamStop, 0);
        killObject(&s);
        killObject(&me);
    }
    // No owner: the offset is a stage position, team 6, the damage as given.
    ObjectHandle h = 0;
    spawnFlareStreamEmitter(&h, 5, 1, 0, 0, 1.5f, 0.01f, 1, 0, 0, 10, 0.5f, 10, 0xFFFFFFFF);
    EXPECT_EQ(shot(h)->position, (LVec3{1, 1.5f, 0.01f}));
    EXPECT_EQ(shot(h)->currentTeam, 6);
    EXPECT_EQ(shot(h)->damage, 5);
}

// The stream rides on its caster: the emitter keeps its offset, each flare keeps its distance
// along the stream from the emitter; it sends count flares in count steps, shrinks while the last
// one flies, and ends with its flares gone.
TEST_F(FlareStreams, StreamFollowsItsCasterAndRunsItsCourse) {
    LCharacter& me = caster();
    ObjectHandle h = 0;
    spawnFlareStreamEmitter(&h, 5, 1, me.handle, 0, 1, 0, 1, 0, 0, 3.1f, 1, 5, 0xFF4040FF);
    const std::size_t mark = presentation.nodes.size();
    for (int i = 0; i < 5; ++i) {
        me.position.x += 0.5f;
        steps(1);
        EXPECT_EQ(shot(h)->position, (LVec3{me.position.x + 1, 1, 0}));
        if (i == 0) {  // the first flare, made after its turn, waits at the emitter
            ASSERT_EQ(flares(h).size(), 1u);
            EXPECT_EQ(flares(h)[0]->state, kShotNew);
            EXPECT_EQ(flares(h)[0]->position, shot(h)->position);
        }
        for (LShot* f : flares(h)) {
            if (f->state == kShotNew) continue;  // made this step after its own turn
            const float along = f->position.x - shot(h)->position.x;
            EXPECT_NEAR(along / 0.6f, std::round(along / 0.6f), 1e-4f);
            EXPECT_GT(along, 0);
            EXPECT_EQ(f->position.y, 1);
        }
    }
    EXPECT_EQ(shownSince(mark, kTexFlare), 5);  // one flare a step
    const float full = shot(h)->scale.x;
    steps(1);
    EXPECT_FLOAT_EQ(shot(h)->scale.x, full * 0.9f);
    int n = 1;
    while (shot(h) && n < 20) {
        steps(1);
        ++n;
    }
    EXPECT_EQ(n, 1 + 5 + 1);  // shrinks for the flares' life of 5 steps, then is removed
    steps(2);
    EXPECT_TRUE(flares(h).empty());
    EXPECT_EQ(shownSince(mark, kStreamTexture), 0);  // the flares ran out, not into anything
}

// The stream stops at the emitter's next update when its caster carries the stream-stop flag;
// its flares vanish a step after the emitter, without a flash.
TEST_F(FlareStreams, StreamStopsOnTheStopFlag) {
    LCharacter& me = caster();
    ObjectHandle h = 0;
    spawnFlareStreamEmitter(&h, 5, 1, me.handle, 0, 1, 0, 1, 0, 0, 20, 1, 60, 0xFF4040FF);
    steps(5);
    ASSERT_EQ(flares(h).size(), 5u);
    const std::size_t mark = presentation.nodes.size();
    me.moveFlags |= kMoveStreamStop;
    steps(1);
    EXPECT_EQ(shot(h)->state, kShotFinished);
    steps(1);
    EXPECT_EQ(shot(h), nullptr);
    steps(2);
    EXPECT_TRUE(flares(h).empty());
    EXPECT_EQ(shownSince(mark, kStreamTexture), 0);
}

// A flare's entry knocks toward its own travel: a stream to the left knocks to the left.
TEST_F(FlareStreams, FlareEntryKnocksAlongTheStream) {
    for (const float dx : {1.0f, -1.0f}) {
        ObjectHandle h = 0;
        spawnFlareStreamEmitter(&h, 5, 0, 0, 0, 1, 0, dx, 0, 0, 20, 1, 60, 0xFF4040FF);
        steps(2);  // the first flare thinks from the second step on
        clearAttacks();
        steps(1);
        std::vector<AttackEntry> entries = attacks();
        ASSERT_FALSE(entries.empty());
        const AttackEntry& e = entries[0];
        expectWord(e, 0x302);
        EXPECT_EQ(e.dir, (LVec3{dx, 0.2f, 0}));
        EXPECT_EQ(e.force, 2.0f);
        EXPECT_EQ(e.duration, 30);
        EXPECT_EQ(e.redPower, 5);
        const LShot& f = *flares(h)[0];
        EXPECT_FLOAT_EQ(e.half.x, f.scale.x / 10 * 0.75f);
        EXPECT_GE(f.scale.x, 10 * 0.75f * 0.9f);
        EXPECT_LE(f.scale.x, 10 * 0.75f * 1.1f);
        killObject(shot(h));
        for (LShot* g : flares(h)) killObject(g);
    }
}

// A stream aimed at a target keeps the direction it had at launch.
TEST_F(FlareStreams, AimIsFixedAtLaunch) {
    LCharacter& me = caster();
    LCharacter& foe = character(2, 0, 0, {4, 0, 3});
    foe.typeParam = &kStreamBodyTwoHigh;
    ObjectHandle h = 0;
    spawnFlareStreamEmitter(&h, 5, 0, me.handle, foe.handle, 1, 0, -1, 0, 0, 20, 1, 60, 0xFF4040FF);
    EXPECT_FLOAT_EQ(shot(h)->velocity.x, 0.8f);
    EXPECT_FLOAT_EQ(shot(h)->velocity.z, 0.6f);
    foe.position = {-4, 0, -3};
    steps(3);
    EXPECT_FLOAT_EQ(shot(h)->velocity.x, 0.8f);
    EXPECT_FLOAT_EQ(shot(h)->velocity.z, 0.6f);
}

// A stream with no direction leaves its flares at the emitter for range / 0.001 steps, held at
// the count's largest value. Fault exposed: the life wrapping through 16 bits to 1, so a still
// stream of range 40 vanished in two steps.
TEST_F(FlareStreams, StillStreamFlaresLiveTheirWholeCount) {
    ObjectHandle h = 0;
    spawnFlareStreamEmitter(&h, 5, 0, 0, 0, 1, 0, 0, 0, 0, 40, 1, 3, 0xFF4040FF);
    steps(3);
    const std::vector<LShot*> live = flares(h);
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0]->topSpeed, 32767 - 2);
    EXPECT_EQ(live[0]->position, shot(h)->position);
}

// Casters and emitters gone mid-stream: the emitter ends at its next update, its flares at
// theirs, without flashes (the sanitizer run watches the memory).
TEST_F(FlareStreams, OwnersGoneMidStream) {
    enum class Gone { Caster, Emitter, MovingOwner };
    for (const Gone gone : {Gone::Caster, Gone::Emitter, Gone::MovingOwner}) {
        ObjectHandle owner = caster().handle;
        if (gone == Gone::MovingOwner) {  // a moving object that is no character: an effect
            spawnScaleEffect(&owner, 0, 1, 0, 0, {}, {}, 1, 1, 0, 2, 0.01f, {1, 1, 1, 1});
            ASSERT_NE(owner, 0u);
        }
        ObjectHandle h = 0;
        spawnFlareStreamEmitter(&h, 5, 1, owner, 0, 1, 0, 1, 0, 0, 20, 1, 60, 0xFF4040FF);
        steps(4);
        const std::size_t mark = presentation.nodes.size();
        killObject(lookupObject(gone == Gone::Emitter ? h : owner));
        steps(4);
        EXPECT_EQ(shot(h), nullptr);
        EXPECT_TRUE(flares(h).empty());
        EXPECT_EQ(shownSince(mark, kStreamTexture), 0);
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead) killObject(o);
        purgeDeadObjects();
    }
}

class FlareFight : public PlainFightTest {
protected:
    void SetUp() override {
        PlainFightTest::SetUp();
        for (const std::uint32_t id : {std::uint32_t(kTexFlare), kStreamTexture})
            cache.preloadEffectTexture(id, false);
        thrower.stats[kStatAttack] = 5;
        caster.setAllHp(500);
    }

    LCharacter& caster = h.spawn(70, kControllerNone, 1, -3, 1, false);
    LCharacter& thrower = h.spawn(70, kControllerNone, 2, 3, 1, true);
};

// A kunai that hits the caster in the middle of its stream ends the stream.
TEST_F(FlareFight, HittingTheCasterStopsTheStream) {
    ObjectHandle stream = 0;
    spawnFlareStreamEmitter(&stream, 5, 0.5f, caster.handle, 0, 1.2f, 0.01f, -1, 0, 0, 5, 0.5f, 240,
                            0xFF4040FF);
    h.run(5);
    ASSERT_NE(lookupObject(stream), nullptr);
    ObjectHandle k = 0;
    spawnKunaiShot(&k, 40, thrower.position.x - 0.5f, thrower.handle, caster.handle, 1,
                   thrower.position.z, -1, 0, 0, 0.4f, 20, 1);
    int n = 0;
    while (caster.hp == 500 && n < 120) {
        h.step();
        ++n;
    }
    ASSERT_LT(caster.hp, 500);
    h.run(3);
    EXPECT_EQ(lookupObject(stream), nullptr);
}

// A blue flare that reaches a character only knocks it; the blue explosion it leaves there does
// the harm.
TEST_F(FlareFight, BlueFlareHurtsThroughItsExplosion) {
    caster.stats[kStatMind] = 5;
    thrower.setAllHp(500);
    ObjectHandle f = 0;
    spawnBlueFlareShot(&f, 40, caster.position.x + 0.5f, caster.handle, thrower.handle, 1,
                       caster.position.z, 1, 0, 0, 0.4f, 20, 2);
    ASSERT_NE(f, 0u);
    // Up to the resolution in which the flare's own entry meets the thrower.
    int n = 0;
    while (lookupObject(f) && static_cast<LShot*>(lookupObject(f))->records[0].hitTarget == 0 &&
           n < 120) {
        h.step();
        ++n;
    }
    ASSERT_NE(lookupObject(f), nullptr);
    ASSERT_LT(n, 120);
    EXPECT_EQ(thrower.hp, 500);
    h.run(60);
    EXPECT_EQ(lookupObject(f), nullptr);
    EXPECT_LT(thrower.hp, 500);
}

}  // namespace
