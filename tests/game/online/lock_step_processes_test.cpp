// Lock-step games between net_peer probes in processes of their own over ENet on 127.0.0.1:
// each probe steps the fight harness's world from the lock-step's devices and writes every
// applied step's frame and hash; the test compares them step by step. Runs are a fixed number
// of steps: 3,000 between two or four peers, clean or through lost and late packets, 1,000 for a
// peer killed half-way, 300 for a run whose worlds part. When a peer is killed the
// host names the frame its slot stands still from, and the survivors stay alike to the end. A run
// under faults in which the stall rule dropped a peer is played again (three runs at most).
#include "net_probe_processes.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
// What one probe applied: frame and hash per step.
struct Steps {
    std::vector<std::pair<std::uint32_t, std::uint64_t>> rows;
};

Steps readSteps(const std::filesystem::path& file) {
    Steps steps;
    std::ifstream in(file);
    std::uint32_t frame = 0;
    std::uint64_t hash = 0;
    while (in >> frame >> hash) steps.rows.emplace_back(frame, hash);
    return steps;
}

// The first step at which two runs differ; -1 when they agree over the shorter one.
long firstDifference(const Steps& a, const Steps& b) {
    const std::size_t n = std::min(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a.rows[i] != b.rows[i]) return long(i);
    }
    return -1;
}

// Frame of the earliest "frame check differs at frame N" in a probe's log; -1 for none.
long reportedFrame(const std::string& log) {
    const std::string mark = "frame check differs at frame ";
    const std::size_t at = log.find(mark);
    return at == std::string::npos ? -1 : std::stol(log.substr(at + mark.size()));
}

constexpr const char* kLossAndJitter = "AMBRELLE_NET_FAULTS=loss=0.3,delay=10,jitter=60,seed=";

// The thread checker makes every step 10 to 40 times dearer, and its pass looks for races, which
// the first thousand steps meet as well as three thousand: there (AMBRELLE_THREAD_CHECKER_PASS,
// set by the thread checker's build) the long runs play 1,000 steps, so that the suite stays
// within its time-out beside the others; the shipped and sanitizer builds play 3,000.
#ifdef AMBRELLE_THREAD_CHECKER_PASS
constexpr int kLongRun = 1000;
#else
constexpr int kLongRun = 3000;
#endif
}  // namespace

class LockStepProcesses : public NetProbeProcesses {
protected:
    // Probes 0..count-1 in one lobby, probe 0 hosting, every session connected to every other.
    void meet(int count, bool faults) {
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> environment;
            if (faults) environment.push_back(kLossAndJitter + std::to_string(11 + i));
            ASSERT_NO_FATAL_FAILURE(signOn(user(i), environment));
        }
        ASSERT_TRUE(children_->writeLine(0, "create"));
        const std::string created = answer(0);
        ASSERT_TRUE(created.starts_with("lobby ")) << created;
        const std::string lobby = created.substr(6);
        expect(0, "session host", "host started");
        for (int i = 1; i < count; ++i) {
            expect(i, "join " + lobby, "joined " + lobby);
            for (int j = 0; j < i; ++j) expect(j, "listed " + user(i), "listed " + user(i));
            expect(i, "session join", "join ok");
            expect(i, "session commit", "committed");
        }
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < count; ++j) {
                if (j != i) expect(i, "session connected " + user(j), "connected " + user(j));
            }
        }
        expect(0, "session commit", "committed");
    }

    // Starts the game on the probes; seeds[i] seeds probe i's world.
    void play(int steps, const std::vector<std::uint32_t>& seeds) {
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            ASSERT_TRUE(children_->writeLine(int(i), "session play " + std::to_string(steps) + " " +
                                                         std::to_string(seeds[i]) + " " +
                                                         hashFile(int(i)).string()));
        }
    }

    std::filesystem::path hashFile(int child) const {
        return logFolder() / ("steps-" + std::to_string(child) + ".txt");
    }
    static std::string user(int i) { return std::to_string(8101 + i); }

    // Plays steps on every probe and reads each one's result ("played N hash H" or "ended N
    // error E").
    std::vector<std::string> playResults(int count, int steps) {
        play(steps, std::vector<std::uint32_t>(std::size_t(count), 2026));
        std::vector<std::string> results;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(answer(i), "half") << "probe " << i;
            results.push_back(answer(i));
        }
        return results;
    }

    // Expects every probe to have finished the steps with the same steps.
    void expectAlike(const std::vector<std::string>& results, int steps) {
        for (std::size_t i = 0; i < results.size(); ++i) {
            ASSERT_TRUE(results[i].starts_with("played " + std::to_string(steps) + " "))
                << "probe " << i << ": " << results[i];
        }
        const Steps first = readSteps(hashFile(0));
        ASSERT_EQ(first.rows.size(), std::size_t(steps));
        EXPECT_EQ(first.rows.front().first, 22u) << "the game runs from the end of the fill";
        for (std::size_t i = 1; i < results.size(); ++i) {
            EXPECT_EQ(results[i], results[0]) << "probe " << i;
            EXPECT_EQ(firstDifference(readSteps(hashFile(int(i))), first), -1) << "probe " << i;
        }
    }

    void playAlike(int count, int steps) {
        ASSERT_NO_FATAL_FAILURE(meet(count, false));
        expectAlike(playResults(count, steps), steps);
    }

    // Under lost and late packets on a loaded machine, the lock-step may rightly drop a peer that
    // stayed silent past the stall limit: that peer ends with error 6 and the run says nothing of
    // equality. Such a run is played again with new probes, three runs at most.
    void playAlikeUnderFaults(int count, int steps) {
        constexpr int kRuns = 3;
        for (int run = 1;; ++run) {
            ASSERT_NO_FATAL_FAILURE(meet(count, true));
            const std::vector<std::string> results = playResults(count, steps);
            const bool dropped = std::any_of(results.begin(), results.end(), [](const auto& r) {
                return r.starts_with("ended ") && r.ends_with(" error 6");
            });
            if (!dropped || run == kRuns) return expectAlike(results, steps);
            std::cerr << "run " << run << ": a probe was dropped; playing again\n"
                      << children_->logs();
            ASSERT_NO_FATAL_FAILURE(endProbes());
        }
    }
};

TEST_F(LockStepProcesses, TwoPeersPlay3000StepsAlike) {
    playAlike(2, 3000);
}

TEST_F(LockStepProcesses, TwoPeersPlayAlikeThroughLostAndLatePackets) {
    playAlikeUnderFaults(2, kLongRun);
}

TEST_F(LockStepProcesses, FourPeersPlayAlike) {
    playAlike(4, kLongRun);
}

TEST_F(LockStepProcesses, FourPeersPlayAlikeThroughLostAndLatePackets) {
    playAlikeUnderFaults(4, kLongRun);
}

// The killed peer's slot stands still from the frame the host names; the survivors finish every
// step of the game, alike to the end.
TEST_F(LockStepProcesses, APeerKilledHalfWayIsDroppedAndTheOthersPlayOnAlike) {
    ASSERT_NO_FATAL_FAILURE(meet(3, false));
    play(1000, {2026, 2026, 2026});
    ASSERT_EQ(answer(2), "half");
    children_->kill(2);
    std::vector<std::string> results;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(answer(i), "half") << "probe " << i;
        results.push_back(answer(i));
        EXPECT_TRUE(results.back().starts_with("played 1000 "))
            << "probe " << i << ": " << results.back();
    }
    EXPECT_EQ(results[1], results[0]);
    const Steps host = readSteps(hashFile(0)), guest = readSteps(hashFile(1));
    ASSERT_EQ(host.rows.size(), 1000u);
    EXPECT_EQ(guest.rows.size(), host.rows.size());
    EXPECT_EQ(firstDifference(guest, host), -1) << "the survivors parted";
}

TEST_F(LockStepProcesses, APeerWithAnotherSeedIsReportedFromTheFirstDifferingFrame) {
    ASSERT_NO_FATAL_FAILURE(meet(2, false));
    play(300, {2026, 2027});
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(answer(i), "half");
        EXPECT_TRUE(answer(i).starts_with("played 300 "));
    }
    const Steps host = readSteps(hashFile(0)), guest = readSteps(hashFile(1));
    const long at = firstDifference(guest, host);
    ASSERT_GE(at, 0) << "the worlds never parted";
    const long first = long(host.rows[std::size_t(at)].first);
    long earliest = -1;
    for (int i = 0; i < 2; ++i) {
        const long reported = reportedFrame(children_->log(i));
        ASSERT_GE(reported, first) << "probe " << i << " reported no frame, or one before the "
                                   << "worlds parted at " << first << ":\n"
                                   << children_->log(i);
        if (earliest < 0 || reported < earliest) earliest = reported;
    }
    // A frame's check value travels with an input of the frames that follow it (delay 8, a
    // window of 16).
    EXPECT_LE(earliest, first + 16) << "the worlds parted at frame " << first;
}
