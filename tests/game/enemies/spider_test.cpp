// The spider in the fight harness: the volleys' MP at their edges (one blob for
// 20, three for 60, two with 59), the guard of its A and command handlers during its own actions,
// the computer's held buttons in 143 and the think bands that grow with its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/spider.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace spider_test {
namespace {

// The spits reach their last blob (frame 26 on the ground, 24 in the air).
std::vector<FightClip> spiderClips() {
    return {{2810, 32}, {4210, 30}};
}

class Spider : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), spiderClips()};
    LCharacter& me = h.spawn(kSpiderTypeId, 0, 1, 0, 1, false);
};

struct VolleyCase {
    bool air;
    KeyBits button;
    int mp;
    int mpAfter, blobs;
    std::vector<int> trace;
};

// A spit started by A alone throws three blobs, with B one, each for 20 MP and only while 20 are
// there; the animations play out either way.
TEST_F(Spider, VolleysPayTwentyABlobAtTheirEdges) {
    const VolleyCase cases[] = {
        {false, KEY_A, 60, 0, 3, {142, 143, 144}},
        {false, KEY_A, 59, 19, 2, {142, 143, 144}},
        {false, KEY_A, 40, 0, 2, {142, 143}},
        {false, KEY_A, 19, 19, 0, {142, 143, 144}},
        {false, KEY_B, 20, 0, 1, {142, 143}},
        {false, KEY_B, 19, 19, 0, {142, 143}},
        {false, KEY_A | KEY_B, 60, 40, 1, {142, 143}},
        {true, KEY_A, 60, 0, 3, {180}},
        {true, KEY_A, 59, 19, 2, {180}},
        {true, KEY_B, 20, 0, 1, {180}},
    };
    for (const VolleyCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.air << " " << t.button << " " << t.mp);
        FightHarness local{enemyTypeRows(), spiderClips()};
        LCharacter& c = local.spawn(kSpiderTypeId, 0, 1, 0, 1, false);
        local.run(2);
        c.maxMp = 100;
        c.mp = std::int16_t(t.mp);
        if (t.air) {
            c.position.y = 8;
            c.contactFlags &= std::uint8_t(~kContactOnGround);
        }
        c.commands[t.air ? kCmdRightRight : kCmdDownRight].done = 1;
        local.press(0, t.button);
        local.run(60);
        const std::vector<int> seen = local.actions(0);
        EXPECT_TRUE(containsRun(seen, t.trace)) << ::testing::PrintToString(seen);
        EXPECT_EQ(c.mp, t.mpAfter);
        int n = 0;
        for (LObject* o = local.world.objects.head; o; o = o->next)
            n += o->isKindOf(ObjectKind::Shot) && o->owner == c.handle;
        EXPECT_EQ(n, t.blobs);
    }
}

// During its own actions the A and command handlers do nothing; B still starts the bite.
TEST_F(Spider, OwnActionsIgnoreAAndCommandsButTakeB) {
    h.run(2);
    me.mp = me.maxMp = 100;
    start(me, spider_startAction144Anim2830);
    h.run(13);  // the recovery's windows are open
    me.commands[kCmdDownRight].done = 1;
    h.press(0, KEY_A);
    h.run(1);
    EXPECT_EQ(me.actionNumber, 144);
    EXPECT_EQ(me.commands[kCmdDownRight].done, 1);
    h.press(0, KEY_B);
    h.run(1);
    EXPECT_EQ(me.actionNumber, 65);
}

// A computer spider in 143 holds A and B; a player's pad is left alone.
TEST_F(Spider, ComputerHoldsBothButtonsIn143) {
    LCharacter& cpu = h.spawn(kSpiderTypeId, 5, 2, 4, 1, true);
    cpu.ai.aggressiveness = 0;
    h.run(2);
    for (LCharacter* c : {&me, &cpu}) {
        spider_startAction143Anim2820(*c);
        c->pad.held = 0;
        spider_dispatchAction(*c);
        EXPECT_EQ(c->pad.held, c == &cpu ? KEY_A | KEY_B : 0u);
    }
}

struct BandCase {
    float size;
    bool air;
    float forward;
    int mp;
    KeyBits pressed;
    int command;  // the command record set, or -1
};

// The bands of a spider of size s: the bite below 2s, the one-blob spit from s to 4s with 50 MP,
// B below 3s on the ground (2s in the air). Twice the size, twice the distances.
TEST_F(Spider, ThinkBandsGrowWithItsSize) {
    LCharacter& target = h.spawn(kSpiderTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 4;  // 4 x 30 passes every chance
    const BandCase cases[] = {
        {1, false, 1.5f, 0, KEY_A, -1},
        {1, false, 2.5f, 0, KEY_B, -1},
        {1, false, 2.5f, 50, KEY_B, kCmdDownRight},
        {1, false, 3.5f, 0, 0, -1},
        {1, false, 3.5f, 50, KEY_B, kCmdDownRight},
        {1, false, 4.5f, 50, 0, -1},
        {2, false, 3.5f, 0, KEY_A, -1},
        {2, false, 5, 0, KEY_B, -1},
        {2, false, 7, 50, KEY_B, kCmdDownRight},
        {2, false, 7, 0, 0, -1},
        {2, false, 9, 50, 0, -1},
        {1, true, 1.5f, 0, KEY_A, -1},
        {1, true, 3, 50, KEY_B, kCmdRightRight},
        {1, true, 3, 0, 0, -1},
        {2, true, 3, 0, KEY_A, -1},
        {2, true, 6, 50, KEY_B, kCmdRightRight},
    };
    for (const BandCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.size << " " << t.air << " " << t.forward);
        me.scale.x = t.size;
        me.position = {0, 0, 0};
        me.mp = std::int16_t(t.mp);
        me.maxMp = 100;
        target.position = {t.forward, 0, 0};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        for (int record : {kCmdDownRight, kCmdRightRight}) me.commands[record].done = 0;
        spider_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int record : {kCmdDownRight, kCmdRightRight})
            EXPECT_EQ(me.commands[record].done, record == t.command ? 1 : 0) << record;
        if (t.pressed) EXPECT_EQ(me.pad.held, t.command >= 0 ? KEY_UP : 0u);
    }
}

}  // namespace

}  // namespace spider_test
