// The stone giant in the fight harness: its handlers as decision tables, which
// updates carry super armour, the aimed advance that ends on the spot where its lock-on target
// stood, the stone tower raised once per action, the stomp's rings and camera shakes, the blow
// whose follow-up needs a hit, and its think rules.
#include "game/enemies/giant_b.h"
#include "game/actions/shared_starts.h"
#include "game/objects/character_services.h"
#include "heavy_fight.h"

namespace giant_b_test {
namespace {

class GiantB : public HeavyFight {
protected:
    LCharacter& me = standing(kGiantBTypeId);
};

// The set-ups of the three heavies: type id and lane-change durations (the ogre's and the undead's
// differ by direction).
TEST_F(GiantB, HeaviesSetUpTheirLaneDurations) {
    struct SetUp {
        int type;
        float back, front;
    };
    for (const SetUp t : {SetUp{20, 6, 8}, SetUp{21, 6, 8}, SetUp{39, 22, 22}}) {
        SCOPED_TRACE(t.type);
        const LCharacter& c = h.spawn(t.type, kControllerNone, 1, 0, 1, false);
        EXPECT_EQ(c.typeId, t.type);
        EXPECT_EQ(c.laneFramesBack, t.back);
        EXPECT_EQ(c.laneFramesFront, t.front);
    }
}

// A direction counts only alone: B with down and a side held is the aimed jab, not the stomp.
TEST_F(GiantB, HandlersAsDecisionTables) {
    const HandlerCase cases[] = {
        {kOpButtonB, KEY_DOWN, KEY_B, false, -1, 186, false},
        {kOpButtonB, KEY_DOWN | KEY_LEFT, KEY_B, false, -1, 65, true},
        {kOpButtonB, 0, KEY_B, false, -1, 65, false},
        {kOpButtonB, 0, KEY_B, true, -1, 78, false},
        {kOpButtonB, 0, KEY_A, false, -1, 0, false},
        {kOpButtonA, KEY_LEFT, KEY_A, false, -1, 132, true},
        {kOpButtonA, KEY_RIGHT, KEY_A, false, -1, 132, false},
        {kOpButtonA, KEY_DOWN, KEY_A, false, -1, 137, false},
        {kOpButtonA, KEY_DOWN | KEY_RIGHT, KEY_A, false, -1, 142, false},
        {kOpButtonA, 0, KEY_Y, false, -1, 41, false},
        {kOpButtonA, 0, KEY_A, true, -1, 79, false},
        {kOpButtonY, 0, KEY_A, false, kCmdDownLeft, 156, true},
        {kOpButtonY, 0, KEY_B, false, kCmdDownRight, 156, false},
        {kOpButtonY, 0, KEY_A, false, kCmdDownDown, 191, false},
        {kOpButtonY, 0, KEY_B, false, kCmdDownDown, 147, false},
        {kOpButtonY, 0, KEY_Y, false, kCmdDownDown, 0, false},
        {kOpButtonY, 0, KEY_A, true, kCmdDownLeft, 0, false},
    };
    expectHandlers(kGiantBTypeId, cases);
}

// The armoured updates set the super armour for the step they run in; the others do not.
TEST_F(GiantB, SuperArmourByAction) {
    const std::pair<const LStart*, bool> cases[] = {
        {&startAction79Anim4110Stop, true},   {&startAction132Anim2310Stop, true},
        {&startAction137Anim2410Stop, true},  {&startAction142Anim2210Stop, true},
        {&startAction147Anim2510Stop, true},  {&startAction148Anim2520, true},
        {&startAction149Anim2530, false},     {&startAction156Anim2610Stop, true},
        {&startAction157Anim2620, true},      {&startAction158Anim2630, false},
        {&startAction186Anim3410Stop, false}, {&startAction191Anim3510Stop, true},
        {&startAction192Anim3520, true},      {&startAction193Anim3530, true},
        {&startAction194Anim3540, false},
    };
    for (const auto& [s, armour] : cases) {
        SCOPED_TRACE(s->action);
        me.position.y = 0;
        quiet(me);
        start(me, *s);
        if (s->action == 79) {
            me.position.y = 3;
            leaveGround(me);
        }
        me.statusGuards = 0;
        giant_b_dispatchAction(me);
        EXPECT_EQ(me.actionNumber, s->action);
        EXPECT_EQ(armoured(me), armour);
    }
}

struct AdvanceCase {
    const char* name;
    float fromX;
    bool target;
    float dx, dz;
    float travelX, travelZ;
    bool facingLeft;
};

// The advance ends where the lock-on target stood when it began (clamped to 12 in x), facing it,
// even when the target moves away; without a target it travels 12 forward.
TEST_F(GiantB, AimedAdvanceEndsOnTheTargetsOldSpot) {
    LCharacter& target = h.spawn(kGiantBTypeId, kControllerNone, 2, 0, 1, true);
    const AdvanceCase cases[] = {
        {"ahead", -6, true, 6, -1.6f, 6, -1.6f, false},
        {"far", -6, true, 13, 1.6f, 12, 1.6f, false},
        {"behind", 3, true, -5, 0, -5, 0, true},
        {"same x", 0, true, 0, 1.6f, 0, 1.6f, true},
        {"no target", -6, false, 0, 0, 12, 0, false},
    };
    for (const AdvanceCase& t : cases) {
        SCOPED_TRACE(t.name);
        quiet(me);
        me.position.x = t.fromX;
        h.run(2);
        const LVec3 from = me.position;
        target.position = {from.x + t.dx, 0, from.z + t.dz};
        me.lockOnTarget = t.target ? target.handle : 0;
        me.lockMarker = t.target ? characterServices().spawnLockOnMarker(me, target.handle) : 0;
        downForward(KEY_A);
        ASSERT_EQ(me.actionNumber, 156);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        target.position.x = 7.5f;  // it moves on; the advance keeps the old spot
        runOut(me, {156});
        EXPECT_EQ(me.actionNumber, 157);
        EXPECT_NEAR(me.position.x - from.x, t.travelX, 0.05f);
        EXPECT_NEAR(me.position.z - from.z, t.travelZ, 0.05f);
    }
}

// The tower rises once per action, also at time rate 2 and with every frame held; it costs no MP.
TEST_F(GiantB, StoneTowerRisesOncePerAction) {
    float x = -6;
    for (Pace p : kPaces) {
        SCOPED_TRACE(int(p));
        quiet(me);
        me.position.x = x;  // clear of the towers raised before
        x += 5;
        me.mp = 0;
        const int towers = h.recordCount("sound 66");
        downDown(KEY_B);
        ASSERT_EQ(me.actionNumber, 147);
        pace(me, p);
        runOut(me, {147, 148});
        pace(me, Pace::Normal);
        EXPECT_EQ(me.actionNumber, 149);
        EXPECT_EQ(h.recordCount("sound 66") - towers, 1);
        EXPECT_EQ(me.mp, 0);
    }
}

// Three rings, each with the camera shake raised to 0.2, once each under every pace.
TEST_F(GiantB, StompRingsShakeTheCamera) {
    for (Pace p : kPaces) {
        SCOPED_TRACE(int(p));
        quiet(me);
        field.shakes = 0;
        const std::set<ObjectHandle> before = namedHandles("ZoomEffect");
        std::set<ObjectHandle> rings;
        pressNow(KEY_DOWN | KEY_B);
        ASSERT_EQ(me.actionNumber, 186);
        pace(me, p);
        while (me.actionNumber == 186) {
            advance(me);
            for (ObjectHandle r : namedHandles("ZoomEffect"))
                if (!before.count(r)) rings.insert(r);
        }
        pace(me, Pace::Normal);
        EXPECT_EQ(rings.size(), 3u);
        EXPECT_EQ(field.shakes, 3);
        EXPECT_FLOAT_EQ(field.lastAmplitude, 0.2f);
        EXPECT_EQ(me.actionNumber, 1);
    }
}

// Only a hit of the blow's box leads on to 192 and 193; a guarded or clashed blow ends in 194.
TEST_F(GiantB, BlowFollowsUpOnlyAfterAHit) {
    for (int contact : {0, 1, 2, 3}) {
        SCOPED_TRACE(contact);
        quiet(me);
        const std::size_t before = h.actions(0).size();
        startAction191Anim3510StopClearLatch(me);
        LReceivedHit& r = me.records[0];
        (contact == 1   ? r.hitTarget
         : contact == 2 ? r.guardMet
                        : r.clashPartner) = contact ? me.handle : 0;
        h.run(100);
        const std::vector<int> all = h.actions(0);
        const std::vector<int> actions(all.begin() + long(before), all.end());
        const std::vector<int> chain =
            contact == 1 ? std::vector<int>{191, 192, 193, 1} : std::vector<int>{191, 194, 1};
        EXPECT_EQ(actions, chain);
    }
}

struct ThinkCase {
    float ahead, dy, dz;
    bool air, faceLeft;
    KeyBits held, pressedWord;
    int command;
};

// Every chance forced: the first rule that holds writes the pad (rules without a held word keep
// it, here KEY_UP).
TEST_F(GiantB, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kGiantBTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 25;
    const ThinkCase cases[] = {
        {2, 0, 3, false, false, KEY_DOWN, KEY_B, -1},
        {0.5f, 0, 3, false, false, KEY_UP, 0, -1},
        {2, 1.5f, 0, false, false, KEY_RIGHT, KEY_A, -1},
        {2, 1.5f, 0, false, true, KEY_LEFT, KEY_A, -1},
        {3.5f, 0, 0, false, false, KEY_DOWN, KEY_A, -1},
        {0.5f, 0.5f, 0, false, false, KEY_DOWN, KEY_A, -1},
        {5, 0, 0, false, false, KEY_UP, KEY_A, kCmdDownRight},
        {5, 0, 0, false, true, KEY_UP, KEY_A, kCmdDownLeft},
        {9, 0, 0, false, false, KEY_UP, 0, -1},
        {-2, 0, 0, false, false, KEY_UP, 0, -1},
        {1, 0, 0, true, false, 0, KEY_B, -1},
        {3, 0, 0, true, false, 0, KEY_A, -1},
        {4, 0, 0, true, false, KEY_UP, 0, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.ahead << " " << t.dy << " " << t.dz
                                          << (t.air ? " air" : "") << (t.faceLeft ? " left" : ""));
        setFacingLeft(me, t.faceLeft);
        target.position = {me.position.x + (t.faceLeft ? -t.ahead : t.ahead), me.position.y + t.dy,
                           me.position.z + t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        for (int r : {kCmdDownLeft, kCmdDownRight, kCmdDownDown}) me.commands[r].done = 0;
        giant_b_think(me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressedWord);
        for (int r : {kCmdDownLeft, kCmdDownRight, kCmdDownDown})
            EXPECT_EQ(me.commands[r].done, r == t.command ? 1 : 0) << r;
    }
}

// The rules that follow one another under the same distances, each reached when the ones before
// it fail their chance: with the chances drawn, every rule of the band is taken at some step.
TEST_F(GiantB, ThinkReachesEveryCloseRangeRule) {
    LCharacter& target = h.spawn(kGiantBTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 1;
    target.position = {me.position.x + 1.5f, me.position.y, me.position.z};
    std::set<std::pair<KeyBits, KeyBits>> seen;
    int downDowns = 0;
    for (int i = 0; i < 400; ++i) {
        me.pad = {KEY_UP, 0, 0};
        me.commands[kCmdDownDown].done = 0;
        giant_b_think(me);
        seen.insert({me.pad.held, me.pad.pressed});
        downDowns += me.commands[kCmdDownDown].done;
    }
    for (auto pad : {std::pair{KEY_DOWN, KEY_B},
                     {KEY_DOWN, KEY_A},
                     {0u, KEY_A},
                     {KEY_UP, KEY_A},
                     {KEY_UP, KEY_B},
                     {0u, KEY_B},
                     {KEY_UP, 0u}})
        EXPECT_TRUE(seen.count(pad)) << pad.first << " " << pad.second;
    EXPECT_GT(downDowns, 0);
}

}  // namespace

}  // namespace giant_b_test
