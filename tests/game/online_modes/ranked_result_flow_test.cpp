// The ranked versus result's flow over the Steam stand-in's leaderboard: the points settled into
// the save record at the start, the upload of the new points with the grade as its detail, the
// retry dialog when the board answers failures (Yes uploads again once the board is back; No or
// a cancel keeps the upload pending, reads no rank and leaves the session running), the session
// ended only after a good upload, which clears the upload pending, and the player's own row making
// the rank known.
#include "game/online_modes/ranked_result_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/game_data.h"
#include "platform/steam_leaderboards.h"
#include "support/ranked_board_seed.h"
#include "support/steam_stand_in_fixture.h"

namespace ranked_result_flow_test {
namespace lb = steam_leaderboard;
namespace steam = platform::steam;

// Records what the flow shows and ends.
class FlowHost final : public LRankedResultHost {
public:
    void showBusyIndicator() override { ++busy; }
    void hideBusyIndicator() override { --busy; }
    void openRetryDialog(LVoskDialogListener& listener) override {
        ++dialogs;
        this->listener = &listener;
        if (cannotOpen) listener.onResult(-1);  // as the mode answers when no dialog opens
    }
    void abortNetSession() override { ++aborts; }

    bool cannotOpen = false;
    int busy = 0, dialogs = 0, aborts = 0;
    LVoskDialogListener* listener = nullptr;
};

// Two players at 500 points: the local player (slot 0) wins with full health, place 1: 660.
const std::vector<LRankedPlayer> kTwoAlike{{0, 500}, {1, 500}};
constexpr std::uint32_t kWonPoints = 660;

class RankingModeResultFlow : public SteamStandInTest {
protected:
    void SetUp() override {
        SteamStandInTest::SetUp();
        data_.record.rankingPoints = 500;
        data_.record.rankTitleGrade = 3;
        data_.play.versus = {kVersusWon, 1, 1.0f};
        data_.play.onlineGoldEarned = 40;
    }
    void TearDown() override {
        flow_.stop();
        lb::stopLeaderboards();
        SteamStandInTest::TearDown();
    }
    void start() { flow_.start(rankedGameOf(data_, kTwoAlike, 0)); }
    // Steps (running the callbacks as the frames would) until the flow reaches `state` or the
    // panel; at most 20 steps.
    void stepUntil(int state) {
        for (int i = 0; i < 20 && flow_.state() != state; ++i) {
            if (flow_.step()) break;
            steam::runCallbacks();
        }
        ASSERT_EQ(flow_.state(), state);
    }
    // The player's stored score and detail on the board, -1 without an entry.
    std::pair<std::int32_t, std::int32_t> ownEntry() {
        lb::downloadAroundUser();
        steam::runCallbacks();
        const int row = lb::findOwnRow();
        if (row < 0) return {-1, -1};
        return {lb::getEntryScore(row), lb::getEntryDetail(row)};
    }

    LGameData data_;
    FlowHost host_;
    LRankedResultFlow flow_{data_, host_};
};
}  // namespace ranked_result_flow_test

using namespace ranked_result_flow_test;

TEST_F(RankingModeResultFlow, TheStartSettlesThePointsWithTheUploadPending) {
    start();
    EXPECT_EQ(data_.record.rankingPoints, kWonPoints);
    EXPECT_EQ(data_.record.rankingUploadPending, 1);
    EXPECT_EQ(data_.play.onlineGoldEarned, 0);
    const LRankedResultValues& v = flow_.values();
    EXPECT_EQ(v.oldPoints, 500u);
    EXPECT_EQ(v.newPoints, kWonPoints);
    EXPECT_EQ(v.oldGrade, 3);
    EXPECT_FALSE(v.rankingKnownAtStart);
}

TEST_F(RankingModeResultFlow, AGoodUploadEndsTheSessionAndMakesTheRankKnown) {
    startBoardOfNine();
    start();
    stepUntil(LRankedResultFlow::kStepPanel);
    EXPECT_EQ(host_.dialogs, 0);
    EXPECT_EQ(host_.aborts, 1);
    EXPECT_EQ(host_.busy, 0) << "the busy indicator is lowered as often as it was raised";
    // 660 places the player 4th of 10 (900, 800 and 700 above).
    EXPECT_EQ(data_.record.rankKnown, 1);
    EXPECT_EQ(data_.record.rankingKnown, 1);
    EXPECT_EQ(data_.record.leaderboardRank, 4u);
    EXPECT_EQ(data_.record.leaderboardEntries, 10u);
    EXPECT_EQ(flow_.values().newRank, 4u);
    EXPECT_EQ(flow_.values().newEntries, 10u);
    // The grade was still 0 when uploaded (no rank known before): the detail is 0.
    EXPECT_EQ(ownEntry(), std::make_pair(std::int32_t(kWonPoints), 0));
    EXPECT_EQ(data_.record.rankingUploadPending, 0) << "the points are registered";
    // The panel's grade step: 4th of 10 is grade 5, not the 0 the board holds, which waits for
    // the next visit.
    flow_.gradeStep();
    EXPECT_EQ(data_.record.rankTitleGrade, 5);
    EXPECT_EQ(data_.record.rankingUploadPending, 1);
}

TEST_F(RankingModeResultFlow, AFailedUploadOpensTheRetryDialogAndYesUploadsOnceTheBoardIsBack) {
    startBoardOfNine();
    steam::setLeaderboardIoFailureForTesting(true);
    start();
    stepUntil(LRankedResultFlow::kStepRetryWait);
    EXPECT_EQ(host_.dialogs, 1);
    EXPECT_TRUE(flow_.retryDialogOpen());
    EXPECT_EQ(host_.busy, 0);
    EXPECT_EQ(host_.aborts, 0) << "the session is ended only once the points are registered";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(flow_.step()) << "it waits for the answer";

    steam::setLeaderboardIoFailureForTesting(false);
    ASSERT_EQ(host_.listener, &flow_);
    host_.listener->onResult(0);
    EXPECT_EQ(flow_.state(), LRankedResultFlow::kStepUpload);
    stepUntil(LRankedResultFlow::kStepPanel);
    EXPECT_EQ(host_.dialogs, 1);
    EXPECT_EQ(host_.aborts, 1);
    EXPECT_EQ(host_.busy, 0);
    EXPECT_EQ(data_.record.leaderboardRank, 4u);
    EXPECT_EQ(ownEntry().first, std::int32_t(kWonPoints));
    EXPECT_EQ(data_.record.rankingUploadPending, 0);
}

// Yes while the board still answers failures uploads again, fails again and asks again; the
// points stay pending and the session is not ended.
TEST_F(RankingModeResultFlow, YesWhileTheBoardStillFailsAsksAgain) {
    startBoardOfNine();
    steam::setLeaderboardIoFailureForTesting(true);
    start();
    stepUntil(LRankedResultFlow::kStepRetryWait);
    host_.listener->onResult(0);
    EXPECT_EQ(flow_.state(), LRankedResultFlow::kStepUpload);
    stepUntil(LRankedResultFlow::kStepRetryWait);
    EXPECT_EQ(host_.dialogs, 2);
    EXPECT_TRUE(flow_.retryDialogOpen());
    EXPECT_EQ(host_.aborts, 0);
    EXPECT_EQ(data_.record.rankingUploadPending, 1);
    steam::setLeaderboardIoFailureForTesting(false);
    EXPECT_EQ(ownEntry().first, -1) << "nothing reached the board";
}

// A retry dialog that cannot open answers at once as a cancel: the flow goes on to the panel
// with the points pending instead of waiting for an answer that never comes.
TEST_F(RankingModeResultFlow, ARetryDialogThatCannotOpenCountsAsACancel) {
    startBoardOfNine();
    steam::setLeaderboardIoFailureForTesting(true);
    host_.cannotOpen = true;
    start();
    stepUntil(LRankedResultFlow::kStepPanel);
    EXPECT_EQ(host_.dialogs, 1);
    EXPECT_FALSE(flow_.retryDialogOpen());
    EXPECT_EQ(host_.aborts, 0);
    EXPECT_EQ(data_.record.rankingUploadPending, 1);
}

TEST_F(RankingModeResultFlow, NoOrCancelKeepsTheUploadPendingWithoutARankChange) {
    for (const std::int32_t choice : {1, -1}) {
        SCOPED_TRACE(choice);
        lb::stopLeaderboards();
        data_.record.rankKnown = 1;
        data_.record.rankingKnown = 1;
        data_.record.rankingPoints = 500;
        data_.record.leaderboardRank = 7;
        data_.record.leaderboardEntries = 9;
        host_ = FlowHost{};
        startBoardOfNine();
        steam::setLeaderboardIoFailureForTesting(true);
        start();
        stepUntil(LRankedResultFlow::kStepRetryWait);
        steam::setLeaderboardIoFailureForTesting(false);
        host_.listener->onResult(choice);
        EXPECT_EQ(flow_.state(), LRankedResultFlow::kStepPanel);
        EXPECT_TRUE(flow_.step());
        flow_.gradeStep();
        EXPECT_EQ(host_.aborts, 0) << "the network exit ends the session";
        EXPECT_EQ(data_.record.rankingUploadPending, 1);
        EXPECT_EQ(data_.record.rankingPoints, kWonPoints);
        EXPECT_EQ(data_.record.leaderboardRank, 7u);
        EXPECT_EQ(flow_.values().newRank, flow_.values().oldRank);
        EXPECT_EQ(ownEntry().first, -1) << "nothing reached the board";
        // A late second answer changes nothing.
        host_.listener->onResult(0);
        EXPECT_EQ(flow_.state(), LRankedResultFlow::kStepPanel);
        flow_.stop();
    }
}

TEST_F(RankingModeResultFlow, OnlyUploadAndDownloadErrorsAreTheFlows) {
    startBoardOfNine();
    start();
    flow_.onRankingError(lb::kErrorFind);
    flow_.onRankingError(7);
    stepUntil(LRankedResultFlow::kStepPanel);
    EXPECT_EQ(host_.dialogs, 0);
    EXPECT_EQ(data_.record.leaderboardRank, 4u);

    // A download error after a good upload leaves the rank as it was.
    data_.record = {};
    data_.record.rankingPoints = 500;
    host_ = FlowHost{};
    start();
    stepUntil(LRankedResultFlow::kStepDownloadWait);
    flow_.onRankingError(lb::kErrorDownload);
    stepUntil(LRankedResultFlow::kStepPanel);
    EXPECT_EQ(host_.aborts, 1);
    EXPECT_EQ(data_.record.rankKnown, 0);
    EXPECT_EQ(data_.record.leaderboardRank, 0u);
}

TEST_F(RankingModeResultFlow, WithoutLeaderboardsItGoesOnAsAfterAGoodUpload) {
    start();
    stepUntil(LRankedResultFlow::kStepPanel);
    EXPECT_EQ(host_.dialogs, 0);
    EXPECT_EQ(host_.aborts, 1);
    EXPECT_EQ(host_.busy, 0);
    EXPECT_EQ(data_.record.rankKnown, 0);
    EXPECT_EQ(data_.record.rankingUploadPending, 1) << "the points wait for the next visit";
}
