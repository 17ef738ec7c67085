// The demon lord in the fight harness: its phases by hit points at M = 1000, its handlers as
// decision tables, the chain that goes on hit or miss, the spells' MP gates at their edges, the
// tower count, the ring summons capped at four, the lane hop and its bound at the last lane, the
// think rules as a table, and the scene figure that only stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/summon_state.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/maou.h"
#include "game/enemies/maou2_local.h"
#include "game/enemies/optionring.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "support/action_services_stand_in.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace maou_test {
namespace {

std::vector<LCharacter*> livingRings(const LStageWorld& world) {
    std::vector<LCharacter*> rings;
    for (LObject* o = world.objects.head; o; o = o->next) {
        LCharacter* c = asCharacter(o);
        if (c && !c->dead && c->typeId == kOptionringTypeId && c->hp > 0) rings.push_back(c);
    }
    return rings;
}

// A field of eight lanes that records the camera modes asked for.
class EightLaneField : public FlatField {
public:
    int laneCount() const override { return 8; }
    void setCameraMode(int mode) override { modes.push_back(mode); }
    std::vector<int> modes;
};

// Lane services that record every lane whose bounds are read.
class LaneRecorder : public LActionServicesStandIn {
public:
    bool laneBlockedAt(int lane, float) override {
        lanes.push_back(lane);
        return lane == blocked;
    }
    std::vector<int> lanes;
    int blocked = -1;
};

class Maou : public MemoryEffectTextures, public ::testing::Test {
protected:
    // The casts last long enough for the towers' frames 8, 16 and 24, and the spells' wind-ups
    // swing at nothing (their clash with a standing tower would stagger the boss).
    FightHarness h{enemyTypeRows(),
                   {{2210, 20, false, false},
                    {2310, 20, false, false},
                    {2410, 20, false, false},
                    {2510, 20, false, false},
                    {2220, 40},
                    {2520, 40}}};
    LCharacter& me = h.spawn(kMaou2TypeId, 0, 1, 0, 1, false);

    void standAgain() {
        setIdleAction(me);
        me.contactFlags = kContactCollision | kContactOnGround;
        me.velocity = {};
        me.timeScale = 1;
        for (CommandRecord& r : me.commands) r.done = 0;
    }

    // The guard step the common actions give the boss, until its hop (187) begins.
    void startHop(int lane, const LStageView& field) {
        standAgain();
        me.laneIndex = std::uint8_t(lane);
        me.position.z = field.laneDepth(lane);
        setEvadeAction(me, 0);
        ASSERT_EQ(me.actionNumber, 186);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 187; }));
    }
};

TEST_F(Maou, PhasesFollowTheThresholdsAtMaxHp1000) {
    struct Case {
        int hp, phase;
    };
    const Case cases[] = {{1000, 0}, {751, 0}, {750, 1}, {126, 1}, {125, 2}, {1, 2}};
    EightLaneField field;
    h.world.setView(&field);
    me.maxHp = 1000;
    me.maxMp = 900;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.hp);
        EXPECT_EQ(maou2PhaseOfHp(t.hp, 1000), t.phase);
        me.controller = 5;
        me.hp = std::int16_t(t.hp);
        me.mp = 10;
        me.skillActive = 0;
        me.pad.pressed = 0;
        field.modes.clear();
        maou2_updatePhase(me);
        EXPECT_EQ(summonerPhase(me), t.phase);
        // Phase 1 asks for camera mode 3, phase 2 for mode 2, MP in full and burst mode.
        EXPECT_EQ(field.modes, t.phase == 0   ? std::vector<int>{}
                               : t.phase == 1 ? std::vector<int>{3}
                                              : std::vector<int>{2});
        EXPECT_EQ(me.mp, t.phase == 2 ? 900 : 10);
        EXPECT_EQ(me.pad.pressed, t.phase == 2 ? KEY_X : 0u);
    }
    // Burst mode already on: nothing pressed. A player's boss keeps its phase, as does a defeated
    // one, and healing lowers it again.
    me.skillActive = 1;
    me.pad.pressed = 0;
    maou2_updatePhase(me);
    EXPECT_EQ(me.pad.pressed, 0u);
    me.controller = 0;
    me.hp = 1000;
    maou2_updatePhase(me);
    EXPECT_EQ(summonerPhase(me), 2);
    me.controller = 5;
    me.hp = 0;
    maou2_updatePhase(me);
    EXPECT_EQ(summonerPhase(me), 2);
    me.hp = 900;
    maou2_updatePhase(me);
    EXPECT_EQ(summonerPhase(me), 0);
    h.world.setView(&h.stage);
}

struct HandlerCase {
    bool air;
    KeyBits held, pressed;
    int slot;  // 4 B, 5 A, 6 command
    int command;
    int comboStep;
    int action;  // 0: nothing started
    bool faceLeft;
};

TEST_F(Maou, HandlersAsADecisionTable) {
    const HandlerCase cases[] = {
        {false, KEY_LEFT, KEY_B, 4, -1, 0, 132, true},
        {false, KEY_RIGHT, KEY_B, 4, -1, 0, 132, false},
        {false, KEY_DOWN, KEY_B, 4, -1, 0, 127, false},
        {false, 0, KEY_B, 4, -1, 0, 65, false},
        {false, 0, KEY_B, 4, -1, 2, 0, false},
        {false, KEY_DOWN | KEY_LEFT, KEY_B, 4, -1, 1, 0, false},
        {true, 0, KEY_B, 4, -1, 0, 0, false},
        {false, KEY_LEFT, KEY_A, 5, -1, 0, 147, true},
        {false, KEY_DOWN, KEY_A, 5, -1, 0, 137, false},
        {false, KEY_UP, KEY_A, 5, -1, 0, 124, false},
        {false, 0, KEY_Y, 5, -1, 0, 41, false},
        {true, 0, KEY_A, 5, -1, 0, 0, false},
        {false, 0, KEY_A, 6, kCmdDownLeft, 0, 204, true},
        {false, 0, KEY_A, 6, kCmdDownRight, 0, 204, false},
        {false, 0, KEY_B, 6, kCmdDownLeft, 0, 199, true},
        {false, 0, KEY_B, 6, kCmdDownRight, 0, 199, false},
        {false, 0, KEY_A, 6, kCmdDownDown, 0, 153, false},
        {false, 0, KEY_B, 6, kCmdDownDown, 0, 150, false},
        {true, 0, KEY_B, 6, kCmdDownDown, 0, 0, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.slot << " " << t.pressed << " " << t.action);
        standAgain();
        if (t.air) me.contactFlags = kContactCollision;
        setFacingLeft(me, false);
        me.comboStep = std::uint8_t(t.comboStep);
        if (t.command >= 0) me.commands[t.command].done = 1;
        me.pad = {t.held, t.pressed, 0};
        const bool started = me.typeOps->run(LCharaOpSlot(t.slot), me);
        EXPECT_EQ(started, t.action != 0);
        if (t.command >= 0) EXPECT_EQ(me.commands[t.command].done, t.action ? 0 : 1);
        if (t.action == 0) continue;
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.faceLeft);
    }
}

// With nothing to hit, B pressed in time still carries the chain through its four hits; without
// the presses the first hit ends in its recovery.
TEST_F(Maou, ChainGoesOnHitOrMiss) {
    h.idle(0, 2);
    for (int i = 0; i < 30; ++i) {
        h.press(0, KEY_B);
        h.idle(0, 2);
    }
    h.run(140);
    const std::vector<int> actions = h.actions(0);
    const std::vector<int> chain = {65, 67, 69, 71, 1};
    EXPECT_TRUE(std::search(actions.begin(), actions.end(), chain.begin(), chain.end()) !=
                actions.end())
        << ::testing::PrintToString(actions);

    standAgain();
    h.press(0, KEY_B);
    h.run(60);
    const std::vector<int> alone = h.actions(0);
    const std::vector<int> miss = {65, 66, 1};
    EXPECT_TRUE(std::search(alone.begin(), alone.end(), miss.begin(), miss.end()) != alone.end())
        << ::testing::PrintToString(alone);
}

struct SpellCase {
    KeyBits held, pressed;
    int command;
    int action, price;
    std::size_t shots;
};

// Each spell pays its exact price once when MP covers it (at time rates 1 and 2) and makes its
// shots; one MP short it pays and makes nothing.
TEST_F(Maou, SpellsPayTheirPriceOnceAndNothingWhenShort) {
    const SpellCase spells[] = {
        {0, KEY_A, -1, 124, kMaouTentacleMp, 2},
        {KEY_RIGHT, KEY_B, -1, 132, kMaouVolleyMp, 10},
        {KEY_RIGHT, KEY_A, -1, 147, kMaouBeamMp, 1},
        {0, KEY_B, kCmdDownDown, 150, kMaouAuraMp, 1},
        {0, KEY_A, kCmdDownDown, 153, kMaouMagentaMp, 1},
        {0, KEY_B, kCmdDownRight, 199, kMaouStreamCircleMp, 1},
        {0, KEY_A, kCmdDownRight, 204, kMaouFanMp, 7},
    };
    for (const SpellCase& s : spells) {
        for (float rate : {1.0f, 2.0f}) {
            for (int mp : {s.price, s.price - 1}) {
                SCOPED_TRACE(::testing::Message() << s.action << " rate " << rate << " mp " << mp);
                standAgain();
                me.maxMp = 1000;
                me.mp = std::int16_t(mp);
                me.timeScale = rate;
                if (s.command >= 0) me.commands[s.command].done = 1;
                const std::vector<ObjectHandle> before = liveShots(h.world);
                me.pad = {s.held, s.pressed, 0};
                const bool started = s.command >= 0       ? me.typeOps->run(kOpButtonY, me)
                                     : s.pressed == KEY_A ? me.typeOps->run(kOpButtonA, me)
                                                          : me.typeOps->run(kOpButtonB, me);
                ASSERT_TRUE(started);
                ASSERT_EQ(me.actionNumber, s.action);
                h.run(40);
                const bool paid = mp >= s.price;
                EXPECT_EQ(me.mp, paid ? 0 : mp);
                const std::size_t made = liveShots(h.world, before).size();
                if (paid)
                    EXPECT_GE(made, s.shots);
                else
                    EXPECT_EQ(made, 0u);
                h.run(200);
            }
        }
    }
}

// The tower spell pays 20 a tower: 40 MP raise two, 100 MP three (the most), 19 none.
TEST_F(Maou, TowersRiseAsFarAsMpGoes) {
    struct Case {
        int mp, towers, left;
    };
    for (const Case& t : {Case{40, 2, 0}, Case{100, 3, 40}, Case{19, 0, 19}}) {
        SCOPED_TRACE(t.mp);
        standAgain();
        me.maxMp = 1000;
        me.mp = std::int16_t(t.mp);
        const std::vector<ObjectHandle> before = liveShots(h.world);
        me.pad = {KEY_DOWN, KEY_B, 0};
        ASSERT_TRUE(me.typeOps->run(kOpButtonB, me));
        ASSERT_EQ(me.actionNumber, 127);
        h.run(50);
        EXPECT_EQ(me.mp, t.left) << ::testing::PrintToString(h.actions(0));
        EXPECT_EQ(liveShots(h.world, before).size(), std::size_t(t.towers));
        h.run(200);
    }
}

// The stream circle with too little MP pins the boss for its whole cast without a circle.
TEST_F(Maou, StreamCircleWithoutMpStillPinsTheBoss) {
    me.mp = 499;
    me.commands[kCmdDownRight].done = 1;
    me.pad = {0, KEY_B, 0};
    ASSERT_TRUE(me.typeOps->run(kOpButtonY, me));
    const float x = me.position.x;
    for (int i = 0; i < 12; ++i) {
        me.position.x = x + 0.5f;  // pushed
        h.step();
        if (me.actionNumber == 199) EXPECT_EQ(me.position.x, x);
    }
    EXPECT_EQ(me.mp, 499);
}

class MaouRings : public Maou {
protected:
    // Summons until the handler refuses or n summons were asked for.
    void summon(int n) {
        for (int i = 0; i < n; ++i) {
            standAgain();
            me.pad = {KEY_DOWN, KEY_A, 0};
            ASSERT_TRUE(me.typeOps->run(kOpButtonA, me));
            h.run(60);
        }
    }
};

// A fifth summon is refused while four rings live; a defeated ring frees its place.
TEST_F(MaouRings, SummonsAreCappedAtFour) {
    me.level = 35;
    me.team = 3;
    summon(5);
    std::vector<LCharacter*> rings = livingRings(h.world);
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_EQ(summonCount(me), 4);
    for (const LCharacter* ring : rings) {
        EXPECT_EQ(ring->owner, me.handle);
        EXPECT_EQ(ring->currentTeam, 3);
        EXPECT_EQ(ring->level, 3);
        EXPECT_EQ(ring->controller, 14);
    }
    rings[0]->addHp(-30000);
    killCharacter(*rings[0]);
    ASSERT_TRUE(h.runUntil([&] { return summonCount(me) == 3; }, 400));
    summon(2);
    EXPECT_EQ(livingRings(h.world).size(), 4u);
    EXPECT_EQ(summonCount(me), 4);
}

// A ring counts out however it leaves the world: taken away at once (an event's vanish, a stage
// removal), set leaving by a script, or defeated; the summoner may then summon again. A ring whose
// owner is not a summoner leaves that owner's bytes alone.
TEST_F(MaouRings, ARingCountsOutHoweverItLeaves) {
    summon(4);
    std::vector<LCharacter*> rings = livingRings(h.world);
    ASSERT_EQ(rings.size(), 4u);
    ASSERT_EQ(summonCount(me), 4);
    killObject(rings[0]);
    EXPECT_EQ(summonCount(me), 3);
    rings[1]->state = kCharaLeaving;
    h.step();
    EXPECT_EQ(summonCount(me), 2);
    rings[2]->addHp(-30000);
    killCharacter(*rings[2]);
    ASSERT_TRUE(h.runUntil([&] { return summonCount(me) == 1; }, 400));
    h.run(5);
    EXPECT_EQ(summonCount(me), 1);  // counted once
    summon(3);
    EXPECT_EQ(summonCount(me), 4);
    EXPECT_EQ(livingRings(h.world).size(), 4u);

    LCharacter& other = h.spawn(kMaou1TypeId, kControllerNone, 3, -3, 1, false);
    other.typeWork.bytes[kSummonCountByte] = 2;
    LCharacter* stray = livingRings(h.world)[0];
    stray->owner = other.handle;
    killObject(stray);
    EXPECT_EQ(other.typeWork.bytes[kSummonCountByte], 2);
    EXPECT_EQ(summonCount(me), 4);
}

// The rings end at their next step when the summoner drops to its final phase, and when it is
// defeated.
TEST_F(MaouRings, RingsDieWithTheSummonerAndAtPhaseTwo) {
    summon(2);
    ASSERT_EQ(livingRings(h.world).size(), 2u);
    setSummonerPhase(me, 1);
    h.step();
    EXPECT_EQ(livingRings(h.world).size(), 2u);
    setSummonerPhase(me, 2);
    h.step();
    EXPECT_EQ(livingRings(h.world).size(), 0u);

    setSummonerPhase(me, 0);
    summon(2);
    ASSERT_EQ(livingRings(h.world).size(), 2u);
    me.hp = 0;
    h.step();
    EXPECT_EQ(livingRings(h.world).size(), 0u);
}

// The opening hop: six steps a fifth of the spacing toward the next lane up the index, a snap to
// its depth on the sixth, then 0.3 a step backwards.
TEST_F(Maou, LaneHopOpensTowardTheNextLane) {
    startHop(0, h.stage);
    std::vector<float> zs, xs;
    for (int i = 0; i < 9; ++i) {
        h.idle(0, 1);
        h.step();
        zs.push_back(me.position.z);
        xs.push_back(me.position.x);
    }
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(zs[std::size_t(i)], -0.32f * float(i + 1), 1e-4f);
    EXPECT_EQ(zs[5], h.stage.laneDepth(1));
    EXPECT_EQ(me.laneIndex, 1);
    for (int i = 6; i < 9; ++i)
        EXPECT_NEAR(xs[std::size_t(i)] - xs[std::size_t(i - 1)], -0.3f, 1e-4f);
}

// From the last lanes of an eight-lane field the draws never hop up the index, and no lane past
// the one before the last has its bounds read; the hop ends in 188 after 30 frames.
TEST_F(Maou, LaneHopNeverReadsPastTheLastLane) {
    EightLaneField field;
    LaneRecorder lanes;
    h.world.setView(&field);
    setActionServices(&lanes);
    for (int lane : {5, 6, 7}) {
        for (int run = 0; run < 6; ++run) {
            SCOPED_TRACE(::testing::Message() << "lane " << lane << " run " << run);
            startHop(lane, field);
            lanes.lanes.clear();
            std::vector<float> zs;
            for (int i = 0; i < 40 && me.actionNumber == 187; ++i) {
                h.idle(0, 1);
                h.step();
                if (me.actionFrame > 10 && me.actionNumber == 187) zs.push_back(me.position.z);
            }
            EXPECT_NE(me.actionNumber, 187);
            for (int read : lanes.lanes) EXPECT_LT(read, 7);
            // After the opening hop (to the last lane from 6 and 7) no hop goes up the index.
            if (lane >= 6)
                for (float z : zs) EXPECT_GE(z, field.laneDepth(7) - 1e-4f);
        }
    }
    setActionServices(nullptr);
    h.world.setView(&h.stage);
}

// A hop up the index is refused where the next lane itself is blocked at x: from lane 1 (after the
// opening hop) the boss never goes on to lane 2 while lane 2 is blocked, and does in some runs
// while it is free.
TEST_F(Maou, LaneHopRespectsTheNextLanesOwnBounds) {
    EightLaneField field;
    LaneRecorder lanes;
    h.world.setView(&field);
    setActionServices(&lanes);
    for (int blocked : {2, -1}) {
        SCOPED_TRACE(blocked);
        lanes.blocked = blocked;
        bool wentOn = false;
        for (int run = 0; run < 12; ++run) {
            startHop(0, field);
            for (int i = 0; i < 40 && me.actionNumber == 187; ++i) {
                h.idle(0, 1);
                h.step();
                if (me.actionFrame > 10 && me.position.z < field.laneDepth(1) - 1e-4f)
                    wentOn = true;
            }
        }
        EXPECT_EQ(wentOn, blocked < 0);
    }
    setActionServices(nullptr);
    h.world.setView(&h.stage);
}

struct ThinkCase {
    int phase, mp, timer;
    float forward, dy, dz;
    bool faceLeft;
    int rule;  // the first of the spell rules that holds (0: none)
};

// Which spell rule holds first, by phase, MP, timer, distances and facing (the chances aside).
TEST_F(Maou, SpellRulesAsATable) {
    const ThinkCase cases[] = {
        {0, 1000, 0, 3, 0, 0, false, 13},  // phase 0: only the tentacles and the volley
        {0, 1000, 0, 5, 0, 0, false, 14},  {1, 1000, 0, 1, 0, 0, false, 4},
        {1, 1000, 0, 1, 0, 0, true, 3},    {1, 1000, 121, 5, 0, 0, false, 7},
        {1, 1000, 120, 5, 0, 0, false, 6}, {1, 499, 0, 5, 0, 0, true, 7},
        {2, 200, 0, 5, 0, 0, true, 7},     {2, 59, 0, 5, 0, 0, true, 14},
        {2, 200, 0, 20, 0, 9, false, 10},  {2, 200, 1, 20, 0, 9, false, 0},
        {2, 60, 0, 5, 0, 0.5f, false, 12}, {2, 59, 0, 3, 0, 0.5f, false, 13},
        {2, 200, 5, 3, 0, 3, false, 11},   {2, 200, 5, 3, 0.5f, 3, false, 0},
        {1, 1000, 0, -1, 0, 0, false, 0},
    };
    const LThinkRules rules = maou2SpellRules();
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << t.phase << " mp " << t.mp << " F "
                                          << t.forward << " rule " << t.rule);
        setSummonerPhase(me, std::uint8_t(t.phase));
        me.mp = std::int16_t(t.mp);
        me.ai.thinkCooldown = std::int16_t(t.timer);
        setFacingLeft(me, t.faceLeft);
        const LThinkView v{t.forward, t.dy, t.dz, true};
        int first = 0;
        for (const LThinkRule& r : rules)
            if (thinkRuleHolds(r, v, me)) {
                first = r.id;
                break;
            }
        EXPECT_EQ(first, t.rule);
    }
}

// Under a fixed seed: in phase 1 with a free place, out of every other rule's reach, the summon is
// asked for on about half the calls whatever the aggressiveness; with four rings never.
TEST_F(Maou, ThinkSummonsOnAnEvenChanceInPhaseOne) {
    LCharacter& target = h.spawn(kMaou2TypeId, kControllerNone, 2, 20, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 0.01f;
    me.lockOnTarget = target.handle;
    setSummonerPhase(me, 1);
    for (int rings : {0, 4}) {
        me.typeWork.bytes[kSummonCountByte] = std::uint8_t(rings);
        int asked = 0;
        for (int i = 0; i < 200; ++i) {
            me.pad = {};
            maou2_think(me);
            if (me.pad.held == KEY_DOWN && me.pad.pressed == KEY_A) ++asked;
        }
        if (rings == 0) {
            EXPECT_GT(asked, 70);
            EXPECT_LT(asked, 130);
        } else {
            EXPECT_EQ(asked, 0);
        }
    }
}

// The lock-on rule presses Y without a lock-on target too, taking the empty lock-on handle as the
// computer's target; the computer behaviour then picks the target again, as the stage's does, and
// the boss goes on acting (in the harness, every step).
TEST_F(Maou, LockOnRuleWithoutALockLeavesTheTargetToTheComputer) {
    LCharacter& target = h.spawn(kMaou2TypeId, kControllerNone, 2, 3.5f, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 0.1f;
    me.mp = 0;
    me.lockOnTarget = 0;
    setSummonerPhase(me, 0);
    int locks = 0;
    for (int i = 0; i < 2000 && me.ai.aiTarget != 0; ++i) {
        me.pad = {};
        maou2_think(me);
        locks += me.pad.pressed == KEY_Y;
    }
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(me.ai.aiTarget, 0u) << "the empty lock-on handle taken";
}

// A boss left without a target (as the lock-on rule leaves it without a lock) takes one again
// through the harness's computer behaviour, as through the stage's, and goes on with its attacks.
TEST(MaouComputer, TakesATargetAgainAndActs) {
    MemoryEffectTextures textures;
    FightHarness fight(enemyTypeRows());
    LCharacter& heroine = fight.spawn(kMaou2TypeId, 0, 1, -1.5f, 1, false);
    LCharacter& boss = fight.spawn(kMaou2TypeId, 5, 2, 1.5f, 1, true);
    boss.ai.aggressiveness = 1;
    boss.ai.aiTarget = 0;
    fight.step();
    EXPECT_EQ(boss.ai.aiTarget, heroine.handle) << "the player-driven opponent";
    fight.run(600);
    const std::vector<int> acted = fight.actions(1);
    EXPECT_TRUE(std::any_of(acted.begin(), acted.end(), [](int a) { return a >= 65; }))
        << ::testing::PrintToString(acted);
}

// The scene figure has no actions of its own and its think writes nothing.
TEST_F(Maou, SceneFigureOnlyStands) {
    LCharacter& figure = h.spawn(kMaou1TypeId, 5, 2, 3, 1, true);
    figure.ai.aiTarget = me.handle;
    figure.ai.aggressiveness = 3;
    figure.pad = {};
    EXPECT_FALSE(maou1_think(figure));
    EXPECT_EQ(figure.pad.pressed, 0u);
    EXPECT_EQ(figure.laneFramesBack, 2.0f);
    h.run(120);
    for (int a : h.actions(1)) EXPECT_LT(a, 65);
}

}  // namespace

}  // namespace maou_test
