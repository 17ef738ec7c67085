// A saving process killed at any moment must leave a record that loads: the main file or its
// backup, whole. The parent runs this test program again as a child that saves without end,
// kills it at a different moment each round and loads what it left behind.
#include "game/save/save_store.h"

#include "engine/core/cloud/cloud_save.h"
#include "support/crash_test_driver.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <array>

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

// The gold of the record stored last, read straight from the cloud folder.
std::uint32_t storedGold() {
    std::array<std::uint8_t, 0x18> head{};
    std::int32_t got = steam::remoteStorage()->fileRead("vosk00/data.sav", head.data(), 0x18);
    if (got < 0x18) return 0;
    return head[0x14] | head[0x15] << 8 | head[0x16] << 16 | std::uint32_t(head[0x17]) << 24;
}

using SaveStoreCrash = SteamStandInTest;

constexpr CrashRounds kRounds{"SaveStoreCrashChild.DISABLED_SavesUntilKilled", kChildVariable, 8,
                              4703, 30000};

// The saving child of KilledSaveLeavesALoadableRecord; disabled, so a plain run leaves it out.
TEST(SaveStoreCrashChild, DISABLED_SavesUntilKilled) {
    ASSERT_TRUE(steam::init());
    savedata_steam::setCloudSaveSettings({});
    LSaveStore store;
    SaveRecord loaded;
    store.read(loaded);  // learns the last good record, as the game does at start
    saveUntilKilled(kChildVariable, [&store](std::uint32_t version) {
        return store.write(versionedRecord(version));
    });
}

TEST_F(SaveStoreCrash, KilledSaveLeavesALoadableRecord) {
    runCrashRounds(
        kRounds, [](std::uint32_t first) { return storedGold() >= first + 1; },
        [this](std::uint32_t first) {
            restartStandIn();
            LSaveStore store;
            SaveRecord loaded;
            LLoadOutcome outcome = store.read(loaded);
            ASSERT_EQ(outcome.code, 0);
            EXPECT_TRUE(isWhole(loaded));
            EXPECT_GE(std::uint32_t(loaded.gold), first);
        });
}
}  // namespace
