// A saving process killed at any moment must leave a record that loads: the main file or its
// backup, whole. The parent runs this test program again as a child that saves without end,
// kills it at a different moment each round and loads what it left behind.
#include "game/save/save_store.h"

#include "engine/core/cloud/cloud_save.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace steam = platform::steam;

namespace {
constexpr const char* kChildVariable = "AMBRELLE_SAVE_STORE_CRASH_CHILD";

// Many fields follow the version, so a record mixed from two saves is seen.
SaveRecord versionedRecord(std::uint32_t version) {
    SaveRecord record;
    record.gold = std::int32_t(version);
    record.playTime = std::uint64_t(version) * 3;
    for (std::size_t i = 0; i < record.bestTime.size(); ++i) record.bestTime[i] = version + i;
    record.volumes = {0.3f, 0.4f, 1.0f, 1.0f};
    return record;
}

bool isWhole(const SaveRecord& record) {
    return record == versionedRecord(std::uint32_t(record.gold));
}

pid_t spawnSavingChild(std::uint32_t firstVersion) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter = "--gtest_filter=SaveStoreCrashChild.DISABLED_SavesUntilKilled";
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    std::string marker = std::string(kChildVariable) + "=" + std::to_string(firstVersion);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(marker.data());
    env.push_back(nullptr);
    char* argv[] = {self.data(), filter.data(), alsoDisabled.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? -1 : pid;
}

// The gold of the record stored last, read straight from the cloud folder.
std::uint32_t storedGold() {
    std::array<std::uint8_t, 0x18> head{};
    std::int32_t got = steam::remoteStorage()->fileRead("vosk00/data.sav", head.data(), 0x18);
    if (got < 0x18) return 0;
    return head[0x14] | head[0x15] << 8 | head[0x16] << 16 | std::uint32_t(head[0x17]) << 24;
}

using SaveStoreCrash = SteamStandInTest;

// The saving child of KilledSaveLeavesALoadableRecord; disabled, so a plain run leaves it out.
TEST(SaveStoreCrashChild, DISABLED_SavesUntilKilled) {
    const char* first = std::getenv(kChildVariable);
    ASSERT_NE(first, nullptr) << "runs only as the child of KilledSaveLeavesALoadableRecord";
    ASSERT_TRUE(steam::init());
    savedata_steam::setCloudSaveSettings({});
    LSaveStore store;
    SaveRecord loaded;
    store.read(loaded);  // learns the last good record, as the game does at start
    for (auto version = std::uint32_t(std::strtoul(first, nullptr, 10));; ++version) {
        int result = store.write(versionedRecord(version));
        if (result != 0) _exit(10 + result);
    }
}

TEST_F(SaveStoreCrash, KilledSaveLeavesALoadableRecord) {
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::uint32_t firstVersion = std::uint32_t(round + 1) * 100000u;
        pid_t child = spawnSavingChild(firstVersion);
        ASSERT_GT(child, 0);
        int status = 0;
        while (storedGold() < firstVersion + 1) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended: " << status;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(round * 4703 % 30000));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;

        restartStandIn();
        LSaveStore store;
        SaveRecord loaded;
        LLoadOutcome outcome = store.read(loaded);
        ASSERT_EQ(outcome.code, 0);
        EXPECT_TRUE(isWhole(loaded));
        EXPECT_GE(std::uint32_t(loaded.gold), firstVersion);
    }
}
}  // namespace
