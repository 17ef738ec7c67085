// The mandora in the fight harness: its handlers, the charge hold that A decides,
// the voice beam held while a button is and paid once, its end on release or when the beam is
// done, the computer's hold, the drop, and its think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/mandora.h"
#include "game/enemies/mandora_local.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace mandora_test {
namespace {

// The charge and the scream loop; their code ends them.
std::vector<FightClip> mandoraClips() {
    return {{2220, 16, true, false, 0, 0}, {2820, 16, true, false, 0, 0}};
}

class Mandora : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), mandoraClips()};
    LCharacter& me = spawnMandora(0, 0);

    LCharacter& spawnMandora(std::uint8_t controller, float x) {
        LCharacter& c = h.spawn(kMandoraTypeId, controller, 1, x, 1, false);
        c.maxMp = 999;
        c.mp = 500;
        return c;
    }
    int beams() const {
        int n = 0;
        for (const LObject* o = h.world.objects.head; o; o = o->next)
            if (!o->dead && o->kind() == ObjectKind::Shot && o->owner == me.handle) ++n;
        return n;
    }
    std::vector<int> since(std::size_t from) const {
        const std::vector<int> all = h.actions(0);
        return {all.begin() + std::ptrdiff_t(from ? from - 1 : 0), all.end()};
    }
};

struct HandlerCase {
    bool air;
    KeyBits held, pressed;
    int command;
    int action;
    bool facingLeft;
};

TEST_F(Mandora, HandlersOnTheGroundAndInTheAir) {
    const HandlerCase cases[] = {
        {false, 0, KEY_B, -1, 65, false},
        {false, KEY_DOWN, KEY_B, -1, 137, false},
        {false, KEY_DOWN | KEY_LEFT, KEY_B, -1, 65, true},
        {false, 0, KEY_A, -1, 147, false},
        {false, 0, KEY_Y, -1, 41, false},
        {true, 0, KEY_B, -1, 79, false},
        {true, 0, KEY_A, -1, 80, false},
        {false, 0, KEY_B, kCmdDownLeft, 142, true},
        {false, 0, KEY_A, kCmdDownRight, 142, false},
        {false, 0, KEY_A, kCmdDownDown, 156, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.held << " " << t.pressed << " " << t.command);
        LCharacter& c = spawnMandora(kControllerNone, 3);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.velocity = {0.1f, -0.2f, 0};
        c.pad = {t.held, t.pressed, 0};
        c.work.word2 = 77;
        if (t.command >= 0) c.commands[t.command].done = 1;
        const bool started = c.typeOps->run(kOpButtonY, c) || c.typeOps->run(kOpButtonA, c) ||
                             c.typeOps->run(kOpButtonB, c);
        EXPECT_TRUE(started);
        EXPECT_EQ(c.actionNumber, t.action);
        EXPECT_EQ(c.facingLeft(), t.facingLeft);
        if (t.command >= 0) EXPECT_EQ(c.commands[t.command].done, 0);
        if (t.action == 142) EXPECT_EQ(c.work.word2, 0);  // the charge starts from nothing
        if (t.action == 79) EXPECT_EQ(c.velocity.y, 0);
    }
}

// A run start does nothing while its own run is on: 143 is not restarted by the lunge's command.
TEST_F(Mandora, RunStartsWaitForTheirRunToEnd) {
    start(me, startAction143Anim2220);
    me.work.word2 = 30;
    mandora_startAction142(me);
    EXPECT_EQ(me.actionNumber, 143);
    mandora_startAction147(me);
    EXPECT_EQ(me.actionNumber, 147);
    mandora_startAction147(me);
    EXPECT_EQ(me.actionNumber, 147);
}

// Down, down-right + A, then A held: released before 120 steps of the hold the short lunge,
// after them the full one; the count stops at 120.
TEST_F(Mandora, ChargeHoldDecidesTheLunge) {
    for (int holdSteps : {60, 150}) {
        SCOPED_TRACE(holdSteps);
        h.idle(0, 2);
        const std::size_t from = h.actions(0).size();
        h.press(0, KEY_DOWN);
        h.press(0, KEY_DOWN | KEY_RIGHT);
        h.idle(0, 2);
        h.hold(0, KEY_A, holdSteps);
        int held143 = 0;
        for (int i = 0; i < 5 + holdSteps; ++i) {
            h.step();
            if (me.actionNumber == 143) ++held143;
        }
        // The step that begins 143 runs no update of it.
        EXPECT_EQ(std::int16_t(me.work.word2), std::min(held143 - 1, kMandoraFullCharge));
        h.run(60);
        const int lunge = held143 - 1 < kMandoraFullCharge ? 144 : 146;
        EXPECT_TRUE(containsRun(since(from), {142, 143, lunge, 145, 1}))
            << ::testing::PrintToString(since(from));
    }
}

// The scream pays 50 MP once for its beam (at time rate 2 too) and lasts while B is held.
TEST_F(Mandora, VoiceBeamHoldsWhileAButtonIsHeld) {
    for (float rate : {1.0f, 2.0f}) {
        SCOPED_TRACE(rate);
        me.mp = 120;
        me.timeScale = rate;
        const std::size_t from = h.actions(0).size();
        h.idle(0, 2);
        h.press(0, KEY_DOWN);
        h.idle(0, 1);
        h.press(0, KEY_DOWN);
        h.hold(0, KEY_DOWN | KEY_B, 1);
        h.hold(0, KEY_B, 40);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 157; }, 40));
        h.run(20);
        EXPECT_EQ(me.actionNumber, 157);
        EXPECT_EQ(me.mp, 70);
        EXPECT_EQ(beams(), 1);
        EXPECT_EQ(me.work.word & 0xff, 1);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 157; }, 40));
        EXPECT_EQ(me.actionNumber, 158);
        EXPECT_EQ(me.mp, 70);
        EXPECT_TRUE(containsRun(since(from), {156, 157, 158}));
        h.run(60);
    }
}

// Without 50 MP the scream goes straight to its end, and no beam is made.
TEST_F(Mandora, VoiceBeamNeedsFiftyMp) {
    me.mp = 49;
    start(me, mandoraStart156Numbers);
    h.hold(0, KEY_B, 40);
    h.run(40);
    EXPECT_TRUE(containsRun(h.actions(0), {156, 158})) << ::testing::PrintToString(h.actions(0));
    EXPECT_EQ(me.mp, 49);
    EXPECT_EQ(beams(), 0);
}

// A beam that reports its end (byte 2) ends the scream though the buttons stay held.
TEST_F(Mandora, FinishedBeamEndsTheScreamThoughHeld) {
    startAction157Anim2820ClearVariant(me);
    h.hold(0, KEY_A | KEY_B, 30);
    h.run(5);
    EXPECT_EQ(me.actionNumber, 157);
    me.work.word = 2;
    h.run(2);
    EXPECT_EQ(me.actionNumber, 158);
}

// A computer mandora holds both buttons in its scream while its special-move timer runs.
TEST_F(Mandora, ComputerMandoraHoldsItsScream) {
    LCharacter& cpu = spawnMandora(5, 3);
    for (int action : {157, 1}) {
        for (int timer : {40, 0}) {
            cpu.actionNumber = std::uint16_t(action);
            cpu.ai.thinkCooldown = std::int16_t(timer);
            cpu.pad = {};
            cpu.contactFlags = kContactCollision | kContactOnGround;
            mandora_dispatchAction(cpu);
            EXPECT_EQ(cpu.pad.held, action == 157 && timer ? KEY_A | KEY_B : 0u)
                << action << " " << timer;
        }
    }
}

// The drop lowers the mandora 0.315 a step until it lands.
TEST_F(Mandora, DropFallsAtAFixedRateUntilItLands) {
    me.position.y = 3;
    me.contactFlags = kContactCollision;
    h.hold(0, KEY_B, 1);
    h.run(1);
    ASSERT_EQ(me.actionNumber, 79);
    const float y = me.position.y;
    h.run(4);
    EXPECT_NEAR(me.position.y, y - 4 * 0.315f, 1e-4f);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 79; }, 40));
    EXPECT_EQ(me.actionNumber, 1);
}

struct ThinkCase {
    float ahead, dy, dz;
    bool air, facingLeft;
    int cooldown;
    KeyBits pressed;
    int command;
};

// With the chance forced (aggressiveness 6 passes every rule) the first rule whose distances
// hold answers; the lunge rules take the facing side's diagonal.
TEST_F(Mandora, ThinkRulesAsATable) {
    LCharacter& target = spawnMandora(kControllerNone, 3);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 6;
    const ThinkCase cases[] = {
        {1, 1.5f, 0, false, false, 0, KEY_A, -1},             // the grab
        {1, 0, 0, false, false, 0, KEY_B, -1},                // the bite
        {2.5f, 0, 0, false, false, 0, KEY_B, kCmdDownDown},   // the scream
        {2.5f, 0, 0, false, false, 9, KEY_B, kCmdDownRight},  // the lunge, facing right
        {-2.5f, 0, 0, false, true, 9, KEY_B, kCmdDownLeft},   // the lunge, facing left
        {5, 0, 0, false, false, 0, 0, -1},                    // out of reach
        {2.5f, 0, 0, true, false, 0, KEY_A, -1},              // the air swipe
        {1, 0, 0, false, false, 0, KEY_B, -1},
        {1, 0, 2, false, false, 0, 0, -1},   // another lane
        {-1, 0, 0, false, false, 0, 0, -1},  // behind
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.ahead << " " << t.dy << " " << t.cooldown);
        me.charaFlags = std::uint8_t((me.charaFlags & ~kCharaFacingLeft) |
                                     (t.facingLeft ? kCharaFacingLeft : 0));
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        target.position = {me.position.x + t.ahead, me.position.y + t.dy, me.position.z + t.dz};
        me.ai.thinkCooldown = std::int16_t(t.cooldown);
        me.pad = {KEY_UP, 0, 0};
        for (int record : {kCmdDownDown, kCmdDownLeft, kCmdDownRight}) me.commands[record].done = 0;
        mandora_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int record : {kCmdDownDown, kCmdDownLeft, kCmdDownRight})
            EXPECT_EQ(me.commands[record].done, record == t.command ? 1 : 0) << record;
        if (t.command == kCmdDownDown) {
            EXPECT_GE(me.ai.thinkCooldown, 300);
            EXPECT_LE(me.ai.thinkCooldown, 600);
        }
    }
}

}  // namespace

}  // namespace mandora_test
