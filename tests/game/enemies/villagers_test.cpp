// The townsfolk in the fight harness: handler tables, the chains of their
// attacks, the boy's shrinking dash, the stepping actions, the old woman's throw, the old man's
// voice beam (held by B, or by the computer's special-move timer) and swing, and the think
// rules as tables; the young men and the older woman through the tables they borrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/handler_rows.h"
#include "game/actions/start_descriptor.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/villagers.h"
#include "support/fight_harness.h"

namespace villagers_test {
namespace {

// Long enough for every frame the stepping actions key to; the beam's animation loops.
const std::vector<FightClip> kVillagerClips = {
    {2010, 40}, {2020, 30, true}, {2210, 44}, {2220, 44}, {3410, 50}};

int objectsNamed(std::string_view name) {
    int n = 0;
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (name == o->name) ++n;
    return n;
}

class Villagers : public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), kVillagerClips};
};

TEST_F(Villagers, HandlersAsADecisionTable) {
    using Handler = bool (*)(LCharacter&);
    struct Case {
        int type;
        Handler handler;
        KeyBits pressed;
        bool ground;
        int action, anim;  // 0: nothing started
    };
    const Case cases[] = {
        {kBaaTypeId, baa_handleButtonB, KEY_B, true, 65, 2010},
        {kBaaTypeId, baa_handleButtonB, KEY_B, false, 0, 0},
        {kBaaTypeId, baa_handleButtonB, KEY_A, true, 0, 0},
        {kBaaTypeId, baa_handleButtonY, KEY_Y, true, 42, -1},
        {kChuunenTypeId, chuunen_handleButtonB, KEY_B, true, 186, 3410},
        {kChuunenTypeId, chuunen_handleButtonA, KEY_A, true, 65, 2010},
        {kChuunenTypeId, chuunen_handleButtonA, KEY_A, false, 0, 0},
        {kGirlATypeId, girl_a_handleButtonB, KEY_B, true, 65, 2010},
        {kGirlATypeId, girl_a_handleButtonA, KEY_A, true, 67, 2210},
        {kGirlATypeId, girl_a_handleButtonA, KEY_Y, true, 42, -1},
        {kGirlATypeId, girl_a_handleButtonA, KEY_B, true, 0, 0},
        {kMusumeTypeId, musume_handleButtonA, KEY_A, true, 67, 2210},
        {kMusumeTypeId, musume_handleButtonA, KEY_A, false, 0, 0},
        {kJiiTypeId, jii_handleButtonA, KEY_A, true, 68, -1},
        {kJiiTypeId, jii_handleButtonA, KEY_Y, true, 42, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.type << " pressed " << k.pressed);
        LCharacter& c = h.spawn(k.type, kControllerNone, 1, 0, 1, false);
        c.pad = {0, k.pressed, 0};
        c.contactFlags = k.ground ? kContactCollision | kContactOnGround : kContactCollision;
        c.actionNumber = 1;
        EXPECT_EQ(k.handler(c), k.action != 0);
        if (k.action == 42) {
            EXPECT_NE(c.actionNumber, 1);  // the lock-on action
        } else if (k.action) {
            EXPECT_EQ(c.actionNumber, k.action);
            if (k.anim > 0) EXPECT_EQ(c.animId, k.anim);
        } else {
            EXPECT_EQ(c.actionNumber, 1);
        }
    }
}

TEST_F(Villagers, AttacksGoThroughTheirFollowUps) {
    struct Case {
        int type;
        KeyBits key;
        std::vector<int> actions;
    };
    const Case cases[] = {
        {kBoyTypeId, KEY_B, {65, 66, 67, 1}}, {kChuunenTypeId, KEY_B, {186, 1}},
        {kChuunenTypeId, KEY_A, {65, 75, 1}}, {kMusumeTypeId, KEY_B, {65, 66, 1}},
        {kMusumeTypeId, KEY_A, {67, 1}},      {kBaaTypeId, KEY_B, {65, 66, 1}},
        {kGirlBTypeId, KEY_B, {65, 75}},      {kJiiTypeId, KEY_A, {68, 1}},
        {kSeinenTypeId, KEY_B, {186, 1}},     {kSeinenTypeId, KEY_A, {65, 75, 1}},
        {kSeinen2TypeId, KEY_B, {186, 1}},    {kSeinen2TypeId, KEY_A, {65, 75, 1}},
        {kObasanTypeId, KEY_B, {65, 66, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.type << " key " << k.key);
        FightHarness fresh{enemyTypeRows(), kVillagerClips};
        fresh.spawn(k.type, 0, 1, 0, 1, false);
        fresh.idle(0, 2);
        fresh.press(0, k.key);
        fresh.run(200);
        EXPECT_TRUE(containsRun(fresh.actions(0), k.actions))
            << ::testing::PrintToString(fresh.actions(0));
    }
}

// The dash starts at speed 5: the first step moves 5 x 15/16 x 0.03, and each later step a
// sixteenth less.
TEST_F(Villagers, BoyDashShrinksBySixteenths) {
    LCharacter& boy = h.spawn(kBoyTypeId, 0, 1, 0, 1, false);
    h.idle(0, 2);
    h.press(0, KEY_B);
    for (int i = 0; i < 100 && boy.actionNumber != 66; ++i) h.step();
    ASSERT_EQ(boy.actionNumber, 66);
    EXPECT_EQ(wordFloat(boy.work.word), kBoyDashSpeed);
    float x = boy.position.x;
    h.step();
    EXPECT_FLOAT_EQ(boy.position.x - x, 0.140625f);
    x = boy.position.x;
    h.step();
    EXPECT_FLOAT_EQ(boy.position.x - x, 0.140625f * 15 / 16);
}

// Forward 0.03 a step only on the frames each action names.
TEST_F(Villagers, SteppingActionsMoveOnTheirFrames) {
    struct Case {
        int type;
        KeyBits key;
        int action;
        float distance;  // steps in the window x 0.03
    };
    const Case cases[] = {{kChuunenTypeId, KEY_B, 186, 16 * 0.03f},
                          {kChuunenTypeId, KEY_A, 65, 6 * 0.03f},
                          {kMusumeTypeId, KEY_A, 67, 39 * 0.03f},
                          {kSeinenTypeId, KEY_B, 186, 16 * 0.03f},  // frames 16-31
                          {kSeinenTypeId, KEY_A, 65, 12 * 0.06f},   // frames 28-39, twice as far
                          {kSeinen2TypeId, KEY_A, 65, 6 * 0.03f},
                          {kObasanTypeId, KEY_B, 66, 15 * 0.03f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.type << " action " << k.action);
        FightHarness fresh{enemyTypeRows(), kVillagerClips};
        LCharacter& c = fresh.spawn(k.type, 0, 1, 0, 1, false);
        fresh.idle(0, 2);
        fresh.press(0, k.key);
        float moved = 0;
        for (int i = 0; i < 120; ++i) {
            const float x = c.position.x;
            const bool in = c.actionNumber == k.action;
            fresh.step();
            if (in && c.actionNumber == k.action) moved += c.position.x - x;
        }
        EXPECT_NEAR(moved, k.distance, 0.031f);
    }
}

// The old woman's throw plays the throw sound once and sends one thing on its way.
TEST_F(Villagers, OldWomanThrowsOnceAtTheEndOfHerWindUp) {
    h.spawn(kBaaTypeId, 0, 1, 0, 1, false);
    h.idle(0, 2);
    h.press(0, KEY_B);
    h.run(60);
    const auto& r = h.records();
    EXPECT_EQ(std::count_if(r.begin(), r.end(),
                            [](const FightRecord& x) { return x.what == "sound 63"; }),
              1);
    int thrown = 0;
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (o->isKindOf(ObjectKind::Shot) || o->isKindOf(ObjectKind::Item)) ++thrown;
    EXPECT_EQ(thrown, 1);
}

// A player's old man keeps his beam while B is held and ends it on release; it reaches out at
// his own depth.
TEST_F(Villagers, PlayerOldManHoldsTheBeamWhileBIsHeld) {
    LCharacter& jii = h.spawn(kJiiTypeId, 0, 1, 0, 1, false);
    h.idle(0, 2);
    h.hold(0, KEY_B, 60);
    h.idle(0, 30);
    h.run(50);
    EXPECT_EQ(jii.actionNumber, 66);
    EXPECT_EQ(objectsNamed("VoiceBeam"), 1);
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (std::string_view(o->name) == "VoiceBeam")
            EXPECT_NEAR(static_cast<LMove*>(o)->position.z, jii.position.z, 0.2f);
    h.run(20);
    EXPECT_TRUE(containsRun(h.actions(0), {65, 66, 67})) << ::testing::PrintToString(h.actions(0));
}

// The beam's end (state 2) ends the action even with B held.
TEST_F(Villagers, OldManStopsWhenTheBeamEnds) {
    LCharacter& jii = h.spawn(kJiiTypeId, 0, 1, 0, 1, false);
    h.idle(0, 2);
    h.hold(0, KEY_B, 80);
    h.run(50);
    ASSERT_EQ(jii.actionNumber, 66);
    jii.work.word = kBeamEnded;
    h.step();
    EXPECT_EQ(jii.actionNumber, 67);
}

// A computer old man keeps his beam exactly as long as his special-move timer is not 0.
TEST_F(Villagers, ComputerOldManHoldsTheBeamWhileItsTimerRuns) {
    LCharacter& jii = h.spawn(kJiiTypeId, 5, 1, 0, 1, false);
    jii.actionNumber = 1;
    jii_startVoiceBeam(jii);
    jii.ai.thinkCooldown = 12;
    while (jii.ai.thinkCooldown > 0) {
        h.step();
        ASSERT_EQ(jii.actionNumber, 66) << jii.ai.thinkCooldown;
        --jii.ai.thinkCooldown;
    }
    h.step();
    EXPECT_EQ(jii.actionNumber, 67);
}

TEST_F(Villagers, OldManSwingsHeavilyOneTimeInEight) {
    EXPECT_EQ(jiiSwingAnimation(0.0f), 2220);
    EXPECT_EQ(jiiSwingAnimation(0.1249f), 2220);
    EXPECT_EQ(jiiSwingAnimation(0.125f), 2210);
    EXPECT_EQ(jiiSwingAnimation(0.999f), 2210);
}

struct ThinkCase {
    int type;
    float ahead, dy, dz;
    bool air;
    std::int16_t timer;
    KeyBits pressed;
};

// With every chance forced: the distance windows, the height test only where a rule has one,
// and the old man's beam rule that needs its timer at 0 and then sets it.
TEST_F(Villagers, ThinkRulesAsATable) {
    const ThinkCase cases[] = {
        {kBaaTypeId, 5.9f, 0, 0, false, 0, KEY_B},
        {kBaaTypeId, 6.1f, 0, 0, false, 0, 0},
        {kBaaTypeId, 1, 2.5f, 0, false, 0, 0},
        {kBaaTypeId, 1, 0, 1.2f, false, 0, 0},
        {kBaaTypeId, -0.5f, 0, 0, false, 0, 0},
        {kBaaTypeId, 1, 0, 0, true, 0, 0},
        {kBoyTypeId, 1.9f, 0, 0, false, 0, KEY_B},
        {kBoyTypeId, 2.1f, 0, 0, false, 0, 0},
        {kGirlATypeId, 1.4f, 0, 0, false, 0, KEY_B},
        {kGirlATypeId, 1.6f, 0, 0, false, 0, 0},
        {kGirlBTypeId, 1.4f, 0, 0, false, 0, KEY_B},
        {kMusumeTypeId, 1.4f, 5, 0, false, 0, KEY_B},
        {kMusumeTypeId, 1.6f, 0, 0, false, 0, 0},
        {kChuunenTypeId, 1.9f, 5, 0, false, 0, KEY_B},
        {kChuunenTypeId, 2.1f, 0, 0, false, 0, 0},
        {kJiiTypeId, 1.4f, 0, 0, false, 0, KEY_B},
        {kJiiTypeId, 1.4f, 0, 0, false, 10, KEY_Y},
        {kJiiTypeId, 2.9f, 0, 0, false, 0, KEY_Y},
        {kJiiTypeId, 3.1f, 0, 0, false, 0, 0},
        {kJiiTypeId, 1.4f, 2.5f, 0, false, 0, 0},
        {kSeinenTypeId, 1.9f, 5, 0, false, 0, KEY_B},
        {kSeinenTypeId, 2.1f, 0, 0, false, 0, 0},
        {kSeinenTypeId, 1, 0, 1.2f, false, 0, 0},
        {kSeinenTypeId, 1, 0, 0, true, 0, 0},
        {kSeinenTypeId, -0.5f, 0, 0, false, 0, 0},
        {kSeinen2TypeId, 1.9f, 5, 0, false, 0, KEY_B},
        {kSeinen2TypeId, 2.1f, 0, 0, false, 0, 0},
        {kSeinen2TypeId, 1, 0, 0, true, 0, 0},
        {kObasanTypeId, 1.4f, 1.9f, 0, false, 0, KEY_B},
        {kObasanTypeId, 1.6f, 0, 0, false, 0, 0},
        {kObasanTypeId, 1.4f, 2.5f, 0, false, 0, 0},
        {kObasanTypeId, 1, 0, 1.2f, false, 0, 0},
        {kObasanTypeId, 1, 0, 0, true, 0, 0},
    };
    LCharacter& target = h.spawn(kBaaTypeId, kControllerNone, 2, 0, 1, true);
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.type << " ahead " << t.ahead);
        LCharacter& me = h.spawn(t.type, kControllerNone, 1, 0, 1, false);
        me.ai.aiTarget = target.handle;
        me.ai.aggressiveness = 4;
        me.ai.thinkCooldown = t.timer;
        target.position = {t.ahead, t.dy, me.position.z + t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        me.typeOps->run(kOpComputerThink, me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        if (t.pressed) EXPECT_EQ(me.pad.held, 0u);
        if (t.type == kJiiTypeId && t.pressed == KEY_B) {
            EXPECT_GE(me.ai.thinkCooldown, 300);
            EXPECT_LE(me.ai.thinkCooldown, 600);
        }
    }
    // The middle-aged man's second chance presses A.
    const LThinkRules chuunen = villagerThinkRules(kChuunenTypeId);
    ASSERT_EQ(chuunen.size(), 2u);
    EXPECT_EQ(chuunen[1].press, KEY_A);
    EXPECT_EQ(chuunen[1].maxForward, chuunen[0].maxForward);
}

// The young men and the older woman are built from the others' functions: each slot of their
// tables, and the lane-change frames of their set-ups.
TEST_F(Villagers, RelativesInstallTheirBorrowedTables) {
    struct Case {
        int type;
        LCharaOp dispatch, b, a, y, think;
        float laneFrames;
    };
    const Case cases[] = {
        {kSeinenTypeId, seinen_dispatchAction, chuunen_handleButtonB, baa_handleButtonY,
         chuunen_handleButtonA, chuunen_think, 36},
        {kSeinen2TypeId, chuunen_dispatchAction, chuunen_handleButtonB, baa_handleButtonY,
         chuunen_handleButtonA, chuunen_think, 36},
        {kObasanTypeId, obasan_dispatchAction, baa_handleButtonB, baa_handleButtonY, emptyOperation,
         girl_a_think, 48},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        LCharacter& c = h.spawn(k.type, kControllerNone, 1, 0, 1, false);
        EXPECT_EQ(c.typeId, k.type);
        const LCharaTypeOps& ops = *c.typeOps;
        EXPECT_EQ(ops.ops[kOpDispatchAction], k.dispatch);
        EXPECT_EQ(ops.ops[kOpButtonB], k.b);
        EXPECT_EQ(ops.ops[kOpButtonA], k.a);
        EXPECT_EQ(ops.ops[kOpButtonY], k.y);
        EXPECT_EQ(ops.ops[kOpComputerThink], k.think);
        EXPECT_EQ(ops.ops[kOpMoveInput], checkLockOnDrop);
        EXPECT_EQ(c.laneFramesBack, k.laneFrames);
        EXPECT_EQ(c.laneFramesFront, k.laneFrames);
    }
    // The second young man runs the middle-aged man's very table.
    EXPECT_EQ(h.spawn(kSeinen2TypeId, 4, 1, 0, 1, false).typeOps, &chuunenOps());
    EXPECT_EQ(villagerThinkRules(kSeinenTypeId).data(), villagerThinkRules(kChuunenTypeId).data());
    EXPECT_EQ(villagerThinkRules(kObasanTypeId).data(), villagerThinkRules(kGirlATypeId).data());
}

// Through each type's own slots: what each button starts on the ground, and that in the air no
// slot starts anything.
TEST_F(Villagers, RelativesHandlersAsADecisionTable) {
    struct Case {
        int type;
        LCharaOpSlot slot;
        KeyBits pressed;
        int action, anim;  // 0: nothing started; 42: the lock-on
    };
    const Case cases[] = {
        {kSeinenTypeId, kOpButtonB, KEY_B, 186, 3410},
        {kSeinenTypeId, kOpButtonB, KEY_A, 0, 0},
        {kSeinenTypeId, kOpButtonY, KEY_A, 65, 2010},
        {kSeinenTypeId, kOpButtonA, KEY_Y, 42, 0},
        {kSeinen2TypeId, kOpButtonB, KEY_B, 186, 3410},
        {kSeinen2TypeId, kOpButtonY, KEY_A, 65, 2010},
        {kSeinen2TypeId, kOpButtonA, KEY_Y, 42, 0},
        {kObasanTypeId, kOpButtonB, KEY_B, 65, 2010},
        {kObasanTypeId, kOpButtonB, KEY_A, 0, 0},
        {kObasanTypeId, kOpButtonA, KEY_Y, 42, 0},
        {kObasanTypeId, kOpButtonY, KEY_A, 0, 0},
    };
    for (const Case& k : cases) {
        for (bool ground : {true, false}) {
            SCOPED_TRACE(::testing::Message() << k.type << " slot " << int(k.slot) << " pressed "
                                              << k.pressed << (ground ? " ground" : " air"));
            LCharacter& c = h.spawn(k.type, kControllerNone, 1, 0, 1, false);
            c.pad = {KEY_LEFT, k.pressed, 0};
            c.contactFlags = ground ? kContactCollision | kContactOnGround : kContactCollision;
            c.actionNumber = 1;
            const bool started = ground && k.action != 0;
            EXPECT_EQ(c.typeOps->run(k.slot, c), started);
            if (!started) {
                EXPECT_EQ(c.actionNumber, 1);
            } else if (k.action == 42) {
                EXPECT_NE(c.actionNumber, 1);
            } else {
                EXPECT_EQ(c.actionNumber, k.action);
                EXPECT_EQ(c.animId, k.anim);
                EXPECT_TRUE(c.facingLeft());  // turned to the held direction
            }
        }
    }
}

// A push that loses the ground falls instead of recovering; the shove and the slap fall too.
TEST_F(Villagers, RelativesFallOffALedgeInsteadOfRecovering) {
    struct Case {
        int type, action;
        std::uint16_t anim;
    };
    for (const Case& k : {Case{kSeinenTypeId, 65, 2010}, Case{kSeinen2TypeId, 65, 2010},
                          Case{kSeinenTypeId, 186, 3410}, Case{kObasanTypeId, 66, 2020}}) {
        SCOPED_TRACE(::testing::Message() << k.type << " action " << k.action);
        FightHarness fresh{enemyTypeRows(), kVillagerClips};
        LCharacter& c = fresh.spawn(k.type, 4, 1, 0, 1, false);
        fresh.step();
        start(c, LStart{std::uint16_t(k.action), k.anim, kStartAlways});
        fresh.run(10);
        ASSERT_EQ(c.actionNumber, k.action);
        c.contactFlags = kContactCollision;
        c.typeOps->run(kOpDispatchAction, c);
        EXPECT_EQ(c.actionNumber, 15);
        EXPECT_EQ(c.animId, 1040);
    }
}

// With aggressiveness 0 no think ever presses a button; at 1 the young men's second chance
// presses A now and then, B more often.
TEST_F(Villagers, RelativesThinkNeverPressesWithoutAggressiveness) {
    LCharacter& target = h.spawn(kBaaTypeId, kControllerNone, 2, 1.0f, 1, true);
    for (int type : {kSeinenTypeId, kSeinen2TypeId, kObasanTypeId}) {
        SCOPED_TRACE(type);
        LCharacter& me = h.spawn(type, kControllerNone, 1, 0, 1, false);
        me.ai.aiTarget = target.handle;
        me.contactFlags = kContactCollision | kContactOnGround;
        int presses[2][3] = {};  // by aggressiveness: none, B, A
        for (int agg : {0, 1}) {
            me.ai.aggressiveness = float(agg);
            for (int i = 0; i < 200; ++i) {
                me.pad = {};
                me.typeOps->run(kOpComputerThink, me);
                ++presses[agg][me.pad.pressed == KEY_B ? 1 : me.pad.pressed == KEY_A ? 2 : 0];
            }
        }
        EXPECT_EQ(presses[0][0], 200);
        EXPECT_GT(presses[1][1], presses[1][2]);
        EXPECT_GT(presses[1][1], 50);
        if (type == kObasanTypeId) {
            EXPECT_EQ(presses[1][2], 0);
        } else {
            EXPECT_GT(presses[1][2], 20);
        }
    }
}

}  // namespace

}  // namespace villagers_test
