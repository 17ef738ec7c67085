#include "platform/steam_api.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_friends.h"
#include "platform/steam_remote_storage.h"
#include "platform/steam_user_stats.h"

#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace steam = platform::steam;

namespace {
std::string readCloud(std::string_view name, std::int32_t capacity = 256) {
    std::string bytes(static_cast<std::size_t>(capacity), '\0');
    std::int32_t got = steam::remoteStorage()->fileRead(name, bytes.data(), capacity);
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

bool writeCloud(std::string_view name, std::string_view bytes) {
    return steam::remoteStorage()->fileWrite(name, bytes.data(),
                                             static_cast<std::int32_t>(bytes.size()));
}
}  // namespace

using RemoteStorage = SteamStandInTest;

TEST_F(RemoteStorage, WrittenFileReadsBackBelowTheCloudFolder) {
    auto* storage = steam::remoteStorage();
    ASSERT_NE(storage, nullptr);
    EXPECT_FALSE(storage->fileExists("vosk00/data.sav"));
    EXPECT_EQ(readCloud("vosk00/data.sav"), "");

    ASSERT_TRUE(writeCloud("vosk00/data.sav", "hello"));
    EXPECT_TRUE(storage->fileExists("vosk00/data.sav"));
    EXPECT_TRUE(storage->filePersisted("vosk00/data.sav"));
    EXPECT_EQ(readCloud("vosk00/data.sav"), "hello");
    EXPECT_EQ(readCloud("vosk00/data.sav", 3), "hel");  // a short buffer reads what fits
    EXPECT_EQ(readCloud("VOSK00/Data.SAV"), "hello");
    EXPECT_TRUE(std::filesystem::is_regular_file(dataHome_ / "ambrelle/cloud/vosk00/data.sav"));

    ASSERT_TRUE(writeCloud("vosk00/data.sav", "hi"));  // a rewrite replaces the whole file
    EXPECT_EQ(readCloud("vosk00/data.sav"), "hi");
    EXPECT_TRUE(storage->fileDelete("vosk00/data.sav"));
    EXPECT_FALSE(storage->fileExists("vosk00/data.sav"));
    EXPECT_FALSE(storage->fileDelete("vosk00/data.sav"));
}

// Names reach the file system: none may leave the cloud folder or name a folder.
TEST_F(RemoteStorage, RefusesEveryNameThatIsNotPlain) {
    const char* bad[] = {"",     "..",   "../x", "a/../b",  "/etc/passwd", "a\\b",  "a/b/c",   ".a",
                         "a/.b", "a//b", "a b",  "folder/", "/a",          "a/b\n", "\xc3\xa9"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(writeCloud(name, "x"));
        EXPECT_FALSE(steam::remoteStorage()->fileExists(name));
        EXPECT_EQ(readCloud(name), "");
    }
    EXPECT_TRUE(writeCloud(std::string(200, 'a'), "x"));
    EXPECT_FALSE(writeCloud(std::string(201, 'a'), "x"));
    EXPECT_TRUE(writeCloud("Folder-1/file_2.bin", "x"));
}

TEST_F(RemoteStorage, QuotaCountsStoredFilesAndRefusesWritesBeyondIt) {
    steam::setCloudQuota(4096);
    std::uint64_t total = 0, available = 0;
    ASSERT_TRUE(steam::remoteStorage()->getQuota(total, available));
    EXPECT_EQ(total, 4096u);
    EXPECT_EQ(available, 4096u);

    ASSERT_TRUE(writeCloud("f/a", std::string(3000, 'a')));
    ASSERT_TRUE(steam::remoteStorage()->getQuota(total, available));
    EXPECT_EQ(available, 1096u);
    EXPECT_FALSE(writeCloud("f/b", std::string(2000, 'b')));
    EXPECT_FALSE(steam::remoteStorage()->fileExists("f/b"));
    // Replacing a file only needs room for the difference.
    EXPECT_TRUE(writeCloud("f/a", std::string(4000, 'c')));
    ASSERT_TRUE(steam::remoteStorage()->getQuota(total, available));
    EXPECT_EQ(available, 96u);
}

TEST_F(RemoteStorage, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    ASSERT_TRUE(writeCloud("f/a", "old"));
    steam::failWritesAfterForTesting(0);
    EXPECT_FALSE(writeCloud("f/a", "new"));
    EXPECT_EQ(readCloud("f/a"), "old");
    steam::failWritesAfterForTesting(-1);

    // A crash between writing the temporary file and renaming it leaves the temporary behind;
    // the next start removes it.
    std::filesystem::path stale = dataHome_ / "ambrelle/cloud/f/.a.tmp123";
    std::ofstream(stale) << "half";
    restartStandIn();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(readCloud("f/a"), "old");
}

TEST_F(RemoteStorage, InterfaceIsMissingWhileStopped) {
    steam::shutdown();
    EXPECT_EQ(steam::remoteStorage(), nullptr);
    EXPECT_EQ(steam::userStats(), nullptr);
    EXPECT_EQ(steam::user(), nullptr);
    EXPECT_EQ(steam::utils(), nullptr);
    EXPECT_EQ(steam::friends(), nullptr);
    steam::setInitFailsForTesting(true);
    EXPECT_FALSE(steam::init());
    EXPECT_FALSE(steam::isStarted());
}

using SteamCallbacks = SteamStandInTest;

TEST_F(SteamCallbacks, ArriveOnlyInsideRunCallbacksOnTheCallingThread) {
    std::vector<std::thread::id> calls;
    steam::registerCallback<steam::UserStatsReceived>([&](const steam::UserStatsReceived& r) {
        EXPECT_EQ(r.result, steam::kResultOk);
        calls.push_back(std::this_thread::get_id());
    });
    ASSERT_TRUE(steam::userStats()->requestCurrentStats());
    EXPECT_TRUE(calls.empty());

    std::thread::id runner;
    std::thread([&] {
        runner = std::this_thread::get_id();
        steam::runCallbacks();
    }).join();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], runner);
    steam::runCallbacks();
    EXPECT_EQ(calls.size(), 1u);  // delivered once
}

TEST_F(SteamCallbacks, PostedDuringDeliveryWaitForTheNextRun) {
    int delivered = 0;
    steam::registerCallback<steam::UserStatsStored>([&](const steam::UserStatsStored&) {
        if (++delivered == 1) steam::postCallback(steam::UserStatsStored{0, 1});
    });
    steam::postCallback(steam::UserStatsStored{0, 1});
    steam::runCallbacks();
    EXPECT_EQ(delivered, 1);
    steam::runCallbacks();
    EXPECT_EQ(delivered, 2);
}

TEST_F(SteamCallbacks, UnregisteredOrStoppedHandlersAreNotCalled) {
    int first = 0, second = 0;
    steam::CallbackHandle secondHandle = 0;
    steam::registerCallback<steam::UserStatsStored>([&](const steam::UserStatsStored&) {
        ++first;
        steam::unregisterCallback(secondHandle);  // drops the other handler mid-delivery
    });
    secondHandle = steam::registerCallback<steam::UserStatsStored>(
        [&](const steam::UserStatsStored&) { ++second; });
    steam::postCallback(steam::UserStatsStored{0, 1});
    steam::runCallbacks();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    steam::postCallback(steam::UserStatsStored{0, 1});
    restartStandIn();  // drops the queue and the registrations
    steam::postCallback(steam::UserStatsStored{0, 1});
    steam::runCallbacks();
    EXPECT_EQ(first, 1);
}

using SteamFriends = SteamStandInTest;

TEST_F(SteamFriends, PersonaNameOfAKnownIdOnlyWhileTheInterfaceIsThere) {
    constexpr std::uint64_t kKnown = 76561198000000001ull;
    steam::setFriendPersonaNameForTesting(kKnown, "Ren \xe3\x82\x8c\xe3\x82\x93 100%");
    ASSERT_NE(steam::friends(), nullptr);
    EXPECT_EQ(steam::friends()->getFriendPersonaName(kKnown), "Ren \xe3\x82\x8c\xe3\x82\x93 100%");
    EXPECT_EQ(steam::friends()->getFriendPersonaName(kKnown + 1), "");
    EXPECT_EQ(steam::friends()->getFriendPersonaName(0), "");

    steam::setFriendPersonaNameForTesting(kKnown, "Renamed");
    restartStandIn();  // the names are kept
    EXPECT_EQ(steam::friends()->getFriendPersonaName(kKnown), "Renamed");

    // A caller that kept the interface from before gets no name once it is gone.
    steam::Friends* kept = steam::friends();
    steam::setInterfaceMissingForTesting(steam::Interface::Friends, true);
    EXPECT_EQ(steam::friends(), nullptr);
    EXPECT_EQ(kept->getFriendPersonaName(kKnown), "");
}

using UserStats = SteamStandInTest;

TEST_F(UserStats, AchievementsNeedRequestedStatsAndADefinedName) {
    auto* stats = steam::userStats();
    bool achieved = true;
    EXPECT_FALSE(stats->getAchievement("0_ACHIEVEMENT_CLEAR_TUTOR", achieved));
    EXPECT_FALSE(stats->setAchievement("0_ACHIEVEMENT_CLEAR_TUTOR"));
    EXPECT_FALSE(stats->storeStats());

    ASSERT_TRUE(stats->requestCurrentStats());
    ASSERT_TRUE(stats->getAchievement("0_ACHIEVEMENT_CLEAR_TUTOR", achieved));
    EXPECT_FALSE(achieved);
    for (const char* unknown : {"", "NO_SUCH_ACHIEVEMENT", "0_achievement_clear_tutor"}) {
        EXPECT_FALSE(stats->getAchievement(unknown, achieved)) << unknown;
        EXPECT_FALSE(stats->setAchievement(unknown)) << unknown;
        EXPECT_FALSE(stats->clearAchievement(unknown)) << unknown;
    }
}

TEST_F(UserStats, StoredAchievementsSurviveARestartAndAreAnnounced) {
    std::vector<std::string> announced;
    int storedResults = 0;
    steam::registerCallback<steam::UserAchievementStored>(
        [&](const steam::UserAchievementStored& r) {
            EXPECT_EQ(r.gameId, steam::utils()->appId());
            EXPECT_EQ(r.currentProgress, 0u);
            announced.push_back(r.achievementName);
        });
    steam::registerCallback<steam::UserStatsStored>(
        [&](const steam::UserStatsStored& r) { storedResults += r.result == steam::kResultOk; });

    auto* stats = steam::userStats();
    ASSERT_TRUE(stats->requestCurrentStats());
    ASSERT_TRUE(stats->setAchievement("1_ACHIEVEMENT_OPEN_SHOP"));
    ASSERT_TRUE(stats->setAchievement("12_ACHIEVEMENT_OPEN_ALL_CHARA"));
    ASSERT_TRUE(stats->storeStats());
    ASSERT_TRUE(stats->setAchievement("1_ACHIEVEMENT_OPEN_SHOP"));  // already stored
    ASSERT_TRUE(stats->storeStats());
    steam::runCallbacks();
    EXPECT_EQ(storedResults, 2);
    EXPECT_EQ(announced, (std::vector<std::string>{"1_ACHIEVEMENT_OPEN_SHOP",
                                                   "12_ACHIEVEMENT_OPEN_ALL_CHARA"}));

    restartStandIn();
    stats = steam::userStats();
    ASSERT_TRUE(stats->requestCurrentStats());
    bool achieved = false;
    ASSERT_TRUE(stats->getAchievement("12_ACHIEVEMENT_OPEN_ALL_CHARA", achieved));
    EXPECT_TRUE(achieved);
    ASSERT_TRUE(stats->getAchievement("2_ACHIEVEMENT_BUY_ALL_ITEM", achieved));
    EXPECT_FALSE(achieved);

    ASSERT_TRUE(stats->clearAchievement("12_ACHIEVEMENT_OPEN_ALL_CHARA"));
    ASSERT_TRUE(stats->storeStats());
    restartStandIn();
    ASSERT_TRUE(steam::userStats()->requestCurrentStats());
    ASSERT_TRUE(steam::userStats()->getAchievement("12_ACHIEVEMENT_OPEN_ALL_CHARA", achieved));
    EXPECT_FALSE(achieved);
}

TEST_F(UserStats, RequestNeedsALoggedOnUser) {
    steam::setLoggedOnForTesting(false);
    EXPECT_FALSE(steam::user()->loggedOn());
    EXPECT_FALSE(steam::userStats()->requestCurrentStats());
}

TEST(SteamUiLanguage, FollowsTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"", "ja_JP.UTF-8", "japanese"}, {"", "ja", "japanese"},     {"", "en_US.UTF-8", "english"},
        {"C", "ja_JP.UTF-8", "english"}, {"ja_JP", "C", "japanese"}, {"", "", "english"},
    };
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::setenv("LC_MESSAGES", "", 1);
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(steam::uiLanguage(), c.expected) << c.lcAll << " / " << c.lang;
    }
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
}
