// The ranking screen (game mode 24) in the application over the Steam stand-in's leaderboard of
// thirty entries, drawn over the generated ranking sheet with a block font and read back by
// pixels: the world top first, the tabs both ways with their rows, dashes and shortened names,
// the lit tab label and arrows where they belong, rows legible on their bars, and the ways out
// (B, a download error, no leaderboards).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/app/game_mode_table.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/online_modes/ranking_mode.h"
#include "platform/steam_api.h"
#include "platform/steam_friends.h"
#include "platform/steam_leaderboards.h"
#include "support/ranked_board_seed.h"
#include "tests/game/menus/menu_screen_fixture.h"
#include "tests/game/online_modes/ranking_rows_text.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/ranking_sheet.h"
#include "tools/samplegen/ui_sheet.h"

namespace ranking_screen_test {
namespace lb = steam_leaderboard;
namespace steam = platform::steam;

// A game mode without layers of its own.
constexpr int kLayerlessScreen = 41;
constexpr std::uint32_t kRankingTexture = 232, kOptionTexture = 229, kUiTexture = 223;
constexpr Pixel kBlockWhite{255, 255, 255};
// The lit tab labels' sheet rectangles by tab (around, world, friends) and where they show.
constexpr SheetRect kLitTabLabel[3] = {{60, 244, 56, 18}, {0, 244, 56, 18}, {120, 244, 56, 18}};
constexpr int kLitTabLabelAt[3][2] = {{218, 220}, {128, 219}, {309, 219}};
// By tab: a row whose name is known (the player, the friend Ada, Ada).
constexpr int kNamedRow[3] = {5, 2, 0};
constexpr SheetRect kLeftArrowRect{184, 244, 12, 18}, kRightArrowRect{200, 244, 12, 18};

}  // namespace ranking_screen_test

using namespace ranking_screen_test;

class RankingModeScreen : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
        ranking_ = drawRankingSheet();
        for (std::uint32_t language : {0u, 15u}) {
            sheets_.byId[kRankingTexture + language] = textureOf(ranking_);
            sheets_.byId[kOptionTexture + language] = textureOf(drawOptionSheet());
            sheets_.byId[kUiTexture + language] = textureOf(drawUiSheet());
        }
        font_ = makeBlockFont();
        ASSERT_TRUE(font_);
        startSteamStandInBelow(folder_);
        pad_.keys = 0;
    }
    void TearDown() override {
        lb::stopLeaderboards();
        steam::setLeaderboardIoFailureForTesting(false);
        steam::shutdown();
        font_ = nullptr;
        MenuScreenTest::TearDown();
    }

    // Users 1..29 score 1000 - 10 id (11 ties with 10), detail id % 7; users 3 and 7 are friends,
    // 7 with a long name with control characters; the player scores 845: rank 16 of 30.
    void seedBoard() {
        const std::string_view board = steam::definedLeaderboards()[0];
        for (int id = 1; id <= 29; ++id)
            ASSERT_TRUE(steam::setLeaderboardScoreForTesting(
                board, id, id == 11 ? 900 : 1000 - 10 * id, id % 7));
        steam::setFriendPersonaNameForTesting(3, "Ada");
        steam::setFriendPersonaNameForTesting(7, "Bo\x07risTheVeryLongNamedOne");
        ASSERT_TRUE(lb::startLeaderboards(lb::kLeaderboardNameTable[0]));
        steam::runCallbacks();
        ASSERT_EQ(lb::getLeaderboardState(), 1);
        const std::int32_t grade = 2;
        ASSERT_TRUE(lb::uploadScore(845, &grade));
        steam::runCallbacks();
    }
    // Runs the ranking screen until it browses its first tab (at most 60 steps).
    LGameMode_netRanking* browse() {
        app_->requestGameMode(GAMEMODE_NET_RANKING, 0);
        for (int i = 0; i < 60 && !(ranking() && ranking()->state() == 100); ++i) frame(1.0);
        EXPECT_NE(ranking(), nullptr);
        if (ranking()) EXPECT_EQ(ranking()->state(), 100);
        return ranking();
    }
    LGameMode_netRanking* ranking() const {
        return dynamic_cast<LGameMode_netRanking*>(app_->modeMachine().currentMode());
    }
    // Presses the key and steps until the new tab's rows are shown (at most 10 steps).
    void turn(KeyBits key) {
        press(key);
        for (int i = 0; i < 10 && ranking() && ranking()->state() != 100; ++i) frame(1.0);
        ASSERT_NE(ranking(), nullptr);
        ASSERT_EQ(ranking()->state(), 100);
    }
    // Steps until the play-mode select runs (at most 80 steps); the steps taken, -1 if never.
    int stepsToPlayModeSelect() {
        for (int i = 0; i < 80; ++i) {
            if (app_->currentModeId() == GAMEMODE_SELECT_PLAYMODE) return i;
            frame(1.0);
        }
        return -1;
    }
    Pixel sheetPixel(int x, int y) const {
        const Rgba c = ranking_.at(x, y);
        return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    }

    RgbaImage ranking_{1, 1};
    RRef<RFont> font_;
};

TEST_F(RankingModeScreen, TheWorldTopComesFirstAndTheTabsCycleBothWays) {
    seedBoard();
    LGameMode_netRanking* mode = browse();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->tab(), kRankingTabWorldTop);
    EXPECT_EQ(rankLine(mode->rows()), u"1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_FALSE(mode->spinnerShown());

    struct Step {
        KeyBits key;
        int tab;
        std::u16string_view ranks;
    } const steps[] = {
        {KEY_LEFT, kRankingTabFriendsTop, u"3 7 16 - - - - - - - -"},
        {KEY_LEFT, kRankingTabAroundUser, u"11 12 13 14 15 16 17 18 19 20 21"},
        {KEY_LEFT, kRankingTabWorldTop, u"1 2 3 4 5 6 7 8 9 10 11"},
        {KEY_RIGHT, kRankingTabAroundUser, u"11 12 13 14 15 16 17 18 19 20 21"},
        {KEY_RIGHT, kRankingTabFriendsTop, u"3 7 16 - - - - - - - -"},
        {KEY_RIGHT, kRankingTabWorldTop, u"1 2 3 4 5 6 7 8 9 10 11"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "to tab " << s.tab);
        ASSERT_NO_FATAL_FAILURE(turn(s.key));
        EXPECT_EQ(mode->tab(), s.tab);
        EXPECT_EQ(rankLine(mode->rows()), s.ranks);
    }
    ASSERT_NO_FATAL_FAILURE(turn(KEY_RIGHT));
    EXPECT_EQ(mode->rows()[5].name, u"Player") << "the own row in the middle";
    ASSERT_NO_FATAL_FAILURE(turn(KEY_RIGHT));
    const LRankingRow& empty = mode->rows()[3];
    EXPECT_EQ(empty.rank + empty.name + empty.title + empty.score, u"----");
}

// Each tab's lit label and both arrows where they belong, the backdrop behind, and the first
// row's rank, name, title and score as white blocks standing apart from the row's bar.
TEST_F(RankingModeScreen, EachTabShowsItsLabelArrowsAndRowsLegibleOnTheirBars) {
    seedBoard();
    ASSERT_NE(browse(), nullptr);
    for (KeyBits key : {KeyBits(0), KeyBits(KEY_LEFT), KeyBits(KEY_LEFT)}) {
        if (key) ASSERT_NO_FATAL_FAILURE(turn(key));
        idle(12);  // the arrow's nudge is over
        const int tab = ranking()->tab();
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        drawUpperDisplay();
        EXPECT_TRUE(pictureDrawn(ranking_, 0, 0, {0, 0, 30, 36})) << "backdrop";
        EXPECT_TRUE(pictureDrawn(ranking_, kLitTabLabelAt[tab][0], kLitTabLabelAt[tab][1],
                                 kLitTabLabel[tab]))
            << "the lit label";
        EXPECT_TRUE(pictureDrawn(ranking_, 110, 218, kLeftArrowRect)) << "left arrow";
        EXPECT_TRUE(pictureDrawn(ranking_, 367, 218, kRightArrowRect)) << "right arrow";
        // A row with a name (the friend, the player, the friend): rank at 42, name at 92, title
        // at 244, the score ending at 355; the bar shows bare at x 70 (between rank and name).
        const int y = 40 + 16 * kNamedRow[tab];
        const Pixel bar = pixel(70, y + 8);
        EXPECT_LT(channelDistance(bar, sheetPixel(70, y + 8)), 12) << "the bar itself";
        for (int x : {42, 92, 244, 340}) {
            SCOPED_TRACE(x);
            const SheetRect text{x, y, 14, 14};
            EXPECT_GT(pixelsNear(text, kBlockWhite, 40), 20) << "the text's blocks";
            EXPECT_GT(pixelsNear(text, bar, 12), 20) << "the bar around them";
        }
    }
}

// The long name is cleaned and shortened: its blocks stop before the title column.
TEST_F(RankingModeScreen, LongNamesEndInDotsBeforeTheTitleColumn) {
    seedBoard();
    ASSERT_NE(browse(), nullptr);
    const LRankingRow& row = ranking()->rows()[6];
    EXPECT_EQ(row.rank, u"7");
    ASSERT_GE(row.name.size(), 3u);
    EXPECT_EQ(row.name.substr(row.name.size() - 3), u"...");
    EXPECT_EQ(row.name.find(u'\x07'), std::u16string::npos);
    drawUpperDisplay();
    const int y = 40 + 16 * 6;
    EXPECT_GT(pixelsNear({92, y, 140, 14}, kBlockWhite, 40), 200) << "the name is drawn";
    EXPECT_EQ(pixelsNear({92 + 145, y, 7, 14}, kBlockWhite, 40), 0) << "nothing past 145 pixels";
}

// Without a found leaderboard the screen returns to the play-mode select at its first step.
TEST_F(RankingModeScreen, WithoutLeaderboardsItReturnsAtOnce) {
    app_->requestGameMode(GAMEMODE_NET_RANKING, 0);
    int furthest = -1;
    for (int i = 0; i < 20 && app_->currentModeId() != GAMEMODE_SELECT_PLAYMODE; ++i) {
        frame(1.0);
        if (ranking()) furthest = std::max(furthest, ranking()->state());
    }
    EXPECT_EQ(app_->currentModeId(), GAMEMODE_SELECT_PLAYMODE);
    EXPECT_LE(furthest, 0) << "no fade-in, no download, no fade-out";
}

// B fades out and leads back to the play-mode select; so does a download failure, which the
// screen hears as the leaderboard's error listener.
TEST_F(RankingModeScreen, BackAndADownloadFailureLeadToThePlayModeSelect) {
    for (bool failure : {false, true}) {
        SCOPED_TRACE(failure ? "download failure" : "B");
        seedBoard();
        ASSERT_NE(browse(), nullptr);
        if (failure) steam::setLeaderboardIoFailureForTesting(true);
        pad_.keys = failure ? KEY_LEFT : KEY_B;
        frame(1.0);
        pad_.keys = 0;
        ASSERT_NE(ranking(), nullptr);
        if (failure) {
            EXPECT_TRUE(ranking()->spinnerShown()) << "the download runs";
            EXPECT_EQ(ranking()->state(), 110);
            frame(1.0);
            ASSERT_NE(ranking(), nullptr);
        }
        EXPECT_GE(ranking()->state(), 2000) << "leaving through the fade";
        EXPECT_GE(stepsToPlayModeSelect(), 0);
        EXPECT_EQ(app_->currentModeId(), GAMEMODE_SELECT_PLAYMODE);
        // The screen's layers and the arrows' nudges went with it.
        app_->requestGameMode(kLayerlessScreen, 0);
        enterMode(kLayerlessScreen);
        EXPECT_EQ(app_menus_test::liveLayers(), baseLayers_);
        EXPECT_EQ(app_menus_test::liveLayerBehaviours(), baseBehaviors_);
        steam::setLeaderboardIoFailureForTesting(false);
        lb::stopLeaderboards();
    }
}
