/*
 * Plays a fight in lock-step with the other peers and records a hash for every applied step.
 * turn() sets the game up on its first call, then paces the steps: step() offers the local pad's
 * word to the session record and, when the record advances, feeds the words of all four devices
 * into the world. The local word never goes to the world directly, so machines that agree on the
 * device words and the seed can be compared by their hashes. State holds everything the run
 * shares, and its members depend on being declared in their present order.
 */
#include "support/net_peer_play.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/input/net_input.h"
#include "engine/core/memory/process_heaps.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/online/peer/peer_session.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_session_wiring.h"
#include "support/fight_harness.h"
#include "support/net_session_fakes.h"

namespace net_peer_play {
// A fixed step at most this often: stalls count per step, so a slow process is not dropped by
// a loop that spins.
constexpr auto kStepGap = std::chrono::milliseconds(4);

// The game side: the local pad plays a pattern of its own per user, the world's hash is the
// fight harness's.
class ProbeGame : public LNetGameHost {
public:
    ProbeGame(std::uint64_t user, const FightHarness& world)
        : user_(std::uint32_t(user)), world_(world) {
        port0_ = RRef<RNetInput>(new RNetInput);
    }
    // The pad's word at the next fixed step.
    std::uint32_t padWord() {
        ++polls_;
        // The pattern moves on every 5 to 11 polls, depending on the user. User 7 has 7 % 7 = 0,
        // so polls 1 to 4 are phase 0 and polls 5 to 9 phase 1; the first word is entry (0 + 7) %
        // 6 = 1. Polls that apply no step count too.
        const std::uint32_t phase = (polls_ / (5 + user_ % 7)) % 6;
        constexpr std::uint32_t kPattern[6] = {KEY_LEFT, KEY_LEFT | KEY_A, KEY_RIGHT, KEY_B,
                                               0,        KEY_RIGHT | KEY_A};
        return kPattern[(phase + user_) % 6];
    }
    bool sharedInputFlag() const override { return false; }
    std::uint32_t randomState() const override { return random_; }
    void seedRandom(std::uint32_t state) override { random_ = state; }
    // Advances the generator and returns the new state; unsigned arithmetic wraps at 32 bits. The
    // two state getters read the same value without advancing it.
    std::uint32_t drawRandom() override { return random_ = random_ * 1664525u + 1013904223u; }
    std::uint32_t engineRandomState() const override { return random_; }
    std::uint64_t stateHash() const override { return world_.stateHash(); }
    void showBusyIndicator(bool) override {}
    RInput* portInput(int port) override { return port == 0 ? port0_.get() : nullptr; }

private:
    std::uint32_t user_;
    const FightHarness& world_;
    std::uint32_t polls_ = 0;
    std::uint32_t random_ = 12345;
    RRef<RNetInput> port0_;
};
// The world allocates through the process heaps, as the program's does; they stay up until the
// probe ends.
void startHeaps() {
    // A function-local static, so the heaps are started on the first call and later runs reuse
    // them.
    static RProcessHeaps* heaps = [] {
        auto* h = new RProcessHeaps;
        h->start(RProcessHeapSizes{});
        return h;
    }();
    (void)heaps;
}

struct PlayRun::State {
    // Members are built in the order of their declaration: the world before the game that refers
    // to it, the game before the record, and the record before the wiring.
    State(LPeerSession& s, std::uint64_t lobby, int steps, std::uint32_t seed, std::string file)
        : session(s),
          lobbyState(lobby),
          game(s.ownId(), world),
          target(steps),
          hashFile(std::move(file)) {
        // Seeded before the fighters are spawned, so that any draw made while spawning follows the
        // seed as well.
        world.world.seed(seed);
        const int type = fighterTypeRows().front().id;
        LCharacter* fighters[4] = {};
        for (int i = 0; i < 4; ++i) {
            // For i from 0 to 3 the second argument is 0, 1, 7, 8, the third 1, 2, 1, 2, and the
            // fourth -3, -1, 1, 3.
            fighters[i] =
                &world.spawn(type, std::uint8_t(i < 2 ? i : 5 + i), std::uint16_t(1 + i % 2),
                             -3.0f + 2.0f * float(i), i % 3, i % 2 != 0);
        }
        // The computer fighters go for the players, their choices drawn from the world's seed.
        for (int i = 2; i < 4; ++i) {
            // Crosses the pairs: fighter 2 targets fighter 1, and fighter 3 targets fighter 0.
            fighters[i]->ai.aiTarget = fighters[3 - i]->handle;
            fighters[i]->ai.aggressiveness = 0.7f;
        }
        record.lockStep().setCheckEveryFrame(true);
    }

    bool begin() {
        if (!record.start(0, 10) || !wiring.bind()) return false;
        // Every machine lists the members alike: the host, then the others by id.
        std::vector<std::uint64_t> others;
        for (const LNetPeer& peer : session.peers()) {
            if (peer.id != session.hostId()) others.push_back(peer.id);
        }
        if (session.ownId() != session.hostId()) others.push_back(session.ownId());
        // With host 5 and members 7 and 9, machine 9 collects 7 from its peers, adds itself and
        // sorts, giving 5, 7, 9; machines 5 and 7 arrive at the same list.
        std::sort(others.begin(), others.end());
        NetRoom& room = record.room();
        room.setPhase(1);
        if (!room.addMember(session.hostId(), nullptr)) return false;
        for (std::uint64_t id : others) {
            if (!room.addMember(id, nullptr)) return false;
        }
        room.setPhase(5);
        session.enterGameReceive();
        record.setInGame(true, false);
        return true;
    }

    void step() {
        NetSessionStatus& status = record.status();
        // Read before advanceFrame(), which can change both the status and the frame counter.
        // While the start fill lasts, the pad word is still offered but the world stands still.
        const bool playing = status.inGame && !status.startFill;
        const std::uint32_t frame = record.lockStep().frame() - NetLockStep::kInputDelay;
        if (!record.advanceFrame(game.padWord()) || !playing) return;
        std::uint64_t hash = 0;
        for (int s = 0; s < 4; ++s) {
            const std::uint32_t word = record.lockStep().device(s).held();
            // Just the first two slots press keys in the world, but all four words go into the
            // hash.
            if (s < 2) world.press(s, KeyBits(word));
            // Folds whole words with the 64-bit FNV prime, wrapping on overflow. The
            // multiplication makes the order of the slots count.
            hash = (hash ^ word) * 1099511628211ull;
        }
        world.step();
        // Taken after the world's step, so the line covers the outcome of these inputs and not
        // just the inputs.
        hash ^= world.stateHash();
        lines.push_back(std::to_string(frame) + " " + std::to_string(hash));
        runHash = (runHash ^ hash) * 1099511628211ull;
    }

    void write() const {
        if (FILE* out = std::fopen(hashFile.c_str(), "w")) {
            for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
            std::fclose(out);
        }
    }

    LPeerSession& session;
    FightHarness world{fighterTypeRows()};
    net_session_fakes::Manager manager;
    net_session_fakes::Lobby lobbyState;
    ProbeGame game;
    NetSceneMailbox mailbox;
    NetPlaySessionData record{NetSessionServices{
        mailbox, manager, lobbyState, game, [] {
            return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
        }}};
    LNetSessionWiring wiring{session, record};
    int target;
    std::string hashFile;
    bool started = false, over = false, failed = false;
    std::chrono::steady_clock::time_point next{};
    std::vector<std::string> lines;
    std::uint64_t runHash = 0xcbf29ce484222325ull;
};

PlayRun::PlayRun(LPeerSession& session, std::uint64_t lobby, int steps, std::uint32_t seed,
                 std::string hashFile)
    : state_((startHeaps(),
              std::make_unique<State>(session, lobby, steps, seed, std::move(hashFile)))) {}

PlayRun::~PlayRun() = default;

bool PlayRun::turn() {
    State& s = *state_;
    if (s.failed) return true;
    if (!s.started) {
        // Set before begin() is tried, so a refused start is not attempted again; every later turn
        // returns true at once.
        s.started = true;
        if (!s.begin()) return s.failed = s.over = true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < s.next) return s.over;
    // Counted from now and not from the previous due time, so a late turn does not cause a burst
    // of steps to catch up.
    s.next = now + kStepGap;
    // A run that is over still sends its last words until the probe ends: a peer behind it may
    // have lost every packet that carried them and can step no further without them.
    if (!s.over) s.step();
    s.record.tickInput();
    // Checked after the tick, and guarded by over so that the file is written once.
    if (!s.over && (int(s.lines.size()) >= s.target || !s.record.status().inGame)) {
        s.over = true;
        s.write();
    }
    return s.over;
}

int PlayRun::applied() const {
    return int(state_->lines.size());
}

bool PlayRun::ended() const {
    return !state_->record.isNetGameRunning();
}

std::string PlayRun::result() const {
    State& s = *state_;
    if (s.failed) return "play refused";
    // Reaching the target takes precedence over the game having ended: with a target of 600, 600
    // lines read "played 600", while 412 read "ended 412".
    if (applied() >= s.target) {
        return "played " + std::to_string(applied()) + " hash " + std::to_string(s.runHash);
    }
    return "ended " + std::to_string(applied()) + " error " +
           std::to_string(s.record.status().errorKind.load());
}
}  // namespace net_peer_play
