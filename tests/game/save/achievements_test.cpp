// The game's achievements over the Steam stand-in: unlocks held while the stats are pending,
// sent once they arrive (through the update, which holds the lock), kept across a restart.
#include "game/save/achievements.h"

#include "engine/core/cloud/steam_achievement.h"
#include "game/save/achievement_service.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

namespace steam = platform::steam;

namespace {
class Achievements : public SteamStandInTest {
protected:
    void TearDown() override {
        nq::steam_achievement::stopAchievements();
        SteamStandInTest::TearDown();
    }

    // Asks the platform itself, not LAchievements. The flag starts false, so a query that leaves
    // it untouched reads as not achieved.
    bool stored(int id) {
        bool achieved = false;
        steam::userStats()->getAchievement(kAchievementTable[std::size_t(id)].apiName, achieved);
        return achieved;
    }

    // Runs the frames until the stats have arrived.
    void runUntilReady(LAchievements& achievements) {
        // Ten frames bound the wait, so an answer that stays away fails the assertion below
        // instead of hanging the run.
        for (int frame = 0; frame < 10 && !achievements.ready(); ++frame) {
            // Callbacks run before the update, so an answer delivered in this frame can be picked
            // up in the same frame.
            steam::runCallbacks();
            achievements.update();
        }
        ASSERT_TRUE(achievements.ready());
    }

    LSteamAchievementService service;
};

TEST_F(Achievements, TableNamesMatchThePlatformsAchievements) {
    auto defined = steam::definedAchievements();
    // Must hold before the loop, which indexes both lists with the same id.
    ASSERT_EQ(defined.size(), std::size_t(kAchievementCount));
    for (int id = 0; id < kAchievementCount; ++id) {
        EXPECT_EQ(defined[std::size_t(id)], kAchievementTable[std::size_t(id)].apiName);
    }
    EXPECT_EQ(achievementForMedal(13), kAchievementClear100Quests);
    EXPECT_EQ(achievementForMedal(15), kAchievementClear1000Quests);
    // A medal without an achievement gives -1, which unlock ignores.
    EXPECT_EQ(achievementForMedal(0), -1);
}

TEST_F(Achievements, UnlocksWhileStatsPendingReachThePlatformAfterTheyArriveAndPersist) {
    {
        LAchievements achievements(service);
        ASSERT_TRUE(achievements.start());
        EXPECT_TRUE(achievements.started());
        EXPECT_FALSE(achievements.ready());
        achievements.unlock(kAchievementScenario2);
        achievements.unlock(kAchievementOpenAllAchievements);  // never by the game
        // The masks hold one bit per achievement id. The second unlock left no bit, so it was
        // dropped at once rather than held.
        EXPECT_EQ(achievements.pendingUnlocks(), 1u << kAchievementScenario2);
        EXPECT_EQ(achievements.achieved(), 0u);

        // The update sends the held unlock while it holds the lock: it must not deadlock.
        runUntilReady(achievements);
        EXPECT_EQ(achievements.statsError(), 0);
        EXPECT_EQ(achievements.achieved(), 1u << kAchievementScenario2);
        steam::runCallbacks();
        EXPECT_TRUE(stored(kAchievementScenario2));
        EXPECT_FALSE(stored(kAchievementOpenAllAchievements));

        achievements.unlock(kAchievementOpenShop);  // stats known: sent at once
        EXPECT_TRUE(stored(kAchievementOpenShop));
    }
    // Stop and restart stand for a new run of the game: the new object can learn the two unlocks
    // only from what the platform kept.
    nq::steam_achievement::stopAchievements();
    restartStandIn();
    LAchievements again(service);
    ASSERT_TRUE(again.start());
    runUntilReady(again);
    EXPECT_EQ(again.achieved(), (1u << kAchievementScenario2) | (1u << kAchievementOpenShop));
}

TEST_F(Achievements, FailedStatsRequestEndsTheWaitAndStillSendsTheHeldUnlocks) {
    // Set ahead of start, so that the wait begun there ends in a failure.
    steam::setStatsRequestResultForTesting(steam::kResultFail);
    LAchievements achievements(service);
    ASSERT_TRUE(achievements.start());
    achievements.unlock(kAchievementClearTutorial);
    runUntilReady(achievements);
    // A negative error still counts as ready; success reads as 0.
    EXPECT_LT(achievements.statsError(), 0);
    EXPECT_NE(achievements.achieved() & (1u << kAchievementClearTutorial), 0u);
}

TEST_F(Achievements, BeforeStartUnlocksGoOutAtOnce) {
    LAchievements achievements(service);
    EXPECT_FALSE(achievements.started());
    EXPECT_TRUE(achievements.ready());
    achievements.unlock(kAchievementOpenShop);
    achievements.unlock(-1);
    // Valid ids run from 0 to kAchievementCount - 1; the ids just outside on both sides leave no
    // bit.
    achievements.unlock(kAchievementCount);
    EXPECT_EQ(achievements.pendingUnlocks(), 0u);
    EXPECT_EQ(achievements.achieved(), 1u << kAchievementOpenShop);
}

TEST_F(Achievements, MissingPlatformFailsTheStartWithoutWaiting) {
    steam::setInterfaceMissingForTesting(steam::Interface::UserStats, true);
    LAchievements achievements(service);
    EXPECT_FALSE(achievements.start());
    // A failed start still counts as started, and ready is true at once, so a caller that waits on
    // ready is not held up.
    EXPECT_TRUE(achievements.started());
    EXPECT_TRUE(achievements.ready());
}
}  // namespace
