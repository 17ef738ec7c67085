// The Steam stand-in's ranked board for the ranking screens' and the ranked result's tests: the
// stand-in started over a folder of the test's own with the player signed on, and a board of
// nine other users whose scores step by 100.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "game/online/lobby/steam_leaderboards.h"
#include "platform/steam_api.h"
#include "platform/steam_friends.h"
#include "platform/steam_leaderboards.h"

// Starts the stand-in with its storage below `folder`, no friends, no failures, and the player
// (user 76561198000000500, "Player") signed on.
inline void startSteamStandInBelow(const std::filesystem::path& folder) {
    namespace steam = platform::steam;
    const std::filesystem::path home = folder / "steam";
    std::filesystem::create_directories(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    steam::setLeaderboardIoFailureForTesting(false);
    steam::clearFriendsForTesting();
    steam::setUserForTesting(76561198000000500, "Player");
    ASSERT_TRUE(steam::init());
}

// Users 1..9 score 900, 800 .. 100 (detail 0); the board found by the leaderboard client.
inline void startBoardOfNine() {
    namespace steam = platform::steam;
    namespace lb = steam_leaderboard;
    const std::string_view board = steam::definedLeaderboards()[0];
    for (int id = 1; id <= 9; ++id)
        ASSERT_TRUE(steam::setLeaderboardScoreForTesting(board, id, 1000 - 100 * id, 0));
    ASSERT_TRUE(lb::startLeaderboards(lb::kLeaderboardNameTable[0]));
    steam::runCallbacks();
    ASSERT_EQ(lb::getLeaderboardState(), 1);
}
