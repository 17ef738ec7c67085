// The monk in the fight harness: his handlers as a table, the B chain on a miss and after a hit
// (the full chain on hits is in fighter_chains_test.cpp), the guard walk, the MP gates of the
// flare streams and the heal-aura shots, the auras' gifts, harm to the undead and drain, and his
// think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/monk.h"
#include "game/fighters/monk_local.h"
#include "game/fighters/monk_starts.h"
#include "game/objects/character_services.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"
#include "support/think_cases.h"

namespace monk_test {

namespace {

// His clips where the defaults are too short for the frames his updates key to, and the auras'
// openings, which strike nobody.
std::vector<FightClip> monkClips() {
    return {{2210, 56, false, false, 52, 0xe0}, {3410, 16, false, false, 12, 0xe0},
            {3610, 16, false, false, 12, 0xe0}, {2510, 48, false, true, 44, 0xe0},
            {2610, 40, false, false, 36, 0xe0}, {3520, 20, true, false, 0, 0},
            {3720, 20, true, false, 0, 0},      {4510, 20, false, false, 0, 0}};
}

class Monk : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{fighterTypeRows(), monkClips()};
    LCharacter& me = h.spawn(kMonkTypeId, 0, 1, 6.6f, 1, false);

    void SetUp() override {
        // No regeneration: the MP counts below are exact.
        characterServices().regenerate = [](LCharacter&) {};
        me.maxMp = 10000;
        h.step();
    }
    // A dummy against the wall, in reach of every swing.
    LCharacter& spawnDummy() { return h.spawn(kMonkTypeId, kControllerNone, 2, 7.7f, 1, true); }

    void rest() {
        setIdleAction(me);
        h.idle(0, 30);
        h.run(30);
    }
    // Steps the action ran for in the trace.
    int stepsIn(int action) const {
        const std::string needle = " " + std::to_string(action) + " ";
        int n = 0;
        for (const std::string& line : h.trace()) {
            const auto colon = line.find(':');
            const auto semi = line.find(';');
            if (line.substr(colon, semi - colon).find(needle) == 1) ++n;
        }
        return n;
    }
};

struct HandlerCase {
    bool (*handler)(LCharacter& c);
    bool air;
    KeyBits held, pressed;
    int command;  // a done command record, or -1
    int action;   // 0: the handler starts nothing
    bool facingLeft;
};

// Each handler row from idle (or a fall): the pressed button, the exact held direction, the done
// command and the ground decide; a used command's done byte is cleared.
TEST_F(Monk, HandlersAsDecisionTables) {
    const auto B = monk_handleButtonB, A = monk_handleButtonA, C = monk_handleCommand;
    const HandlerCase cases[] = {
        {B, false, KEY_LEFT, KEY_B, -1, 132, true},
        {B, false, KEY_RIGHT, KEY_B, -1, 132, false},
        {B, false, KEY_DOWN, KEY_B, -1, 137, false},
        {B, false, KEY_DOWN | KEY_LEFT, KEY_B, -1, 65, true},
        {B, false, 0, KEY_B, -1, 65, false},
        {B, false, 0, KEY_A, -1, 0, false},
        {B, true, KEY_DOWN, KEY_B, -1, 212, false},
        {B, true, KEY_LEFT, KEY_B, -1, 78, true},
        {A, false, KEY_LEFT, KEY_A, -1, 147, true},
        {A, false, KEY_RIGHT, KEY_A, -1, 147, false},
        {A, false, KEY_DOWN, KEY_A, -1, 156, false},
        {A, false, 0, KEY_A, -1, 142, false},
        {A, false, 0, KEY_Y, -1, 41, false},
        {A, true, KEY_DOWN, KEY_A, -1, 217, false},
        {A, true, 0, KEY_A, -1, 162, false},
        {A, true, 0, KEY_Y, -1, 0, false},
        {C, false, 0, KEY_B, kCmdDownLeft, 191, true},
        {C, false, 0, KEY_B, kCmdDownRight, 191, false},
        {C, false, 0, KEY_A, kCmdDownLeft, 204, true},
        {C, false, 0, KEY_A, kCmdDownRight, 204, false},
        {C, false, 0, KEY_B, kCmdDownDown, 186, false},
        {C, false, 0, KEY_A, kCmdDownDown, 199, false},
        {C, false, 0, KEY_Y, kCmdDownDown, 0, false},
        {C, true, 0, KEY_B, kCmdDownDown, 0, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "action " << t.action << " held " << t.held << " pressed " << t.pressed
                     << " cmd " << t.command << (t.air ? " air" : ""));
        me.pad = {};
        setFacingLeft(me, false);
        setIdleAction(me);
        if (t.air) setFallAction(me);
        readyHandlerCall(me, t.air, t.held, t.pressed, t.command);
        const int before = me.actionNumber;
        EXPECT_EQ(t.handler(me), t.action != 0);
        EXPECT_EQ(me.actionNumber, t.action != 0 ? t.action : before);
        if (t.action != 0) {
            EXPECT_EQ(me.facingLeft(), t.facingLeft);
            if (t.command >= 0) {
                EXPECT_EQ(me.commands[std::size_t(t.command)].done, 0);
            }
        }
    }
    me.contactFlags = kContactCollision | kContactOnGround;
}

// Through the real pad and command matcher: the commands start their specials.
TEST_F(Monk, CommandsThroughThePad) {
    struct PadCase {
        std::vector<KeyBits> steps;
        int action;
        bool facingLeft;
    };
    const PadCase cases[] = {
        {{KEY_DOWN, KEY_DOWN | KEY_LEFT, KEY_DOWN | KEY_LEFT | KEY_B}, 191, true},
        {{KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A}, 204, false},
        {{KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_B}, 186, false},
        {{KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_A}, 199, false},
    };
    for (const PadCase& t : cases) {
        SCOPED_TRACE(t.action);
        me.position = {0, 0, me.position.z};
        setFacingLeft(me, false);
        rest();
        for (KeyBits k : t.steps) h.pressStep(0, k);
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
    }
}

// With nothing to hit, B held down through 65 and 66 never reaches 96: the attack ends in its
// recovery with combo step 0, and the recovery ignores B without the latch.
TEST_F(Monk, ChainStopsOnAMiss) {
    rest();
    h.hold(0, KEY_B, 60);
    h.run(60);
    const std::vector<int> seen = h.actions(0);
    EXPECT_TRUE(containsRun(seen, {65, 66})) << ::testing::PrintToString(seen);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 96), 0);
}

// After a hit, B pressed only in the recovery (66, then 98) starts the next attack at once.
TEST_F(Monk, RecoveryGoesOnAfterAHit) {
    spawnDummy();
    rest();
    h.pressStep(0, KEY_B);
    ASSERT_EQ(me.actionNumber, 65);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 65; }));
    ASSERT_EQ(me.actionNumber, 66);
    EXPECT_EQ(me.comboStep, 1);
    h.pressStep(0, KEY_B);
    EXPECT_EQ(me.actionNumber, 96);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 96; }));
    ASSERT_EQ(me.actionNumber, 98);
    h.pressStep(0, KEY_B);
    EXPECT_EQ(me.actionNumber, 99);
    EXPECT_EQ(me.comboStep, 3);
}

// Guarding (L held), the facing direction steps forward (207) and the other one back (208) at
// the walking pace; letting the direction go returns to the guard, letting the guard go with the
// direction held ends it (29).
TEST_F(Monk, GuardWalkStepsAndEnds) {
    me.position = {0, 0, me.position.z};
    rest();
    h.hold(0, KEY_L, 12);
    h.run(12);
    ASSERT_EQ(me.actionNumber, kActGuard);
    const float step = speedFactor(me) * me.typeParam->walkSpeed;
    h.pressStep(0, KEY_L | KEY_RIGHT);  // the guard becomes the step
    ASSERT_EQ(me.actionNumber, 207);
    EXPECT_EQ(me.guardState, 1);
    float x = me.position.x;
    h.pressStep(0, KEY_L | KEY_RIGHT);
    EXPECT_NEAR(me.position.x - x, step, 1e-5f);
    h.pressStep(0, KEY_L);
    EXPECT_EQ(me.actionNumber, kActGuard);
    h.pressStep(0, KEY_L | KEY_LEFT);
    ASSERT_EQ(me.actionNumber, 208);
    EXPECT_FALSE(me.facingLeft());
    x = me.position.x;
    h.pressStep(0, KEY_L | KEY_LEFT);
    EXPECT_NEAR(me.position.x - x, -step, 1e-5f);
    h.pressStep(0, KEY_LEFT);
    EXPECT_EQ(me.actionNumber, kActGuardEnd);
}

struct StreamCase {
    std::vector<KeyBits> command;
    int stream, next, cost, frames, sound;
};

// Each stream pays its exact price once at action frame 1 (with MP for two), also at time rate 2,
// and sends its emitter; one MP short it plays without a stream and pays nothing. The next action
// follows at the stream's action frame.
TEST_F(Monk, FlareStreamsPayOnceOrNothing) {
    const StreamCase cases[] = {
        {{KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_B}, 192, 193, 50, 30, 93},
        {{KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A}, 205, 206, 100, 60, 93},
    };
    for (const StreamCase& t : cases)
        for (int shortBy : {0, 1})
            for (float rate : {1.0f, 2.0f}) {
                SCOPED_TRACE(::testing::Message()
                             << t.stream << " short " << shortBy << " rate " << rate);
                me.position = {0, 0, me.position.z};
                me.timeScale = 1;
                rest();
                const int sounds = h.recordCount("sound " + std::to_string(t.sound));
                me.mp = std::int16_t(shortBy == 0 ? 2 * t.cost : t.cost - 1);
                me.timeScale = rate;
                for (KeyBits k : t.command) h.pressStep(0, k);
                ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == t.stream; }));
                ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != t.stream; }));
                EXPECT_EQ(me.actionNumber, t.next);
                EXPECT_EQ(me.mp, shortBy == 0 ? t.cost : t.cost - 1);
                EXPECT_EQ(h.recordCount("sound " + std::to_string(t.sound)) - sounds, 1 - shortBy);
            }
    me.timeScale = 1;
}

struct AuraShotCase {
    bool air;
    int cost;
};

// The heal-aura shots: 156 on frame 34 for 500 MP, 217 in the air on frame 12 for 100 MP; each
// pays once and launches one aura (its sound), or with one MP less neither.
TEST_F(Monk, HealAuraShotsPayOnceOrNothing) {
    for (const AuraShotCase& t : {AuraShotCase{false, 500}, AuraShotCase{true, 100}})
        for (int shortBy : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << t.cost << " short " << shortBy);
            me.position = {0, 0, me.position.z};
            rest();
            const int sounds = h.recordCount("sound 72");
            me.mp = std::int16_t(t.cost - shortBy);
            if (t.air) {
                me.position.y = 3;
                setFallAction(me);
                h.step();
            }
            h.pressStep(0, KEY_DOWN | KEY_A);
            ASSERT_EQ(me.actionNumber, t.air ? 217 : 156);
            ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == (t.air ? 218 : 158); }));
            EXPECT_EQ(me.mp, shortBy == 0 ? 0 : t.cost - 1);
            EXPECT_EQ(h.recordCount("sound 72") - sounds, 1 - shortBy);
        }
}

struct HeldFrameCase {
    const LStart* start;
    bool air, actionFrame;  // the payment's frame is an action frame (else an animation frame)
    int frame, cost;
};

// A payment keyed to a frame is made once however many updates see that frame (a held frame):
// two updates on the paying frame, with MP for two, pay one price.
TEST_F(Monk, PaymentsAreOncePerFrameOnAHeldFrame) {
    const HeldFrameCase cases[] = {
        {&startAction156Anim2610TurnStop, false, false, 34, 500},
        {&startAction217Anim4510TurnStop, true, false, 12, 100},
        {&startAction192Anim3520, false, true, 1, 50},
        {&startAction205Anim3720, false, true, 1, 100},
    };
    for (const HeldFrameCase& t : cases) {
        SCOPED_TRACE(t.start->action);
        rest();
        me.pad = {};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        start(me, *t.start);
        me.mp = std::int16_t(2 * t.cost);
        for (int i = 0; i < 2; ++i) {
            if (t.actionFrame) {
                me.actionFrame = std::int16_t(t.frame);
            } else {
                me.actionFrame = 1;  // past the update that began the action
                me.frameInfo.frameIndex = t.frame;
            }
            me.position.y = 0.5f;  // the ground probe never lands him
            monk_dispatchAction(me);
            ASSERT_EQ(me.actionNumber, t.start->action);
        }
        EXPECT_EQ(me.mp, t.cost);
    }
    me.contactFlags = kContactCollision | kContactOnGround;
}

// 156 ends in 157, which lasts one step before 158 and idle.
TEST_F(Monk, Action157LastsOneStep) {
    rest();
    h.pressStep(0, KEY_DOWN | KEY_A);
    h.run(80);
    EXPECT_TRUE(containsRun(h.actions(0), {156, 157, 158, 1}))
        << ::testing::PrintToString(h.actions(0));
    EXPECT_EQ(stepsIn(157), 1);
}

// A stage view whose player slots and enemy group the auras search.
class GroupField : public FlatField {
public:
    ObjectHandle playerSlotCharacter(int slot) const override {
        return slot >= 0 && slot < 4 ? players[std::size_t(slot)] : 0;
    }
    std::span<const ObjectHandle> groupList(LStageList list) const override {
        if (list != LStageList::Enemies) return {};
        return std::span(enemies).first(enemyCount);
    }
    std::array<ObjectHandle, 4> players{};
    std::array<ObjectHandle, 8> enemies{};
    std::size_t enemyCount = 0;
};

struct GiftCase {
    const LStart* aura;
    int allyHp, allyMp, undeadHp, undeadRedHp, undeadMp;
};

class MonkAura : public Monk {
protected:
    GroupField groups;

    void SetUp() override {
        Monk::SetUp();
        h.world.setView(&groups);
    }
    void TearDown() override { h.world.setView(&h.stage); }

    LCharacter& character(float x, bool player, std::uint8_t cls = 0) {
        LCharacter& c = h.spawn(kMonkTypeId, kControllerNone, player ? 1 : 2, x, 1, true);
        c.stats.cls = cls;
        c.maxMp = 10000;
        if (player)
            groups.players[1] = c.handle;
        else
            groups.enemies[groups.enemyCount++] = c.handle;
        return c;
    }
    // The aura reached through its opening (186 or 199) by the monk standing at x 0; n updates
    // of it.
    void runAura(const LStart& aura, int mp, int n) {
        me.position = {0, 0, me.position.z};
        me.mp = std::int16_t(mp);
        start(me,
              aura.action == 187 ? startAction186Anim3410TurnStop : startAction199Anim3610TurnStop);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == aura.action; }));
        h.run(n);
    }
    void checkGifts(const GiftCase& t);
};

// 30 updates of the aura give 10 gifts (updates 21 to 30): +2 to the ally and to an enemy in
// range, -2 to an undead in range (red hit points first, never below 0), nothing to an enemy out
// of range; the monk, found in his player slot, takes his own gift before he pays the drain, so
// both auras cost him 2 MP a step.
void MonkAura::checkGifts(const GiftCase& t) {
    LCharacter& ally = character(2, true);
    LCharacter& enemy = character(-3, false);
    LCharacter& undead = character(4, false, 8);
    LCharacter& far = character(7.5f, false);
    groups.players[0] = me.handle;
    for (LCharacter* c : {&ally, &enemy, &undead, &far}) {
        c->hp = 50;
        c->lowerHp = 5;
        c->mp = 0;
    }
    undead.mp = 30;
    runAura(*t.aura, 1000, 30);
    EXPECT_EQ(me.actionNumber, t.aura->action);
    EXPECT_EQ(ally.hp, t.allyHp);
    EXPECT_EQ(enemy.hp, t.allyHp);
    EXPECT_EQ(ally.mp, t.allyMp);
    EXPECT_EQ(enemy.mp, t.allyMp);
    EXPECT_EQ(undead.hp, t.undeadHp);
    EXPECT_EQ(undead.lowerHp, t.undeadRedHp);
    EXPECT_EQ(undead.mp, t.undeadMp);
    EXPECT_EQ(far.hp, 50);
    EXPECT_EQ(far.mp, 0);
    EXPECT_EQ(me.mp, 980);
}

TEST_F(MonkAura, HealingAuraHealsEveryoneButHurtsTheUndead) {
    checkGifts({&startAction187Anim3420, 70, 0, 30, 0, 30});
}

TEST_F(MonkAura, ManaAuraFillsEveryoneButDrainsTheUndead) {
    checkGifts({&startAction200Anim3620, 50, 20, 50, 5, 10});
}

// A dying undead in the healing aura stops at 0 HP (and 0 red HP): the gift never takes a gauge
// below empty.
TEST_F(MonkAura, UndeadStopsAtAnEmptyGauge) {
    const ObjectHandle handle = character(2, false, 8).handle;
    auto undead = [&] { return asCharacter(lookupObject(handle)); };
    undead()->hp = 3;
    undead()->lowerHp = 1;
    undead()->mp = 1;
    runAura(startAction200Anim3620, 1000, 24);
    ASSERT_TRUE(undead());
    EXPECT_EQ(undead()->mp, 0);
    runAura(startAction187Anim3420, 1000, 24);
    ASSERT_TRUE(undead());
    EXPECT_EQ(undead()->hp, 0);
    EXPECT_EQ(undead()->lowerHp, 0);
}

// A monk that no search finds loses the full 4 MP a step under the mana aura: from 202 MP his
// MP is 2 after update 70 and the drain stops at 0 on update 71, not below; the next update ends
// the aura (188). With 0 MP an aura ends on its first update.
TEST_F(MonkAura, DrainStopsAtEmptyAndEndsTheAura) {
    runAura(startAction200Anim3620, 202, 70);
    EXPECT_EQ(me.mp, 2);
    h.step();
    EXPECT_EQ(me.actionNumber, 200);
    EXPECT_EQ(me.mp, 0);
    h.step();
    EXPECT_EQ(me.actionNumber, 188);
    for (const LStart* aura : {&startAction187Anim3420, &startAction200Anim3620}) {
        setIdleAction(me);
        runAura(*aura, 0, 1);
        EXPECT_EQ(me.actionNumber, 188) << aura->action;
    }
}

// The healing aura ends by itself at update 300, with its sounds: the opening one once and the
// loop every 20 updates.
TEST_F(MonkAura, AuraEndsAtUpdate300) {
    runAura(startAction187Anim3420, 1000, 299);
    EXPECT_EQ(me.actionNumber, 187);
    h.step();
    EXPECT_EQ(me.actionNumber, 188);
    EXPECT_EQ(h.recordCount("sound 72"), 1);
    EXPECT_EQ(h.recordCount("sound 73"), 14);
}

// At any time rate the aura opens once, with its sound: below rate 1 the action frame counter
// may step over the first frame between two updates.
TEST_F(MonkAura, AuraOpensOnceAtAnyTimeRate) {
    for (const float rate : {2.0f, 1.5f, 0.5f, 0.25f}) {
        SCOPED_TRACE(rate);
        rest();
        me.timeScale = rate;
        const int before = h.recordCount("sound 72");
        runAura(startAction187Anim3420, 1000, 12);
        EXPECT_EQ(me.actionNumber, 187);
        EXPECT_EQ(h.recordCount("sound 72") - before, 1);
        me.timeScale = 1;
    }
}

// With every chance passing (aggressiveness 11) the first rule whose distances, ground and MP
// hold writes the pad; held starts as KEY_UP, so a rule that keeps it shows KEY_UP.
TEST_F(Monk, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kMonkTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        {5.0f, 0, 0, false, false, KEY_UP, KEY_B, kCmdDownRight, 100},
        {5.0f, 0, 0, false, true, KEY_UP, KEY_B, kCmdDownLeft, 100},
        {3.0f, 0, 0, false, false, KEY_UP, KEY_A, kCmdDownRight, 50},
        {1.0f, 0, 0, false, false, KEY_DOWN, KEY_B, -1, 49},
        {1.0f, 0.5f, 0, false, false, KEY_RIGHT, KEY_B, -1, 0},
        {1.0f, 0.5f, 0, false, true, KEY_LEFT, KEY_B, -1, 0},
        {2.5f, 0, 0, false, false, KEY_RIGHT, KEY_A, -1, 0},
        {9.0f, 0, 0, false, false, KEY_UP, KEY_B, kCmdDownDown, 200},
        {9.0f, 0, 0, false, false, KEY_UP, 0, -1, 199},
        {-0.5f, 0, 0, false, false, KEY_UP, 0, -1, 500},
        {1.0f, 0, 1.2f, false, false, KEY_UP, 0, -1, 500},
        {1.0f, 0, 0, true, false, KEY_DOWN, KEY_B, -1, 0},
        {2.5f, 0, 0, true, false, KEY_UP, KEY_A, kCmdDownDown, 100},
        {2.5f, 0, 0, true, false, KEY_UP, 0, -1, 99},
    };
    expectThinkCases(me, target, me.typeOps->ops[kOpComputerThink], {0, 1, me.position.z}, cases);
    expectNoPressWithoutChance(me, target, me.typeOps->ops[kOpComputerThink],
                               {1.0f, 1, me.position.z});
}

// The aura-shot rule (held down, A) needs the special-move timer at 0 or below and 200 MP, and
// sets the timer to 360; it sits behind the stream rules, so it is tested on its own row.
TEST_F(Monk, AuraShotRuleNeedsTheTimerAndMp) {
    const LThinkRules rules = monkThinkRules();
    const auto row = std::find_if(rules.begin(), rules.end(), [](const LThinkRule& r) {
        return r.held == KEY_DOWN && r.press == KEY_A;
    });
    ASSERT_NE(row, rules.end());
    EXPECT_EQ(row->specialTimer, 360);
    EXPECT_EQ(row->chance, 10);
    LThinkView view{3.0f, 0, 0, true};
    struct Case {
        int timer, mp;
        float forward;
        bool holds;
    };
    for (const Case& t :
         {Case{0, 200, 3, true}, Case{-1, 200, 7.9f, true}, Case{1, 200, 3, false},
          Case{0, 199, 3, false}, Case{0, 200, 1.9f, false}, Case{0, 200, 8, false}}) {
        me.ai.thinkCooldown = std::int16_t(t.timer);
        me.mp = std::int16_t(t.mp);
        view.forward = t.forward;
        EXPECT_EQ(thinkRuleHolds(*row, view, me), t.holds) << t.timer << " " << t.mp;
    }
}

}  // namespace

}  // namespace monk_test
