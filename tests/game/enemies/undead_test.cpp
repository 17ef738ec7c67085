// The undead in the fight harness: its handlers as decision tables, super
// armour against a real blow (and none in the grab itself), the spit and the magic circle at their
// MP edges (paid once under every pace), the circle's hold, the lunge's chain on hits and misses,
// the air attack's drift flag, the drop that ends by height, the slam's and the grab's camera
// shakes with the grab's sparks, and its think rules.
#include <set>

#include "game/actions/start_other_names.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/ogre.h"
#include "game/enemies/undead.h"
#include "heavy_fight.h"

namespace undead_test {
namespace {

class Undead : public HeavyFight {
protected:
    LCharacter& me = standing(kUndeadTypeId);
};

TEST_F(Undead, HandlersAsDecisionTables) {
    const HandlerCase cases[] = {
        {kOpButtonB, KEY_LEFT, KEY_B, false, -1, 132, true},
        {kOpButtonB, KEY_RIGHT, KEY_B, false, -1, 132, false},
        {kOpButtonB, KEY_DOWN, KEY_B, false, -1, 137, false},
        {kOpButtonB, 0, KEY_B, false, -1, 65, false},
        {kOpButtonB, KEY_UP | KEY_LEFT, KEY_B, false, -1, 65, true},
        {kOpButtonB, 0, KEY_B, true, -1, 79, false},
        {kOpButtonA, KEY_DOWN, KEY_A, false, -1, 156, false},
        {kOpButtonA, KEY_LEFT, KEY_A, false, -1, 142, true},
        {kOpButtonA, 0, KEY_A, false, -1, 142, false},
        {kOpButtonA, 0, KEY_Y, false, -1, 41, false},
        {kOpButtonA, 0, KEY_A, true, -1, 174, false},
        {kOpButtonA, 0, KEY_B, false, -1, 0, false},
        {kOpButtonY, 0, KEY_B, false, kCmdDownLeft, 138, true},
        {kOpButtonY, 0, KEY_A, false, kCmdDownRight, 138, false},
        {kOpButtonY, 0, KEY_A, false, kCmdDownDown, 162, false},
        {kOpButtonY, 0, KEY_Y, false, kCmdDownDown, 0, false},
        {kOpButtonY, 0, KEY_B, true, kCmdDownLeft, 0, false},
    };
    expectHandlers(kUndeadTypeId, cases);
}

struct ArmourCase {
    const LStart* start;
    std::vector<int> keeps;  // the actions it may be in when the blow has landed
    bool armoured;
};

// An ogre's jab lands on the undead's back in each action: the armoured ones take the damage and go
// on; the grab itself (163) is not armoured and reacts.
TEST_F(Undead, SuperArmourKeepsTheActionThroughABlow) {
    const ArmourCase cases[] = {
        {&undead_startAction65Anim2010TurnStop, {65, 66}, true},
        {&ogre_startAction137Anim2410StopTurn, {137}, true},
        {&startAction138Anim3510TurnStop, {138}, true},
        {&startAction162Anim3410TurnStop, {162}, true},
        {&startAction163Anim3420Turn, {163}, false},
    };
    LCharacter& ogre = h.spawn(kOgreTypeId, 1, 2, -1.0f, 1, false);
    for (const ArmourCase& t : cases) {
        SCOPED_TRACE(t.start->action);
        quiet(me);
        me.position = {0, 0, ogre.position.z};
        ogre.position.x = -1.0f;  // behind it, out of reach of its own blows
        setFacingLeft(ogre, false);
        setIdleAction(ogre);
        h.run(2);
        start(me, *t.start);
        h.run(10);  // past its own swing, so that the blows do not clash
        ogre.position.x = me.position.x - 1.0f;
        const int hp = me.hp;
        h.press(1, KEY_B);
        h.run(14);
        EXPECT_EQ(ogre.actionNumber, 65);
        EXPECT_LT(me.hp, hp) << "the blow landed";
        const bool kept =
            std::find(t.keeps.begin(), t.keeps.end(), me.actionNumber) != t.keeps.end();
        EXPECT_EQ(kept, t.armoured) << "in " << me.actionNumber;
        h.run(60);
    }
}

struct PriceCase {
    int mp, left, made;
};

// The spit's three blobs fly at its end for 20 MP (exactly 20 paid); at 19 nothing flies.
TEST_F(Undead, SpitPaysAtItsEdge) {
    for (const PriceCase& t : {PriceCase{19, 19, 0}, PriceCase{20, 0, 3}}) {
        for (Pace p : kPaces) {
            SCOPED_TRACE(::testing::Message() << t.mp << " pace " << int(p));
            quiet(me);
            me.maxMp = 400;
            me.mp = std::int16_t(t.mp);
            const std::set<ObjectHandle> blobs = namedHandles("RapDokuShot");
            pressNow(KEY_A);
            ASSERT_EQ(me.actionNumber, 142);
            pace(me, p);
            runOut(me, {142});
            pace(me, Pace::Normal);
            EXPECT_EQ(me.actionNumber, 143);
            EXPECT_EQ(me.mp, t.left);
            EXPECT_EQ(newNamed(blobs, "RapDokuShot"), t.made);
        }
    }
}

// The circle opens at action frame 34 for 200 MP; at 199 nothing opens. Either way the hold (157)
// lasts 120 action frames.
TEST_F(Undead, MagicCirclePaysAtItsEdgeAndHolds) {
    for (const PriceCase& t : {PriceCase{199, 199, 0}, PriceCase{200, 0, 1}}) {
        for (Pace p : kPaces) {
            SCOPED_TRACE(::testing::Message() << t.mp << " pace " << int(p));
            quiet(me);
            me.maxMp = 400;
            me.mp = std::int16_t(t.mp);
            const int circles = h.recordCount("sound 80");
            pressNow(KEY_DOWN | KEY_A);
            ASSERT_EQ(me.actionNumber, 156);
            pace(me, p);
            runOut(me, {156});
            pace(me, Pace::Normal);
            EXPECT_EQ(me.mp, t.left);
            EXPECT_EQ(h.recordCount("sound 80") - circles, t.made);
            ASSERT_EQ(me.actionNumber, 157);
            int held = 0;
            while (me.actionNumber == 157 && held < 200) {
                h.step();
                ++held;
            }
            EXPECT_EQ(held, 120);
            EXPECT_EQ(me.actionNumber, 158);
        }
    }
}

// The lunge goes on to 148 and 149 once its box hit, else to 150.
TEST_F(Undead, LungeChainsOnHitsAndMisses) {
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit);
        quiet(me);
        const std::size_t before = h.actions(0).size();
        start(me, startAction147Anim2510StopTurn);
        me.connectLatch = 0;
        if (hit) me.records[0].hitTarget = me.handle;
        h.run(160);
        const std::vector<int> all = h.actions(0);
        const std::vector<int> actions(all.begin() + long(before), all.end());
        const std::vector<int> chain =
            hit ? std::vector<int>{147, 148, 149, 1} : std::vector<int>{147, 150, 1};
        EXPECT_EQ(actions, chain);
    }
}

// The drift flag follows the x speed at the start; the drift moves x by 0.015 a step that way.
TEST_F(Undead, AirAttackKeepsItsDrift) {
    for (auto [vx, flag] : {std::pair{0.1f, 2}, {-0.1f, 1}, {0.0f, 0}}) {
        SCOPED_TRACE(vx);
        me.position = {0, 4, me.position.z};
        leaveGround(me);
        me.velocity = {vx, 0, 0};
        undead_startAirAttack79(me);
        EXPECT_EQ(me.actionNumber, 79);
        EXPECT_EQ(me.work.word & 0xffff, flag);
        EXPECT_EQ(me.velocity.x, 0);
        const float x = me.position.x;
        undead_dispatchAction(me);
        EXPECT_FLOAT_EQ(me.position.x - x, flag == 2 ? 0.015f : flag == 1 ? -0.015f : 0);
        EXPECT_TRUE(armoured(me));
    }
}

// The drop becomes the slam once y is 1.0 or below; touching ground above that does not end it.
TEST_F(Undead, DropEndsByHeightAlone) {
    me.position.y = 2;
    start(me, startAction175Anim4120Turn);
    me.contactFlags = kContactCollision | kContactOnGround;
    undead_dispatchAction(me);
    EXPECT_EQ(me.actionNumber, 175);
    me.position.y = 1.3f;
    leaveGround(me);
    undead_dispatchAction(me);
    EXPECT_LE(me.position.y, 1.0f);
    EXPECT_EQ(me.actionNumber, 176);
}

// The slam's ring and camera shake come once under every pace; the grab sparks eight times and
// shakes the camera on action frames 10, 20, 30 and 40, with the blow's sound for a hit.
TEST_F(Undead, SlamAndGrabShakeTheCamera) {
    for (Pace p : kPaces) {
        SCOPED_TRACE(int(p));
        quiet(me);
        field.shakes = 0;
        pressNow(KEY_DOWN | KEY_B);
        ASSERT_EQ(me.actionNumber, 137);
        pace(me, p);
        runOut(me, {137});
        pace(me, Pace::Normal);
        EXPECT_EQ(field.shakes, 1);
        EXPECT_FLOAT_EQ(field.lastAmplitude, 0.2f);
    }
    quiet(me);
    field.shakes = 0;
    const int blows = h.recordCount("sound 31");
    downDown(KEY_B);
    ASSERT_EQ(me.actionNumber, 162);
    runOut(me, {162});
    ASSERT_EQ(me.actionNumber, 163);
    std::set<ObjectHandle> sparks;
    for (int i = 0; i < 100 && me.actionNumber == 163; ++i) {
        if (me.actionFrame == 5) me.records[0].hitTarget = me.handle;
        h.step();
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (o->name && std::strcmp(o->name, "ZoomEffect") == 0) sparks.insert(o->handle);
    }
    EXPECT_EQ(sparks.size(), 8u);
    EXPECT_EQ(field.shakes, 4);
    EXPECT_FLOAT_EQ(field.lastAmplitude, 0.5f);
    EXPECT_EQ(h.recordCount("sound 31") - blows, 1);
    EXPECT_EQ(me.actionNumber, 164);
}

struct ThinkCase {
    float ahead, dy, dz;
    int mp;
    bool air, faceLeft;
    KeyBits held, pressedWord;
    int command;
};

// Every chance forced: the first rule that holds writes the pad (the dash and the grab keep the
// held word, here KEY_UP).
TEST_F(Undead, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kUndeadTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 25;
    const ThinkCase cases[] = {
        {5, 0, 0, 0, false, false, KEY_UP, KEY_A, kCmdDownRight},
        {5, 0, 0, 0, false, true, KEY_UP, KEY_A, kCmdDownLeft},
        {2, 0, 0, 0, false, false, KEY_RIGHT, KEY_A, -1},
        {2, 0, 0, 0, false, true, KEY_LEFT, KEY_A, -1},
        {4, 0, 3, 300, false, false, KEY_DOWN, KEY_A, -1},
        {4, 0.5f, 3, 300, false, false, KEY_UP, 0, -1},
        {4, 0, 3, 199, false, false, KEY_UP, 0, -1},
        {2, 0, 3, 0, false, false, KEY_UP, KEY_B, kCmdDownDown},
        {0.5f, 0, 3, 0, false, false, KEY_UP, 0, -1},
        {8, 0, 0, 0, false, false, KEY_UP, 0, -1},
        {-1, 0, 0, 0, false, false, KEY_UP, 0, -1},
        {1, 0, 0, 0, true, false, 0, KEY_B, -1},
        {2.5f, 0, 0, 0, true, false, 0, KEY_A, -1},
        {3, 0, 0, 0, true, false, KEY_UP, 0, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.ahead << " " << t.dy << " " << t.dz << " mp " << t.mp
                                          << (t.air ? " air" : "") << (t.faceLeft ? " left" : ""));
        setFacingLeft(me, t.faceLeft);
        target.position = {me.position.x + (t.faceLeft ? -t.ahead : t.ahead), me.position.y + t.dy,
                           me.position.z + t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.mp = std::int16_t(t.mp);
        me.maxMp = 400;
        me.pad = {KEY_UP, 0, 0};
        for (int r : {kCmdDownLeft, kCmdDownRight, kCmdDownDown}) me.commands[r].done = 0;
        undead_think(me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressedWord);
        for (int r : {kCmdDownLeft, kCmdDownRight, kCmdDownDown})
            EXPECT_EQ(me.commands[r].done, r == t.command ? 1 : 0) << r;
    }
}

}  // namespace

}  // namespace undead_test
