/*
 * Steps the quest and versus rule functions through a stage and checks what they ask of their
 * host, the command queue and the records. The rule keeps its place in a step number owned by the
 * host, so a test can start it midway by setting that number. The fake host answers fades, syncs
 * and session waits at once, leaving the queued commands as the main thing that takes time. A rule
 * does not move on while its commands are queued, so most tests alternate the rule with a run of
 * the queue. The queue, the lock and the installed hosts are reached through free functions, and
 * the fixtures reset them around each test.
 */
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"
#include "support/stage_stand_ins.h"

#include <string>
#include <utility>
#include <vector>

#include "game/objects/character.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_record_host.h"
#include "game/stage/stage_rules.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"
#include "stage_test_support.h"

namespace {

class FakeRuleHost : public LStageRuleHost {
public:
    // A copy of the table's row, so a test can change its flags without touching the table.
    LStageRow row = *stageRow(1);
    // Starts as if an area had just ended, with index -1, so the first beginNextArea gives area 0.
    int step = 0, state = 0, area = kAreaAdvance, areaIdx = -1;
    std::vector<int> modes, music;
    std::vector<std::string> saving;
    int textureType = 0, retries = 0, versusPanels = 0;

    const LStageRow& stage() const override { return row; }
    // Handed out by reference: the rule advances it, and tests write it to enter at a chosen step.
    int& ruleStep() override { return step; }
    int stageState() const override { return state; }
    void setStageState(int s) override { state = s; }
    int areaState() const override { return area; }
    // Leaves the advance state, which returns only when a test sets it again. Past the last area
    // the answer is 0 instead of a read beyond the row's list.
    int beginNextArea() override {
        area = 1;
        ++areaIdx;
        return areaIdx < kStageAreaCount ? row.areaRows[areaIdx] : 0;
    }
    int areaIndex() const override { return areaIdx; }
    bool charactersLeaving() const override { return false; }
    bool fading() const override { return false; }
    bool covered(int) const override { return true; }
    bool anyEnabledScreenCovered() const override { return false; }
    bool online = false;
    std::vector<std::pair<int, int>> syncs;  // each sync point begun, with the stage lock then
    bool isOnline() const override { return online; }
    // The lock is noted at the moment of the call, since later commands may change it before the
    // test looks.
    void beginSync(int point) override { syncs.emplace_back(point, stageLock()); }
    int waitSync(int) override { return kNetDone; }
    int pollInGame() override { return 0; }
    bool peerQuit() override { return false; }
    void removeDisconnectedPlayers() override {}
    void abortToNetExit() override { ++aborts; }
    void setLocalTextureType(int type) override { textureType = type; }
    void showVersusPanels() override { ++versusPanels; }
    void playMusic(int id) override { music.push_back(id); }
    void pushRetryMenu() override { ++retries; }
    // Notice and save go into one list so that their order can be checked, not just their number.
    void announceSaving() override { saving.push_back("notice"); }
    void saveGameData() override { saving.push_back("save"); }
    void requestMode(int mode) override { modes.push_back(mode); }

    // An endMode of 1 turns to 2 when the timer starts; tests set 3 to 5 to end the match. A
    // winner of 4 stands for nobody, and the rule treats it as a draw.
    int type = 1, endMode = 1, winner = 4, waitFrames = 0, savePending = 0, brokenOff = 0;
    int aborts = 0;
    bool departed = false;
    int playType() const override { return type; }
    bool finishing() const override { return false; }
    int versusEndMode() const override { return endMode; }
    int versusWinner() const override { return winner; }
    void startVersusTimer() override { endMode = 2; }
    void setStageWait(int frames) override { waitFrames = frames; }
    bool opponentDeparted() const override { return departed; }
    void markOnlineGameBrokenOff() override { ++brokenOff; }
    // Every abort counts in aborts; the opponent's departure's in departureAborts too.
    void abortForOpponentDeparture() override {
        ++aborts;
        ++departureAborts;
    }
    int departureAborts = 0;
    // A session whose round is over answers "wait" to the versus end until the leave is
    // begun; its results come after the leave.
    bool roundOverWaitsForTheLeave = false;
    int versusLeaves = 0;
    int waitVersusEnd() override { return roundOverWaitsForTheLeave ? 0 : kNetDone; }
    void beginVersusLeave() override { ++versusLeaves; }
    // With the flag set, results are ready only once a leave has begun, so a rule that waited for
    // them first would never finish.
    int pollVersusResult() override {
        return !roundOverWaitsForTheLeave || versusLeaves > 0 ? kNetDone : 0;
    }
    void setSavePending() override { ++savePending; }

    // One stage step: the rule, then the command queue.
    void steps(int n, LStageRuleFunction rule = stageRuleQuest) {
        for (int i = 0; i < n; ++i) {
            // Because the queue runs after the rule, commands queued in a step get their first run
            // in that same step.
            rule(*this);
            stageCommands().run();
        }
    }
};

// Records the quest messages shown; every wait for a button is answered at once.
class MessageHost : public LStageCommandHostStandIn {
public:
    std::vector<int> kinds;
    // The empty result means no pictures; only the kind of message matters to these tests.
    std::unique_ptr<LQuestMessagePictures> showQuestMessage(int kind, bool) override {
        kinds.push_back(kind);
        return {};
    }
};

// Counts the campaign clears and failures of stage 1.
class CountingRecords : public LStageRecordHostStandIn {
public:
    std::uint32_t clears = 0, failures = 0;
    bool stageModeExists() const override { return true; }
    int playType() const override { return 1; }
    int quest() const override { return 1; }
    // Every counter asked for leads to the same number, so this tells how many clears were counted
    // but not under which play type.
    std::uint32_t& clearCounter(LPlayCounter) override { return clears; }
    std::uint32_t& failureCounter(LPlayCounter) override { return failures; }
    std::vector<int> versusResults;
    void setVersusResult(int, int kind, float) override { versusResults.push_back(kind); }
};

class StageRuleTest : public ::testing::Test {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;
    StageStandIns standIns;

    void SetUp() override {
        stageCommands().clear();
        stageLock() = 0;
        setStageCommandHost(&messages);
        setStageRecordHost(&records);
        // Every step's input record has player 1 pressing the confirm button: a message that
        // waits for it goes on at once.
        const LStagePartyEntry player{};
        stageState().slots.reset({&player, 1});
        stageState().input.pads[0].pressed = KEY_A;
    }
    void TearDown() override {
        // Commands still queued are dropped before the hosts they could call are taken away. The
        // hosts are members of the fixture and end soon after this, so the pointers to them must
        // not stay installed.
        stageCommands().clear();
        setStageCommandHost(nullptr);
        setStageRecordHost(nullptr);
    }

    MessageHost messages;
    CountingRecords records;
};

TEST(StageRuleTable, EveryRuleKindButNoneHasAFunction) {
    LStageWorld world;
    EXPECT_EQ(stageRuleFunction(LStageRule::None), nullptr);
    EXPECT_EQ(stageRuleFunction(LStageRule::Quest), stageRuleQuest);
    EXPECT_EQ(stageRuleFunction(LStageRule::MapTest), stageRuleMapTest);
    EXPECT_EQ(stageRuleFunction(LStageRule::Versus), stageRuleVersus);
    // A value outside the listed kinds gives null, just as None does.
    EXPECT_EQ(stageRuleFunction(LStageRule(200)), nullptr);
}

TEST_F(StageRuleTest, QuestRunsToPlayThenClearsOnce) {
    FakeRuleHost host;
    // Thirty steps are enough for the set-up commands to drain and the rule to reach step 11,
    // where the stage is in play and unlocked.
    host.steps(30);
    EXPECT_EQ(host.step, 11);
    EXPECT_EQ(host.state, kStageInPlay);
    EXPECT_EQ(host.areaIdx, 0);
    EXPECT_EQ(host.textureType, 2);
    EXPECT_EQ(stageLock(), 0);
    EXPECT_TRUE(stageCommands().empty());

    host.state = kStageCleared;
    // Far more steps than the clear sequence needs, so a rule that recorded the clear repeatedly
    // would show a count above 1.
    host.steps(400);
    EXPECT_EQ(records.clears, 1);
    EXPECT_EQ(records.failures, 0);
    EXPECT_EQ(host.music, std::vector<int>{35});
    EXPECT_EQ(messages.kinds, std::vector<int>{0});
    ASSERT_FALSE(host.modes.empty());
    // Only the last request is checked, as the fake changes no mode and the rule goes on being
    // stepped.
    EXPECT_EQ(host.modes.back(), kModeQuestResult);
    EXPECT_EQ(stageLock(), 1);
}

// Online the stage is frozen before the sync point between two areas begins, so that no
// machine's world moves while the machines wait for each other their own numbers of steps;
// offline nothing waits, and the stage plays on until the next area's start locks it.
TEST_F(StageRuleTest, OnlineTheStageStandsStillWhileTheMachinesMeetBetweenAreas) {
    for (const bool online : {false, true}) {
        // Both passes share one world, so a lock left by the first would spoil the lock value
        // noted in the second.
        stageLock() = 0;
        FakeRuleHost host;
        host.online = online;
        host.type = online ? 7 : 1;
        host.steps(30);
        ASSERT_EQ(host.step, 11) << online;
        // Drops the sync points of the stage's start, so that the front entry is the one between
        // the areas.
        host.syncs.clear();
        host.area = kAreaAdvance;
        host.steps(2);
        ASSERT_FALSE(host.syncs.empty()) << online;
        // Point 2 is begun in both cases; only the lock differs, 2 online and 0 offline.
        EXPECT_EQ(host.syncs.front(), std::make_pair(2, online ? 2 : 0)) << online;
    }
}

TEST_F(StageRuleTest, VersusShowsItsPanelsAndLocksTheStageFirst) {
    FakeRuleHost host;
    // Called without steps(), so the commands are still in the queue to be counted.
    stageRuleVersus(host);
    EXPECT_EQ(host.versusPanels, 1);
    EXPECT_EQ(host.step, 1);
    EXPECT_EQ(stageCommands().size(), 5u);  // lock, map, load, create, fade-in
    stageCommands().run();
    EXPECT_EQ(stageLock(), 1);
}

TEST_F(StageRuleTest, QueuedCommandsHoldTheRule) {
    FakeRuleHost host;
    stageRuleQuest(host);
    EXPECT_EQ(host.step, 2);
    stageRuleQuest(host);  // the set-up commands are still queued
    EXPECT_EQ(host.step, 2);
}

TEST_F(StageRuleTest, TimeOverFailsWithItsMessageAndOffersARetry) {
    FakeRuleHost host;
    // The flag that drops the clear message does not silence the failure: message 8 is still
    // expected.
    host.row.flags |= kStageNoPlayers | kStageNoClearMessage;
    host.steps(30);
    EXPECT_EQ(host.textureType, 0);  // no players: the party is left alone
    host.state = kStageTimeOver;
    host.steps(300);
    EXPECT_EQ(messages.kinds, std::vector<int>{8});
    EXPECT_EQ(host.music, std::vector<int>{33});
    EXPECT_EQ(records.failures, 1);
    // The fake only counts the retry menu, so the run carries on through saving to the quest
    // selection.
    EXPECT_EQ(host.retries, 1);
    EXPECT_EQ(host.saving, (std::vector<std::string>{"notice", "save"}));
    EXPECT_EQ(host.modes.back(), kModeSelectQuest);
}

TEST_F(StageRuleTest, TheSavingNoticeShowsAStepBeforeTheSave) {
    FakeRuleHost host;
    host.step = 17;
    stageRuleQuest(host);
    EXPECT_EQ(host.step, 18);
    EXPECT_EQ(host.saving, std::vector<std::string>{"notice"});
    stageRuleQuest(host);
    EXPECT_EQ(host.step, 19);
    EXPECT_EQ(host.saving, (std::vector<std::string>{"notice", "save"}));
}

TEST_F(StageRuleTest, QuestMessagesGoThroughTheQueueBeforeTheClearWait) {
    FakeRuleHost host;
    host.step = 12;
    stageRuleQuest(host);
    ASSERT_EQ(stageCommands().size(), 4u);  // message, wait, lock, clear sequence
    // One run puts the message up, but its command stays at the head of the queue while it shows,
    // so all four remain.
    stageCommands().run();
    EXPECT_EQ(messages.kinds, std::vector<int>{0});
    EXPECT_EQ(stageCommands().size(), 4u);  // the message shows for 150 steps first
}

class StageRuleCameraTest : public StageTest {
protected:
    void TearDown() override {
        stageCommands().clear();
        stageCamera().setTarget(0);
        StageTest::TearDown();
    }
};

TEST_F(StageRuleCameraTest, AreaFadeInGivesTheCameraToTheLocalPlayerOnlyWithoutACharacter) {
    LSpawnRequest r;
    r.kind = kSpawnEnemy;
    r.typeId = 22;
    const ObjectHandle enemy = spawnCharacter(r)->handle;
    // A second enemy stands in as slot 0's character. Only its handle matters, and it differs from
    // the first enemy's, so the two outcomes can be told apart.
    setPlayerSlotCharacter(0, spawnCharacter(r)->handle);
    FakeRuleHost rules;
    // Each pair is the camera's target before and after. A target already set is kept, while 0 is
    // replaced by slot 0's character.
    for (const auto& [before, after] :
         {std::pair{enemy, enemy}, {ObjectHandle(0), playerSlotCharacter(0)}}) {
        stageCamera().setTarget(before);
        rules.step = 8;
        stageRuleQuest(rules);
        EXPECT_EQ(stageCamera().target(), after);
        // Commands left from this pass would hold the rule in the next one.
        stageCommands().clear();
    }
}

class VersusRuleTest : public StageTest {
protected:
    void SetUp() override {
        // The base fixture sets up first and tears down last, so this class's own hosts are
        // installed and removed while the base set-up stands.
        StageTest::SetUp();
        stageCommands().clear();
        setStageCommandHost(&messages);
        setStageRecordHost(&records);
        rules.type = 12;
    }
    void TearDown() override {
        stageCommands().clear();
        setStageCommandHost(nullptr);
        setStageRecordHost(nullptr);
        StageTest::TearDown();
    }

    MessageHost messages;
    CountingRecords records;
    FakeRuleHost rules;
};

TEST_F(VersusRuleTest, AnnouncesTheStartAndTheLocalWinThenLeaves) {
    // Covers the two opening messages, 4 and 5, and brings the rule to step 5, where the match
    // runs.
    rules.steps(200, stageRuleVersus);
    EXPECT_EQ(rules.step, 5);
    EXPECT_EQ(messages.kinds, (std::vector<int>{4, 5}));
    EXPECT_EQ(stageLock(), 0);

    LSpawnRequest r;
    r.kind = kSpawnPlayer;
    r.typeId = 1;
    spawnCharacter(r);  // the local player, slot 0
    // End mode 3 with winner 0 is a win for the local player, giving message 2 and result kind 0.
    rules.endMode = 3;
    rules.winner = 0;
    rules.steps(400, stageRuleVersus);
    EXPECT_EQ(messages.kinds, (std::vector<int>{4, 5, 2}));
    EXPECT_EQ(records.versusResults, std::vector<int>{0});
    EXPECT_EQ(rules.waitFrames, 180);
    EXPECT_EQ(stageLock(), 1);
    ASSERT_FALSE(rules.modes.empty());
    EXPECT_EQ(rules.modes.back(), kModeNetExit);
    EXPECT_GE(rules.savePending, 1);
}

TEST_F(VersusRuleTest, EndsWithoutAWinnerAreDraws) {
    // End mode 3 without a winner ends just like mode 4, with message 6; mode 5 has message 7. All
    // three are recorded as kind 2, a draw.
    const struct { int endMode, winner, message; } cases[] = {{4, 4, 6}, {3, 4, 6}, {5, 4, 7}};
    for (const auto& k : cases) {
        FakeRuleHost host;
        host.type = 13;
        host.step = 6;
        host.endMode = k.endMode;
        host.winner = k.winner;
        // The message and record hosts outlive each case, unlike the rule host, so their lists are
        // emptied by hand.
        messages.kinds.clear();
        records.versusResults.clear();
        host.steps(400, stageRuleVersus);
        EXPECT_EQ(messages.kinds, std::vector<int>{k.message}) << k.endMode;
        EXPECT_EQ(records.versusResults, std::vector<int>{2}) << k.endMode;
        EXPECT_EQ(host.modes.back(), kModeNetRankVersusResult);
    }
}

// The round's end waits for no answer but an error: the leave is begun at once, or a session
// whose round is over (waiting for that leave) would never reach the results.
TEST_F(VersusRuleTest, AnOverRoundIsLeftWithoutWaitingForItsResults) {
    rules.type = 13;
    rules.step = 6;
    rules.endMode = 3;
    rules.winner = 1;
    rules.roundOverWaitsForTheLeave = true;
    rules.steps(400, stageRuleVersus);
    // Exactly one leave: it must be begun for the results to arrive, and not again on each step
    // spent waiting for them.
    EXPECT_EQ(rules.versusLeaves, 1);
    EXPECT_EQ(rules.aborts, 0);
    ASSERT_FALSE(rules.modes.empty());
    EXPECT_EQ(rules.modes.back(), kModeNetRankVersusResult);
}

TEST_F(VersusRuleTest, AnOpponentLeavingMidMatchBreaksTheGameOff) {
    rules.step = 5;
    rules.endMode = 2;
    stageRuleVersus(rules);
    // While the opponent is present, a step in the running match breaks nothing off.
    EXPECT_EQ(rules.brokenOff, 0);
    rules.departed = true;
    stageRuleVersus(rules);
    EXPECT_EQ(rules.brokenOff, 1);
    // The departure call raises both counters, so 1 here also shows that the plain abort was not
    // called on top of it.
    EXPECT_EQ(rules.aborts, 1);
    EXPECT_EQ(rules.departureAborts, 1) << "the exit is told the opponent left";
    // The rule stays at its match step and does not enter the normal end, which would record a
    // result.
    EXPECT_EQ(rules.step, 5);
}

}  // namespace
