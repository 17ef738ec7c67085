#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util/random.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/events/event_sample_sequences.h"
#include "game/events/event_sequence.h"
#include "game/objects/character.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/game_random.h"
#include "game/stage/stage_action_services.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"
#include "stage_test_support.h"
#include "support/stage_stand_ins.h"

namespace {

class RecordingServices : public LStageModeServicesStandIn {
public:
    std::vector<int> modes;
    std::vector<bool> panels;
    int narrationStops = 0;
    void requestMode(int mode) override { modes.push_back(mode); }
    void showHudPanels(bool show) override { panels.push_back(show); }
    void stopNarration() override { ++narrationStops; }
    RRef<RMemBlock> loadSystemVoiceBank() override {
        ++bankLoads;
        return RMemBlock_heap::create(16);
    }
    int bankLoads = 0;
    // The first sync point answers "wait" this many times before it is done.
    int syncWaits = 0;
    bool synced = false;
    int waitSync(int) override {
        if (syncWaits > 0) return --syncWaits, 0;
        synced = true;
        return 1;
    }
};

class StageModeTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        setStageHost(&modeHost);
        setStageModeServices(&services);
        stageLock() = 0;
        stageCommands().clear();
    }
    void TearDown() override {
        mode.reset();
        setStageModeServices(nullptr);
        stageCommands().clear();
        stageLock() = 0;
        StageTest::TearDown();
    }

    // Slot 0's pad holds and presses the keys of `press` at every step.
    LGameMode_stage& begin(int stage = 1) {
        mode = std::make_unique<LGameMode_stage>(stage, [this](int slot, CharaPad& pad) {
            if (slot == 0) pad = {press, press, 0};
        });
        mode->start();
        return *mode;
    }
    LCharacter* spawn(int kind, int team = 0, int typeId = 22) {
        LSpawnRequest r;
        r.kind = kind;
        r.typeId = typeId;
        r.team = team;
        return spawnCharacter(r);
    }

    AllLoadedStageHost modeHost;
    RecordingServices services;
    KeyBits press = 0;
    std::unique_ptr<LGameMode_stage> mode;
};

TEST_F(StageModeTest, OfflinePlayerDefeatEndsTheQuestAtOnce) {
    LGameMode_stage& m = begin();
    LCharacter* player = spawn(kSpawnPlayer, 0, 1);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(m.playerCount(), 1);
    killObject(player);
    EXPECT_FALSE(player->dead);  // a player stays as a body
    EXPECT_EQ(m.defeatedBodies(), 1);
    EXPECT_EQ(m.playerCount(), 0);
    EXPECT_EQ(m.stageState(), kStagePlayersDefeated);
    EXPECT_EQ(m.areaIndex(), kStageAreaCount);
    EXPECT_EQ(stageLock(), 1);
}

// The squid bosses', the golem's and the daemon's sample quests (stages 14, 15, 44 and 48) field
// their boss as the main boss of their only area; its defeat ends the area.
TEST_F(StageModeTest, SquidBossQuestsFieldTheirBoss) {
    for (int stage : {14, 15, 44, 48}) {
        SCOPED_TRACE(stage);
        LGameMode_stage& m = begin(stage);
        EXPECT_EQ(m.beginNextArea(), stage);  // the area row of the same number
        const LSpawnPlacement& p = m.currentAreaRow()->placements[0];
        EXPECT_EQ(p.typeId, stage);
        LCharacter* boss = spawnFromPlacement(p);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->typeId, stage);
        EXPECT_NE(boss->stageKinds & kStageKindBossA, 0);
        killObject(boss);
        EXPECT_EQ(m.areaState(), kAreaAdvance);
        mode.reset();
        purgeDeadObjects();
    }
}

// The stage's only area ends with its last enemy; the rule's next area start clears the stage
// and takes the clear time then.
TEST_F(StageModeTest, LastEnemyOfTheLastAreaClearsAtTheNextAreaStart) {
    LGameMode_stage& m = begin();
    EXPECT_EQ(m.beginNextArea(), 1);
    LCharacter* slime = spawnFromPlacement(m.currentAreaRow()->placements[0]);
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(m.enemyCount(), 1);
    killObject(slime);
    EXPECT_EQ(m.areaState(), kAreaAdvance);
    EXPECT_EQ(m.areaIndex(), kStageAreaCount);
    EXPECT_EQ(m.stageState(), 1);
    EXPECT_EQ(m.beginNextArea(), 0);
    EXPECT_EQ(m.stageState(), kStageCleared);
    EXPECT_EQ(m.clearTime(), m.elapsedFrames());
    EXPECT_EQ(stageLock(), 0);  // a clear leaves the lock to the rule
}

// An enemy with a budget of 2 comes back twice, each time 360 steps after its defeat, while a
// second enemy keeps the area going.
TEST_F(StageModeTest, RespawnsComeBackAfterTheirDelayWithinTheBudget) {
    LGameMode_stage& m = begin();
    m.beginNextArea();
    m.setStageWait(1 << 20);  // keeps the rule out of the steps
    const LSpawnPlacement& p = m.currentAreaRow()->placements[0];
    m.addRespawnBudget(p.typeId, 2);
    ASSERT_NE(spawnFromPlacement(p), nullptr);
    for (int round = 0; round < 3; ++round) {
        LCharacter* victim = spawnFromPlacement(p);
        ASSERT_NE(victim, nullptr);
        const int before = m.enemyCount();
        killObject(victim);
        purgeDeadObjects();
        EXPECT_EQ(m.pendingRespawns(), round < 2 ? 1 : 0) << round;
        for (int i = 0; i < kRespawnDelay - 1; ++i) m.stageRuleStep();
        EXPECT_EQ(m.enemyCount(), before - 1);
        m.stageRuleStep();
        EXPECT_EQ(m.enemyCount(), round < 2 ? before : before - 1) << round;
        if (round < 2)
            killObject(asCharacter(lookupObject(
                stageGroups().collect(LStageGroup::Enemies).back())));  // the respawned one
    }
    EXPECT_EQ(m.respawnBudget(p.typeId), 0);
}

// A respawn that jumps in draws its launch and gravity factors, 0.8 + 0.4 x a draw each, as
// the last two numbers of the respawn (lock-step peers draw the same ones).
TEST_F(StageModeTest, RespawnJumpsInWithDrawnLaunchAndGravityFactors) {
    LGameMode_stage& m = begin();
    m.beginNextArea();
    LSpawnPlacement p = m.currentAreaRow()->placements[0];
    p.entry = 1;
    gameRandom().seed(5);
    const RRandom32::State before = gameRandom().getState();
    m.respawnFromPlacement(p);
    const RRandom32::State after = gameRandom().getState();
    const std::vector<ObjectHandle> enemies = stageGroups().collect(LStageGroup::Enemies);
    ASSERT_EQ(enemies.size(), 1u);
    const LCharacter* jumper = asCharacter(lookupObject(enemies[0]));
    ASSERT_EQ(jumper->actionNumber, kActJumpToPoint);
    RRandomXor32 replay;
    replay.setState(before.w, before.x, before.y, before.z);
    std::vector<float> draws;
    auto same = [](const RRandom32::State& a, const RRandom32::State& b) {
        return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
    };
    while (!same(replay.getState(), after) && draws.size() < 100)
        draws.push_back(replay.nextFloat());
    ASSERT_GE(draws.size(), 2u);
    // The jump rises at a tenth of its launch factor and falls at 0.003 of its gravity factor.
    EXPECT_FLOAT_EQ(jumper->velocity.y, 0.1f * (0.8f + 0.4f * draws[draws.size() - 2]));
    EXPECT_FLOAT_EQ(jumper->knockBackDir.y, 0.003f * (0.8f + 0.4f * draws.back()));
}

TEST_F(StageModeTest, RespawnsBeyondThe32SlotsAreDropped) {
    LGameMode_stage& m = begin();
    LSpawnPlacement p = areaRow(1)->placements[0];
    LCharacter c;
    c.typeId = p.typeId;
    c.stagePlacement = &p;
    m.addRespawnBudget(p.typeId, 40);
    for (int i = 0; i < 34; ++i) m.scheduleRespawn(c);
    EXPECT_EQ(m.pendingRespawns(), kRespawnSlotCount);
    EXPECT_EQ(m.respawnBudget(p.typeId), 6);
}

// A body that stays is refused once (it joins the defeated list under no kind), then killed.
TEST_F(StageModeTest, BodiesStayOnceAndAreKilledTheSecondTime) {
    LGameMode_stage& m = begin();
    m.beginNextArea();
    LSpawnPlacement keep = m.currentAreaRow()->placements[0];
    keep.keep = 1;
    LCharacter* other = spawnFromPlacement(keep);
    LCharacter* body = spawnFromPlacement(keep);
    ASSERT_TRUE(other && body);
    killObject(body);
    EXPECT_FALSE(body->dead);
    EXPECT_EQ(body->stageKinds, 0);
    EXPECT_EQ(m.defeatedBodies(), 1);
    EXPECT_EQ(m.enemyCount(), 1);
    EXPECT_EQ(stageGroups().indexOf(LStageGroup::Defeated, body->handle), 0);
    killObject(body);
    EXPECT_TRUE(body->dead);
    EXPECT_EQ(m.defeatedBodies(), 0);
    EXPECT_EQ(m.enemyCount(), 1);
}

// A counted defeat leaves the stage until its body goes, and a retreat counts each enemy that
// walks off once: the count stays up while any enemy still walks off.
TEST_F(StageModeTest, LeavingCountsEachDepartureOnce) {
    LStageActionServices actions;
    actions.install();
    LGameMode_stage& m = begin();
    m.beginNextArea();
    ASSERT_NE(spawn(kSpawnPlayer, 0, 1), nullptr);
    LCharacter* fallen = spawn(kSpawnEnemy);
    LCharacter* first = spawn(kSpawnEnemy);
    LCharacter* second = spawn(kSpawnEnemy);
    ASSERT_TRUE(fallen && first && second);
    killCharacter(*fallen);
    EXPECT_TRUE(m.charactersLeaving());
    m.clearAreaEnemies(false, true);
    EXPECT_EQ(first->actionNumber, kActLeaveStage);
    killObject(fallen);
    EXPECT_TRUE(m.charactersLeaving());
    killObject(first);
    EXPECT_TRUE(m.charactersLeaving());  // the second still walks off
    killObject(second);
    EXPECT_FALSE(m.charactersLeaving());
    actions.uninstall();
}

// A body that stays is registered again under a new handle: the old one stops resolving, so the
// body holds no enemy or named slot, and 32 bodies leave room for new enemies.
TEST_F(StageModeTest, KeptBodiesTakeANewHandleAndFreeTheirSlots) {
    LGameMode_stage& m = begin();
    m.beginNextArea();
    LSpawnPlacement keep = m.currentAreaRow()->placements[0];
    keep.keep = 1;
    keep.namedSlot = 3;
    constexpr int kEnemySlots = 32;  // the enemy list's size
    for (int i = 0; i < kEnemySlots; ++i) {
        LCharacter* body = spawnFromPlacement(keep);
        ASSERT_NE(body, nullptr);
        ASSERT_FALSE(body->dead) << i;
        const ObjectHandle old = body->handle;
        killObject(body);
        ASSERT_FALSE(body->dead);
        EXPECT_EQ(lookupObject(old), nullptr);
        EXPECT_EQ(lookupObject(body->handle), body);
        EXPECT_EQ(lookupObject(stageGroups().namedObject(3)), nullptr);
    }
    EXPECT_EQ(m.defeatedBodies(), kEnemySlots);
    LCharacter* fresh = spawnFromPlacement(keep);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->dead);
    EXPECT_EQ(fresh->stageKinds, kStageKindEnemy);
    EXPECT_EQ(stageGroups().namedObject(3), fresh->handle);
}

// Online, a remote player counted among the other teams lowers that counter when it falls: the
// quest goes on while the local player stands, and ends when the local player falls.
TEST_F(StageModeTest, AFallLowersTheCounterThePlayerWasCountedIn) {
    modeHost.play = 6;
    LGameMode_stage& m = begin();
    LCharacter* local = spawn(kSpawnPlayer, 0, 1);
    LSpawnRequest r;
    r.kind = kSpawnPlayer;
    r.typeId = 1;
    r.team = 1;
    r.nonPlayerTeam = true;
    LCharacter* remote = spawnCharacter(r);
    ASSERT_TRUE(local && remote);
    killObject(remote);
    EXPECT_EQ(m.playerCount(), 1);
    EXPECT_NE(m.stageState(), kStagePlayersDefeated);
    killObject(local);
    EXPECT_EQ(m.stageState(), kStagePlayersDefeated);
}

// Online quest play with rejoin (the party has a member on another machine): a defeated player
// waits 1800 steps through the stage mode's own view, then the book takes it back.
TEST_F(StageModeTest, ADefeatedOnlinePlayerRevivesThroughTheStageView) {
    modeHost.play = 6;
    LGameMode_stage& m = begin();
    LStagePartyEntry local, remote;
    remote.order = 1;
    remote.remote = true;
    const LStagePartyEntry party[] = {local, remote};
    stageState().slots.reset(party);
    ASSERT_NE(spawn(kSpawnPlayer, 0, 1), nullptr);
    LCharacter* other = spawn(kSpawnPlayer, 1, 1);
    ASSERT_NE(other, nullptr);
    killObject(other);
    ASSERT_FALSE(other->dead);
    ASSERT_EQ(m.playerCount(), 1);
    EXPECT_TRUE(stageWorld().view().rejoinSwitchOn());
    EXPECT_FALSE(stageWorld().view().isPlayerSlotDisconnected(1));
    for (int i = 0; i < 1800; ++i) updateCharacterRevival(*other);
    EXPECT_EQ(m.playerCount(), 2);
    EXPECT_EQ(m.defeatedBodies(), 0);
    EXPECT_EQ(other->state, kCharaRunning);
    EXPECT_GT(other->hp, 0);
}

TEST_F(StageModeTest, VersusTimeOutRanksSurvivorsByHealthShare) {
    modeHost.play = 12;
    LGameMode_stage& m = begin();
    EXPECT_EQ(m.versusEndMode(), kVersusRunning);
    LCharacter* weak = spawn(kSpawnPlayer, 0, 1);
    LCharacter* strong = spawn(kSpawnPlayer, 1, 1);
    ASSERT_TRUE(weak && strong);
    weak->maxHp = strong->maxHp = 100;
    weak->hp = 30;
    strong->hp = 60;
    m.finishVersus(kVersusTimeOut);
    EXPECT_EQ(m.versusWinner(), strong->team);
    ASSERT_EQ(versusRanking().count, 2);
    EXPECT_EQ(versusRanking().teams[0], weak->team);
    EXPECT_EQ(versusRanking().teams[1], strong->team);
}

// A versus stage reads the system voice bank at its start and keeps it to its finish; a quest
// reads none.
TEST_F(StageModeTest, VersusKeepsTheSystemVoicesFromStartToFinish) {
    struct Case {
        int play, loads;
    };
    for (const Case k : {Case{1, 0}, Case{12, 1}, Case{14, 1}}) {
        services.bankLoads = 0;
        modeHost.play = k.play;
        LGameMode_stage& m = begin();
        EXPECT_EQ(services.bankLoads, k.loads) << k.play;
        EXPECT_EQ(m.systemVoiceBank() != nullptr, k.loads == 1) << k.play;
        m.finish();
        EXPECT_EQ(m.systemVoiceBank(), nullptr) << k.play;
        mode.reset();
    }
}

// The finish leaves the field not ready, so no map change or player creation runs on it.
TEST_F(StageModeTest, FinishClearsTheAreaReadyFlag) {
    LGameMode_stage& m = begin();
    EXPECT_TRUE(stageField().areaReady);
    m.finish();
    EXPECT_FALSE(stageField().areaReady);
}

TEST_F(StageModeTest, AStageTheTablesCannotPlayGoesBack) {
    for (int n : {0, 2, kStageRowCount}) {
        services.modes.clear();
        LGameMode_stage& m = begin(n);
        EXPECT_EQ(m.update(), 0);
        EXPECT_EQ(services.modes, std::vector<int>{kModeSelectQuest}) << n;
        m.finishRequested = true;
        EXPECT_EQ(m.update(), 1);
        m.finish();
        EXPECT_EQ(stageMode(), nullptr);
    }
}

}  // namespace

// The mode steps its event sequence and message window: a line opens in the step the sequence
// starts, the panels hide for the sequence and come back at its end, and the sequence ends once
// the line has been dismissed.
TEST_F(StageModeTest, TheModeStepsItsSequenceAndMessageWindow) {
    LGameMode_stage& m = begin();
    static constexpr LEventInstruction kLine[] = {
        {59, {kEventTextStage1LineJa, kEventTextStage1LineEn}}, {61}, {81, {0}}};
    const LEventSequence line{kLine};
    const LStagePartyEntry player{};  // slot 0
    stageState().slots.reset({&player, 1});
    m.startEventSequence(&line, {});
    EXPECT_TRUE(m.eventSequenceRunning());
    EXPECT_FALSE(m.eventWindowOpen());
    m.update();
    EXPECT_TRUE(m.eventWindowOpen());
    EXPECT_EQ(m.eventWindowState(), 3);  // typing
    press = KEY_A;
    for (int i = 0; i < 10 && m.eventSequenceRunning(); ++i) m.update();
    EXPECT_FALSE(m.eventSequenceRunning());
    m.update();
    EXPECT_FALSE(m.eventWindowOpen());
    EXPECT_EQ(services.panels, (std::vector<bool>{false, true}));
}

// A sequence still running when the mode finishes is ended with it: its window closes (and the
// narration stops), and the mode no longer reports a sequence or a window.
TEST_F(StageModeTest, FinishingTheModeEndsItsSequence) {
    LGameMode_stage& m = begin();
    static constexpr LEventInstruction kLine[] = {
        {59, {kEventTextStage1LineJa, kEventTextStage1LineEn}}, {61}, {81, {0}}};
    const LEventSequence line{kLine};
    m.startEventSequence(&line, {});
    m.update();
    ASSERT_TRUE(m.eventWindowOpen());
    m.finish();
    EXPECT_EQ(services.narrationStops, 1);
    EXPECT_FALSE(m.eventSequenceRunning());
    EXPECT_FALSE(m.eventWindowOpen());
    EXPECT_EQ(m.eventHost(), nullptr);
}

// What one stage leaves in the world must not reach the next: after a reset, a second stage
// plays step for step as it does on a world that never saw the first (objects, handle
// generations, hits, field, groups, commands, camera, flags, generators, ranking).
TEST_F(StageModeTest, AStageAfterAResetPlaysAsOnAFreshWorld) {
    auto play = [this](int steps, bool fight) {
        LGameMode_stage& m = begin();
        if (fight) {
            spawn(kSpawnPlayer, 0, 22);
            for (int i = 0; i < 3; ++i) spawn(kSpawnEnemy, 6, 22)->hp = 0;
            queueStageWait(500);
            stageWorld().flags |= 0x08;
        }
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < steps; ++i) {
            m.update();
            hashes.push_back(stageWorld().stateHash());
        }
        mode->finish();
        mode.reset();
        return hashes;
    };
    play(40, true);
    world.reset();
    const std::vector<std::uint64_t> afterReset = play(20, false);
    LStageWorld fresh;
    const std::vector<std::uint64_t> onFresh = play(20, false);
    EXPECT_EQ(afterReset, onFresh);
}

// Each machine waits at a sync point for as many steps as its peers keep it; past it they step
// one world. The hash sees neither how many steps a machine ran nor which attack buffer is the
// one being filled.
TEST_F(StageModeTest, StepsWaitingForASyncPointLeaveNoTraceInTheHash) {
    auto play = [this](int waits) {
        services.syncWaits = waits;
        services.synced = false;
        LGameMode_stage& m = begin();
        for (int i = 0; i < 100 && !services.synced; ++i) m.update();
        EXPECT_TRUE(services.synced);
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < 30; ++i) {
            m.update();
            hashes.push_back(stageWorld().stateHash());
        }
        mode->finish();
        mode.reset();
        world.reset();
        return hashes;
    };
    EXPECT_EQ(play(3), play(8));
}

// The book lives in the world, where the hash sees it: a count changes the hash and the world's
// reset clears it; the next stage mode starts on a fresh book even without a reset.
TEST_F(StageModeTest, TheBookIsWorldStateThatResetsAndHashes) {
    LGameMode_stage& m = begin();
    LCharacter* enemy = spawn(kSpawnEnemy, 6, 22);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(m.enemyCount(), 1);
    const std::uint64_t before = stageWorld().stateHash();
    countStageSpawn(*enemy, true);
    EXPECT_EQ(m.enemyCount(), 2);
    EXPECT_NE(stageWorld().stateHash(), before);
    world.reset();
    EXPECT_EQ(m.enemyCount(), 0);
    spawn(kSpawnEnemy, 6, 22);
    EXPECT_EQ(m.enemyCount(), 1);
    mode->finish();
    EXPECT_EQ(begin().enemyCount(), 0);
}

// The mode's HUD host answers for the display from the start to the finish and then gives the
// host it found back; a host installed over it meanwhile stays.
TEST_F(StageModeTest, TheHudHostServesFromStartToFinish) {
    LHudHostOutsideStage outside;
    setHudHost(&outside);
    LGameMode_stage& m = begin();
    ASSERT_NE(installedHudHost(), &outside);
    EXPECT_TRUE(hudHost().stageModeExists());
    EXPECT_EQ(hudHost().stageRowFlags(), m.stage().flags);
    m.setStageState(kStageInPlay);
    EXPECT_EQ(hudHost().questState().stageState, kStageInPlay);
    m.finish();
    EXPECT_EQ(installedHudHost(), &outside);

    LGameMode_stage& again = begin();
    LHudHostOutsideStage over;
    setHudHost(&over);
    again.finish();
    EXPECT_EQ(installedHudHost(), &over);
    setHudHost(nullptr);
}

// The camera asks the running mode itself: once a VIP is lost offline it drops its target and
// frames the place of the loss.
TEST_F(StageModeTest, TheCameraFramesTheLostVip) {
    LGameMode_stage& m = begin();
    LCharacter* player = spawn(kSpawnPlayer, 0, 1);
    ASSERT_NE(player, nullptr);
    stageCamera().setTarget(player->handle);
    ASSERT_EQ(stageCamera().target(), player->handle);
    LCharacter lost;
    lost.position = {5, 0, -2};
    m.vipLost(lost);
    stageCamera().update();
    EXPECT_EQ(stageCamera().target(), 0u);
}
