// Runs the Steam stand-in over a fresh temporary folder for each test.
#pragma once

#include "platform/steam_api.h"
#include "platform/steam_friends.h"
#include "platform/steam_leaderboards.h"
#include "platform/steam_matchmaking.h"
#include "platform/steam_remote_storage.h"
#include "platform/steam_user_stats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// SetUp and TearDown bracket each test with init() and shutdown(). The folder is emptied before a
// test rather than after it, so a finished test's files stay on disk until the same test runs
// again.
class SteamStandInTest : public ::testing::Test {
protected:
    static std::filesystem::path tempBase() {
        // An empty variable counts as unset; taken as a path it would put the folder below the
        // working directory.
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        return base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataHome_ =
            tempBase() / "steam" / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dataHome_);
        std::filesystem::create_directories(dataHome_);
        ::setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        // The hooks outlive a single test, so they are put back before init() runs and again after
        // shutdown().
        resetTestHooks();
        // A failure here skips the test's body, but TearDown still runs and calls shutdown().
        ASSERT_TRUE(platform::steam::init());
    }

    void TearDown() override {
        platform::steam::shutdown();
        resetTestHooks();
    }

    static void resetTestHooks() {
        namespace steam = platform::steam;
        steam::setInitFailsForTesting(false);
        steam::setLoggedOnForTesting(true);
        steam::setUserForTesting(76561198000000500, "Player");
        steam::setLeaderboardIoFailureForTesting(false);
        // The list is written by hand: an interface that a test marks missing must stand here, or
        // it stays missing for later tests.
        for (auto which :
             {steam::Interface::User, steam::Interface::Utils, steam::Interface::UserStats,
              steam::Interface::RemoteStorage, steam::Interface::Friends}) {
            steam::setInterfaceMissingForTesting(which, false);
        }
        steam::setCloudQuota(100u << 20);
        steam::failWritesAfterForTesting(-1);
        steam::failReadsForTesting("");
        steam::setStatsRequestResultForTesting(steam::kResultOk);
        steam::pauseRemoteStorageForTesting(false);
        steam::clearFriendsForTesting();
        steam::setMatchmakingClockForTesting({});
    }

    // Stops and starts the stand-in over the same folder, as a new process would.
    static void restartStandIn() {
        // Hooks and XDG_DATA_HOME keep their values across the restart. A failed ASSERT_TRUE
        // leaves only this helper, so the calling test runs on.
        platform::steam::shutdown();
        ASSERT_TRUE(platform::steam::init());
    }

    std::filesystem::path dataHome_;
};
