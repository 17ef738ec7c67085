// Replays of a stage run. A step is a function of the world and one input record, so a recorded
// input log replayed on a fresh world (in this process or another) steps through the very same
// states, a changed key word changes nothing before its step, and peers that differ only in which
// slot is their own stay in step while each shows its own camera. A field the hash misses, or a
// read from outside the world, shows as the first differing step.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/input/key_bits.h"
#include "engine/core/util/random.h"
#include "game/events/event_sample_sequences.h"
#include "game/objects/character.h"
#include "game/objects/stage_world.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_step.h"
#include "stage_run.h"
#include "stage_test_support.h"
#include "support/menu_sounds_stand_in.h"

namespace stage_replay_test {
using stage_run::ReplayRun;
using stage_run::StageRun;

constexpr int kSteps = 3600, kChangedStep = 1000;
constexpr std::uint32_t kWorldSeed = 77, kInputSeed = 5;

using InputLog = std::vector<LStepInput>;

// Slots 0-2 hold random key words for runs of 1 to 20 steps; the computer's slot 3 stays empty.
InputLog recordInput(std::uint32_t seed) {
    constexpr KeyBits kWords[] = {
        0,     KEY_LEFT,          KEY_RIGHT, KEY_UP, KEY_DOWN,         KEY_A,
        KEY_B, KEY_RIGHT | KEY_B, KEY_X,     KEY_Y,  KEY_LEFT | KEY_A, KEY_DOWN | KEY_B};
    RRandomXor32 random;
    random.seed(seed);
    InputLog log(kSteps);
    std::array<KeyBits, 3> held{};
    std::array<int, 3> runLeft{};
    for (int i = 0; i < kSteps; ++i) {
        LStepInput& in = log[std::size_t(i)];
        in.frame = std::uint32_t(i);
        for (std::size_t s = 0; s < held.size(); ++s) {
            const KeyBits before = held[s];
            if (--runLeft[s] <= 0) {
                held[s] = kWords[random.nextInt() % std::size(kWords)];
                runLeft[s] = 1 + int(random.nextInt() % 20);
            }
            in.pads[s] = {held[s], held[s] & ~before, before & ~held[s]};
        }
    }
    return log;
}

// This machine's menu port: the same keys at every step.
class MenuPortServices : public LStageModeServicesStandIn {
public:
    KeyBits press = 0;
    LMenuKeys menuKeys() const override { return {press, press}; }
};

struct QuestionRun {
    std::vector<std::uint64_t> hashes;  // after each step
    std::vector<LMessageState> states;
    std::vector<std::int32_t> answers;
};

// The first step at which two runs differ; the length when none does.
std::size_t firstDifference(const std::vector<std::uint64_t>& a,
                            const std::vector<std::uint64_t>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

class StageReplay : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        setStageHost(&host_);
        setStageModeServices(&standIns.services);
    }

    // Stage 1 on a fresh world of the given seed: four players (slot 3 the computer's, entered by
    // slot or the other way round) and the log's steps.
    ReplayRun play(const InputLog& log, int localSlot, std::uint32_t worldSeed = kWorldSeed,
                   bool lastSlotFirst = false) {
        host_ = AllLoadedStageHost{};
        host_.local = localSlot;
        StageRun run(worldSeed, lastSlotFirst);
        for (const LStepInput& in : log) run.step(in);
        return run.result;
    }

    // The same run in a child process, its hashes sent back through a pipe.
    std::vector<std::uint64_t> playInChild(const InputLog& log) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::vector<std::uint64_t> hashes = play(log, 0).hashes;
            const char* at = reinterpret_cast<const char*>(hashes.data());
            std::size_t left = hashes.size() * sizeof(std::uint64_t);
            while (left > 0) {
                const ssize_t n = write(fds[1], at, left);
                if (n <= 0) _exit(2);
                at += n, left -= std::size_t(n);
            }
            _exit(0);
        }
        close(fds[1]);
        std::vector<std::uint64_t> hashes(static_cast<std::size_t>(kSteps));
        char* at = reinterpret_cast<char*>(hashes.data());
        std::size_t got = 0, want = hashes.size() * sizeof(std::uint64_t);
        while (got < want) {
            const ssize_t n = read(fds[0], at + got, want - got);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        close(fds[0]);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's run failed";
        hashes.resize(got / sizeof(std::uint64_t));
        return hashes;
    }

    // Stage 1's question ("Are you ready?", a list of two) on a fresh world, asked of players in
    // slots 0 and 1, with slot 2 empty and slot 3's pad driven by nobody; the menu port presses
    // `port` at every step.
    QuestionRun ask(const InputLog& log, KeyBits port) {
        host_ = AllLoadedStageHost{};
        MenuSoundsStandIn sounds;  // the list's cursor sounds
        MenuPortServices services;
        services.press = port;
        setStageModeServices(&services);
        LStageWorld world(kWorldSeed);
        auto mode = std::make_unique<LGameMode_stage>(1);
        mode->start();
        LStagePartyEntry party[3];
        party[1].order = 1;
        party[2].order = 3;
        stageState().slots.reset(party);
        stageState().slots.find(3)->control = kSlotControlNobody;
        static constexpr LEventInstruction kQuestion[] = {
            {59, {kEventTextStage1AskJa, kEventTextStage1AskEn}}, {61}, {81, {0}}};
        static const LEventSequence question{kQuestion};
        mode->startEventSequence(&question, {});
        QuestionRun run;
        for (const LStepInput& in : log) {
            stepStage(world, in);
            run.hashes.push_back(world.stateHash());
            const LEventMessageWindow& window = mode->eventHost()->messageWindow();
            run.states.push_back(window.state());
            run.answers.push_back(window.answer());
        }
        mode->finish();
        mode.reset();
        setStageModeServices(&standIns.services);
        return run;
    }

    AllLoadedStageHost host_;
};

TEST_F(StageReplay, AReplayOnAFreshWorldStepsThroughTheSameStates) {
    const InputLog log = recordInput(kInputSeed);
    const ReplayRun first = play(log, 0);
    ASSERT_EQ(first.hashes.size(), std::size_t(kSteps));
    EXPECT_NE(first.hashes.front(), first.hashes.back()) << "the run changed the world";
    const ReplayRun again = play(log, 0);
    EXPECT_EQ(firstDifference(first.hashes, again.hashes), std::size_t(kSteps))
        << "the first step that differs";
}

TEST_F(StageReplay, AReplayInAnotherProcessStepsThroughTheSameStates) {
    const InputLog log = recordInput(kInputSeed);
    const ReplayRun here = play(log, 0);
    const std::vector<std::uint64_t> there = playInChild(log);
    ASSERT_EQ(there.size(), std::size_t(kSteps));
    EXPECT_EQ(firstDifference(here.hashes, there), std::size_t(kSteps))
        << "the first step that differs";
}

// One key word of one slot changed: the runs agree up to that step and part at it or later.
TEST_F(StageReplay, AChangedKeyWordChangesNothingBeforeItsStep) {
    const InputLog log = recordInput(kInputSeed);
    InputLog changed = log;
    CharaPad& pad = changed[std::size_t(kChangedStep)].pads[1];
    pad.held ^= KEY_B;
    pad.pressed ^= KEY_B;
    const ReplayRun a = play(log, 0), b = play(changed, 0);
    const std::size_t first = firstDifference(a.hashes, b.hashes);
    EXPECT_GE(first, std::size_t(kChangedStep));
    EXPECT_LT(first, std::size_t(kSteps)) << "the changed word reached the world";
}

// Two peers step the same input with different own slots: their worlds hash alike at every step,
// while each camera follows its own player.
TEST_F(StageReplay, PeersWithDifferentOwnSlotsStayInStepWithTheirOwnCameras) {
    const InputLog log = recordInput(kInputSeed);
    const ReplayRun peer0 = play(log, 0), peer1 = play(log, 1);
    EXPECT_EQ(firstDifference(peer0.hashes, peer1.hashes), std::size_t(kSteps))
        << "the first step that differs";
    ASSERT_NE(peer0.players[0], 0u);
    ASSERT_NE(peer0.players[1], 0u);
    EXPECT_EQ(peer0.players, peer1.players) << "handles come out alike in both worlds";
    EXPECT_EQ(peer0.cameraTargets.front(), peer0.players[0]);
    EXPECT_EQ(peer1.cameraTargets.front(), peer1.players[1]);
}

// The message window takes its keys from the players' pads of the record, never from this
// machine's menu port: two worlds whose ports differ go through the same states. Presses in an
// empty slot and in a slot nobody drives leave the list waiting; KEY_A in player 2's pad decides.
TEST_F(StageReplay, TheMessageWindowFollowsThePlayersPadsNotTheLocalMenuPort) {
    constexpr int kQuestionSteps = 200, kDecidingStep = 150;
    InputLog log(kQuestionSteps);
    for (int i = 0; i < kQuestionSteps; ++i) {
        LStepInput& in = log[std::size_t(i)];
        in.frame = std::uint32_t(i);
        in.pads[2] = in.pads[3] = {KEY_A | KEY_R, KEY_A, 0};
    }
    log[kDecidingStep].pads[1] = {KEY_A, KEY_A, 0};
    const QuestionRun quiet = ask(log, 0), pressing = ask(log, KEY_A | KEY_B | KEY_DOWN);
    ASSERT_EQ(quiet.states.size(), std::size_t(kQuestionSteps));
    EXPECT_EQ(firstDifference(quiet.hashes, pressing.hashes), std::size_t(kQuestionSteps))
        << "the first step that differs";
    EXPECT_EQ(quiet.states, pressing.states);
    EXPECT_EQ(quiet.answers, pressing.answers);
    EXPECT_EQ(quiet.states[kDecidingStep - 1], LMessageState::List) << "waiting for a player";
    EXPECT_EQ(quiet.answers[kDecidingStep - 1], 0);
    EXPECT_EQ(quiet.answers[kDecidingStep], 1) << "player 2 decided the first answer";
}

// Two worlds stepped in turn in one process, each from its own seed with its own input and its
// players entered in another order, the second made with the first or while it runs: each goes
// through the very states it goes through when stepped alone, so neither reads nor writes
// anything of the other.
class StageTwoWorlds : public StageReplay {};

TEST_F(StageTwoWorlds, WorldsSteppedInTurnEachMatchTheirOwnRun) {
    constexpr std::uint32_t kOtherWorldSeed = 91, kOtherInputSeed = 6;
    const InputLog logA = recordInput(kInputSeed), logB = recordInput(kOtherInputSeed);
    const ReplayRun aloneA = play(logA, 0), aloneB = play(logB, 0, kOtherWorldSeed, true);
    ASSERT_NE(firstDifference(aloneA.hashes, aloneB.hashes), std::size_t(kSteps))
        << "the two runs go through different states";
    ASSERT_NE(aloneA.players, aloneB.players) << "the players' handles differ";
    ASSERT_EQ(aloneA.slotCharacters.front(), aloneA.players) << "the world names its players";
    struct Case {
        const char* name;
        std::size_t secondStarts;  // steps of the first world before the second is made
    };
    for (const Case& c : {Case{"made together", 0}, Case{"made mid-run", kChangedStep}}) {
        SCOPED_TRACE(c.name);
        host_ = AllLoadedStageHost{};
        auto a = std::make_unique<StageRun>(kWorldSeed);
        std::unique_ptr<StageRun> b;
        for (std::size_t i = 0; i < std::size_t(kSteps); ++i) {
            if (i == c.secondStarts) b = std::make_unique<StageRun>(kOtherWorldSeed, true);
            a->step(logA[i]);
            if (b) b->step(logB[i - c.secondStarts]);
        }
        for (std::size_t i = std::size_t(kSteps) - c.secondStarts; i < std::size_t(kSteps); ++i)
            b->step(logB[i]);
        EXPECT_EQ(firstDifference(a->result.hashes, aloneA.hashes), std::size_t(kSteps))
            << "the first step of the first world that differs from its own run";
        EXPECT_EQ(firstDifference(b->result.hashes, aloneB.hashes), std::size_t(kSteps))
            << "the first step of the second world that differs from its own run";
        EXPECT_EQ(a->result.cameraTargets, aloneA.cameraTargets);
        EXPECT_EQ(b->result.cameraTargets, aloneB.cameraTargets);
        EXPECT_EQ(a->result.players, aloneA.players);
        EXPECT_EQ(b->result.players, aloneB.players);
        EXPECT_EQ(a->result.slotCharacters, aloneA.slotCharacters)
            << "the first world names its own players";
        EXPECT_EQ(b->result.slotCharacters, aloneB.slotCharacters)
            << "the second world names its own players";
        a.reset();  // the first world ends before the second
        b.reset();
    }
}

}  // namespace stage_replay_test
