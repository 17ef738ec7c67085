// The first mode, the boot logo and the opening movie in a running application: loading or
// creating the save data with its messages, the retry of a failed creation, the start of the
// leaderboards, and the way on.
#include "game/menus/boot_logo_modes.h"
#include "game/menus/first_mode.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/ui/vosk_dialog.h"
#include "platform/steam_api.h"
#include "platform/steam_leaderboards.h"
#include "tests/game/menus/app_menus_fixture.h"

#include <cstdlib>

using app_menus_test::AppMenus;

namespace {
// Runs the Steam stand-in over a fresh folder for its life.
class SteamStandInFolder {
public:
    explicit SteamStandInFolder(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        started_ = platform::steam::init();
    }
    ~SteamStandInFolder() {
        steam_leaderboard::stopLeaderboards();
        platform::steam::setLeaderboardIoFailureForTesting(false);
        platform::steam::setInterfaceMissingForTesting(platform::steam::Interface::UserStats,
                                                       false);
        platform::steam::shutdown();
    }
    bool started() const { return started_; }

private:
    bool started_ = false;
};
}  // namespace

class BootModes : public AppMenus {
protected:
    // Runs the first mode again from its start with these load and save results.
    void runFirstMode(int loadCode, int saveCode) {
        save_.loadCode = loadCode;
        save_.saveCode = saveCode;
        save_.loads = save_.saves = 0;
        app_->requestGameMode(GAMEMODE_INIT, 0);
        enterMode(GAMEMODE_INIT);
    }
    // Steps until the mode runs (at most `steps`): the steps taken, or -1.
    int stepsUntil(int mode, int steps) {
        for (int i = 0; i < steps; ++i) {
            if (app_->currentModeId() == mode) return i;
            frame(1.0);
        }
        return -1;
    }
    // The running first mode; null once another runs.
    LGameMode_init* firstMode() const {
        return dynamic_cast<LGameMode_init*>(app_->modeMachine().currentMode());
    }
    // Steps until a first mode that was not asked to end reaches the state (at most 30 steps):
    // that mode, or null.
    LGameMode_init* firstModeAt(int state) {
        for (int i = 0; i < 30; ++i) {
            LGameMode_init* mode = firstMode();
            if (mode && !mode->finishRequested && mode->state() == state) return mode;
            frame(1.0);
        }
        return nullptr;
    }
    std::filesystem::path steamFolder() const { return folder_ / "steam"; }
};

TEST_F(BootModes, FirstStartCreatesTheSaveThenShowsTheBootLogo) {
    runFirstMode(2, 0);
    for (int i = 0; i < 10 && save_.saves == 0; ++i) frame(1.0);
    EXPECT_EQ(save_.saves, 1);
    EXPECT_EQ(save_.data.play.newQuests[0], 1);
    auto* created = top<LSubMode_vosk_dialog>();
    ASSERT_NE(created, nullptr) << "Save data created.";
    // The message closes itself; then the boot logo.
    EXPECT_GT(stepsUntil(GAMEMODE_BOOT_LOGO, 200), 0);
    EXPECT_EQ(save_.loads, 1);
}

TEST_F(BootModes, CorruptedSaveIsSaidThenReplaced) {
    runFirstMode(4, 0);
    for (int i = 0; i < 10 && !top<LSubMode_vosk_dialog>(); ++i) frame(1.0);
    ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "Save data is corrupted.";
    EXPECT_EQ(save_.saves, 0) << "nothing is written while the message shows";
    idle(12);
    press(KEY_A);
    for (int i = 0; i < 10 && save_.saves == 0; ++i) frame(1.0);
    EXPECT_EQ(save_.saves, 1);
}

TEST_F(BootModes, FailedCreationWaitsForThePlayerAndTriesAgain) {
    runFirstMode(2, 5);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        for (int i = 0; i < 10 && save_.saves < attempt; ++i) frame(1.0);
        EXPECT_EQ(save_.saves, attempt);
        ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "Unable to create save data.";
        idle(30);
        EXPECT_EQ(save_.saves, attempt) << "no new attempt before the message is closed";
        press(KEY_A);
    }
    EXPECT_FALSE(app_->quitRequested());
    save_.saveCode = 0;
    EXPECT_GT(stepsUntil(GAMEMODE_BOOT_LOGO, 200), 0);
}

TEST_F(BootModes, BootLogoShowsFor120StepsOrUntilAKeyThenTheMovieThenTheTitle) {
    app_->requestGameMode(GAMEMODE_BOOT_LOGO, 0);
    enterMode(GAMEMODE_BOOT_LOGO);
    int full = stepsUntil(GAMEMODE_OP_MOVIE, 300);
    EXPECT_GE(full, kBootLogoSteps);
    // The movie row has no file here: the movie ends at once and the title follows.
    EXPECT_GE(stepsUntil(GAMEMODE_TITLE, 10), 0);

    app_->requestGameMode(GAMEMODE_BOOT_LOGO, 0);
    enterMode(GAMEMODE_BOOT_LOGO);
    idle(5);
    press(KEY_START);
    int cut = stepsUntil(GAMEMODE_OP_MOVIE, 300);
    EXPECT_GE(cut, 0);
    EXPECT_LT(cut + 7, full);
}

TEST_F(BootModes, HeldKeyDoesNotCutTheLogo) {
    app_->requestGameMode(GAMEMODE_BOOT_LOGO, 0);
    pad_.keys = KEY_A;  // pressed before the logo shows, then held
    enterMode(GAMEMODE_BOOT_LOGO);
    EXPECT_GE(stepsUntil(GAMEMODE_OP_MOVIE, 300), kBootLogoSteps - 2);
    pad_.keys = 0;
}

// The leaderboards start once the save data is there; the mode listens for their errors until
// the start's frame has passed, and the board is found.
TEST_F(BootModes, FirstModeStartsTheLeaderboardsThenShowsTheBootLogo) {
    SteamStandInFolder steam(steamFolder());
    ASSERT_TRUE(steam.started());
    runFirstMode(0, 0);
    ASSERT_NE(firstModeAt(LGameMode_init::kWaitLeaderboards), nullptr);
    EXPECT_TRUE(steam_leaderboard::isLeaderboardStartInProgress());
    EXPECT_GE(stepsUntil(GAMEMODE_BOOT_LOGO, 10), 0);
    EXPECT_EQ(steam_leaderboard::getLeaderboardState(), 1);
    EXPECT_FALSE(app_->quitRequested());
}

// A leaderboard that cannot start, or whose find fails, leaves online play without rankings; the
// game starts all the same.
TEST_F(BootModes, LeaderboardsThatCannotStartDoNotStopTheGame) {
    {
        SteamStandInFolder steam(steamFolder());
        platform::steam::setLeaderboardIoFailureForTesting(true);
        runFirstMode(0, 0);
        LGameMode_init* mode = firstModeAt(LGameMode_init::kBootLogo);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->leaderboardFailed(), steam_leaderboard::kErrorFind);
        EXPECT_GE(stepsUntil(GAMEMODE_BOOT_LOGO, 5), 0);
        EXPECT_EQ(steam_leaderboard::getLeaderboardState(), -1);
    }
    {
        SteamStandInFolder steam(steamFolder());
        platform::steam::setInterfaceMissingForTesting(platform::steam::Interface::UserStats, true);
        runFirstMode(0, 0);
        EXPECT_NE(firstModeAt(LGameMode_init::kBootLogo), nullptr);
        EXPECT_GE(stepsUntil(GAMEMODE_BOOT_LOGO, 5), 0);
    }
    EXPECT_FALSE(app_->quitRequested());
}
