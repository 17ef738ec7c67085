// The input record a network game hands each stage step: three machines, each with its session
// record behind the program's online session and linked straight to the others, play a game
// with scripted pads given to the lock-step by its caller. The records every machine's stage reads
// at its edge equal frame by frame, each carries every player's own word of that frame in the
// player's slot, and a stage world stepped on each machine's records goes through the same states
// on every machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/input/key_bits.h"
#include "game/app/net_online_session.h"
#include "game/objects/step_input.h"
#include "game/online/peer/net_peer_link.h"
#include "game/online/session/net_play_session_data.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_run.h"
#include "game/stage/stage_test_support.h"
#include "support/net_session_fakes.h"
#include "support/net_session_pair.h"

namespace lock_step_record_test {
constexpr int kMachines = 3;
constexpr std::array<std::uint64_t, kMachines> kIds = {5001, 5002, 5003};
constexpr int kSteps = 600;
constexpr std::uint32_t kWorldSeed = 31;

// The word machine m's player holds when its lock-step queues frame f: a button run of its own.
KeyBits padWord(int m, std::uint32_t f) {
    constexpr KeyBits kWords[] = {0, KEY_A, KEY_B, KEY_A | KEY_X, KEY_Y};
    return kWords[(f / std::uint32_t(3 + m) + std::uint32_t(m)) % std::size(kWords)];
}

struct Machine;

// Hands every message at once to the receive path of the machine it is for.
class DirectLink : public LNetPeerLink {
public:
    DirectLink(std::uint64_t self, std::vector<std::unique_ptr<Machine>>& all)
        : self_(self), all_(all) {}
    bool sendReliable(std::uint64_t to, std::span<const std::uint8_t> m) override;
    bool broadcastReliable(std::span<const std::uint8_t> m) override { return broadcast(m); }
    bool broadcastUnreliable(std::span<const std::uint8_t> m) override { return broadcast(m); }

private:
    bool broadcast(std::span<const std::uint8_t> m);
    std::uint64_t self_;
    std::vector<std::unique_ptr<Machine>>& all_;
};

struct Machine {
    Machine(int index, std::uint64_t& nowMs, std::vector<std::unique_ptr<Machine>>& all)
        : id(kIds[std::size_t(index)]),
          session(NetSessionServices{mailbox, manager, lobby, game, [&nowMs] { return nowMs; }}),
          link(id, all) {
        online.setSessionRecord(&session);
    }
    ~Machine() { online.setSessionRecord(nullptr); }

    std::uint64_t id;
    net_session_pair::QuietGame game;
    net_session_fakes::Manager manager;
    net_session_fakes::Lobby lobby{77};
    NetSceneMailbox mailbox;
    NetPlaySessionData session;
    DirectLink link;
    LNetOnlineSession online{nullptr};
    std::vector<LStepInput> records;  // what the stage read at the edge of each step it ran
};

bool DirectLink::sendReliable(std::uint64_t to, std::span<const std::uint8_t> m) {
    for (auto& machine : all_)
        if (machine->id == to) machine->session.onP2PMessage(self_, m);
    return true;
}

bool DirectLink::broadcast(std::span<const std::uint8_t> m) {
    for (auto& machine : all_)
        if (machine->id != self_) machine->session.onP2PMessage(self_, m);
    return true;
}

class LockStepRecord : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        setStageHost(&stageHost_);
        setStageModeServices(&standIns.services);
        for (int i = 0; i < kMachines; ++i)
            machines_.push_back(std::make_unique<Machine>(i, nowMs_, machines_));
        for (auto& m : machines_) {
            NetPlaySessionData& s = m->session;
            s.start(0, 7);
            s.room().setRole(m->id == kIds[0] ? NetRoom::kHost : NetRoom::kGuest);
            s.room().setOwnId(m->id);
            s.room().setHostId(kIds[0]);
            s.room().setPhase(1);
            for (std::uint64_t id : kIds) s.room().addMember(id, nullptr);
            s.room().setPhase(5);
            s.setPeerLink(&m->link);
        }
        for (auto& m : machines_) m->session.setInGame(true, false);
    }
    void TearDown() override {
        for (auto& m : machines_) m->session.setPeerLink(nullptr);
        machines_.clear();
        StageTest::TearDown();
    }

    // One fixed step of every machine, as the application runs it (the own port's word to the
    // online session, then the stage's edge reading its record), and one scene tick.
    void step() {
        nowMs_ += 16;
        for (int i = 0; i < kMachines; ++i) {
            Machine& m = *machines_[std::size_t(i)];
            const KeyBits word = padWord(i, m.session.lockStep().frame());
            if (!m.online.advanceFrame(word) || !m.online.gameInProgress()) continue;
            LStepInput in;
            readSessionInput(&m.online, true, in);
            m.records.push_back(in);
        }
        for (auto& m : machines_) m->session.tickInput();
    }

    AllLoadedStageHost stageHost_;
    std::uint64_t nowMs_ = 0;
    std::vector<std::unique_ptr<Machine>> machines_;
};

TEST_F(LockStepRecord, EveryMachineHandsItsStageTheSameRecordsAndSteppedWorldsAgree) {
    for (int s = 0; s < kSteps; ++s) step();
    std::size_t steps = kSteps;
    for (auto& m : machines_) steps = std::min(steps, m->records.size());
    ASSERT_GT(steps, std::size_t(kSteps / 2)) << "the game ran";

    const std::vector<LStepInput>& first = machines_[0]->records;
    for (int i = 0; i < kMachines; ++i) {
        Machine& m = *machines_[std::size_t(i)];
        const int own = m.session.room().ownSlot();
        ASSERT_EQ(own, i) << "slots in entry order";
        for (std::size_t k = 0; k < steps; ++k) {
            const LStepInput& in = m.records[k];
            ASSERT_EQ(in, first[k]) << "machine " << i << ", step " << k;
            ASSERT_EQ(in.frame, first[0].frame + k) << "one frame a step";
            ASSERT_EQ(in.pads[std::size_t(own)].held, padWord(i, in.frame))
                << "machine " << i << "'s own word of frame " << in.frame;
        }
    }
    EXPECT_EQ(first[0].pads[3], CharaPad{}) << "a slot not in the game holds nothing";
    const bool varied = std::any_of(first.begin(), first.begin() + std::ptrdiff_t(steps),
                                    [](const LStepInput& in) { return in.pads[1].pressed != 0; });
    EXPECT_TRUE(varied) << "presses reach the records";

    // Each machine's world, stepped on its own records, with its own player's slot.
    std::vector<std::vector<std::uint64_t>> hashes;
    for (int i = 0; i < kMachines; ++i) {
        stageHost_ = AllLoadedStageHost{};
        stageHost_.local = i;
        stage_run::StageRun run(kWorldSeed);
        for (std::size_t k = 0; k < steps; ++k) run.step(machines_[std::size_t(i)]->records[k]);
        hashes.push_back(run.result.hashes);
    }
    for (int i = 1; i < kMachines; ++i) EXPECT_EQ(hashes[std::size_t(i)], hashes[0]);
    EXPECT_NE(hashes[0].front(), hashes[0].back()) << "the records moved the world";
}

}  // namespace lock_step_record_test
