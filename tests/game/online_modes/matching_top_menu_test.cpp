// The matching top menu (game mode 18) in the menus' started application, stepped by hand over
// the menu keys it is given: the tables by connection and play type, the cursor's wrap, the
// password entry and its flag, the choice dialogs and the ways out.
#include "game/online_modes/matching_top_menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/app/game_mode_table.h"
#include "game/menus/input_password.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/save/play_state.h"
#include "tests/game/menus/app_menus_fixture.h"
#include "tests/game/menus/fake_menu_context.h"

namespace matching_top_menu_test {
using Menu = LGameMode_matchingTopMenu;
constexpr int kCreateRow = 2, kCreatePasswordRow = 3, kJoinPasswordRow = 1;

class OnlineMenusMatching : public app_menus_test::AppMenus {
protected:
    void SetUp() override {
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
        Menu::forgetRemembered();
    }
    void TearDown() override {
        menu_.reset();
        Menu::forgetRemembered();
        AppMenus::TearDown();
    }
    PlayState& play() { return save_.data.play; }

    // A fresh menu for that connection and play type, stepped to its list.
    void open(int connectMode, int playType) {
        play().connectMode = connectMode;
        play().playType = playType;
        menu_ = std::make_unique<Menu>(*app_, keys_);
        menu_->start();
        for (int i = 0; i < 3 && menu_->state() != Menu::kList; ++i) menu_->update();
        ASSERT_EQ(menu_->state(), Menu::kList);
        keys_.sounds.clear();
    }
    // One step with these keys newly pressed (and those only repeating).
    int step(KeyBits pressed, KeyBits repeating = 0) {
        keys_.keys = pressed;
        keys_.repeats = repeating;
        const int r = menu_->update();
        keys_.keys = keys_.repeats = 0;
        return r;
    }
    void moveTo(int row) {
        for (int i = 0; i < 4 && menu_->cursor() != row; ++i)
            step(menu_->cursor() < row ? KEY_DOWN : KEY_UP);
        ASSERT_EQ(menu_->cursor(), row);
    }
    // Steps until the menu ends (true) or waits for a dialog's answer (false).
    bool run() {
        for (int i = 0; i < 10; ++i) {
            if (menu_->update() != 0) return true;
            if (menu_->state() == Menu::kWaitAnswer) return false;
        }
        ADD_FAILURE() << "neither ended nor asked";
        return false;
    }
    // Confirms the row and steps until the menu ends or asks.
    bool choose(int row) {
        moveTo(row);
        step(KEY_A);
        return run();
    }

    FakeMenuContext keys_;
    std::unique_ptr<Menu> menu_;
};

TEST_F(OnlineMenusMatching, TheTableFollowsTheConnectionThenThePlayType) {
    struct Case {
        int connect, playType;
        const MatchingMenuEntry* table;
        std::size_t rows;
        int backMode;
    };
    for (const Case& c : {
             Case{kConnectLocal, kPlayCoop, kMatchingLocalMenu.data(), 2, GAMEMODE_EQUIP},
             Case{kConnectLocal, kPlayVersusRanked, kMatchingLocalMenu.data(), 2,
                  GAMEMODE_SELECT_CHARA},
             Case{kConnectLocal, kPlayVersusFree, kMatchingLocalMenu.data(), 2, GAMEMODE_EQUIP},
             Case{kConnectInternet, kPlayCoop, kMatchingInternetMenu.data(), 4, GAMEMODE_EQUIP},
             Case{kConnectInternet, kPlayVersusRanked, kMatchingRankedMenu.data(), 2,
                  GAMEMODE_SELECT_CHARA},
         }) {
        open(c.connect, c.playType);
        EXPECT_EQ(menu_->entries().data(), c.table) << c.connect << " " << c.playType;
        EXPECT_EQ(menu_->entries().size(), c.rows);
        EXPECT_EQ(menu_->backMode(), c.backMode);
    }
    for (const MatchingMenuEntry& e : kMatchingRankedMenu) EXPECT_EQ(e.password, 0);
    for (const MatchingMenuEntry& e : kMatchingLocalMenu) EXPECT_EQ(e.password, 0);
    EXPECT_EQ(std::u16string_view(kMatchingLocalMenu[0].descriptionEn),
              u"Search for a game lobby near you.\n");
}

// Up and down act on the repeat mask but wrap only on a fresh press.
TEST_F(OnlineMenusMatching, AHeldKeyStopsAtTheEndAndAFreshPressWraps) {
    struct Case {
        int from;
        KeyBits pressed, repeating;
        int to;
    };
    for (const Case& c : {Case{3, 0, KEY_DOWN, 3}, Case{3, KEY_DOWN, 0, 0}, Case{1, 0, KEY_DOWN, 2},
                          Case{0, 0, KEY_UP, 0}, Case{0, KEY_UP, 0, 3}, Case{2, 0, KEY_UP, 1},
                          Case{1, 0, KEY_RIGHT, 3}, Case{2, 0, KEY_LEFT, 0}}) {
        open(kConnectInternet, kPlayCoop);
        moveTo(c.from);
        keys_.sounds.clear();
        step(c.pressed, c.repeating);
        EXPECT_EQ(menu_->cursor(), c.to) << c.from << " " << c.pressed << " " << c.repeating;
        EXPECT_EQ(keys_.sounds.empty(), c.to == c.from);
    }
}

// A confirmed password sets the flag until the menu starts again: backing out of the quest type
// and creating without a password still creates a room with it.
TEST_F(OnlineMenusMatching, AConfirmedPasswordFlagStaysAfterBackingOut) {
    open(kConnectInternet, kPlayCoop);
    ASSERT_FALSE(choose(kCreatePasswordRow));
    EXPECT_NE(top<LSubMode_inputPassword>(), nullptr) << "the password entry is stacked";
    EXPECT_EQ(menu_->purpose(), Menu::kCreatePassword);
    menu_->onPassword(false, 1234);
    EXPECT_EQ(play().passwordFlag, 1);
    EXPECT_EQ(play().password, 1234);
    ASSERT_FALSE(run());
    ASSERT_EQ(keys_.dialogs.size(), 1u);
    EXPECT_EQ(keys_.dialogs[0].text, u"Choose a quest type...");
    EXPECT_EQ(keys_.dialogs[0].choices.size(), 4u);
    keys_.dialogs[0].listener->onResult(-1);
    EXPECT_EQ(menu_->state(), Menu::kList);
    EXPECT_EQ(menu_->cursor(), kCreatePasswordRow);

    step(KEY_UP);
    step(KEY_A);
    ASSERT_FALSE(run());
    ASSERT_EQ(keys_.dialogs.size(), 2u);
    keys_.dialogs[1].listener->onResult(2);
    EXPECT_TRUE(run());
    EXPECT_EQ(app_->nextModeId(), GAMEMODE_SELECT_QUEST);
    EXPECT_EQ(play().passwordFlag, 1);
    EXPECT_EQ(play().roomRole, kRoomHost);
    EXPECT_EQ(play().playType, kPlayOnlineBonus3);
    EXPECT_EQ(play().matchSize, 3);

    open(kConnectInternet, kPlayCoop);
    EXPECT_EQ(play().passwordFlag, 0) << "a new start clears it";
    EXPECT_EQ(menu_->cursor(), kCreateRow) << "the table's cursor is remembered";
}

// A cancelled entry keeps the value shown as the password but leaves the flag as it was.
TEST_F(OnlineMenusMatching, ACancelledPasswordEntryKeepsTheValueNotTheFlag) {
    for (const bool confirmedBefore : {false, true}) {
        open(kConnectInternet, kPlayCoop);
        if (confirmedBefore) {
            ASSERT_FALSE(choose(kCreatePasswordRow));
            menu_->onPassword(false, 1111);
            ASSERT_FALSE(run());
            keys_.dialogs.back().listener->onResult(-1);
        }
        const int row = confirmedBefore ? kCreatePasswordRow : kJoinPasswordRow;
        ASSERT_FALSE(choose(row));
        EXPECT_EQ(menu_->purpose(), confirmedBefore ? Menu::kCreatePassword : Menu::kJoinPassword);
        menu_->onPassword(true, 5);
        EXPECT_EQ(menu_->state(), Menu::kList);
        EXPECT_EQ(menu_->cursor(), row);
        EXPECT_EQ(play().password, 5);
        EXPECT_EQ(play().passwordFlag, confirmedBefore ? 1 : 0);
    }
}

// What each row asks for a room to create, and where it leads.
TEST_F(OnlineMenusMatching, CreatingAsksByPlayType) {
    struct Case {
        int playType, row;
        const char16_t* dialog;  // null: none
        int choice;
        int nextMode, matchSize, playTypeAfter;
    };
    for (const Case& c : {
             Case{kPlayOnlineQuestOther, kCreateRow, nullptr, 0, GAMEMODE_SELECT_QUEST, 2,
                  kPlayOnlineQuestOther},
             Case{kPlayVersusFree, kCreateRow, u"Choose number of opponents...", 2,
                  GAMEMODE_SELECT_QUEST, 4, kPlayVersusFree},
             Case{kPlayVersusRanked, 1, u"Choose number of opponents...", 0, GAMEMODE_SELECT_QUEST,
                  2, kPlayVersusRanked},
             Case{kPlayCoop, kCreateRow, u"Choose a quest type...", 0, GAMEMODE_SELECT_QUEST, 2,
                  kPlayOnlineFree2},
             Case{kPlayCoop, 0, nullptr, 0, GAMEMODE_NET_INIT, 0, kPlayCoop},
         }) {
        open(kConnectInternet, c.playType);
        play().matchSize = 0;
        keys_.dialogs.clear();
        const bool ended = choose(c.row);
        if (c.dialog) {
            ASSERT_FALSE(ended) << c.playType;
            ASSERT_EQ(keys_.dialogs.size(), 1u);
            EXPECT_EQ(keys_.dialogs[0].text, c.dialog);
            keys_.dialogs[0].listener->onResult(c.choice);
            ASSERT_TRUE(run());
        } else {
            ASSERT_TRUE(ended) << c.playType;
            EXPECT_TRUE(keys_.dialogs.empty());
        }
        EXPECT_EQ(app_->nextModeId(), c.nextMode) << c.playType;
        EXPECT_EQ(play().matchSize, c.matchSize) << c.playType;
        EXPECT_EQ(play().playType, c.playTypeAfter);
        EXPECT_EQ(play().roomRole, c.row == 0 ? kRoomGuest : kRoomHost);
    }
}

// Ranked versus shows its two rows and B leads back to the character select.
TEST_F(OnlineMenusMatching, RankedVersusCancelsToTheCharacterSelect) {
    open(kConnectInternet, kPlayVersusRanked);
    ASSERT_EQ(menu_->entries().size(), 2u);
    step(KEY_B);
    EXPECT_EQ(keys_.sounds, std::vector<int>{3});
    EXPECT_TRUE(run());
    EXPECT_EQ(app_->nextModeId(), GAMEMODE_SELECT_CHARA);
}

TEST_F(OnlineMenusMatching, TheModeTableMakesTheMenu) {
    play().connectMode = kConnectInternet;
    play().playType = kPlayCoop;
    app_->requestGameMode(kModeMatchingTopMenu, 0);
    enterMode(kModeMatchingTopMenu);
    EXPECT_NE(dynamic_cast<Menu*>(app_->modeMachine().currentMode()), nullptr);
}

}  // namespace matching_top_menu_test
