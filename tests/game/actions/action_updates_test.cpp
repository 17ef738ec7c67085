// The per-step updates at the edges their numbers make: the dash's end and carried run, the
// guard's taps and turn, the flight's push and landing, the down's count, the petrification's
// drain, the defeat's end and the scripted moves' exact ends. The updates are run one at a time
// on a dummy whose ground contact and animation end the test sets.
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include <cmath>

#include "arena.h"
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/objects/angle_ops.h"
#include "support/action_services_stand_in.h"

namespace {

// Each test spawns a dummy, puts it into an action through that action's start function, then
// overwrites the few fields that bring it to the edge under test. From there update() runs the
// common handler one step at a time, with exactly the keys given for that step. Counts, phases and
// scratch values sit in the character's work words, so a test can jump into the middle of an
// action by writing them. Such writes must follow the start call, because the start functions set
// up the same fields.
class ActionUpdates : public ::testing::Test {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    LCharacter& dummy() {
        LCharacter& c = arena.spawn(4, 1, 0, 0, false);
        c.gravity = 0.0036f;
        c.knockFactor = 1;
        c.stats[kStatSpeed] = 5;  // speed factor 1
        return c;
    }
    // The pad is replaced on every call, so a key left out counts as released. Held and pressed
    // are separate: a real tap is passed in both, while a held key alone is no new press.
    void update(LCharacter& c, KeyBits held = 0, KeyBits pressed = 0) {
        c.pad = {held, pressed, 0};
        commonActionHandler(c);
    }
    // Changes the ground bit only and leaves the other contact bits, such as collision, as they
    // were.
    static void ground(LCharacter& c, bool on) {
        c.contactFlags = on ? (c.contactFlags | kContactOnGround) : (c.contactFlags & ~0x02);
    }
    Arena arena;
};

TEST_F(ActionUpdates, DashEndsWhenTheFacingIsLetGoAndTheJumpCarriesTheRun) {
    LCharacter& c = dummy();
    setDashAction(c, 0);
    // Skips the dash's start phases. Direction 0 is to the right, so holding KEY_RIGHT must keep
    // phase 2 going.
    c.actionPhase = 2;
    setWordFloat(c.work.word2, 0.1f);
    update(c, KEY_RIGHT);
    EXPECT_EQ(c.actionPhase, 2);
    EXPECT_FLOAT_EQ(c.extraVelocity.x, c.velocity.x);
    update(c, KEY_LEFT);  // the other direction does not keep it going
    EXPECT_EQ(c.actionPhase, 3);
    EXPECT_EQ(c.animId, 630);

    // The run is taken after the dash has begun to end, and must still be above zero, or the
    // comparisons below would hold trivially.
    const float run = c.extraVelocity.x;
    ASSERT_GT(run, 0);
    setJumpAction(c);
    EXPECT_FLOAT_EQ(c.extraVelocity.x, run);
    // With the drift cleared, the sideways speed at take-off can come only from the carried run,
    // of which 95 percent is kept.
    c.driftVelocity = {};
    c.frameInfo.animFinished = 1;
    update(c, KEY_RIGHT);
    EXPECT_EQ(c.actionNumber, kActAirborne);
    EXPECT_FLOAT_EQ(c.velocity.x, 0.95f * run);
}

// Type 9 is one phase ahead of type 1 after the same single step: 1 against 0 while the animation
// still plays, 2 against 1 when it has finished. The phase alone does not change the animation:
// 620 appears only in the finished cases.
TEST_F(ActionUpdates, StrideTypesLeaveTheDashStartAtOnce) {
    const struct {
        std::uint16_t type;
        bool finishedAtOnce;
        int phase;
        std::uint16_t anim;
    } cases[] = {{9, false, 1, 610}, {9, true, 2, 620}, {1, false, 0, 610}, {1, true, 1, 620}};
    for (const auto& t : cases) {
        LCharacter& c = dummy();
        c.typeId = t.type;
        setDashAction(c, 0);
        c.frameInfo.animFinished = t.finishedAtOnce;
        update(c, KEY_RIGHT);
        EXPECT_EQ(c.actionPhase, t.phase) << t.type << t.finishedAtOnce;
        EXPECT_EQ(c.animId, t.anim) << t.type << t.finishedAtOnce;
    }
}

// A slight rise of 0.01 turns 1020 into 1030, and a fall of -0.2 gives 1040 even straight from
// 1020. While still rising, type 29 also goes from 1030 to 1040 once the animation ends; type 1
// stays in 1030.
TEST_F(ActionUpdates, AirborneApexAndFallAnimations) {
    const struct {
        std::uint16_t type, anim;
        float vy;
        bool finished;
        std::uint16_t expect;
    } cases[] = {
        {1, 1020, 0.01f, false, 1030},  {1, 1020, -0.2f, false, 1040},
        {1, 1030, 0.01f, true, 1030},   {29, 1030, 0.01f, false, 1030},
        {29, 1030, 0.01f, true, 1040},  {29, 1020, -0.2f, false, 1040},
        {29, 1030, -0.2f, false, 1040},
    };
    for (const auto& t : cases) {
        LCharacter& c = dummy();
        c.typeId = t.type;
        setFallAction(c);
        ground(c, false);
        c.position.y = 5;
        // Replaces whatever the fall's start chose, so that each case begins from its own
        // animation.
        c.animId = t.anim;
        c.velocity = {0, t.vy, 0};
        c.frameInfo.animFinished = t.finished;
        update(c);
        EXPECT_EQ(c.animId, t.expect) << t.type << " " << t.anim << " " << t.vy;
    }
}

TEST_F(ActionUpdates, DiagonalWalkMovesAlongXOnly) {
    LCharacter& c = dummy();
    c.typeId = 51;  // a type that does not jump on UP
    setWalkAction(c);
    update(c, KEY_UP | KEY_RIGHT);
    // The step keeps the x share of a diagonal, about 0.707 of the walk speed, and is not
    // lengthened to make up for the depth it drops.
    EXPECT_FLOAT_EQ(c.position.x, c.typeParam->walkSpeed * std::cos(kPi / 4));
    EXPECT_EQ(c.position.z, 0);
}

TEST_F(ActionUpdates, GuardTapsWithin15StepsChangeTheLane) {
    for (const int gap : {15, 16}) {
        LCharacter& c = dummy();
        setGuardAction(c);
        const int first = 0;
        for (int frame = 0; frame <= first + gap; ++frame) {
            // The gap between taps is measured in action frames, which the test sets itself. Taps
            // at frames 0 and 15 change the lane; at 0 and 16 the second comes too late. KEY_L
            // stays held throughout to keep the guard up.
            c.actionFrame = std::int16_t(frame);
            const bool tap = frame == first || frame == first + gap;
            update(c, KEY_L | (tap ? KEY_R : 0), tap ? KEY_R : 0);
        }
        EXPECT_EQ(c.actionNumber, gap == 15 ? kActLaneBack : kActGuard) << gap;
    }
}

TEST_F(ActionUpdates, HoldingTheFarSideTurnsTheGuardOnTheTenthStep) {
    LCharacter& c = dummy();  // facing right
    setGuardAction(c);
    for (int step = 1; step <= 9; ++step) {
        update(c, KEY_L | KEY_LEFT);
        EXPECT_EQ(c.actionNumber, kActGuard) << step;
    }
    update(c, KEY_L | KEY_LEFT);
    EXPECT_EQ(c.actionNumber, kActGuardStart);
    EXPECT_TRUE(c.facingLeft());

    setGuardAction(c);  // letting go cancels
    // The dummy now faces left, so the far side is the right. It is held for 5 + 9 = 14 steps in
    // all, but the step without it restarts the count, so ten in a row are never reached.
    for (int step = 0; step < 5; ++step) update(c, KEY_L | KEY_RIGHT);
    update(c, KEY_L);
    for (int step = 0; step < 9; ++step) update(c, KEY_L | KEY_RIGHT);
    EXPECT_EQ(c.actionNumber, kActGuard);
}

TEST_F(ActionUpdates, BlowAwayPushesThreeQuartersThenFalls) {
    LCharacter& c = dummy();
    ground(c, false);
    setBlownAwayAAction(c, 20, 1, 0, 0, 2, 1);
    int pushed = 0;
    for (int i = 0; i < 20; ++i) {
        const float vy = c.velocity.y;
        update(c);
        // The push is level, so the vertical speed stays 0 while it lasts. The first step on which
        // gravity acts leaves a nonzero speed and is not counted, which gives 15 of the 20 frames.
        if (c.velocity.y == 0 && vy == 0) ++pushed;
    }
    EXPECT_EQ(pushed, 15);
}

TEST_F(ActionUpdates, LandingSlowGoesDownFastBounces) {
    for (const float vy : {-0.05f, -0.06f}) {
        LCharacter& c = dummy();
        setBlownAwayBAction(c, 4, 1, 0, 0, 0.4f, 1);
        // No push frames are left, so the step treats the body as falling.
        c.work.word = 0;
        // One step of gravity is added back because the update takes it off before judging the
        // landing. For -0.06 the start is -0.0564, which would pass as slow against -0.0576 if
        // gravity were not applied first.
        c.velocity = {0, vy + c.gravity, 0};
        ground(c, true);
        update(c);
        EXPECT_EQ(c.actionNumber, vy > -0.0576f ? kActDownB : kActBounce) << vy;
    }
}

TEST_F(ActionUpdates, DownGetsUpAfter121StepsOrOnAButton) {
    LCharacter& c = dummy();
    c.hp = 10;
    setDownAAction(c);
    int steps = 0;
    while (c.actionNumber == kActDownA && steps < 200) update(c), ++steps;
    EXPECT_EQ(steps, 121);
    EXPECT_EQ(c.actionNumber, kActGetUp);
    setDownBAction(c);
    // One step without keys comes first, so the button is pressed while the character is already
    // lying down.
    update(c);
    update(c, KEY_A, KEY_A);
    EXPECT_EQ(c.animId, 5970);
}

TEST_F(ActionUpdates, PetrificationDrainsAndButtonsShortenIt) {
    LCharacter& c = dummy();
    c.stats[kStatMind] = 17;
    c.stats.affinity = 0;
    c.stats.cls = 5;
    c.hp = c.lowerHp = 100;
    setPetrifyAction(c, 60);
    update(c);  // count 60: a multiple of 30
    EXPECT_EQ(c.lowerHp, 96);
    // The first step took the count from 60 to 59, and these 29 bring it to 30 without passing
    // another multiple of 30. The next step sees 30, drains 4 more and leaves 29; the press then
    // gives 29 - 4 - 1 = 24.
    for (int i = 0; i < 29; ++i) update(c);
    EXPECT_EQ(c.lowerHp, 96);
    EXPECT_EQ(c.work.word, 30);
    update(c);
    EXPECT_EQ(c.lowerHp, 92);
    update(c, KEY_B, KEY_B);  // 4 counts off, and the step's own
    EXPECT_EQ(c.work.word, 24);
}

TEST_F(ActionUpdates, DefeatedStageObjectsDoNotFadeAndKeptBodiesStay) {
    LCharacter& prop = dummy();
    prop.objectClass = 1;
    setDefeatedAction(prop);
    EXPECT_EQ(prop.animId, 20);
    // The prop is still there after 61 steps and leaves on the 62nd. The kept body below is run
    // for 100, well past that point.
    for (int i = 0; i < 61; ++i) update(prop);
    EXPECT_NE(prop.state, kCharaLeaving);
    EXPECT_EQ(prop.blendMode, 0u);
    update(prop);
    EXPECT_EQ(prop.state, kCharaLeaving);

    LCharacter& kept = dummy();
    kept.charaFlags |= kCharaKeepBody;
    setDefeatedAction(kept);
    for (int i = 0; i < 100; ++i) update(kept);
    EXPECT_NE(kept.state, kCharaLeaving);
}

TEST_F(ActionUpdates, SequenceHoldsItsLastAnimationAndFadesEndExactly) {
    LCharacter& c = dummy();
    setPlayAnimationSequenceAction(c, 500, 510, 0, 0, false);
    // Ending the first animation moves on to 510, whose count is the largest 16-bit value, so it
    // holds rather than running out at once.
    c.frameInfo.animFinished = 1;
    update(c);
    EXPECT_EQ(c.actionNumber, kActPlayAnimation);
    EXPECT_EQ(c.animId, 510);
    EXPECT_EQ(c.work.word, 32767);

    // Alpha goes from 1 to 0 over 4 frames and already includes the current one: frame 0 gives
    // 0.75 and frame 3 gives 0. Frame 4 stays at 0 and ends the action.
    setFadeAction(c, 110, 1, 0, 4);
    std::vector<float> alphas;
    for (int frame = 0; frame < 5; ++frame) {
        c.actionFrame = std::int16_t(frame);
        update(c);
        alphas.push_back(c.colour.a);
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0, 0}));
    EXPECT_EQ(c.actionNumber, kActIdle);
}

TEST_F(ActionUpdates, WalkToPointEndsExactlyAtTheTarget) {
    LCharacter& c = dummy();
    c.position = {0.013f, 0, -0.3f};
    setWalkToPointAction(c, false, 2.71f, -1.9f, 0.7f);
    // The limit keeps a walk that never arrives from hanging the test. The checks below are exact,
    // so the last step has to land on the target, not merely near it.
    for (int i = 0; i < 500 && c.actionNumber == kActWalkToPoint; ++i) update(c);
    EXPECT_EQ(c.actionNumber, kActIdle);
    EXPECT_EQ(c.position.x, 2.71f);
    EXPECT_EQ(c.position.z, -1.9f);
}

TEST_F(ActionUpdates, HomingMovesDepthOnlyAndStopsClose) {
    LCharacter& c = dummy();
    LCharacter& target = arena.spawn(4, 2, 3, 2, true);
    c.position = {0, 0.5f, 0};
    setComboFinishAction(c);
    // The target is kept as an object handle in an integer word, despite the field's name. The
    // count of 1000 set next outlasts the 400 steps, so the action cannot end during the approach.
    c.work.float1 = std::int32_t(target.handle);
    c.work.word = 1000;
    for (int i = 0; i < 400; ++i) update(c);
    EXPECT_EQ(c.position.x, 0);
    // The approach stops just short of the target's depth: the gap must be tiny but not zero. The
    // 1e-7 only allows for float rounding.
    EXPECT_LE(std::fabs(c.position.z - target.position.z), 0.0001171875f + 1e-7f);
    EXPECT_GT(std::fabs(c.position.z - target.position.z), 0);
    EXPECT_FLOAT_EQ(c.position.y, 0.5f - 400 * kProbeStep);
}

}  // namespace

namespace {

TEST_F(ActionUpdates, FallingBlownBodyRecoversOnAButtonButAThrownOneDoesNot) {
    for (const bool thrown : {false, true}) {
        LCharacter& c = dummy();
        c.hp = 10;
        ground(c, false);
        if (thrown)
            setThrownAction(c, 4, 1, 0, 0, 0, 1, 1);
        else
            setBlownAwayAAction(c, 4, 1, 0, 0, 1, 1);
        c.work.word = 1;  // the push is over
        update(c, KEY_A, KEY_A);
        EXPECT_EQ(c.actionNumber, thrown ? kActThrown : kActAirRecover) << thrown;
    }
}

TEST_F(ActionUpdates, ThrownBodyBurstsOnContactFromItsTenthFrame) {
    struct Bursts : LActionServicesStandIn {
        int count = 0;
        void burstExplosion(LCharacter&, const LVec3&) override { ++count; }
    } bursts;
    // Declared after the counter it refers to, so it is destroyed before it.
    ScopedActionServices installed(bursts);
    LCharacter& c = dummy();
    ground(c, false);
    setThrownAction(c, 40, 1, 0, 0, 0, 1, 1);
    // A team other than the dummy's own, so that the last check shows the burst giving the
    // original one back.
    c.currentTeam = 9;
    for (const int frame : {9, 10}) {
        c.actionFrame = std::int16_t(frame);
        // Contact is reported on both frames, yet only one burst may result.
        c.records[0].contactBits = kContactHit;
        update(c);
    }
    EXPECT_EQ(bursts.count, 1);
    EXPECT_EQ(c.currentTeam, c.team);
}

TEST_F(ActionUpdates, DizzinessShortensWithPresses) {
    LCharacter& c = dummy();
    setDizzyAction(c, 20);
    int steps = 0;
    while (c.actionNumber == kActDizzy && steps < 50) {
        // Every second step carries a press, which takes 4 off the count besides the step's own 1,
        // as from 19 to 14.
        update(c, 0, steps % 2 ? KEY_B : 0);
        ++steps;
    }
    EXPECT_EQ(c.actionNumber, kActIdle);
    EXPECT_EQ(steps, 8);  // 20: 19, 14, 13, 8, 7, 2, 1, then a press takes it below 0
}

// Besides choosing the next action, the end of the recovery must switch the scripted box kinds
// back on and return the colour to opaque white.
TEST_F(ActionUpdates, ReviveEndsInAGuardForFightersAndIdleForOthers) {
    for (const std::uint16_t type : {1, 60}) {
        LCharacter& c = dummy();
        c.typeId = type;
        c.boxKinds = 0x13;
        setRecoverAction(c);
        c.frameInfo.animFinished = 1;
        update(c);
        EXPECT_EQ(c.actionNumber, type == 1 ? kActGuardStart : kActIdle) << type;
        EXPECT_EQ(c.boxKinds & kScriptedBoxKinds, kScriptedBoxKinds);
        EXPECT_EQ(c.colour, (LColour{1, 1, 1, 1}));
    }
}

TEST_F(ActionUpdates, VanishAndGlideEndOnTheirCounts) {
    LCharacter& c = dummy();
    setVanishAction(c, 110);
    // The vanish needs one step more than its 60: the 61st brings alpha to 0 and marks the
    // character as leaving.
    for (int i = 0; i < 60; ++i) update(c);
    EXPECT_NE(c.state, kCharaLeaving);
    update(c);
    EXPECT_FLOAT_EQ(c.colour.a, 0);
    EXPECT_EQ(c.state, kCharaLeaving);

    LCharacter& g = dummy();
    setMoveToPointAction(g, 110, 2, 0, -1.6f, 1, 4);
    // The fourth step reaches the point while the action is still running; only a fifth step ends
    // it.
    for (int i = 0; i < 4; ++i) update(g);
    EXPECT_FLOAT_EQ(g.position.x, 2);
    EXPECT_FLOAT_EQ(g.position.z, -1.6f);
    EXPECT_EQ(g.actionNumber, kActMoveToPoint);
    update(g);
    EXPECT_EQ(g.actionNumber, kActIdle);
}

// A leaving character turns, runs 60 steps, fades over 61 more and is gone on the step after.
TEST_F(ActionUpdates, LeavingRunsSixtyStepsThenFadesAndGoes) {
    LCharacter& c = dummy();
    setLeaveStageAction(c, 10, 1, 0);
    c.work.count = 0;  // no delay beyond the turning step
    c.fadeRate = 0.5f;
    update(c);
    EXPECT_EQ(c.animId, 620);
    int running = 0, fading = 0;
    while (c.state != kCharaLeaving && running + fading < 300) {
        // The flag is read after the step, so the step that starts the fade is counted as fading,
        // not as running.
        update(c);
        (c.work.float2 ? fading : running) += 1;
    }
    EXPECT_EQ(running, 60);
    EXPECT_EQ(fading, 62);  // 61 fading steps and the one that ends it
    EXPECT_EQ(c.fadeRate, 0);
}

TEST_F(ActionUpdates, VanishingTakesOverTheFade) {
    LCharacter& c = dummy();
    c.fadeRate = 0.5f;
    setVanishAction(c, 110);
    update(c);
    // A fade rate left over from before must not go on changing alpha beside the vanish's own
    // fade.
    EXPECT_EQ(c.fadeRate, 0);
    EXPECT_EQ(c.blendMode, 2u);
}

// A get-up whose animation ends rises into the idle (or guard) even in the air; the idle then
// falls.
TEST_F(ActionUpdates, FinishedGetUpRisesBeforeItFalls) {
    for (const KeyBits keys : {KeyBits(0), KeyBits(KEY_R)}) {
        LCharacter& c = dummy();
        setGetUpAAction(c);
        // Contact is removed only after the start, so the get-up's last step finds the character
        // in the air and must still not choose the fall.
        ground(c, false);
        c.frameInfo.animFinished = 1;
        update(c, keys);
        EXPECT_EQ(c.actionNumber, keys ? kActGuardStart : kActIdle) << keys;
    }
}

// The defeat marks its first step, which counts after the step that started it.
TEST_F(ActionUpdates, DefeatMarksItsFirstStep) {
    LCharacter& c = dummy();
    setDefeatedAction(c);
    c.actionFrame = 1;
    update(c);
    EXPECT_EQ(c.work.float2, 1);
}

// Type 43's lock-on attack glides in the air as on the ground: the probe lowers it outside its
// window, and inside the window it holds its height and slides on.
TEST_F(ActionUpdates, AirLockOnOfType43GlidesAsOnTheGround) {
    LCharacter& c = dummy();
    c.typeId = 43;
    c.position = {0, 2, 0};
    ground(c, false);
    setLockOnAction(c);
    ASSERT_EQ(c.work.word, 0);
    c.frameInfo.frameIndex = 5;
    update(c);
    EXPECT_FLOAT_EQ(c.position.y, 2 - kProbeStep);
    // Frame 5 lay outside the window and lowered the body by one probe step; frame 20 lies inside
    // it, so the height stays the same. The slide comes to 12 * 15 / 16 * 0.03 = 0.3375 along x.
    c.frameInfo.frameIndex = 20;
    update(c);
    EXPECT_FLOAT_EQ(c.position.y, 2 - kProbeStep);
    EXPECT_FLOAT_EQ(c.position.x, 12.0f * 15 / 16 * 0.03f);
}

}  // namespace
