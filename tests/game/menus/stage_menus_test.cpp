/*
 * Drives the pause, retry and net play quit menus step by step against a fake host that records
 * what they ask for. The tests call update() as a frame loop would: 0 means the menu stays open, 1
 * means it is done. Dialogs land in the host's list, and a test plays the player's answer by
 * passing a choice index to onResult(). The modes, stages and other effects recorded on the host
 * are then compared with what the answer should cause.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/menus/pause_menu.h"
#include "game/menus/retry_menu.h"
#include "game/ui/layer.h"
#include "game/ui/layer_behavior.h"
#include "tests/game/menus/fake_stage_menu_host.h"

namespace {

// Wraps each pause menu test in a leak check. Layer and behavior counts are compared with a
// baseline taken before the menu exists, not with zero, so layers already present do not disturb
// it.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        baseLayers_ = layerCount();
        baseBehaviors_ = layerBehaviorCount();
    }
    void TearDown() override {
        // Must come before the counts, or a menu still open would have its own layers counted as
        // leftovers.
        menu_.reset();
        EXPECT_EQ(layerCount(), baseLayers_) << "the menu left layers behind";
        EXPECT_EQ(layerBehaviorCount(), baseBehaviors_);
    }
    void open() {
        menu_ = std::make_unique<LSubMode_pauseMenu>(host_);
        ASSERT_EQ(menu_->update(), 0);
    }
    // Holds the key for a single update, so a bare update() afterwards runs with no new press.
    // Repeats are a separate field that this leaves alone.
    int press(KeyBits key) {
        host_.keys = key;
        const int r = menu_->update();
        host_.keys = 0;
        return r;
    }
    // Moves to the item of that action and confirms it; the dialog opens at the next step.
    void choose(int action) {
        while (menu_->items()[std::size_t(menu_->cursor())].action != action) press(KEY_DOWN);
        ASSERT_EQ(press(KEY_A), 0);
        ASSERT_EQ(menu_->update(), 0);
        ASSERT_EQ(menu_->state(), LSubMode_pauseMenu::Confirming);
    }

    // Declared before menu_ so that it is destroyed after it: the menu's destruction still changes
    // the host, as the music resuming on reset shows.
    FakeStageMenuHost host_;
    std::unique_ptr<LSubMode_pauseMenu> menu_;
    std::size_t baseLayers_ = 0, baseBehaviors_ = 0;
};

}  // namespace

TEST_F(PauseMenuTest, PausesMusicAndNarrationWhileOpenAndStartResumes) {
    open();
    EXPECT_TRUE(host_.musicPaused);
    EXPECT_TRUE(host_.narrationPaused);
    EXPECT_EQ(host_.effectsStopped, 1);
    EXPECT_EQ(press(KEY_START), 1);
    EXPECT_EQ(host_.sounds, (std::vector<int>{5, 3}));
    // The resume is checked after destruction, not after the update that returned 1.
    menu_.reset();
    EXPECT_FALSE(host_.musicPaused);
    EXPECT_FALSE(host_.narrationPaused);
    EXPECT_TRUE(host_.modes.empty() && host_.stages.empty()) << "the game goes on";
}

TEST_F(PauseMenuTest, QuitAnsweredNoReturnsToTheMenuOnQuit) {
    open();
    choose(LSubMode_pauseMenu::Quit);
    ASSERT_EQ(host_.dialogs.size(), 1u);
    EXPECT_EQ(host_.dialogs[0].text, u"Abandon this quest?");
    EXPECT_EQ(host_.dialogs[0].frameSkin, 29);
    EXPECT_EQ(host_.dialogs[0].choices, (std::vector<std::u16string>{u"Yes", u"No"}));
    // Index 1 is "No" in the choices above. The menu is back in Choosing at once, with the cursor
    // still on Quit, item 2 of the full menu.
    host_.dialogs[0].listener->onResult(1);
    EXPECT_EQ(menu_->state(), LSubMode_pauseMenu::Choosing);
    EXPECT_EQ(menu_->cursor(), 2);
    EXPECT_EQ(menu_->update(), 0);
    EXPECT_TRUE(host_.modes.empty());
}

// Quit goes to quest select (9) or, for play types 6 to 14, character select (10); Restart asks
// for the same stage; both discard the quest's run.
TEST_F(PauseMenuTest, ConfirmedActionsRequestTheirModes) {
    // A stage of -1 marks a row that expects a mode request; the {-1, -1} mode in the Restart row
    // is filler that is not compared.
    struct Case {
        int playType, action;
        std::pair<int, int> mode;
        int stage;
    };
    for (const Case& c : {Case{1, LSubMode_pauseMenu::Quit, {9, 0}, -1},
                          Case{6, LSubMode_pauseMenu::Quit, {10, 0}, -1},
                          Case{14, LSubMode_pauseMenu::Quit, {10, 0}, -1},
                          Case{1, LSubMode_pauseMenu::Restart, {-1, -1}, 37}}) {
        // Fresh counters for each row, since the checks below expect exactly 1. The previous row's
        // menu is still alive here and goes away inside open().
        host_ = FakeStageMenuHost{};
        host_.type = c.playType;
        open();
        choose(c.action);
        host_.dialogs.back().listener->onResult(0);
        EXPECT_EQ(menu_->update(), 1);
        if (c.stage < 0) {
            EXPECT_EQ(host_.modes, (std::vector<std::pair<int, int>>{c.mode})) << c.playType;
        } else {
            EXPECT_EQ(host_.stages, std::vector<int>{c.stage});
            EXPECT_EQ(host_.dialogs.back().text, u"Restart this quest?");
        }
        EXPECT_EQ(host_.commandsCleared, 1);
        EXPECT_EQ(host_.resultsCleared, 1);
        EXPECT_EQ(host_.narrationStopped, 1);
    }
}

TEST_F(PauseMenuTest, LockedStageOffersNoRestart) {
    host_.paused = 1;
    open();
    ASSERT_EQ(menu_->items().size(), 2u);
    EXPECT_EQ(menu_->items()[0].y, 148.0f);
    EXPECT_EQ(menu_->items()[1].action, LSubMode_pauseMenu::Quit);
    EXPECT_EQ(menu_->items()[1].y, 167.0f);
    // With two items, up from item 0 lands on item 1.
    press(KEY_UP);
    EXPECT_EQ(menu_->cursor(), 1) << "a new press wraps to the last item";
    // Set directly because press() fills in new presses only; press(0) then delivers the repeat
    // alone, and down from the last item stays there.
    host_.repeats = KEY_DOWN;
    press(0);
    EXPECT_EQ(menu_->cursor(), 1) << "a repeat does not wrap";
}

// A quest ending under the open confirmation closes the dialog and the menu with no action.
TEST_F(PauseMenuTest, QuestEndingUnderTheMenuClosesIt) {
    open();
    choose(LSubMode_pauseMenu::Quit);
    host_.phase = 3;
    EXPECT_TRUE(host_.dialogs[0].listener->shouldClose(10));
    // -1 is neither "Yes" (0) nor "No" (1), so the menu ends without requesting a mode.
    host_.dialogs[0].listener->onResult(-1);
    EXPECT_EQ(menu_->update(), 1);
    EXPECT_TRUE(host_.modes.empty());
}

// Either answer ends the menu, but only choice 0 requests a stage, the fake host's 37.
TEST(RetryMenu, YesStartsTheSameStageAgain) {
    for (const int choice : {0, 1}) {
        FakeStageMenuHost host;
        LSubMode_retryMenu menu(host);
        EXPECT_EQ(menu.update(), 0);
        ASSERT_EQ(host.dialogs.size(), 1u);
        EXPECT_EQ(host.dialogs[0].text, u"Try again?");
        EXPECT_EQ(host.dialogs[0].initialChoice, 0);
        EXPECT_FALSE(host.dialogs[0].listener->shouldClose(1000)) << "the prompt never closes";
        host.dialogs[0].listener->onResult(choice);
        EXPECT_EQ(menu.update(), 1);
        EXPECT_EQ(host.stages, choice == 0 ? std::vector<int>{37} : std::vector<int>{});
    }
}

TEST(NetPlayQuitMenu, HostIsToldGuestLeaves) {
    FakeStageMenuHost host;
    host.type = 7, host.connect = 2, host.role = 1;
    LSubMode_netPlayQuitMenu hostMenu(host);
    EXPECT_EQ(hostMenu.update(), 0);
    EXPECT_EQ(hostMenu.update(), 0);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].initialChoice, 1) << "\"No\" first";
    // "Yes" from the host opens the notice inside onResult() itself, before another update.
    hostMenu.onResult(0);
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[1].text, u"Host cannot end the session until\nthe game has ended.");
    EXPECT_TRUE(host.dialogs[1].choices.empty());
    EXPECT_EQ(hostMenu.update(), 1);
    EXPECT_TRUE(host.modes.empty()) << "the host stays in the game";

    // The same host object is reused, so its records carry over: saved reaching 1 below, and a
    // single mode request, also show that the host's half caused neither.
    host.role = 0, host.waitForLeave = true;
    LSubMode_netPlayQuitMenu guestMenu(host);
    guestMenu.update();
    guestMenu.update();
    guestMenu.onResult(0);
    EXPECT_EQ(guestMenu.update(), 0);
    EXPECT_EQ(guestMenu.state(), LSubMode_netPlayQuitMenu::WaitingForLeave);
    EXPECT_EQ(host.saved, 1) << "an internet game is recorded as finished";
    EXPECT_EQ(guestMenu.update(), 0);
    // Until this is set the guest menu keeps returning 0. Two more updates follow before it
    // reports done, with mode 20 requested.
    host.leaveDone = true;
    guestMenu.update();
    EXPECT_EQ(guestMenu.update(), 1);
    EXPECT_TRUE(host.allFinished);
    EXPECT_EQ(host.modes, (std::vector<std::pair<int, int>>{{20, 0}}));
}

// Play type 12 runs through the same two opening updates as type 7 above, but ends on the third
// with no dialog.
TEST(NetPlayQuitMenu, VersusClosesWithoutAPrompt) {
    FakeStageMenuHost host;
    host.type = 12, host.connect = 2;
    LSubMode_netPlayQuitMenu menu(host);
    EXPECT_EQ(menu.update(), 0);
    EXPECT_EQ(menu.update(), 0);
    EXPECT_EQ(menu.update(), 1);
    EXPECT_TRUE(host.dialogs.empty());
}
