// The ogre in the fight harness: its handlers as decision tables, the roar
// and the throw at their MP edges (paid once, also at time rate 2 and on a held frame), the two
// charges, the re-entry test, the air attack and the slam with its ring and camera shake, and its
// think rules.
#include <set>

#include "game/actions/start_other_names.h"
#include "game/enemies/empty.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/ogre.h"
#include "game/objects/stat_block.h"
#include "heavy_fight.h"

namespace ogre_test {
namespace {

class Ogre : public HeavyFight {
protected:
    LCharacter& me = standing(kOgreTypeId);

    // The handles of the zoom effects seen alive while the character runs out the actions.
    std::set<ObjectHandle> ringsWhile(std::initializer_list<int> actions) {
        std::set<ObjectHandle> rings;
        for (int i = 0; i < 600; ++i) {
            for (LObject* o = h.world.objects.head; o; o = o->next)
                if (o->name && std::strcmp(o->name, "ZoomEffect") == 0 && !o->dead)
                    rings.insert(o->handle);
            if (std::find(actions.begin(), actions.end(), me.actionNumber) == actions.end()) break;
            advance(me);
        }
        return rings;
    }
};

// B, A and the commands by where, direction and button; a direction counts alone only.
TEST_F(Ogre, HandlersAsDecisionTables) {
    const HandlerCase cases[] = {
        {kOpButtonB, KEY_LEFT, KEY_B, false, -1, 132, true},
        {kOpButtonB, KEY_RIGHT, KEY_B, false, -1, 132, false},
        {kOpButtonB, KEY_DOWN, KEY_B, false, -1, 137, false},
        {kOpButtonB, 0, KEY_B, false, -1, 65, false},
        {kOpButtonB, KEY_DOWN | KEY_LEFT, KEY_B, false, -1, 65, true},
        {kOpButtonB, 0, KEY_B, true, -1, 79, false},
        {kOpButtonB, 0, KEY_A, false, -1, 0, false},
        {kOpButtonA, KEY_LEFT, KEY_A, false, -1, 150, true},
        {kOpButtonA, KEY_RIGHT, KEY_A, false, -1, 150, false},
        {kOpButtonA, KEY_DOWN, KEY_A, false, -1, 162, false},
        {kOpButtonA, 0, KEY_A, false, -1, 142, false},
        {kOpButtonA, 0, KEY_Y, false, -1, 41, false},
        {kOpButtonA, 0, KEY_A, true, -1, 174, false},
        {kOpButtonA, 0, KEY_B, false, -1, 0, false},
        {kOpButtonY, 0, KEY_A, false, kCmdDownLeft, 156, true},
        {kOpButtonY, 0, KEY_B, false, kCmdDownLeft, 159, true},
        {kOpButtonY, 0, KEY_A | KEY_B, false, kCmdDownRight, 159, false},
        {kOpButtonY, 0, KEY_A, false, kCmdDownRight, 156, false},
        {kOpButtonY, 0, KEY_B, false, kCmdDownDown, 147, false},
        {kOpButtonY, 0, 0, false, kCmdDownLeft, 0, false},
        {kOpButtonY, 0, KEY_A, true, kCmdDownLeft, 0, false},
    };
    expectHandlers(kOgreTypeId, cases);
}

struct PriceCase {
    int mp, left, rings;
};

// The roar pays 300 at action frame 40 and rings nine times (fewer at time rate 2, where the
// animation ends sooner); at 299 it roars for nothing. The sound plays once either way, the Attack
// doubles only when paid.
TEST_F(Ogre, RoarPaysAtItsEdge) {
    for (const PriceCase& t : {PriceCase{299, 299, 0}, PriceCase{300, 0, 9}, {350, 50, 9}}) {
        for (Pace p : kPaces) {
            SCOPED_TRACE(::testing::Message() << t.mp << " pace " << int(p));
            quiet(me);
            me.applyStatModifier(0);
            const int attack = me.stats[kStatAttack];
            const int sounds = h.recordCount("sound 89");
            me.maxMp = 400;
            me.mp = std::int16_t(t.mp);
            me.work.word = 1;  // a stale word: the roar clears its flag first
            downDown(KEY_B);
            ASSERT_EQ(me.actionNumber, 147);
            pace(me, p);
            const std::size_t rings = ringsWhile({147}).size();
            pace(me, Pace::Normal);
            if (p == Pace::Double)
                EXPECT_EQ(rings > 0, t.rings > 0);
            else
                EXPECT_EQ(rings, std::size_t(t.rings));
            EXPECT_EQ(me.mp, t.left);
            EXPECT_EQ(h.recordCount("sound 89") - sounds, 1);
            EXPECT_EQ(me.stats[kStatAttack], t.rings ? std::min(2 * attack, 160) : attack);
        }
    }
}

// The rock flies at the throw's end for 50 MP; at 49 nothing flies; the follow-through runs.
TEST_F(Ogre, ThrowPaysAtItsEdge) {
    for (const PriceCase& t : {PriceCase{49, 49, 0}, PriceCase{50, 0, 1}}) {
        SCOPED_TRACE(t.mp);
        quiet(me);
        me.maxMp = 400;
        me.mp = std::int16_t(t.mp);
        const std::set<ObjectHandle> rocks = namedHandles("RockThrow");
        start(me, ogre_startAction150Anim2540StopTurn);
        runOut(me, {150});
        EXPECT_EQ(me.actionNumber, 151);
        EXPECT_EQ(me.mp, t.left);
        EXPECT_EQ(newNamed(rocks, "RockThrow"), t.rings);
        runOut(me, {151});
        EXPECT_EQ(me.actionNumber, 1);
    }
}

// The long charge (A alone) covers 25 x 0.15 + 15 x 0.09, the short one 18 x 0.15 + 2 x 0.03.
TEST_F(Ogre, ChargesCoverTheirDistances) {
    for (auto [action, distance] : {std::pair{156, 5.1f}, {159, 2.76f}}) {
        SCOPED_TRACE(action);
        quiet(me);
        me.position.x = 0;
        downForward(action == 156 ? KEY_A : KEY_B);
        ASSERT_EQ(me.actionNumber, action);
        runOut(me, {action});
        EXPECT_NEAR(me.position.x, distance, 0.02f);
    }
}

// Starting the short charge again while it runs, without re-entry, changes nothing.
TEST_F(Ogre, ChargeDoesNotRestartItself) {
    start(me, ogre_startAction159Anim2640StopTurn);
    h.run(5);
    const int frame = me.actionFrame;
    const float x = me.position.x;
    EXPECT_FALSE(start(me, ogre_startAction159Anim2640StopTurn));
    EXPECT_EQ(me.actionFrame, frame);
    EXPECT_EQ(me.position.x, x);
}

// The air attack drops into its landing blow; the air A rises, drops and slams, raising one ring
// and the camera shake to 0.2 (decaying over 300 steps), once under every pace.
TEST_F(Ogre, AirAttackLandsAndTheSlamShakesTheCamera) {
    me.position.y = 3;
    leaveGround(me);
    start(me, ogre_startAirAttack79);
    h.run(60);
    EXPECT_TRUE(containsRun(h.actions(0), {79, 80, 1})) << ::testing::PrintToString(h.actions(0));
    for (Pace p : kPaces) {
        SCOPED_TRACE(int(p));
        setIdleAction(me);
        h.run(2);
        me.position.y = 3;
        leaveGround(me);
        field.shakes = 0;
        pace(me, p);
        start(me, ogre_startAction174Anim4110StopTurn);
        runOut(me, {174, 175, 176});
        pace(me, Pace::Normal);
        EXPECT_EQ(field.shakes, 1);
        EXPECT_FLOAT_EQ(field.lastAmplitude, 0.2f);
        EXPECT_NEAR(field.lastDecay, 1.0f / 300.0f, 1e-6f);
        EXPECT_EQ(me.actionNumber, 1);
    }
}

struct ThinkCase {
    float ahead, dy, dz;
    bool air, faceLeft;
    KeyBits held, pressedWord;
    int command;
};

// Every chance forced: the first band that holds writes the pad (the charge band keeps the held
// word, here KEY_UP).
TEST_F(Ogre, ThinkBandsAsATable) {
    LCharacter& target = h.spawn(kOgreTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 25;
    const ThinkCase cases[] = {
        {3, 0, 0, false, false, KEY_UP, KEY_B, kCmdDownRight},
        {3, 0, 0, false, true, KEY_UP, KEY_B, kCmdDownLeft},
        {3, 0, 1.5f, false, false, KEY_UP, 0, -1},
        {1, 1.5f, 0, false, false, KEY_RIGHT, KEY_B, -1},
        {1, 0, 0, false, true, KEY_LEFT, KEY_B, -1},
        {1.7f, 0, 0, false, false, KEY_DOWN, KEY_B, -1},
        {1, 2.5f, 0, false, false, KEY_RIGHT, KEY_B, -1},
        {1, 3.5f, 0, false, false, KEY_UP, 0, -1},
        {-1, 0, 0, false, false, KEY_UP, 0, -1},
        {1, 1, 0, true, false, 0, KEY_B, -1},
        {1, 2.5f, 0, true, false, 0, KEY_A, -1},
        {1, -6, 0, true, false, 0, KEY_A, -1},
        {1, 3, 0, true, false, KEY_UP, 0, -1},
        {2, 0, 0, true, false, KEY_UP, 0, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.ahead << " " << t.dy << " " << t.dz
                                          << (t.air ? " air" : "") << (t.faceLeft ? " left" : ""));
        setFacingLeft(me, t.faceLeft);
        target.position = {me.position.x + (t.faceLeft ? -t.ahead : t.ahead), me.position.y + t.dy,
                           me.position.z + t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        for (int r : {kCmdDownLeft, kCmdDownRight}) me.commands[r].done = 0;
        ogre_think(me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressedWord);
        for (int r : {kCmdDownLeft, kCmdDownRight})
            EXPECT_EQ(me.commands[r].done, r == t.command ? 1 : 0) << r;
    }
    me.ai.aggressiveness = 0;
    target.position = {me.position.x + 1, me.position.y, me.position.z};
    me.pad = {};
    ogre_think(me);
    EXPECT_EQ(me.pad.pressed, 0u) << "aggressiveness 0 never attacks";
}

}  // namespace

}  // namespace ogre_test
