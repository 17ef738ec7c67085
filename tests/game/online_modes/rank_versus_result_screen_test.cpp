// The ranked versus result's panel drawn under Mesa over the generated result sheet with a
// block font and read back by pixels: the backdrop, the labels ending at x 128 with their values
// from x 140 (a gap between), and the win rates from x 312.
#include "game/app/game_mode_table.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/online_modes/rank_versus_result_mode.h"
#include "support/ranked_board_seed.h"
#include "tests/game/menus/menu_screen_fixture.h"
#include "tools/samplegen/result_sheet.h"
#include "tools/samplegen/ui_sheet.h"

namespace rank_versus_result_screen_test {
constexpr std::uint32_t kPanelSheetTexture = 233, kPanelUiTexture = 223;
constexpr Pixel kPanelTextWhite{255, 255, 255};
}  // namespace rank_versus_result_screen_test

using namespace rank_versus_result_screen_test;

class RankingModeResultScreen : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
        sheet_ = drawResultSheet();
        for (std::uint32_t language : {0u, 15u}) {
            sheets_.byId[kPanelSheetTexture + language] = textureOf(sheet_);
            sheets_.byId[kPanelUiTexture + language] = textureOf(drawUiSheet());
        }
        font_ = makeBlockFont();
        ASSERT_TRUE(font_);
        startSteamStandInBelow(folder_);
        LGameData& data = save_.data;
        data.record.rankingPoints = 500;
        data.record.versusCounters[kVersusRankedWins] = 1;
        data.record.versusCounters[kVersusRankedLosses] = 2;
        data.play.versus = {kVersusWon, 1, 1.0f};
        data.play.playType = kPlayVersusRanked;
        data.play.chosenChara = 2;
        pad_.keys = 0;
    }
    void TearDown() override {
        steam_leaderboard::stopLeaderboards();
        platform::steam::shutdown();
        font_ = nullptr;
        MenuScreenTest::TearDown();
    }

    RgbaImage sheet_{1, 1};
    RRef<RFont> font_;
};

TEST_F(RankingModeResultScreen, LabelsEndBeforeTheirValuesOverTheBackdrop) {
    startBoardOfNine();
    app_->requestGameMode(GAMEMODE_NET_RANK_VERSUS_RESULT, 0);
    auto* mode = [&]() -> LGameMode_net_rankVersusResult* {
        for (int i = 0; i < 80; ++i) {
            auto* m =
                dynamic_cast<LGameMode_net_rankVersusResult*>(app_->modeMachine().currentMode());
            if (m && m->state() == LGameMode_net_rankVersusResult::kStepWaitConfirm) return m;
            frame(1.0);
        }
        return nullptr;
    }();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->panel().rank, u"4");
    EXPECT_EQ(mode->panel().winRate, u" 33.3%");
    idle(40);  // the fade-in is over
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(sheet_, 0, 0, {0, 0, 30, 20})) << "backdrop";
    // The class, rank and points rows (label tops at y 110, 134, 150).
    for (const int y : {110, 134, 150}) {
        SCOPED_TRACE(y);
        EXPECT_GT(pixelsNear({104, y, 24, 14}, kPanelTextWhite, 40), 60) << "the label's end";
        EXPECT_EQ(pixelsNear({129, y, 10, 14}, kPanelTextWhite, 40), 0) << "the gap";
        EXPECT_GT(pixelsNear({140, y, 6, 14}, kPanelTextWhite, 40), 30) << "the value's start";
    }
    // The record's win rate " 33.3%": the space, then blocks from x 316.
    EXPECT_EQ(pixelsNear({312, 150, 4, 14}, kPanelTextWhite, 40), 0);
    EXPECT_GT(pixelsNear({316, 150, 6, 14}, kPanelTextWhite, 40), 30);
}

// The header and the win's banner stand centred on (200, 32) and (200, 66); with the rank known
// before, the points' rise shows its marker at (125, 151), in the gap after the label.
TEST_F(RankingModeResultScreen, TheBannerAndMarkersStandWherePlaced) {
    save_.data.record.rankingKnown = 1;
    save_.data.record.leaderboardRank = 9;
    startBoardOfNine();
    app_->requestGameMode(GAMEMODE_NET_RANK_VERSUS_RESULT, 0);
    for (int i = 0; i < 80; ++i) {
        auto* m = dynamic_cast<LGameMode_net_rankVersusResult*>(app_->modeMachine().currentMode());
        if (m && m->state() == LGameMode_net_rankVersusResult::kStepWaitConfirm) break;
        frame(1.0);
    }
    const auto* mode =
        dynamic_cast<LGameMode_net_rankVersusResult*>(app_->modeMachine().currentMode());
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->markerShown(3)) << "the points rose";
    idle(40);
    drawUpperDisplay();
    EXPECT_TRUE(pictureDrawn(sheet_, 200 - 120 + 4, 32 - 13 + 3, {4, 244 + 3, 60, 20})) << "header";
    EXPECT_TRUE(pictureDrawn(sheet_, 200 - 80, 66 - 12, {0, 528, 160, 24})) << "win banner";
    EXPECT_TRUE(pictureDrawn(sheet_, 125, 151, {202, 500, 14, 12})) << "points marker";
}
