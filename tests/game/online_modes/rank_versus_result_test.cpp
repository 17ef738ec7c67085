// The ranked versus result (game mode 25) in the application over the Steam stand-in's
// leaderboard: the game's retry dialog when the board answers failures ("No" chosen first; Yes
// registers once the board is back, No keeps the upload pending and shows the panel without a
// rank), the panel's rows before a first known rank, the ranked win rates of the record and the
// chosen character, and the way out through the save to the network exit.
#include <string>

#include "game/app/game_mode_table.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/online_modes/rank_versus_result_mode.h"
#include "game/ui/vosk_dialog.h"
#include "platform/steam_api.h"
#include "platform/steam_friends.h"
#include "platform/steam_leaderboards.h"
#include "support/ranked_board_seed.h"
#include "tests/game/menus/app_menus_fixture.h"

namespace rank_versus_result_test {
namespace lb = steam_leaderboard;
namespace steam = platform::steam;
constexpr int kNetExit = 20;
constexpr int kChara = 2;
}  // namespace rank_versus_result_test

using namespace rank_versus_result_test;

class RankingModeResult : public app_menus_test::AppMenus {
protected:
    void SetUp() override {
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, nullptr);
        startSteamStandInBelow(folder_);
        // A won game from 500 points against nobody listed: 500 + (50 + 20 + 10) x 2 = 660.
        LGameData& data = save_.data;
        data.record.rankingPoints = 500;
        data.play.versus = {kVersusWon, 1, 1.0f};
        data.play.playType = kPlayVersusRanked;
        data.play.chosenChara = kChara;
        pad_.keys = 0;
    }
    void TearDown() override {
        lb::stopLeaderboards();
        steam::setLeaderboardIoFailureForTesting(false);
        steam::shutdown();
        AppMenus::TearDown();
    }

    LGameMode_net_rankVersusResult* result() const {
        return dynamic_cast<LGameMode_net_rankVersusResult*>(app_->modeMachine().currentMode());
    }
    // Enters the mode and steps until it waits for A, or a dialog is stacked (at most 60 steps).
    LGameMode_net_rankVersusResult* enter() {
        app_->requestGameMode(GAMEMODE_NET_RANK_VERSUS_RESULT, 0);
        enterMode(GAMEMODE_NET_RANK_VERSUS_RESULT);
        waitForPanelOrDialog();
        return result();
    }
    void waitForPanelOrDialog() {
        for (int i = 0; i < 60; ++i) {
            if (top<LSubMode_vosk_dialog>()) return;
            if (result() && result()->state() == LGameMode_net_rankVersusResult::kStepWaitConfirm)
                return;
            frame(1.0);
        }
    }
};

TEST_F(RankingModeResult, AFailedUploadAsksToRetryAndYesRegistersOnceTheBoardIsBack) {
    startBoardOfNine();
    steam::setLeaderboardIoFailureForTesting(true);
    LGameMode_net_rankVersusResult* mode = enter();
    ASSERT_NE(mode, nullptr);
    auto* dialog = top<LSubMode_vosk_dialog>();
    ASSERT_NE(dialog, nullptr) << "the failed upload opens the retry dialog";
    EXPECT_EQ(dialog->flow().choiceCount(), 2);
    EXPECT_EQ(dialog->flow().cursor(), 1) << "on \"No\"";
    EXPECT_EQ(save_.data.record.rankingUploadPending, 1);

    steam::setLeaderboardIoFailureForTesting(false);
    press(KEY_UP);
    press(KEY_A);
    waitForPanelOrDialog();
    ASSERT_EQ(result(), mode);
    EXPECT_EQ(top<LSubMode_vosk_dialog>(), nullptr) << "the second upload succeeded";
    EXPECT_EQ(mode->state(), LGameMode_net_rankVersusResult::kStepWaitConfirm);
    EXPECT_EQ(save_.data.record.rankKnown, 1);
    EXPECT_EQ(save_.data.record.leaderboardRank, 4u);
    EXPECT_EQ(mode->panel().rank, u"4");
    EXPECT_EQ(mode->panel().points, u"660");
}

TEST_F(RankingModeResult, NoKeepsTheUploadPendingAndShowsThePanelWithoutARank) {
    startBoardOfNine();
    steam::setLeaderboardIoFailureForTesting(true);
    LGameMode_net_rankVersusResult* mode = enter();
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr);
    press(KEY_A);  // "No"
    waitForPanelOrDialog();
    ASSERT_EQ(result(), mode);
    EXPECT_EQ(top<LSubMode_vosk_dialog>(), nullptr) << "no second dialog";
    EXPECT_EQ(mode->state(), LGameMode_net_rankVersusResult::kStepWaitConfirm);
    const SaveRecord& record = save_.data.record;
    EXPECT_EQ(record.rankingUploadPending, 1);
    EXPECT_EQ(record.rankingPoints, 660u);
    EXPECT_EQ(record.rankKnown, 0);
    EXPECT_EQ(mode->panel().rank, u"-");
}

// Rank known clear: the class, rank and points rows show "-"; the win rates come from the
// record's ranked counters and the chosen character's.
TEST_F(RankingModeResult, RowsBeforeAFirstKnownRankAndTheWinRates) {
    const struct {
        std::uint32_t wins, losses, charaWins, charaLosses;
        const char16_t *rate, *charaRate;
    } cases[] = {
        {0, 0, 0, 1, u"  0.0%", u"  0.0%"},
        {1, 0, 0, 0, u"100.0%", u"  0.0%"},
        {1, 2, 2, 1, u" 33.3%", u" 66.6%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " of " << c.wins + c.losses);
        SaveRecord& record = save_.data.record;
        record.rankingPoints = 500;
        record.versusCounters[kVersusRankedWins] = c.wins;
        record.versusCounters[kVersusRankedLosses] = c.losses;
        SaveCharaRecord* chara = getSaveCharaRecord(record, kChara);
        ASSERT_NE(chara, nullptr);
        chara->versusCounters[kVersusRankedWins] = c.charaWins;
        chara->versusCounters[kVersusRankedLosses] = c.charaLosses;
        LGameMode_net_rankVersusResult* mode = enter();
        ASSERT_NE(mode, nullptr);
        ASSERT_EQ(mode->state(), LGameMode_net_rankVersusResult::kStepWaitConfirm);
        const LRankedResultPanel& panel = mode->panel();
        EXPECT_EQ(panel.rankClass, u"-");
        EXPECT_EQ(panel.rank, u"-");
        EXPECT_EQ(panel.points, u"-");
        EXPECT_EQ(panel.winRate, c.rate);
        EXPECT_EQ(panel.charaWinRate, c.charaRate);
        EXPECT_FALSE(panel.character.empty());
        for (int marker = 0; marker < 4; ++marker) EXPECT_FALSE(mode->markerShown(marker));
        app_->requestGameMode(41, 0);
        enterMode(41);
    }
}

// A, then the save with its message, then the network exit.
TEST_F(RankingModeResult, ConfirmingSavesAndGoesToTheNetworkExit) {
    LGameMode_net_rankVersusResult* mode = enter();
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->state(), LGameMode_net_rankVersusResult::kStepWaitConfirm);
    const int saves = save_.saves;
    idle(3);
    EXPECT_EQ(result(), mode) << "the panel waits for A";
    press(KEY_A);
    for (int i = 0; i < 200 && app_->currentModeId() != kNetExit; ++i) {
        if (top<LSubMode_vosk_dialog>()) press(KEY_A);  // the saved message or a medal
        frame(1.0);
    }
    EXPECT_EQ(app_->currentModeId(), kNetExit);
    EXPECT_EQ(save_.saves, saves + 1);
}
