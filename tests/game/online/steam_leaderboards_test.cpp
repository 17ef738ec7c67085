// The leaderboard client over the Steam stand-in's boards: finding, ranks, the around-user and
// friends ranges, the own row by user id, and the errors its listener hears.
#include "game/online/lobby/steam_leaderboards.h"

#include "platform/steam_api.h"
#include "platform/steam_leaderboards.h"

#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace lb = steam_leaderboard;
namespace steam = platform::steam;

namespace {
constexpr std::uint64_t kOwnId = 76561198000000500;

// Keeps the codes in the order they arrive, so a test can compare the whole sequence and notice a
// missing, extra or misplaced error.
class ErrorLog : public lb::IRankingErrorReciever {
public:
    void onRankingError(std::int32_t code) override { codes.push_back(code); }
    std::vector<std::int32_t> codes;
};

class SteamLeaderboards : public SteamStandInTest {
protected:
    void TearDown() override {
        lb::stopLeaderboards();
        SteamStandInTest::TearDown();
    }

    // Starts the client with the listener and runs the find's answer.
    void start(const char* name = lb::kLeaderboardNameTable[0]) {
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(lb::startLeaderboards(name));
        // The listener is set after the start, because one set without a started client is
        // ignored, and before the callbacks run, so that a failing find is already heard.
        lb::setRankingErrorListener(&errors_);
        steam::runCallbacks();
    }

    // Other users 1..n scoring 10 * (n + 1 - id), so user 1 ranks first; detail = id.
    void seed(int n) {
        const std::string_view board = steam::definedLeaderboards()[0];
        for (int id = 1; id <= n; ++id) {
            ASSERT_TRUE(steam::setLeaderboardScoreForTesting(board, id, 10 * (n + 1 - id), id));
        }
    }

    void upload(std::int32_t score, std::int32_t detail) {
        // The parameter's address is passed on, and it stays valid until this helper returns,
        // after the callbacks have run.
        ASSERT_TRUE(lb::uploadScore(score, &detail));
        EXPECT_FALSE(lb::isUploadDone());
        steam::runCallbacks();
        // Done means finished, not successful: the failure test goes through this helper with I/O
        // failing and still expects true.
        EXPECT_TRUE(lb::isUploadDone());
    }

    // The meaning of start and end depends on the kind: ranks counted from 1 for kGlobal, offsets
    // from the player's own rank for kAroundUser.
    void download(int kind, int start, int end) {
        ASSERT_TRUE(lb::downloadEntries(kind, start, end));
        EXPECT_FALSE(lb::isDownloadDone());
        steam::runCallbacks();
        EXPECT_TRUE(lb::isDownloadDone());
    }

    // The ranks in row order, so one comparison checks the number of rows, their order and which
    // part of the board was fetched.
    std::vector<int> ranks() const {
        std::vector<int> r;
        for (int row = 0; row < lb::getDownloadedCount(); ++row) r.push_back(lb::getEntryRank(row));
        return r;
    }

    ErrorLog errors_;
};
}  // namespace

// With nothing started the done flags read true, so code that polls them does not wait for an
// answer that will not come. Reads give 0, an empty name or -1, and requests are refused.
TEST_F(SteamLeaderboards, BeforeTheStartFlagsAreDoneAndCountsZero) {
    EXPECT_TRUE(lb::isFindDone() && lb::isDownloadDone() && lb::isUploadDone());
    EXPECT_EQ(lb::getLeaderboardState(), -1);
    EXPECT_EQ(lb::getLeaderboardEntryCount(), 0);
    EXPECT_EQ(lb::getDownloadedCount(), 0);
    EXPECT_EQ(lb::getEntryRank(0), 0);
    EXPECT_EQ(lb::getEntryName(0), u"");
    EXPECT_EQ(lb::findOwnRow(), -1);
    EXPECT_FALSE(lb::uploadScore(1, nullptr));
    EXPECT_FALSE(lb::downloadEntries(lb::kGlobal, 1, 10));
}

// Without Steam's user stats the client does not start; nothing else breaks.
TEST_F(SteamLeaderboards, MissingInterfaceRefusesTheStartWithoutHarm) {
    steam::setInterfaceMissingForTesting(steam::Interface::UserStats, true);
    EXPECT_FALSE(lb::startLeaderboards(lb::kLeaderboardNameTable[0]));
    EXPECT_EQ(lb::getLeaderboardState(), -1);
    EXPECT_TRUE(lb::isFindDone());
    lb::setRankingErrorListener(&errors_);  // ignored
    EXPECT_FALSE(lb::downloadAroundUser());
}

// The state is 0 while a find runs, 1 once the board is found and -1 without a board. The answer
// arrives only through runCallbacks, so the state right after the start is still 0.
TEST_F(SteamLeaderboards, FindsTheBoardOnTheNextCallbacks) {
    ASSERT_TRUE(lb::startLeaderboards(lb::kLeaderboardNameTable[0]));
    EXPECT_EQ(lb::getLeaderboardState(), 0);
    EXPECT_FALSE(lb::isFindDone());
    EXPECT_FALSE(lb::findLeaderboardAgain(0)) << "a find still runs";
    steam::runCallbacks();
    EXPECT_EQ(lb::getLeaderboardState(), 1);
    EXPECT_TRUE(lb::findLeaderboardAgain(0));
    EXPECT_FALSE(lb::findLeaderboardAgain(1)) << "no such row";
    steam::runCallbacks();
    EXPECT_EQ(lb::getLeaderboardState(), 1);
}

// The player's 55 falls between user 5 with 60 and user 6 with 50. User n therefore keeps rank n
// up to 5 and moves to rank n + 1 from 6 on, which gives the ranks expected below.
TEST_F(SteamLeaderboards, GlobalRanksAroundTheUserAndFriendsWithTheOwnRowById) {
    seed(10);  // scores 100 .. 10
    start();
    upload(55, 4);  // rank 6, after 100, 90, 80, 70, 60
    EXPECT_EQ(lb::getLeaderboardEntryCount(), 11);

    download(lb::kGlobal, 1, 4);
    EXPECT_EQ(ranks(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(lb::findOwnRow(), -1);

    // Another user shares the player's persona name and ranks above: the own row is still the
    // player's, found by id.
    steam::setFriendPersonaNameForTesting(5, "Player");
    // User 8 scores 30 and stands at rank 9 behind the player, outside the around-user range below
    // but inside the friends' rows.
    steam::setFriendPersonaNameForTesting(8, "Eight");
    // Offsets -2 to 2 around rank 6 give ranks 4 to 8, which puts the player in row 2.
    download(lb::kAroundUser, -2, 2);
    EXPECT_EQ(ranks(), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(lb::findOwnRow(), 2);
    EXPECT_EQ(lb::getEntryName(2), u"Player");
    EXPECT_EQ(lb::getEntryName(1), u"Player");
    EXPECT_EQ(lb::getEntryScore(2), 55);
    EXPECT_EQ(lb::getEntryDetail(2), 4);
    EXPECT_EQ(lb::getEntryDetail(0), 4) << "user 4's detail";

    // The range 0 to 1 does not limit this kind: three rows come back, user 5, the player and user
    // 8, with their ranks on the whole board.
    download(lb::kFriends, 0, 1);
    EXPECT_EQ(ranks(), (std::vector<int>{5, 6, 9}));
    EXPECT_EQ(lb::findOwnRow(), 1);
    EXPECT_EQ(lb::getEntryName(2), u"Eight");

    // The ready-made request covers the player and the next rank below, so the own row comes
    // first.
    ASSERT_TRUE(lb::downloadAroundUser());
    steam::runCallbacks();
    EXPECT_EQ(ranks(), (std::vector<int>{6, 7}));
    EXPECT_EQ(lb::findOwnRow(), 0);

    upload(200, 1);  // the forced update replaces the stored score
    download(lb::kGlobal, 1, 2);
    EXPECT_EQ(lb::findOwnRow(), 0);
    EXPECT_TRUE(errors_.codes.empty());
}

// Of the 150 rows asked for, the first 100 are kept. Row 99 holds rank 100, and a row outside 0 to
// 99 reads as rank 0.
TEST_F(SteamLeaderboards, DownloadKeepsAtMostAHundredRowsAndRefusesEmptyRanges) {
    seed(150);
    start();
    download(lb::kGlobal, 1, 150);
    EXPECT_EQ(lb::getDownloadedCount(), 100);
    EXPECT_EQ(lb::getEntryRank(99), 100);
    EXPECT_EQ(lb::getEntryRank(100), 0);
    EXPECT_EQ(lb::getEntryRank(-1), 0);
    // Equal ends count as an empty range here, not as the single rank 5.
    EXPECT_FALSE(lb::downloadEntries(lb::kGlobal, 5, 5));
    EXPECT_FALSE(lb::downloadEntries(3, 1, 10));
}

TEST_F(SteamLeaderboards, FailuresReachTheListenerAndStillFinish) {
    // The start succeeds even for an unknown name; that the board is missing shows only when the
    // find's answer arrives.
    start("NO_SUCH_BOARD");
    EXPECT_EQ(lb::getLeaderboardState(), -1);
    EXPECT_TRUE(lb::isFindDone());
    // Refused on the spot, so the listener hears nothing and no code for it appears in the list at
    // the end.
    EXPECT_FALSE(lb::uploadScore(1, nullptr)) << "no board found";
    ASSERT_TRUE(lb::findLeaderboardAgain(0));
    steam::runCallbacks();
    ASSERT_EQ(lb::getLeaderboardState(), 1);

    // From here requests are still accepted, and the failure comes with their answers.
    steam::setLeaderboardIoFailureForTesting(true);
    upload(10, 1);
    download(lb::kGlobal, 1, 10);
    EXPECT_EQ(lb::getDownloadedCount(), 0);
    // A failed find also gives up the board found before: the state falls from 1 to -1.
    ASSERT_TRUE(lb::findLeaderboardAgain(0));
    steam::runCallbacks();
    EXPECT_EQ(lb::getLeaderboardState(), -1);
    EXPECT_EQ(errors_.codes, (std::vector<std::int32_t>{lb::kErrorFind, lb::kErrorUpload,
                                                        lb::kErrorDownload, lb::kErrorFind}));
}
