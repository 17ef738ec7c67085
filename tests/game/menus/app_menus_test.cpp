#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/menus/menu_wiring.h"
#include "game/menus/mode_helpers.h"
#include "game/menus/pause_menu.h"
#include "game/menus/retry_menu.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_app_hosts.h"
#include "game/ui/vosk_dialog.h"
#include "tests/game/menus/app_menus_fixture.h"

using app_menus_test::AppMenus;

// START over a stage in play opens the installed pause menu, which pauses the music channel
// until it is gone; START again goes back to the game with nothing requested.
TEST_F(AppMenus, PauseMenuPausesAndResumesTheMusic) {
    stage_.stageMode = stage_.inPlay = true;
    ASSERT_FALSE(musicPaused());
    press(KEY_START);
    ASSERT_NE(top<LSubMode_pauseMenu>(), nullptr);
    EXPECT_TRUE(musicPaused());
    press(KEY_START);
    closeAll();
    EXPECT_FALSE(musicPaused());
    EXPECT_EQ(app_->nextModeId(), GameApp::kNoMode) << "the game goes on";
}

// Confirming Restart or Quit in the real "Yes"/"No" dialog asks for the stage again, the quest
// select (offline quests) or the character select (online and versus play types).
TEST_F(AppMenus, PauseMenuConfirmationsRequestTheirModes) {
    const struct {
        int playType, action, mode;
    } cases[] = {
        {1, LSubMode_pauseMenu::Restart, GAMEMODE_STAGE},
        {1, LSubMode_pauseMenu::Quit, GAMEMODE_SELECT_QUEST},
        {7, LSubMode_pauseMenu::Quit, 10},
    };
    stage_.stageMode = stage_.inPlay = true;
    for (const auto& c : cases) {
        save_.data.play.playType = c.playType;
        press(KEY_START);
        LSubMode_pauseMenu* menu = top<LSubMode_pauseMenu>();
        ASSERT_NE(menu, nullptr);
        while (menu->items()[std::size_t(menu->cursor())].action != c.action) press(KEY_DOWN);
        press(KEY_A);
        auto* dialog = top<LSubMode_vosk_dialog>();
        ASSERT_NE(dialog, nullptr) << "the confirmation is the game's dialog";
        EXPECT_EQ(dialog->flow().choiceCount(), 2);
        EXPECT_EQ(dialog->flow().cursor(), 0) << "on \"Yes\"";
        press(KEY_A);
        closeAll();
        EXPECT_EQ(app_->nextModeId(), c.mode) << c.playType << " " << c.action;
        EXPECT_FALSE(musicPaused());
        enterMode(c.mode);
        // The next menu opens over a mode without a screen of its own, as the first one did.
        app_->requestGameMode(41, 0);
        enterMode(41);
    }
}

// The stage's retry request stacks the installed prompt; "Yes" starts the stage again, "No"
// only closes it.
TEST_F(AppMenus, RetryPromptFromTheStageHost) {
    LAppNetplay netplay(app_.get());
    LStageAppHosts stageHosts(app_.get(), netplay);
    for (const bool yes : {false, true}) {
        stageHosts.pushRetryMenu();
        ASSERT_NE(top<LSubMode_retryMenu>(), nullptr);
        frame(1.0);
        ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr);
        if (!yes) press(KEY_DOWN);
        press(KEY_A);
        closeAll();
        EXPECT_EQ(app_->nextModeId(), yes ? GAMEMODE_STAGE : GameApp::kNoMode);
    }
}

// The stage's save after a failure: the pending mark and the notice first, then the save with its
// message (a success closes by itself, a failure stays until closed); a stage start takes the
// quest's new mark off.
TEST_F(AppMenus, StageHostSavesWithItsMessageAndClearsTheNewMark) {
    LAppNetplay netplay(app_.get());
    LStageAppHosts stageHosts(app_.get(), netplay);
    save_.data.record.questsNew.set(7);
    stageHosts.clearQuestNewMark(7);
    EXPECT_FALSE(save_.data.record.questsNew.test(7));
    for (const int code : {0, 2}) {
        save_.data.play.unsavedChanges = 0;
        save_.saveCode = code;
        const int saves = save_.saves;
        stageHosts.announceSaving();
        EXPECT_EQ(save_.data.play.unsavedChanges, 1);
        EXPECT_EQ(save_.saves, saves) << "the notice shows for a step before the save";
        stageHosts.saveGameData();
        EXPECT_EQ(save_.saves, saves + 1);
        idle(2);
        ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << code;
        idle(70);
        if (code != 0) {
            idle(60);
            ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "a failure stays";
            press(KEY_A);
        }
        closeAll();
    }
}

// A guest who answers "Yes" to the online quit prompt leaves to the online exit mode.
TEST_F(AppMenus, NetQuitMenuLeavesToTheOnlineExit) {
    save_.data.play.playType = 7;
    ASSERT_TRUE(app_->pushSubMode(app_->services().modes->createNetQuitMenu()));
    idle(2);
    auto* dialog = top<LSubMode_vosk_dialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->flow().cursor(), 1) << "on \"No\"";
    press(KEY_UP);
    press(KEY_A);
    closeAll();
    EXPECT_EQ(app_->nextModeId(), GAMEMODE_NET_EXIT);
}

namespace {
struct RoomListener : LDialogListener_net_dialogRoomSearch,
                      LDialogListener_net_dialogRoomWish,
                      LInputPasswordListener {
    void onRoomSearch(bool cancelled, std::int32_t, std::int32_t, std::int32_t) override {
        heard.push_back(cancelled ? "search cancelled" : "search");
    }
    void onRoomWish(bool cancelled, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t) override {
        heard.push_back(cancelled ? "wish cancelled" : "wish");
    }
    void onPassword(bool cancelled, std::int32_t value) override {
        heard.push_back((cancelled ? "password cancelled " : "password ") + std::to_string(value));
    }
    std::vector<std::string> heard;
};
}  // namespace

// The launchers open the installed maker's sub-modes; each closes with B, reports once and
// leaves no layer behind.
TEST_F(AppMenus, LaunchersOpenTheRoomDialogsAndThePasswordEntry) {
    save_.data.play.playType = 12;
    RoomListener listener;
    ASSERT_TRUE(openRoomSearchDialog(&listener));
    idle(1);
    press(KEY_B);
    closeAll();
    ASSERT_TRUE(openRoomWishDialog(&listener));
    idle(1);
    press(KEY_B);
    closeAll();
    ASSERT_TRUE(openPasswordDialog(&listener, u"Password:", 42));
    idle(1);
    press(KEY_A);
    closeAll();
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"search cancelled", "wish cancelled", "password 42"}));
    ASSERT_TRUE(openMovieSubMode(12345, 0, true)) << "a row without a file ends at once";
    closeAll();
}

// Entering and leaving every game mode the application builds, and the message dialog, leaves
// the live layer count where it was: a mode's screen goes with it, so the mode after it, one
// without a screen, finds only the layers the application keeps.
TEST_F(AppMenus, EveryGameModeEntersAndLeavesWithoutLayers) {
    constexpr int kBlackTestScreen = 41;
    onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
    for (int id = 0; id < kGameModeCount; ++id) {
        if (id == GAMEMODE_STAGE) continue;  // the stage room's tests play it
        // Made only over the program's netplay helpers, which these tests do not hand it; it has
        // no record to run as without them.
        if (id == GAMEMODE_NET_INIT) continue;
        app_->requestGameMode(id, 0);
        // The debug title goes on to the logo; the ranking screen, without leaderboards here,
        // back to the play-mode select.
        enterMode(id == 1                      ? GAMEMODE_BOOT_LOGO
                  : id == GAMEMODE_NET_RANKING ? GAMEMODE_SELECT_PLAYMODE
                                               : id);
        // A built screen has layers while it runs; they go with it. The black test screen (41)
        // has none of its own.
        app_->requestGameMode(kBlackTestScreen, 0);
        enterMode(kBlackTestScreen);
        EXPECT_EQ(app_menus_test::liveLayers(), baseLayers_) << id;
        EXPECT_EQ(app_menus_test::liveLayerBehaviours(), baseBehaviors_) << id;
    }
    ASSERT_TRUE(app_->pushSubMode(app_->services().modes->createMessageDialog(u"Saved.")));
    idle(12);
    press(KEY_A);
    closeAll();
}

// The installed helpers' host announces medals through the game's dialogs.
TEST_F(AppMenus, MedalAnnouncementsOpenDialogs) {
    LModeHelperHost* helpers = modeHelperHost();
    ASSERT_EQ(helpers, &menus_->helperHost());
    save_.data.record.rankTitleGrade = 1;
    awardRankMedals(*helpers);
    EXPECT_TRUE(showMedalUnlock(*helpers));
    EXPECT_EQ(app_->subModeCount(), 2) << "the reward item, then the medal";
    ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr);
    EXPECT_EQ(top<LSubMode_vosk_dialog>()->skin(), 28) << "the choice dialogs' skin";
    EXPECT_FALSE(showMedalUnlock(*helpers));
    // Each message takes input after its first eleven steps.
    for (int i = 0; i < 2; ++i) {
        idle(11);
        press(KEY_A);
    }
    // The nickname notice is a plain dialog, which stays until it is answered.
    EXPECT_TRUE(setRandomTestNickname(*helpers));
    ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr);
    EXPECT_EQ(top<LSubMode_vosk_dialog>()->skin(), 29);
    idle(11);
    press(KEY_A);
    closeAll();
}
