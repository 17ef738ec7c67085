// The driver of the crash tests of saving: the test program runs itself again as a child process
// that saves without end (a disabled test of its own, which the driver names), and the parent
// kills it at a different moment each round and then checks what the child left behind. Each
// round's child saves versions from (round + 1) x 100000 up, and the parent kills it a little
// later each round once the folder shows a save of that round. Main thread of the test.
//
//   TEST(SaveCrashChild, DISABLED_SavesUntilKilled) {
//       saveUntilKilled("AMBRELLE_SAVE_CRASH_CHILD", [](std::uint32_t v) { return save(v); });
//   }
//   TEST_F(SaveCrash, KilledSaveLeavesAWholeRecord) {
//       runCrashRounds({"SaveCrashChild.DISABLED_SavesUntilKilled", "AMBRELLE_SAVE_CRASH_CHILD",
//                       8, 4703, 30000},
//                      [](std::uint32_t first) { return storedVersion() >= first; },
//                      [&](std::uint32_t first) { restartStandIn(); checkStored(first); });
//   }
#pragma once

#include <gtest/gtest.h>

#include "support/test_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct CrashRounds {
    const char* childTest;  // "Suite.DISABLED_Name" of the saving child
    const char* variable;   // the environment variable that gives the child its first version
    int rounds;
    int delayStep, delayLimit;  // round r kills r x delayStep % delayLimit us after its save
};

// The child's side: saves version after version from the one its parent gave, until killed; a
// failed save (save returns non-zero) ends the process with 10 + the result, which the parent
// reports.
inline void saveUntilKilled(const char* variable, const std::function<int(std::uint32_t)>& save) {
    const char* first = std::getenv(variable);
    ASSERT_NE(first, nullptr) << "runs only as the child of a crash test";
    for (auto version = std::uint32_t(std::strtoul(first, nullptr, 10));; ++version) {
        const int result = save(version);
        if (result != 0) _exit(10 + result);
    }
}

// This program again, running only the child test, with its output dropped; -1 when it could not
// start.
inline pid_t spawnSavingChild(const CrashRounds& rounds, std::uint32_t firstVersion) {
    return spawnTestChild(rounds.childTest,
                          {std::string(rounds.variable) + "=" + std::to_string(firstVersion)}, {});
}

// The parent's side. saved(first) tells whether the folder shows a save of the round that
// started at first; it is polled for as long as the child lives, however loaded the machine.
// check(first) runs after each kill; the rounds stop at a fatal failure.
inline void runCrashRounds(const CrashRounds& rounds,
                           const std::function<bool(std::uint32_t)>& saved,
                           const std::function<void(std::uint32_t)>& check) {
    for (int round = 0; round < rounds.rounds; ++round) {
        SCOPED_TRACE(round);
        const std::uint32_t firstVersion = std::uint32_t(round + 1) * 100000u;
        const pid_t child = spawnSavingChild(rounds, firstVersion);
        ASSERT_GT(child, 0);
        int status = 0;
        while (!saved(firstVersion)) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended: " << status;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(round * rounds.delayStep % rounds.delayLimit));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
        check(firstVersion);
        if (::testing::Test::HasFatalFailure()) return;
    }
}
