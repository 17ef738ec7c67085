#include "engine/core/cloud/steam_achievement.h"

#include "platform/steam_callbacks.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace steam = platform::steam;
using namespace nq::steam_achievement;

namespace {
// An index into names_; the service gets the name at this place as the one it unlocks by itself.
constexpr std::uint32_t kSpecial = 13;

class SteamAchievement : public SteamStandInTest {
protected:
    void SetUp() override {
        SteamStandInTest::SetUp();
        // Only the pointer is kept and the length dropped, so the names must end in a zero and
        // outlive the test.
        for (std::string_view name : steam::definedAchievements()) names_.push_back(name.data());
    }
    void TearDown() override {
        stopAchievements();
        SteamStandInTest::TearDown();
    }

    // Starts the service and waits for the user's stats, as the game's first mode does.
    void startAndReadStats() {
        ASSERT_TRUE(startAchievements(names_, names_[kSpecial]));
        ASSERT_TRUE(requestAchievementStats());
        EXPECT_EQ(achievementStatsStatus(), 0);
        steam::runCallbacks();
        ASSERT_EQ(achievementStatsStatus(), 1);
    }

    std::array<std::uint8_t, 16> unlocked() {
        std::array<std::uint8_t, 16> bytes;
        // The fill makes an equality check against zeros prove that all 16 bytes were written.
        bytes.fill(0xEE);
        EXPECT_TRUE(getUnlockedAchievements(bytes));
        return bytes;
    }

    // Asks Steam's own record, which can be ahead of the service's bytes until the callbacks have
    // run.
    bool storedAsUnlocked(std::uint32_t index) {
        bool achieved = false;
        EXPECT_TRUE(steam::userStats()->getAchievement(names_[index], achieved));
        return achieved;
    }

    std::vector<const char*> names_;
};

TEST_F(SteamAchievement, NotStartedAnswersNothing) {
    std::array<std::uint8_t, 16> bytes{};
    EXPECT_EQ(achievementStatsStatus(), -1);
    EXPECT_FALSE(requestAchievementStats());
    EXPECT_FALSE(getUnlockedAchievements(bytes));
    unlockAchievement(0);  // no effect, no crash

    steam::setInterfaceMissingForTesting(steam::Interface::UserStats, true);
    EXPECT_FALSE(startAchievements(names_, names_[kSpecial]));
    EXPECT_EQ(achievementStatsStatus(), -1);
}

TEST_F(SteamAchievement, UnlockedAchievementsAreReadBackAfterARestart) {
    startAndReadStats();
    std::array<std::uint8_t, 16> expected{};
    EXPECT_EQ(unlocked(), expected);

    unlockAchievement(3);
    unlockAchievement(7);
    EXPECT_EQ(unlocked(), expected);  // set once Steam reports them stored
    steam::runCallbacks();
    expected[3] = expected[7] = 1;
    EXPECT_EQ(unlocked(), expected);

    stopAchievements();
    restartStandIn();
    startAndReadStats();
    EXPECT_EQ(unlocked(), expected);
}

TEST_F(SteamAchievement, LastOrdinaryUnlockUnlocksTheSpecialOne) {
    startAndReadStats();
    unlockAchievement(kSpecial);  // never set directly
    steam::runCallbacks();
    EXPECT_FALSE(storedAsUnlocked(kSpecial));

    // Indices 0 to 12 are the ordinary ones. The check at the top of each round shows that the
    // special one is still locked with any of them missing.
    for (std::uint32_t i = 0; i < kSpecial; ++i) {
        EXPECT_FALSE(storedAsUnlocked(kSpecial)) << i;
        unlockAchievement(i);
        steam::runCallbacks();
    }
    EXPECT_TRUE(storedAsUnlocked(kSpecial));
    steam::runCallbacks();  // the special one's own store notification
    EXPECT_EQ(unlocked()[kSpecial], 1);
}

TEST_F(SteamAchievement, ProgressReportsAndOtherGamesChangeNoBit) {
    startAndReadStats();
    std::uint64_t appId = steam::utils()->appId();
    // Progress such as 1 of 10, or 0 of 10, is not an unlock; the notification that counts, posted
    // last, has 0 for both numbers.
    steam::postCallback(steam::UserAchievementStored{appId, names_[2], 1, 10});
    steam::postCallback(steam::UserAchievementStored{appId, names_[2], 0, 10});
    steam::postCallback(steam::UserAchievementStored{appId + 1, names_[2], 0, 0});
    // The low 32 bits equal our own id, so a comparison cut to 32 bits would wrongly accept this
    // one.
    steam::postCallback(steam::UserAchievementStored{appId | (1ull << 32), names_[2], 0, 0});
    steam::postCallback(steam::UserAchievementStored{appId, "NOT_OURS", 0, 0});
    steam::runCallbacks();
    EXPECT_EQ(unlocked(), (std::array<std::uint8_t, 16>{}));
    steam::postCallback(steam::UserAchievementStored{appId, names_[2], 0, 0});
    steam::runCallbacks();
    EXPECT_EQ(unlocked()[2], 1);
}

TEST_F(SteamAchievement, RequestInFlightIsNotRepeated) {
    int received = 0;
    // A second listener beside the service's counts the replies: two accepted requests must bring
    // one.
    steam::registerCallback<steam::UserStatsReceived>(
        [&](const steam::UserStatsReceived&) { ++received; });
    ASSERT_TRUE(startAchievements(names_, names_[kSpecial]));
    EXPECT_TRUE(requestAchievementStats());
    EXPECT_TRUE(requestAchievementStats());
    steam::runCallbacks();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(achievementStatsStatus(), 1);
}

TEST_F(SteamAchievement, FailedRequestReportsMinusTheResult) {
    steam::setStatsRequestResultForTesting(steam::kResultFail);
    ASSERT_TRUE(startAchievements(names_, names_[kSpecial]));
    ASSERT_TRUE(requestAchievementStats());
    steam::runCallbacks();
    EXPECT_EQ(achievementStatsStatus(), -steam::kResultFail);

    // Without a logged-on user the request is refused at once, not reported later through the
    // status.
    steam::setLoggedOnForTesting(false);
    EXPECT_FALSE(requestAchievementStats());
}

// The stats interface vanishing before the stats arrive used to leave the service reading
// forever: no later request could finish.
TEST_F(SteamAchievement, MissingStatsInterfaceEndsTheRequest) {
    ASSERT_TRUE(startAchievements(names_, names_[kSpecial]));
    ASSERT_TRUE(requestAchievementStats());
    // The interface goes away between the request and its reply, so the failure has to be noticed
    // while the callback is handled.
    steam::setInterfaceMissingForTesting(steam::Interface::UserStats, true);
    steam::runCallbacks();
    EXPECT_LT(achievementStatsStatus(), 0);

    steam::setInterfaceMissingForTesting(steam::Interface::UserStats, false);
    ASSERT_TRUE(requestAchievementStats());
    steam::runCallbacks();
    EXPECT_EQ(achievementStatsStatus(), 1);
}

TEST(SteamAchievementNameHash, IsCaseSensitiveWithSignedBytes) {
    EXPECT_EQ(achievementNameHash(""), 0u);
    EXPECT_EQ(achievementNameHash("A"), 65u);
    // Each step multiplies the hash so far by 131313 and adds the next byte: 65 * 131313 + 66 =
    // 8535411.
    EXPECT_EQ(achievementNameHash("AB"), 65u * 131313u + 66u);
    EXPECT_NE(achievementNameHash("ab"), achievementNameHash("AB"));
    EXPECT_EQ(achievementNameHash("\xff"), 0x7FFFFFFFu);  // -1 with bit 31 cleared
}
}  // namespace
