// A save killed at any moment must leave each stored file whole: the old record or the new
// one, never a mix. The parent runs this test binary again as a child that saves without end,
// kills it at a different moment each round and inspects what the child left behind.
#include "engine/core/cloud/cloud_save.h"
#include "engine/core/util/byte_order.h"

#include "support/crash_test_driver.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <vector>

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

constexpr CrashRounds kRounds{"CloudSaveCrashChild.DISABLED_SavesUntilKilled", kChildVariable, 12,
                              3701, 25000};

using CloudSaveCrash = SteamStandInTest;

// The saving child of KilledSaveLeavesEveryFileWhole, which runs it in a process of its own;
// disabled, so a plain run of the program leaves it out.
TEST(CloudSaveCrashChild, DISABLED_SavesUntilKilled) {
    ASSERT_TRUE(steam::init());
    setCloudSaveSettings({});
    saveUntilKilled(kChildVariable, saveVersion);
}

TEST_F(CloudSaveCrash, KilledSaveLeavesEveryFileWhole) {
    runCrashRounds(
        kRounds, [](std::uint32_t first) { return storedVersion() >= first; },
        [this](std::uint32_t) {
            restartStandIn();
            std::vector<std::uint8_t> stored(kRecordBytes + 1);
            stored.resize(std::size_t(steam::remoteStorage()->fileRead(
                "vosk00/data.sav", stored.data(), kRecordBytes + 1)));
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
        });
    ASSERT_FALSE(HasFatalFailure());
    // Whatever the last kill left, the next save puts the folder right.
    ASSERT_EQ(saveVersion(7), 0);
    std::vector<std::uint8_t> loaded(kRecordBytes);
    SaveFileEntry file{"data.sav", loaded.data(), kRecordBytes, 0};
    ASSERT_TRUE(steamSaveRead({&file, 1}, "vosk00"));
    ASSERT_EQ(waitSteamSaveResult(), 0);
    EXPECT_EQ(loaded, versionedRecord(7));
}
}  // namespace
