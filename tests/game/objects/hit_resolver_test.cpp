/*
 * Exercises hit resolution end to end: a test builds characters, enters attack, guard, body or
 * push boxes in the pools under their owners' handles, runs a resolver, then reads the outcome
 * from the owners' fields and their first hit record. Most cases go through resolveHits, which
 * also flips the attack buffers; others call a resolver directly on the pools, which leaves the
 * attack entries in the current buffer. An attack lands only while its owner's hit history permits
 * it, so repeated steps need a re-arm. The damage formula and the landing sounds are checked at
 * the end without the pools.
 */
#include "game/objects/hit_resolver.h"

#include <gtest/gtest.h>

#include "game/objects/damage.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/landing_sounds.h"
#include "game/objects/object_classes.h"
#include "game/objects/stage_world.h"
#include "hit_test_support.h"

namespace {

// Gives each test a reset set of pools and a TestStage as the world's view. Pools are reset on
// both sides of a test because their entries name owners by handle and would outlast the objects.
class HitResolution : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        resetHitPools();
        stageWorld().setView(&stage);
    }
    void TearDown() override {
        resetHitPools();
        ObjectTest::TearDown();
    }

    // Each case of a table on an empty world and empty hit pools.
    void freshRound() {
        // Tables loop inside one test, so SetUp does not run between cases. Without this, fighters
        // and unread entries of one case would meet those of the next.
        clearObjects();
        stageWorld().setView(&stage);
        resetHitPools();
    }
    HitPools& pools() { return stageWorld().hits; }
    // The current buffer is looked up on each call because resolveHits flips the buffers; a
    // reference kept across a step would point at the entries already resolved.
    void attack(const AttackEntry& e) { pools().currentAttacks().add(e); }

    TestStage stage;
};

// The same attack id overlaps the body in three successive steps, but only the first counts: the
// hit uses up the permission in the attacker's history. On x the attack spans 0.3 to 1.3 and the
// body 0.5 to 1.5.
TEST_F(HitResolution, BodyHitLandsOnceUntilTheHistoryIsRearmed) {
    LCharacter* attacker = makeFighter(1);
    LCharacter* target = makeFighter(2, {1, 0, 0});
    // Hit-stop depends on the target's flag; without it the attacker's hitStop below would stay 0.
    target->boxKinds |= kTakesHitStop;
    for (int step = 0; step < 3; ++step) {
        // Boxes are entered afresh every step, since resolving leaves the current attack buffer
        // empty.
        attack(attackAt(*attacker, {0.8f, 0, 0}));
        pools().body.add(bodyAt(*target, {1, 0, 0}));
        resolveHits();
    }
    EXPECT_EQ(target->hitsTaken, 1);
    EXPECT_EQ(attacker->hitsDealt, 1);
    const LReceivedHit& r = target->records[0];
    EXPECT_EQ(r.hitBy, attacker->handle);
    EXPECT_EQ(attacker->records[0].hitTarget, target->handle);
    EXPECT_EQ(r.contactBits, kContactWasHit);
    EXPECT_EQ(attacker->records[0].contactBits, kContactHit);
    EXPECT_EQ(r.redSum, 100);  // the one hit's power
    EXPECT_EQ(r.reactionKind, 0);
    EXPECT_EQ(r.duration, 12);
    EXPECT_EQ(attacker->hitStop, 4);
    // The shake is spread over the hit-stop frames: 0.06 over 4 frames gives a step of 0.015.
    EXPECT_FLOAT_EQ(target->hitShakeStep, 0.06f / 4);
    // Re-arming restores the permission, so the unchanged attack id lands a second time.
    attacker->rearmHitHistory();
    attack(attackAt(*attacker, {0.8f, 0, 0}));
    pools().body.add(bodyAt(*target, {1, 0, 0}));
    resolveHits();
    EXPECT_EQ(target->hitsTaken, 2);
}

// An attack frame whose record starts a new attack re-arms the history when it registers.
TEST_F(HitResolution, RegistrationRearmsOnANewAttack) {
    LCharacter* attacker = makeFighter(1);
    // makeFighter hands out an armed history. Zeroing it blocks the attack, because a set history
    // means "may hit" and not "has hit".
    attacker->hitHistory = {};
    LCharacter* target = makeFighter(2, {1, 0, 0});
    clearFrameBoxLists();
    FrameBoxLists& boxes = stageWorld().frameBoxes;
    boxes.list(1).count = 1;
    boxes.list(1).boxes[0] = {{0.8f, 0, 0}, {0.5f, 0.5f, 0}};
    boxes.attack[14] = 80;  // base red power 80
    // Zero marks the frame as a continuation, so registering it adds the pool entry but leaves the
    // cleared history alone.
    boxes.attack[kAttackNewByte] = 0;
    attacker->registerAttackBoxes(64, 1, 5);
    ASSERT_EQ(pools().currentAttacks().count, 1);
    const AttackEntry& e = pools().currentAttacks().entries[0];
    EXPECT_EQ(e.redPower, 80 * 8 / 8);
    EXPECT_EQ(e.half.z, 1.0f);  // a flat box gets depth
    pools().body.add(bodyAt(*target, {1, 0, 0}));
    resolveHits();
    EXPECT_EQ(target->hitsTaken, 0);  // history clear: this attack may not hit yet
    // Only this byte differs from the first registration, so the hit that follows can come from
    // nothing but the re-arm.
    boxes.attack[kAttackNewByte] = 1;
    attacker->registerAttackBoxes(64, 1, 5);
    pools().body.add(bodyAt(*target, {1, 0, 0}));
    resolveHits();
    EXPECT_EQ(target->hitsTaken, 1);
}

// Two attack boxes that meet clash. With 100 against 200 both sides still stagger; at 201 the
// stronger side comes through unaffected.
TEST_F(HitResolution, ClashStrengthsAndTheLaterEntrysHitStop) {
    const struct {
        std::int16_t redA, redB;
        std::uint8_t reactionA, reactionB;
    } cases[] = {
        {100, 100, kReactionStaggered, kReactionStaggered},
        {300, 100, kReactionUnaffected, kReactionStaggered},
        {100, 201, kReactionStaggered, kReactionUnaffected},
        {100, 200, kReactionStaggered, kReactionStaggered},
    };
    for (const auto& c : cases) {
        freshRound();
        LCharacter* a = makeFighter(1);
        LCharacter* b = makeFighter(2, {0.5f, 0, 0});
        a->boxKinds |= kTakesHitStop;
        AttackEntry ea = attackAt(*a, {0, 0, 0}, c.redA), eb = attackAt(*b, {0.5f, 0, 0}, c.redB);
        // Unequal hit-stops show that both entries count: the mean of 4 and 8 is 6, and doubled it
        // gives the 12 expected on each side.
        ea.hitStopFrames = 4;
        eb.hitStopFrames = 8;
        attack(ea);
        attack(eb);
        // Calling the resolver directly skips the buffer flip, so the second entry can still be
        // read from the current attacks below.
        pools().resolver(pools());
        EXPECT_EQ(a->records[0].reactionKind, c.reactionA) << c.redA << " vs " << c.redB;
        EXPECT_EQ(b->records[0].reactionKind, c.reactionB) << c.redA << " vs " << c.redB;
        EXPECT_EQ(a->records[0].clashPartner, b->handle);
        EXPECT_EQ(a->records[0].contactBits, kContactClash);
        EXPECT_EQ(a->hitStop, 12);  // the mean, doubled
        EXPECT_EQ(b->hitStop, 12);
        // The clash rewrites the later entry itself, cutting its hit-stop from 8 to 1.
        EXPECT_EQ(pools().currentAttacks().entries[1].hitStopFrames, 1);
        // A clash adds only an eighth of the other side's red power, rounded down: 201 gives 25.
        EXPECT_EQ(a->records[0].redSum, c.redB >> 3);
        if (c.reactionA == kReactionStaggered) {
            // A staggered side's time grows with the opponent's power: 201 gives (0.1005 + 0.5) /
            // 0.1 * 2 = 12.01, cut to 12.
            EXPECT_EQ(a->records[0].duration, int((c.redB / 2000.0f + 0.5f) / 0.1f * 2));
        }
    }
}

TEST_F(HitResolution, NoClashKindStillHitsBodies) {
    LCharacter* a = makeFighter(1);
    LCharacter* b = makeFighter(2, {0.5f, 0, 0});
    AttackEntry ea = attackAt(*a, {0, 0, 0});
    // An attack of this kind passes through the other attack box without a clash, although the two
    // overlap, and its kind is handed on to the victim's record.
    ea.reactionKind = 15;
    attack(ea);
    attack(attackAt(*b, {0.5f, 0, 0}));
    pools().body.add(bodyAt(*b, {0.5f, 0, 0}));
    resolveHits();
    EXPECT_EQ(a->records[0].clashPartner, 0u);
    EXPECT_EQ(b->records[0].hitBy, a->handle);
    EXPECT_EQ(b->records[0].reactionKind, 15);
}

// An intangible object is hit only through its guard boxes while it guards; its own attacks still
// land on bodies (the skill mode's opening blow comes from an intangible character).
TEST_F(HitResolution, IntangibleBodiesAreNotHit) {
    // Both implementations must agree on this rule, so each is called directly on the same setup
    // instead of through the pools' chosen resolver.
    for (HitResolver resolver : {resolveHitsReference, resolveHitsFast}) {
        freshRound();
        LCharacter* a = makeFighter(1);
        LCharacter* b = makeFighter(2, {0.5f, 0, 0});
        b->boxKinds |= kIntangible;
        attack(attackAt(*a, {0, 0, 0}));
        pools().body.add(bodyAt(*b, {0.5f, 0, 0}));
        resolver(pools());
        EXPECT_EQ(b->hitsTaken, 0);
        EXPECT_EQ(b->records[0].contactBits, 0);
        EXPECT_EQ(a->hitsDealt, 0);

        // A direct resolver call does not flip the buffers, so the first half's entries must be
        // cleared by hand. The history is not re-armed: the refused contact did not use it up, and
        // the same attack id still lands below.
        resetHitPools();
        b->boxKinds &= ~kIntangible;
        a->boxKinds |= kIntangible;
        attack(attackAt(*a, {0, 0, 0}));
        pools().body.add(bodyAt(*b, {0.5f, 0, 0}));
        resolver(pools());
        EXPECT_EQ(b->hitsTaken, 1);
        EXPECT_EQ(b->records[0].hitBy, a->handle);
    }
}

// Guarding adds damage to the guard gauge. The second row goes from 95 to 130, past 99: on the
// ground that breaks the guard, empties the gauge and staggers for at least 60, while in the air
// the gauge is held at 99.
TEST_F(HitResolution, GuardBlocksAndBreaks) {
    const struct {
        std::uint16_t gauge;
        bool onGround;
        std::uint8_t reaction;
        std::uint16_t gaugeAfter, durationAtLeast;
    } cases[] = {
        {0, true, kReactionGuarded, 1 + 80 * 8 / 18, 12},  // Defence 10: 80 x 8 / 18 = 35
        {95, true, kReactionStaggered, 0, 60},             // beyond 99 on the ground: broken
        {95, false, kReactionGuarded, 99, 12},             // in the air the gauge stops at 99
    };
    for (const auto& c : cases) {
        freshRound();
        LCharacter* attacker = makeFighter(1);
        LCharacter* guard = makeFighter(2, {0.5f, 0, 0});
        guard->guardState = 1;
        // The row with gauge 0 really starts at 1, which is the 1 in its expected 1 + 35 = 36.
        guard->guardGauge = c.gauge ? c.gauge : 1;
        guard->stats[kStatDefence] = 10;
        guard->contactFlags = c.onGround ? kContactOnGround : 0;
        guard->maxMp = 30;
        guard->mp = 25;
        attack(attackAt(*attacker, {0, 0, 0}, 100, 80));
        // Guard boxes are attack entries too, with powers of their own. Those matter only when the
        // owner is not guarding.
        pools().guard.add(attackAt(*guard, {0.5f, 0, 0}));
        pools().resolver(pools());
        const LReceivedHit& r = guard->records[0];
        EXPECT_EQ(r.reactionKind, c.reaction) << c.gauge;
        EXPECT_EQ(guard->guardGauge, c.gaugeAfter) << c.gauge;
        EXPECT_GE(r.duration, c.durationAtLeast);
        EXPECT_EQ(r.guardedFrom, attacker->handle);
        EXPECT_EQ(attacker->records[0].guardMet, guard->handle);
        EXPECT_EQ(attacker->records[0].reactionKind, kReactionUnaffected);
        EXPECT_EQ(guard->mp, 30);  // 25 + 80 / 4, capped at maxMp
        // A guarded hit passes on the attack's own 4 frames, not the doubled mean used for
        // clashes.
        EXPECT_EQ(guard->hitStop, 4);
    }
}

// An attack on the guard box of an owner that does not guard is an exchange of blows: the
// weaker side staggers for a time from the other's power, hit-stops double, and only the
// attacker's sums grow (by an eighth of the guard entry's powers).
TEST_F(HitResolution, UnguardedGuardBoxesExchangeBlows) {
    const struct {
        std::int16_t attackRed, guardRed;
        std::uint8_t attackerReaction, ownerReaction;
    } cases[] = {
        {100, 300, kReactionStaggered, kReactionUnaffected},
        {300, 100, kReactionUnaffected, kReactionStaggered},
        {100, 150, kReactionStaggered, kReactionStaggered},
    };
    for (const auto& c : cases) {
        freshRound();
        LCharacter* attacker = makeFighter(1);
        LCharacter* owner = makeFighter(2, {0.5f, 0, 0});
        owner->maxMp = 100;
        attack(attackAt(*attacker, {0, 0, 0}, c.attackRed, 80));
        // The owner's guardState is left unset, and that alone turns this contact from a block
        // into an exchange.
        pools().guard.add(attackAt(*owner, {0.5f, 0, 0}, c.guardRed, 40));
        pools().resolver(pools());
        const LReceivedHit& ra = attacker->records[0];
        const LReceivedHit& ro = owner->records[0];
        SCOPED_TRACE(c.attackRed);
        EXPECT_EQ(ra.reactionKind, c.attackerReaction);
        EXPECT_EQ(ro.reactionKind, c.ownerReaction);
        // Each side's force comes from the other side's red power: a guard power of 150 gives the
        // attacker 150 / 2000 + 0.5 = 0.575.
        EXPECT_FLOAT_EQ(ra.force, float(c.guardRed) / 2000 + 0.5f);
        EXPECT_FLOAT_EQ(ro.force, float(c.attackRed) / 2000 + 0.5f);
        for (const LReceivedHit* r : {&ra, &ro}) {
            if (r->reactionKind == kReactionStaggered) {
                // The time follows from the force and is truncated: 0.575 / 0.1 * 2 = 11.5 becomes
                // 11. The unaffected side is skipped, as this rule covers only staggering.
                EXPECT_EQ(r->duration, std::uint16_t(int(r->force / 0.1f * 2)));
            }
        }
        EXPECT_EQ(attacker->hitStop, 8);  // the mean of 4 and 4, doubled
        EXPECT_EQ(owner->hitStop, 8);
        EXPECT_EQ(ra.redSum, c.guardRed >> 3);
        EXPECT_EQ(ra.realSum, 40 >> 3);
        EXPECT_EQ(ro.redSum, 0);
        EXPECT_EQ(ro.realSum, 0);
        // The owner still gains magic points from the attack's real power, although its sums stay
        // at 0.
        EXPECT_EQ(owner->mp, 80 / 4);
    }
}

// A guarded magic attack leaves the guard gauge alone and feeds the guard owner's sums and
// magic points by their own rule; powers of 0 count as 1.
TEST_F(HitResolution, GuardedMagicFeedsTheOwnersSums) {
    const struct {
        std::int16_t red, real;
        std::uint16_t redSum, realSum;
        std::int16_t mpGain;
    } cases[] = {
        {100, 80, 20, 8, 10},  // max(10, 100 / 5), 80 / 10, max(1, 80 / 4) / 2
        {30, 6, 10, 0, 0},     // max(10, 6), 0, max(1, 1) / 2
        {0, 40, 10, 4, 5},     // red counted as 1
        {60, 0, 12, 0, 0},     // real counted as 1
    };
    for (const auto& c : cases) {
        freshRound();
        LCharacter* attacker = makeFighter(1);
        LCharacter* owner = makeFighter(2, {0.5f, 0, 0});
        owner->guardState = 1;
        owner->guardGauge = 5;
        owner->maxMp = 100;
        owner->mp = 50;
        // Red and real power feed different results: red sets the red sum, with a floor of 10,
        // while real sets the real sum and the magic points. The rows vary them separately so that
        // a mix-up would show.
        AttackEntry magic = attackAt(*attacker, {0, 0, 0}, c.red, c.real);
        magic.attribute = 3;
        magic.statusKind = 2;
        magic.chipFlag = 1;
        attack(magic);
        pools().guard.add(attackAt(*owner, {0.5f, 0, 0}));
        pools().resolver(pools());
        const LReceivedHit& ro = owner->records[0];
        SCOPED_TRACE(c.red);
        EXPECT_EQ(ro.reactionKind, kReactionGuarded);
        EXPECT_EQ(owner->guardGauge, 5);
        EXPECT_EQ(ro.redSum, c.redSum);
        EXPECT_EQ(ro.realSum, c.realSum);
        EXPECT_EQ(owner->mp, 50 + c.mpGain);
        // Even when guarded, the attack's attribute, status and chip flag reach the owner's record
        // unchanged.
        EXPECT_EQ(ro.attribute, 3);
        EXPECT_EQ(ro.statusKind, 2);
        EXPECT_EQ(ro.chipFlag, 1);
    }
}

// The rules are not symmetric: 14 hits 1 but 1 does not hit 14. Versus play also changes the
// answer for the same pair: 0 hits 9 only there, while 11 hits 1 only outside it.
TEST_F(HitResolution, SideAndTeamRules) {
    const struct {
        std::uint16_t a, b;
        bool versus, hits;
    } cases[] = {
        {1, 2, false, true}, {1, 1, false, false},  {0, 9, false, false}, {9, 3, false, false},
        {4, 9, false, true}, {11, 1, true, false},  {1, 11, true, false}, {11, 1, false, true},
        {0, 9, true, true},  {1, 14, false, false}, {14, 1, false, true},
    };
    for (const auto& c : cases) {
        freshRound();
        struct Versus : TestStage {
            bool versus = false;
            bool isVersusPlay() const override { return versus; }
        } versusStage;
        versusStage.versus = c.versus;
        // This must come after freshRound, which puts the fixture's stage back as the view.
        stageWorld().setView(&versusStage);
        LCharacter* a = makeFighter(c.a);
        LCharacter* b = makeFighter(c.b, {0.5f, 0, 0});
        attack(attackAt(*a, {0, 0, 0}));
        pools().body.add(bodyAt(*b, {0.5f, 0, 0}));
        resolveHits();
        EXPECT_EQ(b->hitsTaken == 1, c.hits) << c.a << " on " << c.b << (c.versus ? " versus" : "");
        // versusStage ends with this iteration, so the view is moved off it first; otherwise the
        // next clearObjects would run with a dangling view.
        stageWorld().setView(&stage);
    }
}

TEST_F(HitResolution, HitStopOnlyWhenTheTargetTakesIt) {
    LCharacter* a = makeFighter(1);
    LCharacter* b = makeFighter(2, {0.5f, 0, 0});
    b->boxKinds &= ~kTakesHitStop;
    // The attacker's own flag is set to show that it does not help: the target's flag decides for
    // both sides.
    a->boxKinds |= kTakesHitStop;
    attack(attackAt(*a, {0, 0, 0}));
    pools().body.add(bodyAt(*b, {0.5f, 0, 0}));
    resolveHits();
    EXPECT_EQ(b->hitsTaken, 1);
    EXPECT_EQ(a->hitStop, 0);
    EXPECT_EQ(b->hitStop, 0);
}

TEST_F(HitResolution, PowerFactorsAndLockOn) {
    LCharacter* a = makeFighter(1);
    LCharacter* b = makeFighter(2, {0.5f, 0, 0});
    a->boxKinds |= kDealsDouble;
    b->boxKinds |= kTakesHalf;
    a->lockOnTarget = b->handle;
    // Odd powers expose the order of the integer steps. Doubling first gives 101 * 2 / 2 * 2 =
    // 202, while halving first would lose a point and give 200. The last factor of 2 comes from
    // the lock-on.
    attack(attackAt(*a, {0, 0, 0}, 101, 51));
    pools().body.add(bodyAt(*b, {0.5f, 0, 0}));
    resolveHits();
    EXPECT_EQ(b->records[0].redSum, 101 * 2 / 2 * 2);
    EXPECT_EQ(b->records[0].realSum, 51 * 2 / 2 * 2);
}

TEST_F(HitResolution, FullBufferDropsOnlyThatStep) {
    LCharacter* a = makeFighter(1);
    // Five more entries than the pool holds: the surplus adds are dropped and the count stops at
    // the limit.
    for (int i = 0; i < kHitPoolSize + 5; ++i) attack(attackAt(*a, {float(i), 0, 0}));
    EXPECT_EQ(pools().currentAttacks().count, kHitPoolSize);
    resolveHits();
    EXPECT_EQ(pools().currentAttacks().count, 0);
    EXPECT_EQ(pools().resolvedAttacks().count, kHitPoolSize);  // readable until the next flip
    attack(attackAt(*a, {0, 0, 0}));
    EXPECT_EQ(pools().currentAttacks().count, 1);
}

TEST_F(HitResolution, PushBoxesPartSides) {
    LCharacter* a = makeFighter(1, {0, 0, 0});
    LCharacter* b = makeFighter(2, {0.6f, 0, 0});
    // On x the half-widths add up to 1.0 and the centres are 0.6 apart, leaving an overlap of 0.4,
    // so each side moves 0.1.
    pools().push.add({a->handle, {0, 0, 0}, {0.5f, 1, 0.5f}, 0, 0});
    pools().push.add({b->handle, {0.6f, 0, 0}, {0.5f, 1, 0.5f}, 0, 0});
    resolveHits();
    // A quarter of the remaining overlap (1.0 - 0.6) each, apart.
    EXPECT_FLOAT_EQ(a->position.x, -0.1f);
    EXPECT_FLOAT_EQ(b->position.x, 0.7f);
    EXPECT_EQ(a->records[0].pushPartner, b->handle);
    EXPECT_EQ(b->records[0].contactBits, kContactPush);

    // Along the smaller overlap (z here), the fixed side staying put.
    LCharacter* c = makeFighter(3, {0, 0, 0});
    LCharacter* d = makeFighter(4, {0, 0, 0.9f});
    // Here x overlaps by 1.0 but z only by 0.1, so the push goes along z. The partner is fixed, so
    // this side moves the full 0.1 and 0.001 more.
    pools().push.add({c->handle, {0, 0, 0}, {0.5f, 1, 0.5f}, 0, kPushSmallerAxis});
    pools().push.add({d->handle, {0, 0, 0.9f}, {0.5f, 1, 0.5f}, 0, kPushFixed});
    resolveHits();
    EXPECT_FLOAT_EQ(c->position.z, -0.101f);
    EXPECT_EQ(d->position.z, 0.9f);
    EXPECT_TRUE(c->contactFlags & 0x08);
}

// While the stage is frozen (lock state 2) push boxes still touch but move nobody, however many
// steps the stage stands frozen; under the other lock states they part the two.
TEST_F(HitResolution, AFrozenStagePushesNobody) {
    const struct {
        int lock;
        bool moves;
    } cases[] = {{0, true}, {1, true}, {kStageLockFrozen, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lock);
        stage.lock = c.lock;
        LCharacter* a = makeFighter(1, {0, 0, 0});
        LCharacter* b = makeFighter(2, {0.6f, 0, 0});
        for (int step = 0; step < 3; ++step) {
            // The boxes follow the current positions, so any movement from one step carries over
            // into the next.
            pools().push.add({a->handle, a->position, {0.5f, 1, 0.5f}, 0, 0});
            pools().push.add({b->handle, b->position, {0.5f, 1, 0.5f}, 0, kPushSmallerAxis});
            resolveHits();
        }
        EXPECT_EQ(a->position.x != 0 || b->position.x != 0.6f, c.moves);
        // The contact is still recorded under the frozen lock; only the movement is held back.
        EXPECT_EQ(a->records[0].pushPartner, b->handle);
        // This loop does not use freshRound, so each pair is removed by hand before the next one
        // is made at the same places.
        killObject(a);
        killObject(b);
    }
}

TEST_F(HitResolution, ItemsTouchOnlyPlayerDrivenCharacters) {
    LCharacter* computer = makeFighter(1);
    computer->controller = 6;
    LItem* item =
        static_cast<LItem*>(lookupObject(createObject(ObjectKind::Item, nullptr, nullptr)));
    // The item gets a different team from the fighter's, so the first refusal can only come from
    // the controller.
    item->team = item->currentTeam = 2;
    pools().push.add({computer->handle, {0, 0, 0}, {0.5f, 1, 0.5f}, 0, kPushNone});
    pools().push.add({item->handle, {0, 0, 0}, {0.5f, 1, 0.5f}, 0, kPushNone});
    resolveHits();
    EXPECT_EQ(item->records[0].pushPartner, 0u);
    computer->controller = 0;
    pools().push.add({computer->handle, {0, 0, 0}, {0.5f, 1, 0.5f}, 0, kPushNone});
    pools().push.add({item->handle, {0, 0, 0}, {0.5f, 1, 0.5f}, 0, kPushNone});
    resolveHits();
    EXPECT_EQ(item->records[0].pushPartner, computer->handle);
    EXPECT_EQ(computer->position.x, 0);  // push flag 2: contact only
}

// The base is power * 8 / (defence + 3), so 10 at Defence 5 stays 10. A status and affinity pair,
// and an attribute and class pair, can each double or halve it, and the two combine: 10 becomes 40
// when both double. In the last row 9000 * 8 / 3 = 24000 grows to 96000, and 96000 - 65536 =
// 30464.
TEST(ComputeDamage, Cases) {
    LStageWorld world;
    const struct {
        int power, status, affinity, attribute, cls, defence;
        std::uint16_t expected;
    } cases[] = {
        {10, 0, 0, 0, 0, 5, 10},      {10, 4, 2, 0, 0, 5, 20}, {10, 0, 0, 0, 8, 5, 5},
        {10, 3, 2, 0, 0, 5, 5},       {10, 2, 3, 0, 0, 5, 20}, {10, 3, 4, 0, 0, 5, 20},
        {10, 6, 5, 0, 0, 5, 5},       {10, 5, 6, 0, 0, 5, 20}, {10, 2, 6, 0, 0, 5, 5},
        {10, 0, 0, 1, 6, 5, 20},      {10, 0, 0, 0, 7, 5, 20}, {10, 0, 0, 3, 8, 5, 20},
        {10, 4, 2, 1, 6, 5, 40},      {3, 0, 0, 0, 0, 0, 8},  // Defence 0 divides by 3
        {10, 0, 0, 0, 0, -3, 80},                             // a divisor of 0 counts as 1
        {9000, 5, 6, 3, 8, 0, 30464},  // 24000 doubled twice wraps at 16 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(computeDamage(c.power, c.status, c.affinity, c.attribute, c.cls, c.defence),
                  c.expected)
            << c.power << " " << c.status << " " << c.affinity << " " << c.attribute << " "
            << c.cls;
}

}  // namespace

namespace {

// Keeps the sound ids in call order, so a test can tell the landing sound from the bounce sound.
class HitSoundLog : public LNoPresentation {
public:
    std::vector<int> sounds;
    void playSoundEffect(int id) override { sounds.push_back(id); }
};

// Keeps one amplitude per shake request; the second argument is ignored.
class ShakeLog : public TestStage {
public:
    std::vector<float> shakes;
    void raiseCameraShake(float amplitude, float) override { shakes.push_back(amplitude); }
};

// The shake count covers both calls together. Type 48 lands with 43 and no shake, then bounces
// with 92 and one shake; type 21 uses 92 twice and shakes twice.
TEST(LandingSounds, ByType) {
    LStageWorld world;
    const struct {
        int type, landing, bounce;
        int shakes;
    } cases[] = {
        {1, 43, 44, 0}, {21, 92, 92, 2}, {49, 92, 92, 2}, {44, 97, 97, 2}, {48, 43, 92, 1}};
    for (const auto& c : cases) {
        HitSoundLog sounds;
        ShakeLog stage;
        setObjectPresentation(&sounds);
        stageWorld().setView(&stage);
        LCharacter character;
        character.typeId = std::uint16_t(c.type);
        playLandingSound(character);
        playBounceSound(character);
        EXPECT_EQ(sounds.sounds, (std::vector<int>{c.landing, c.bounce})) << c.type;
        EXPECT_EQ(int(stage.shakes.size()), c.shakes) << c.type;
        // Both logs are locals of this iteration, so they are unhooked before they are destroyed.
        stageWorld().setView(nullptr);
        setObjectPresentation(nullptr);
    }
}

}  // namespace
