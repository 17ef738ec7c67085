#include <gtest/gtest.h>

#include <vector>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/ai_control.h"
#include "game/actions/ai_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_test_support.h"
#include "game/objects/stage_world.h"

namespace {

class AiControl : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        resetHitPools();
        stageWorld().setView(&stage);
        gameRandom().seed(11);
        stageWorld().objects.computerRunning = stageWorld().objects.computerTurn = 0;
        stageWorld().objects.computerCount = 1;
    }

    LCharacter& make(std::uint8_t kind, std::uint16_t team, float x, ObjectThink think = nullptr) {
        const ObjectHandle h = createObject(ObjectKind::Character, think, "c");
        LCharacter& c = *asCharacter(lookupObject(h));
        c.typeId = 22;
        c.team = c.currentTeam = team;
        c.position = {x, 0, 0};
        c.hp = c.maxHp = 100;
        setAiBehaviour(c, kind);
        return c;
    }
    LCharacter& player(float x) {
        LCharacter& p = make(0, 1, x);
        stage.slots[0] = p.handle;
        return p;
    }
    // One think on the character's turn.
    static void think(LCharacter& c) {
        stageWorld().objects.computerRunning = stageWorld().objects.computerTurn;
        characterAiThink(c);
    }

    TestStage stage;
};

std::vector<int> gThoughts;

// A standing character holds nothing, so a cleared held word shows that it thought.
void loggingThink(LObject& object) {
    LCharacter& c = *asCharacter(&object);
    c.pad.held = KEY_A;
    characterAiThink(c);
    if (c.pad.held == 0) gThoughts.push_back(int(c.position.x));
}

TEST_F(AiControl, ThreeComputerCharactersThinkEveryThirdStep) {
    gThoughts.clear();
    for (int i = 0; i < 3; ++i) make(kAiStanding, 2, float(i), loggingThink);
    for (int s = 0; s < 9; ++s) updateAllObjects();
    EXPECT_EQ(gThoughts, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
}

// An attack of another side beside a guarding enemy starts a reflex guard of 150 steps, which
// three computer characters share out as 50 turns.
TEST_F(AiControl, ReflexGuardLasts150Steps) {
    gThoughts.clear();
    LCharacter& guard =
        make(kAiStandard, 2, 0, [](LObject& o) { characterAiThink(*asCharacter(&o)); });
    guard.ai.aggressiveness = 1;
    guard.ai.guardChance = 100;
    guard.ai.searchDistance = 0;
    for (int i = 1; i < 3; ++i) make(kAiStanding, 2, 50.0f * i, loggingThink);
    LCharacter& attacker = player(1);
    int started = -1, ended = -1;
    for (int s = 0; s < 3000 && ended < 0; ++s) {
        auto& resolved = stageWorld().hits.attack[1 - stageWorld().hits.current];
        resolved.count = 0;
        if (started < 0) {
            AttackEntry e;
            e.owner = attacker.handle;
            e.centre = {0.5f, 0.5f, 0};
            e.half = {0.5f, 0.5f, 0.5f};
            resolved.entries[0] = e;
            resolved.count = 1;
        }
        updateAllObjects();
        if (started < 0 && guard.ai.guardTimer > 0) started = s;
        if (started >= 0 && guard.pad.held != KEY_R) ended = s;
    }
    ASSERT_GE(started, 0);
    EXPECT_EQ(ended - started, 150);
}

TEST_F(AiControl, NoReflexGuardWithoutAThreat) {
    LCharacter& guard = make(kAiStandard, 2, 0);
    guard.ai.aggressiveness = 1, guard.ai.guardChance = 100;
    for (int s = 0; s < 2000; ++s) think(guard);
    EXPECT_EQ(guard.ai.guardTimer, 0);
}

// A standard enemy never looks for targets outside its leash; leaving the leash in a fight turns
// into a pursuit of 300 to 600 thinks that follows the target anywhere.
TEST_F(AiControl, LeashThenPursuit) {
    LCharacter& enemy = make(kAiStandard, 2, 0);
    LCharacter& target = player(3);
    enemy.position.x = 9;  // home 0, leash 8
    target.position.x = 11;
    for (int s = 0; s < 50; ++s) think(enemy);
    EXPECT_EQ(enemy.ai.aiTarget, 0u);
    enemy.position.x = 2;
    target.position.x = 5;
    think(enemy);
    EXPECT_EQ(enemy.ai.aiTarget, target.handle);
    EXPECT_EQ(enemy.ai.aiMode, 1);
    think(enemy);  // target confirmed
    think(enemy);  // within 5: the fight
    ASSERT_EQ(enemy.ai.aiStep, 2);
    enemy.position.x = 8.5f;
    target.position.x = 12;
    think(enemy);
    think(enemy);
    ASSERT_EQ(enemy.ai.aiMode, 2);
    EXPECT_GE(enemy.ai.modeTimer, 299);
    EXPECT_LE(enemy.ai.modeTimer, 600);
    const int thinks = enemy.ai.modeTimer;
    target.position.x = 30;  // far outside the leash
    think(enemy);
    think(enemy);
    EXPECT_EQ(enemy.ai.aiMode, 2);
    EXPECT_EQ(enemy.commands[kCmdRightRight].done, 1);  // runs after it
    int left = 0;
    while (enemy.ai.aiMode == 2 && left < 1000) {
        target.position.x = enemy.position.x + 10;
        think(enemy);
        ++left;
    }
    EXPECT_NEAR(left, thinks, 2);
    EXPECT_EQ(enemy.ai.aiMode, 0);
}

// A pursuing enemy in its fight step drops a target that got 16 or more away (between two of its
// thinks) and goes back to searching, as the leashed fight does.
TEST_F(AiControl, PursuitDropsATargetThatGotFarAway) {
    for (const std::uint8_t mode : {1, 2}) {
        LCharacter& enemy = make(kAiStandard, 2, 0);
        LCharacter& target = player(20);
        enemy.ai.aiFlags = 0;  // no reflex guard
        enemy.ai.aiTarget = target.handle;
        enemy.ai.aiMode = mode, enemy.ai.aiStep = 2;
        enemy.ai.modeTimer = 400, enemy.ai.modeAge = 1;
        enemy.ai.rangeX = 100;  // the leash holds the target
        think(enemy);
        EXPECT_EQ(enemy.ai.aiMode, 0) << int(mode);
        EXPECT_EQ(enemy.ai.aiStep, 0) << int(mode);
    }
}

// The engaging and the ranged modes end the fight once their target is gone: an enemy goes back
// to searching (mode 0), a party member to following (mode 7).
TEST_F(AiControl, EngagingAndRangedModesEndTheFightWithoutATarget) {
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {kAiEngaging, 0}, {kAiRanged, 0}, {kAiPartyMember, 7}};
    for (const auto& [kind, after] : cases) {
        for (const std::uint8_t mode : {3, 4}) {
            SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << " mode " << int(mode));
            LCharacter& fighter = make(kind, 2, 0);
            LCharacter& target = player(3);
            fighter.ai.aiTarget = target.handle;
            fighter.ai.aiMode = mode;
            think(fighter);
            ASSERT_EQ(fighter.ai.aiStep, 1);
            ASSERT_EQ(fighter.ai.aiMode, mode);
            target.hp = 0;
            think(fighter);
            EXPECT_EQ(fighter.ai.aiMode, after);
        }
    }
}

// A ranged enemy dashes away from a target at 5 and fights one at 8.
TEST_F(AiControl, RangedEnemyKeepsItsDistance) {
    LCharacter& enemy = make(kAiRanged, 2, 0);
    LCharacter& target = player(5);
    enemy.ai.aiTarget = target.handle;
    enemy.ai.aiMode = 4;
    think(enemy);
    ASSERT_EQ(enemy.ai.aiStep, 1);
    think(enemy);
    EXPECT_EQ(enemy.commands[kCmdLeftLeft].done, 1);
    EXPECT_EQ(enemy.ai.aiStep, 1);
    target.position.x = 8;
    enemy.commands = {};
    think(enemy);
    EXPECT_EQ(enemy.ai.aiStep, 2);
    think(enemy);
    EXPECT_EQ(enemy.pad.held & KEY_RIGHT, KEY_RIGHT);
    EXPECT_EQ(enemy.commands[kCmdLeftLeft].done, 0);
}

// A player's hit turns the fighting kinds onto it; a computer ally's hit does not.
TEST_F(AiControl, HitByAPlayerTurnsTheEnemy) {
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {kAiStandard, 1}, {kAiEngaging, 3}, {kAiRanged, 4}, {kAiPartyMember, 3}};
    LCharacter& hitter = player(2);
    LCharacter& ally = make(kAiPartyMember, 1, 3);
    for (const auto& [kind, mode] : cases) {
        LCharacter& enemy = make(kind, 2, 0);
        aiTakeAttacker(enemy, ally);
        EXPECT_EQ(enemy.ai.aiTarget, 0u);
        aiTakeAttacker(enemy, hitter);
        EXPECT_EQ(enemy.ai.aiTarget, hitter.handle);
        EXPECT_EQ(enemy.ai.aiMode, mode);
    }
}

// A fleeing character that spots a player turns to flee: once idle it dashes away from it.
TEST_F(AiControl, FleeingCharacterDashesAway) {
    LCharacter& runner = make(kAiFleeing, 2, 0);
    runner.ai.searchAngle = kTwoPi;
    runner.ai.searchDistance = 6;
    runner.ai.modeTimer = 1000;
    runner.actionNumber = kActIdle;
    LCharacter& target = player(-3);
    think(runner);
    ASSERT_EQ(runner.ai.aiMode, 5);
    EXPECT_EQ(runner.ai.aiTarget, target.handle);
    for (int s = 0; s < 3; ++s) think(runner);
    EXPECT_EQ(runner.ai.aiStep, 2);
    EXPECT_EQ(runner.commands[kCmdRightRight].done, 1);
}

// A follower's wander area moves with the nearest player.
TEST_F(AiControl, FollowerKeepsItsHomeAtTheParty) {
    LCharacter& follower = make(kAiFollower, 1, 0);
    player(20);
    think(follower);
    EXPECT_EQ(follower.ai.homePoint.x, 20);
}

TEST_F(AiControl, PromotionTakesTheFirstOfTheEnemyGroup) {
    LCharacter& standard = make(kAiStandard, 2, 0);
    LCharacter& ranged = make(kAiRanged, 2, 4);
    LCharacter& target = player(-20);
    stage.enemies = {0, standard.handle, ranged.handle};
    promoteAttacker(standard);
    EXPECT_EQ(standard.controller, kAiEngaging);
    EXPECT_EQ(standard.ai.aiTarget, target.handle);
    EXPECT_EQ(standard.ai.aiMode, 3);
    EXPECT_EQ(standard.ai.rangeX, 8);
    EXPECT_EQ(ranged.controller, kAiRanged);
    promoteAttacker(ranged);
    EXPECT_EQ(ranged.controller, kAiRanged);
}

TEST_F(AiControl, GuardPointAttacksOnlyOnOddFrames) {
    LCharacter& keeper = make(kAiGuardPoint, 2, 0);
    player(-3);
    int attacks = 0;
    for (int s = 0; s < 400; ++s) {
        keeper.actionFrame = std::int16_t(s);
        think(keeper);
        if (keeper.pad.pressed & KEY_B) {
            ++attacks;
            EXPECT_EQ(s % 2, 1);
            EXPECT_TRUE(keeper.pad.held & KEY_LEFT);
        }
    }
    EXPECT_GT(attacks, 0);
}

// How many numbers the game's generator gave while fn ran.
template <class Fn>
int drawsDuring(Fn fn) {
    const RRandom32::State before = gameRandom().getState();
    fn();
    const RRandom32::State after = gameRandom().getState();
    RRandomXor32 replay;
    replay.setState(before.w, before.x, before.y, before.z);
    for (int n = 0; n < 100; ++n) {
        const RRandom32::State s = replay.getState();
        if (s.w == after.w && s.x == after.x && s.y == after.y && s.z == after.z) return n;
        replay.nextFloat();
    }
    return -1;
}

// The chance tests are drawn before the conditions they go with, so a think draws the same
// numbers whatever the character is doing: the escape chance outside a reaction, the lane chance
// of a walk that stays in its lane, the party member's skill chance without the mp for it.
TEST_F(AiControl, ChancesAreDrawnBeforeTheirConditions) {
    struct Case {
        std::uint8_t kind;
        int draws;
    };
    for (const Case& k : {Case{kAiStanding, 1}, Case{kAiGuardPoint, 1}, Case{kAiPartyMember, 2}}) {
        LCharacter& c = make(k.kind, 2, 0);
        c.ai.aiFlags = 0;  // no reflex guard
        c.ai.aggressiveness = 1;
        c.ai.modeTimer = 1000;
        c.actionNumber = kActIdle;
        c.actionFrame = 0;  // even: the point keeper only walks
        c.ai.aiStep = 1, c.ai.goalPoint = {5, 0, 0};
        c.mp = 0, c.hitCount = 50;
        EXPECT_EQ(drawsDuring([&] { think(c); }), k.draws) << int(k.kind);
    }
}

// Controller values without a routine of their own run the standard enemy's, as a standard
// enemy: a player's touch sends one into the fight.
TEST_F(AiControl, OtherKindsFightAsStandardEnemies) {
    LCharacter& enemy = make(10, 2, 0);
    enemy.ai.modeTimer = 0;
    LCharacter& p = player(1);
    enemy.records[0].pushPartner = p.handle;
    think(enemy);
    EXPECT_EQ(enemy.ai.aiTarget, p.handle);
    EXPECT_EQ(enemy.ai.aiMode, 1);
    EXPECT_EQ(enemy.ai.modeTimer, 1);
}

// A touch changes the target and mode but keeps the step; a hit restarts an engaging fight.
TEST_F(AiControl, ATouchKeepsTheFightStepAHitRestartsIt) {
    for (const bool hit : {false, true}) {
        LCharacter& enemy = make(kAiEngaging, 2, 0);
        LCharacter& first = player(-3);
        stage.slots[1] = first.handle;
        LCharacter& second = make(0, 1, 2);
        stage.slots[0] = second.handle;
        enemy.ai.aiTarget = first.handle;
        enemy.ai.aiMode = 3, enemy.ai.aiStep = 2;
        if (hit)
            aiTakeAttacker(enemy, second);
        else
            enemy.records[0].pushPartner = second.handle;
        think(enemy);
        EXPECT_EQ(enemy.ai.aiTarget, second.handle) << hit;
        EXPECT_EQ(enemy.ai.aiStep, hit ? 1 : 2) << hit;
    }
}

// Step 0 of the standard fight drops a target of the own team; a dead one is only left behind.
TEST_F(AiControl, FightWithoutALivingEnemyReturnsToTheSearch) {
    for (const bool dead : {false, true}) {
        LCharacter& enemy = make(kAiStandard, 2, 0);
        enemy.ai.searchDistance = 0;
        LCharacter& other = make(0, dead ? 1 : 2, 3);
        if (dead) other.hp = 0;
        enemy.ai.aiTarget = other.handle;
        enemy.ai.aiMode = 1, enemy.ai.aiStep = 0;
        think(enemy);
        EXPECT_EQ(enemy.ai.aiMode, 0) << dead;
        EXPECT_EQ(enemy.ai.aiTarget, dead ? other.handle : 0u) << dead;
    }
}

// A flinching fleeing character looks all around: the nearest one behind wins over one in front.
TEST_F(AiControl, FlinchingFleeingCharacterTakesTheNearestAllAround) {
    LCharacter& runner = make(kAiFleeing, 2, 0);
    runner.ai.searchAngle = kPi / 4;
    runner.ai.searchDistance = 6;
    runner.ai.modeTimer = 1000;
    runner.actionNumber = kActFlinch;
    make(0, 1, 5);
    LCharacter& behind = make(0, 1, -2);
    think(runner);
    EXPECT_EQ(runner.ai.aiMode, 5);
    EXPECT_EQ(runner.ai.aiTarget, behind.handle);
}

// A fleeing character that lost its target at a wall still slips along it before it gives up.
TEST_F(AiControl, FleeAtAWallHoldsAlongItWhenTheTargetIsLost) {
    LCharacter& runner = make(kAiFleeing, 2, 0);
    runner.ai.modeTimer = 1000;
    runner.ai.aiMode = 5, runner.ai.aiStep = 2;
    runner.contactFlags = kContactRightWall;
    runner.actionFrame = 3;
    think(runner);
    EXPECT_EQ(runner.pad.held, KEY_LEFT | KEY_UP | KEY_R);
    EXPECT_EQ(runner.ai.aiStep, 3);
}

// Lanes 0 and 1 at depths 0 and -1.6: a depth halfway between belongs to the lane behind.
TEST_F(AiControl, LaneOfADepthFollowsTheStage) {
    struct Laned : TestStage {
        int laneCount() const override { return 2; }
        float laneDepth(int lane) const override { return -1.6f * float(lane); }
    } laned;
    stageWorld().setView(&laned);
    const std::pair<float, int> cases[] = {{0.5f, 0}, {0, 0}, {-0.7f, 0}, {-0.8f, 1}, {-3, 1}};
    for (const auto& [z, lane] : cases) EXPECT_EQ(stageWorld().view().nearestLane(z), lane) << z;
    stageWorld().setView(&stage);
}

}  // namespace

// Kind 12 takes mode 5 on the ground and 6 in the air when its timer runs out, and switches
// between them as it leaves the ground or lands, each switch starting the mode afresh.
TEST_F(AiControl, GroundOrAirKindFollowsTheGround) {
    LCharacter& c = make(kAiGroundOrAir, 2, 0);
    c.ai.aiFlags = 0;  // no reflex guard
    c.ai.aggressiveness = 0;
    c.contactFlags |= kContactOnGround;
    c.ai.modeTimer = 0;
    think(c);
    EXPECT_EQ(c.ai.aiMode, 5);
    EXPECT_LE(c.ai.modeTimer, 600);
    for (const bool grounded : {false, true, false}) {
        c.ai.modeTimer = 500;
        c.ai.modeAge = 7;
        c.contactFlags = std::uint8_t(grounded ? c.contactFlags | kContactOnGround
                                               : c.contactFlags & ~kContactOnGround);
        think(c);
        EXPECT_EQ(c.ai.aiMode, grounded ? 5 : 6) << grounded;
        EXPECT_LE(c.ai.modeAge, 1) << grounded;  // the mode starts afresh
    }
    c.ai.modeTimer = 500;
    c.ai.modeAge = 7;
    think(c);  // still in the air: no switch
    EXPECT_EQ(c.ai.aiMode, 6);
    EXPECT_GE(c.ai.modeAge, 6);
}

// Kind 15 rests (mode 0, up to 180 thinks) after every walk and walks after every rest: left
// (1) and right (2) for up to 300 thinks, a lane step back (3) or forward (4) for one think.
TEST_F(AiControl, RandomWalkerAlternatesWalksAndRests) {
    LCharacter& c = make(kAiRandomWalker, 2, 0);
    int seen[5] = {};
    int previous = c.ai.aiMode;
    for (int s = 0; s < 4000; ++s) {
        const int timerBefore = c.ai.modeTimer;
        think(c);
        const int mode = c.ai.aiMode;
        ASSERT_GE(mode, 0);
        ASSERT_LE(mode, 4);
        ++seen[mode];
        const KeyBits held = c.pad.held;
        const KeyBits expected[5] = {0, KEY_LEFT, KEY_RIGHT, KEY_UP | KEY_R, KEY_DOWN | KEY_R};
        EXPECT_EQ(held, expected[mode]) << s;
        if (timerBefore >= 1) {
            EXPECT_EQ(mode, previous) << s;
            EXPECT_EQ(c.ai.modeTimer, timerBefore - 1) << s;
        } else if (previous != 0) {
            EXPECT_EQ(mode, 0) << s;
            EXPECT_LE(c.ai.modeTimer, 179) << s;
        } else {
            EXPECT_NE(mode, 0) << s;
            EXPECT_LE(c.ai.modeTimer, mode >= 3 ? -1 : 299) << s;
        }
        previous = mode;
    }
    for (int mode = 0; mode < 5; ++mode) EXPECT_GT(seen[mode], 0) << mode;
}
