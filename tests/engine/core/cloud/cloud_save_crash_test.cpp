// A save killed at any moment must leave each stored file whole: the old record or the new
// one, never a mix. The parent runs this test binary again as a child that saves without end,
// kills it at a different moment each round and inspects what the child left behind.
#include "engine/core/cloud/cloud_save.h"
#include "engine/core/util/byte_order.h"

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
using namespace savedata_steam;

namespace {
constexpr std::size_t kRecordBytes = 8176;
constexpr const char* kChildVariable = "AMBRELLE_CLOUD_CRASH_CHILD";

// Every byte depends on the version, so a record mixed from two saves fails the check.
std::vector<std::uint8_t> versionedRecord(std::uint32_t version) {
    std::vector<std::uint8_t> bytes(kRecordBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>((version * 2654435761u + i * 40503u) >> 7);
    }
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(version >> (8 * i));
    return bytes;
}

std::uint32_t recordVersion(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4) return 0;
    return readLe32(bytes.data());
}

bool isWholeRecord(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() == kRecordBytes && bytes == versionedRecord(recordVersion(bytes));
}

// The version of the record the child stored last, read straight from the cloud folder.
std::uint32_t storedVersion() {
    std::vector<std::uint8_t> header(4);
    header.resize(
        std::size_t(steam::remoteStorage()->fileRead("vosk00/data.sav", header.data(), 4)));
    return recordVersion(header);
}

int saveVersion(std::uint32_t version) {
    auto bytes = versionedRecord(version);
    SaveFileEntry file{"data.sav", bytes.data(), kRecordBytes, 0};
    if (!steamSaveWrite({&file, 1}, "vosk00")) return -1;
    return waitSteamSaveResult();
}

pid_t spawnSavingChild(std::uint32_t firstVersion) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter = "--gtest_filter=CloudSaveCrashChild.DISABLED_SavesUntilKilled";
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

using CloudSaveCrash = SteamStandInTest;

// The saving child of KilledSaveLeavesEveryFileWhole, which runs it in a process of its own;
// disabled, so a plain run of the program leaves it out.
TEST(CloudSaveCrashChild, DISABLED_SavesUntilKilled) {
    const char* first = std::getenv(kChildVariable);
    ASSERT_NE(first, nullptr) << "runs only as the child of KilledSaveLeavesEveryFileWhole";
    ASSERT_TRUE(steam::init());
    setCloudSaveSettings({});
    for (auto version = static_cast<std::uint32_t>(std::strtoul(first, nullptr, 10));; ++version) {
        int result = saveVersion(version);
        if (result != 0) _exit(10 + result);  // the parent sees a failed save
    }
}

TEST_F(CloudSaveCrash, KilledSaveLeavesEveryFileWhole) {
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::uint32_t firstVersion = std::uint32_t(round + 1) * 100000u;
        pid_t child = spawnSavingChild(firstVersion);
        ASSERT_GT(child, 0);
        // Once the child has saved in this round, kill it a little later each time. The folder
        // is polled for as long as the child lives, however loaded the machine.
        int status = 0;
        while (storedVersion() < firstVersion) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended: " << status;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(round * 3701 % 25000));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;

        restartStandIn();
        std::vector<std::uint8_t> stored(kRecordBytes + 1);
        stored.resize(std::size_t(
            steam::remoteStorage()->fileRead("vosk00/data.sav", stored.data(), kRecordBytes + 1)));
        EXPECT_TRUE(isWholeRecord(stored));

        std::vector<std::uint8_t> loaded(kRecordBytes);
        SaveFileEntry file{"data.sav", loaded.data(), kRecordBytes, 0};
        ASSERT_TRUE(steamSaveRead({&file, 1}, "vosk00"));
        int result = waitSteamSaveResult();
        if (result == 0) {
            EXPECT_TRUE(isWholeRecord(loaded));
        } else {
            EXPECT_EQ(result, 4);  // killed between marking the directory and clearing the mark
        }
    }
    // Whatever the last kill left, the next save puts the folder right.
    ASSERT_EQ(saveVersion(7), 0);
    std::vector<std::uint8_t> loaded(kRecordBytes);
    SaveFileEntry file{"data.sav", loaded.data(), kRecordBytes, 0};
    ASSERT_TRUE(steamSaveRead({&file, 1}, "vosk00"));
    ASSERT_EQ(waitSteamSaveResult(), 0);
    EXPECT_EQ(loaded, versionedRecord(7));
}
}  // namespace
