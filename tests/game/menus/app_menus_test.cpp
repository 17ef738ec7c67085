#include <gtest/gtest.h>

#include <memory>

#include "engine/sound/sound_test_support.h"
#include "game/menus/menu_wiring.h"
#include "game/menus/mode_helpers.h"
#include "game/menus/pause_menu.h"
#include "game/menus/retry_menu.h"
#include "game/stage/stage_app_hosts.h"
#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/ui_layers_service.h"
#include "game/ui/vosk_dialog.h"
#include "tests/game/app/game_app_fixture.h"

namespace {

using game_app_test::GameAppTest;

// A started application whose modes are the menus' own and whose layers are the UI room's, over
// a sound system on the null audio engine whose music channel plays a long sound.
class AppMenus : public GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startSound();
        menus_ = std::make_unique<LMenuWiring>(*app_, stageModes_, &initial_.sound.player());
        app_->setServices(LAppServices{.modes = &menus_->modes(), .ui = &ui_});
        start();
        frame(1.0);  // the first mode starts
        baseLayers_ = layerCount();
        baseBehaviors_ = layerBehaviorCount();
    }
    void TearDown() override {
        GameAppTest::TearDown();
        menus_.reset();
        sound_.releaseVoices();
        sound_.shutdown();
        setSoundClockForTesting(nullptr);
    }
    void startSound() {
        g_testClockMs = 1000;
        setSoundClockForTesting([] { return g_testClockMs; });
        {
            std::lock_guard guard(sound_.lock());
            startAudioEngine(platform::createNullAudioEngine(48000));
            sound_.setStarted(true);
        }
        for (int i = 0; i < 16; ++i) {
            voices_[std::size_t(i)].init();
            sound_.assignVoice(i, &voices_[std::size_t(i)]);
        }
        ASSERT_TRUE(sound_.playOnChannel(RSoundSystem::kMusicChannel, makeSound(48000 * 60), 1.0f));
    }
    bool musicPaused() const { return voices_[0].isPaused(); }

    // One step with the keys newly pressed, then one with none.
    void press(KeyBits keys) {
        pad_.keys = keys;
        frame(1.0);
        pad_.keys = 0;
        frame(1.0);
    }
    void idle(int steps) {
        for (int i = 0; i < steps; ++i) frame(1.0);
    }
    // Steps until the game mode of the id runs (at most ten steps).
    void enterMode(int id) {
        for (int i = 0; i < 10 && app_->currentModeId() != id; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), id);
    }
    template <class Mode>
    Mode* top() const {
        return dynamic_cast<Mode*>(app_->topSubMode());
    }
    // Steps until no sub-mode is stacked (at most a second), and one more in which the
    // behaviours of the layers that went are dropped.
    void closeAll() {
        for (int i = 0; i < 60 && app_->subModeCount() > 0; ++i) frame(1.0);
        ASSERT_EQ(app_->subModeCount(), 0);
        frame(1.0);
        EXPECT_EQ(layerCount(), baseLayers_) << "a menu or dialog left layers behind";
        EXPECT_EQ(layerBehaviorCount(), baseBehaviors_);
    }

    LModeTableStandIn stageModes_;
    LUiLayersService ui_;
    RSoundSystem sound_;
    std::array<RVoice, 16> voices_;
    std::unique_ptr<LMenuWiring> menus_;
    std::size_t baseLayers_ = 0, baseBehaviors_ = 0;
};

}  // namespace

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
        save_.playType = c.playType;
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
    }
}

// The stage's retry request stacks the installed prompt; "Yes" starts the stage again, "No"
// only closes it.
TEST_F(AppMenus, RetryPromptFromTheStageHost) {
    LStageAppHosts stageHosts;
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

// A guest who answers "Yes" to the online quit prompt leaves to the online exit mode.
TEST_F(AppMenus, NetQuitMenuLeavesToTheOnlineExit) {
    save_.playType = 7;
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
    save_.playType = 12;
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
// the live layer count where it was.
TEST_F(AppMenus, EveryGameModeEntersAndLeavesWithoutLayers) {
    for (int id = 0; id < kGameModeCount; ++id) {
        if (id == GAMEMODE_STAGE) continue;  // the stage room's tests play it
        app_->requestGameMode(id, 0);
        enterMode(id);
        EXPECT_EQ(layerCount(), baseLayers_) << id;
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
    menus_->helperHost().record().versusRank = 1;
    awardRankMedals(*helpers);
    EXPECT_TRUE(showMedalUnlock(*helpers));
    EXPECT_EQ(app_->subModeCount(), 2) << "the reward item, then the medal";
    EXPECT_FALSE(showMedalUnlock(*helpers));
    // Each message takes input after its first eleven steps.
    for (int i = 0; i < 2; ++i) {
        idle(11);
        press(KEY_A);
    }
    closeAll();
}
