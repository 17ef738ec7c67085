/*
 * Runs the stage's command queue one step at a time against a recording host and checks when
 * commands start, wait, finish and are dropped. A test queues commands, calls run() for each
 * simulated step, then compares the host's log with what is left in the queue. The fixture starts
 * the stage mode and afterwards clears the shared field, queue and lock, so a test that needs a
 * ready area calls setupArea itself. Character loading goes through a separate stage host, which
 * one test swaps for its own. Start rotation and resource slots are plain calculations, tested
 * without the queue.
 */
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"
#include "support/stage_stand_ins.h"

#include <climits>
#include <vector>

#include "game/objects/character.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_setup.h"
#include "game/stage/stage_state.h"
#include "stage_test_support.h"

namespace {

// Logs the calls that start something as short strings and answers the queue's polls from plain
// fields. A test sets those fields between steps to decide when a sequence, a fade or the online
// state changes.
class TestCommandHost : public LStageCommandHostStandIn {
public:
    std::vector<std::string> calls;
    std::vector<LStagePartyEntry> members;
    std::int32_t seed = 0;
    int mapSteps = 0;

    void fadeOut(int screen, const std::array<float, 4>&, int frames) override {
        calls.push_back("fadeOut " + std::to_string(screen) + " " + std::to_string(frames));
    }
    void fadeIn(int screen, int frames) override {
        calls.push_back("fadeIn " + std::to_string(screen) + " " + std::to_string(frames));
    }
    void setStageWait(int frames) override { calls.push_back("wait " + std::to_string(frames)); }
    void changeMusic(int bgm) override { calls.push_back("music " + std::to_string(bgm)); }
    void beginMapLoad(const char16_t* path) override {
        calls.push_back(path ? "map" : "settings");
        mapSteps = path ? 2 : 0;
    }
    // Counts one poll per call. After a load with a path the first poll takes 2 to 1 and reports
    // unfinished, the second reaches 0 and reports finished. After a null path the first poll
    // already finishes.
    bool mapLoadFinished() override { return --mapSteps <= 0; }
    std::span<const LStagePartyEntry> party() const override { return members; }
    void startEventSequence(const LEventSequence*, const std::array<int, 4>&) override {
        calls.push_back("sequence");
        running = true;
    }
    // Stays true from the start of a sequence until the test clears the flag or the queue ends the
    // sequence.
    bool eventSequenceRunning() const override { return running; }
    void endEventSequence() override {
        calls.push_back("end");
        running = false;
    }
    bool screenFading() const override { return fadingScreens; }
    bool running = false, fadingScreens = false;
    std::int32_t sharedRandomSeed() const override { return seed; }
    std::unique_ptr<LQuestMessagePictures> showQuestMessage(int kind, bool backdrop) override {
        calls.push_back("message " + std::to_string(kind) + (backdrop ? " dimmed" : ""));
        return std::make_unique<Pictures>(calls);
    }
    void announce(int voice) override { calls.push_back("voice " + std::to_string(voice)); }
    bool isOnline() const override { return online; }
    bool online = false;

    // Logs its own destruction, so "hidden" marks the moment the command lets go of the pictures.
    // It holds a reference to the host's log and must not outlive the host.
    struct Pictures : LQuestMessagePictures {
        explicit Pictures(std::vector<std::string>& log) : log(log) {}
        ~Pictures() override { log.push_back("hidden"); }
        std::vector<std::string>& log;
    };
};

class StageCommandsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        setStageCommandHost(&commands);
        // The commands read the running stage mode's row: stage 1's; on a cleared field.
        mode_.start();
        // Done after the mode has started, so nothing that starting leaves in the field, queue or
        // lock reaches a test.
        stageField() = LStageField{};
        stageCommands().clear();
        stageLock() = 0;
    }
    void TearDown() override {
        mode_.finish();
        // The queue is emptied while the command host is still installed, because dropping a
        // running sequence calls the host's endEventSequence.
        stageCommands().clear();
        setStageCommandHost(nullptr);
        StageTest::TearDown();
    }

    TestStageHost& stageHost_ = host;
    LGameMode_stage mode_{1};
    TestCommandHost commands;
};

TEST_F(StageCommandsTest, InstantCommandsFinishTogetherAndAWaitHoldsTheQueue) {
    queueChangeLock(1);
    queueFadeIn(4);
    queueStageWait(1);
    queueFadeOut(45);
    LStageCommandQueue& q = stageCommands();
    q.run();  // lock and fade-in finish; the wait starts
    EXPECT_EQ(stageLock(), 1);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"fadeIn 4 30", "wait 1"}));
    EXPECT_EQ(q.size(), 2u);
    q.run();
    EXPECT_EQ(q.size(), 2u);  // the fade-out waits behind the wait
    q.run();                  // third execution: the wait is over, the fade-out runs
    EXPECT_TRUE(q.empty());
    EXPECT_EQ(commands.calls.back(), "fadeOut 4 45");
}

TEST_F(StageCommandsTest, ClearDropsUnfinishedCommands) {
    // The lock change waits behind this command. Clearing drops both, so the lock keeps the 0 set
    // by the fixture.
    queueStageWait(10);
    queueChangeLock(2);
    stageCommands().run();
    stageCommands().clear();
    stageCommands().run();
    EXPECT_EQ(stageLock(), 0);
}

TEST_F(StageCommandsTest, ChangeMapLoadsOnlyOnAReadyField) {
    // The fixture left the field without a ready area, so the command finishes in one step and
    // never reaches the host.
    queueChangeMap(1);
    stageCommands().run();
    EXPECT_TRUE(stageCommands().empty());
    EXPECT_TRUE(commands.calls.empty());

    ASSERT_TRUE(setupArea(1));
    queueChangeMap(1);
    // This step only starts the load. The next two poll it, and the command leaves the queue on
    // the second poll.
    stageCommands().run();
    EXPECT_EQ(commands.calls, std::vector<std::string>{"map"});
    stageCommands().run();
    EXPECT_FALSE(stageCommands().empty());
    stageCommands().run();
    EXPECT_TRUE(stageCommands().empty());
    // A scene without a map reads the settings only, and is done on its next step.
    for (int scene : {0, 9999}) {
        commands.calls.clear();
        queueChangeMap(scene);
        stageCommands().run();
        EXPECT_EQ(commands.calls, std::vector<std::string>{"settings"});
        EXPECT_FALSE(stageCommands().empty()) << scene;
        stageCommands().run();
        EXPECT_TRUE(stageCommands().empty()) << scene;
    }
}

TEST_F(StageCommandsTest, LoadCommandsWaitForTheCacheFromTheirSecondStep) {
    class PendingHost : public TestStageHost {
    public:
        int pending = 0;
        std::vector<int> loads;
        void loadCharacterResource(int slot, int type, int, int, int) override {
            // Packs slot and type into one number: 103 is slot 1 with type 3, 422 is slot 4 with
            // type 22.
            loads.push_back(slot * 100 + type);
            pending = 2;
        }
        // After a load, two polls answer pending (2, then 1) and the third answers done. That is
        // why the player command survives two more steps and ends on the fourth run.
        bool characterLoadPending() override { return pending-- > 0; }
    } cache;
    setStageHost(&cache);
    LStagePartyEntry member;
    member.order = 1;
    member.characterId = 3;
    commands.members = {member};
    queueLoadPlayerChara();
    queueLoadEnemySetChara(1);
    stageCommands().run();  // the loads begin; nothing is polled yet
    EXPECT_EQ(cache.loads, std::vector<int>{103});
    EXPECT_EQ(cache.pending, 2);
    stageCommands().run();
    stageCommands().run();
    EXPECT_EQ(stageCommands().size(), 2u);
    stageCommands().run();  // player loads are over; the enemy set's begin
    EXPECT_EQ(cache.loads, (std::vector<int>{103, 422}));
    EXPECT_EQ(stageCommands().size(), 1u);
    // Cuts the enemy set's wait short, so the next poll reports it done.
    cache.pending = 0;
    stageCommands().run();
    EXPECT_TRUE(stageCommands().empty());
    // The replacement host is a local object, so the fixture's host has to be back before it goes
    // out of scope.
    setStageHost(&host);
}

TEST_F(StageCommandsTest, CallSequenceWaitsForTheSequenceAndTheFades) {
    const LEventSequence* none = nullptr;
    // Of these three calls, given a pointer to null and two nulls, one command remains queued. It
    // finishes in a single step without starting a sequence.
    queueCallSequenceByValue(&none);
    queueCallSequenceByValue(nullptr);
    queueCallSequence(nullptr);
    EXPECT_EQ(stageCommands().size(), 1u);
    stageCommands().run();
    EXPECT_TRUE(stageCommands().empty());
    EXPECT_TRUE(commands.calls.empty());

    // The pointer just has to be non-null: the recording host ignores the table it is given.
    const auto* table = reinterpret_cast<const LEventSequence*>(&commands);  // never read
    queueCallSequence(table);
    stageCommands().run();
    EXPECT_EQ(commands.calls, std::vector<std::string>{"sequence"});
    stageCommands().run();
    EXPECT_FALSE(stageCommands().empty());
    commands.running = false;
    // Fades are raised in the same step in which the sequence stops, to show that the end of the
    // sequence alone does not release the queue.
    commands.fadingScreens = true;
    stageCommands().run();  // the sequence is over; the fades are watched from the next step
    stageCommands().run();
    EXPECT_FALSE(stageCommands().empty());
    commands.fadingScreens = false;
    stageCommands().run();
    EXPECT_TRUE(stageCommands().empty());

    // A sequence that ends without fades: the camera is given back on the step after.
    queueCallSequence(table);
    stageCommands().run();
    commands.running = false;
    stageCommands().run();
    EXPECT_FALSE(stageCommands().empty());
    stageCommands().run();
    EXPECT_TRUE(stageCommands().empty());
    EXPECT_EQ(stageCamera().preset(), 2);

    // Cleared while its sequence runs: the sequence is ended with it.
    queueCallSequence(table);
    stageCommands().run();
    stageCommands().clear();
    EXPECT_EQ(commands.calls.back(), "end");
    // Leaves the shared camera at preset 0 instead of carrying preset 2 out of this test.
    stageCamera().setMode(0);
}

// Steps a lone command until the queue empties; the number of steps it took.
int stepsToFinish(int limit) {
    int n = 0;
    // The limit keeps a message that waits for a button from looping forever; such a message
    // returns the limit itself.
    while (!stageCommands().empty() && n < limit) {
        stageCommands().run();
        ++n;
    }
    return n;
}

TEST_F(StageCommandsTest, QuestMessagesShowForTheirKindsTime) {
    queueShowQuestMessage(5);
    EXPECT_EQ(stepsToFinish(1000), 23);  // shown, 20 + 1 counted steps, closed
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"message 5", "voice 4", "hidden"}));
    commands.calls.clear();
    queueShowQuestMessage(0);
    // Kind 0 counts 150 + 1 steps, plus the one that shows it and the one that closes it. Unlike
    // kind 5 it announces no voice.
    EXPECT_EQ(stepsToFinish(1000), 153);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"message 0", "hidden"}));

    // A failure waits for the player offline, not online.
    queueShowQuestMessage(1);
    // Reaching the limit of 500 means that the message is still open. It stays queued for the
    // button press below.
    EXPECT_EQ(stepsToFinish(500), 500);
    EXPECT_EQ(commands.calls[2], "message 1 dimmed");
    // The button comes with a player's pad in the step's input record.
    const LStagePartyEntry player{};  // slot 0
    // Puts a player in slot 0, so that the press on pad 0 belongs to someone taking part.
    stageState().slots.reset({&player, 1});
    stageState().input.pads[0].pressed = KEY_B;
    EXPECT_EQ(stepsToFinish(1), 1);
    EXPECT_TRUE(stageCommands().empty());
    // The press is cleared first, so the online message has to close by its own count: 120 + 1
    // steps, plus showing and closing, is 123.
    stageState().input.pads[0] = {};
    commands.online = true;
    queueShowQuestMessage(8);
    EXPECT_EQ(stepsToFinish(1000), 123);
}

TEST(PlayerStarts, RotateBySeedWithoutOverflowOrDivisionByZero) {
    LStageWorld world;
    // The start is the member's order plus the seed, modulo the number of members: (0 + 7) % 3 =
    // 1, (1 + 7) % 3 = 2 and (2 + 7) % 3 = 0.
    EXPECT_EQ(playerStartIndex(0, 3, 7), 1);
    EXPECT_EQ(playerStartIndex(1, 3, 7), 2);
    EXPECT_EQ(playerStartIndex(2, 3, 7), 0);
    // A negative seed counts by its magnitude, so -7 gives the same start as 7.
    EXPECT_EQ(playerStartIndex(0, 3, -7), 1);
    EXPECT_EQ(playerStartIndex(0, 0, 7), 0);
    EXPECT_EQ(playerStartIndex(0, 1, INT32_MIN), 0);
    // The magnitude of INT32_MIN does not fit a signed 32-bit integer, so the expected value is
    // worked out unsigned: 2147483648 % 3 = 2.
    EXPECT_EQ(playerStartIndex(0, 3, INT32_MIN), int(2147483648u % 3));
    // With six members the rotation alone could give 4 or 5, but the result must stay within the
    // four starts, 0 to 3.
    for (int member = 0; member < 6; ++member) {
        const int start = playerStartIndex(member, 6, 5);  // a damaged party list
        EXPECT_GE(start, 0);
        EXPECT_LT(start, 4);
    }
    // Orders outside 0 to 3 share resource slot 4; those inside keep their own number.
    for (int order : {-1, 4, 5, 255}) EXPECT_EQ(partyResourceSlot(order), 4) << order;
    EXPECT_EQ(partyResourceSlot(3), 3);
}

TEST_F(StageCommandsTest, SampleAreaCreatesTheSlimeWithItsHerb) {
    ASSERT_TRUE(setupArea(1));
    // Type 22 is entered as loaded in the test host before the queue runs; it is the type the
    // enemy set creates below.
    stageHost_.loaded.insert({22, 0});
    queueLoadEnemySetChara(1);
    queueCreateEnemySetChara(1);
    stageCommands().run();  // the load begins
    EXPECT_TRUE(commands.calls.empty());
    stageCommands().run();  // load done; the music changes
    EXPECT_EQ(commands.calls, std::vector<std::string>{"music 36"});
    // Creating the set takes a step of its own after the music change, so the enemies are looked
    // up only after this third run.
    stageCommands().run();
    EXPECT_TRUE(stageCommands().empty());
    const std::vector<ObjectHandle> enemies = stageGroups().collect(LStageGroup::Enemies);
    ASSERT_EQ(enemies.size(), 1u);
    const LCharacter* slime = asCharacter(lookupObject(enemies[0]));
    EXPECT_EQ(slime->typeId, 22);
    EXPECT_EQ(slime->dropCode, 2);
    EXPECT_EQ(slime->position.x, -1);
}

TEST_F(StageCommandsTest, PlayersTakeRotatedStartsAndHighOrdersNoSlotRecord) {
    ASSERT_TRUE(setupArea(1));
    LStagePartyEntry a, b, c;
    a.order = 1;
    b.order = 0;
    c.order = 7;  // no player slot of its own
    // The list is deliberately not in order. Starts follow each entry's order, not its place in
    // the list: with seed 7, order 0 takes start 1 and order 1 takes start 2.
    commands.members = {a, b, c};
    commands.seed = 7;
    queueCreateStagePlayerChara();
    stageCommands().run();
    const LLaneTable& lanes = stageField().lanes;
    const LStageRow& row = *stageRow(1);
    const LCharacter* first = asCharacter(lookupObject(playerSlotCharacter(0)));
    const LCharacter* second = asCharacter(lookupObject(playerSlotCharacter(1)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->position.x, row.playerStarts[1].x);
    EXPECT_EQ(second->position.x, row.playerStarts[2].x);
    // A start names a lane rather than a depth; the depth comes from the lane table that setupArea
    // filled.
    EXPECT_EQ(second->position.z, lanes.depths[row.playerStarts[2].lane]);
    EXPECT_EQ(playerSlotCharacter(2), 0u);
    EXPECT_EQ(playerSlotCharacter(3), 0u);
    // The member with order 7 is still created and joins the players' group, although no slot
    // points to it.
    EXPECT_EQ(stageGroups().countLive(LStageGroup::Players), 3);
}

}  // namespace
