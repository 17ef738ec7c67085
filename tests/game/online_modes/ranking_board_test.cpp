// The ranking screen's board over the Steam stand-in's leaderboard of thirty entries (the
// player's, long and hostile names, tied scores): what each tab's eleven rows read, the empty
// rows, the shortened names, the titles, the tab cycle both ways and the errors it hears.
#include "game/online_modes/ranking_board.h"
#include "tests/game/online_modes/ranking_rows_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/steam_api.h"
#include "platform/steam_friends.h"
#include "platform/steam_leaderboards.h"
#include "support/steam_stand_in_fixture.h"

namespace {
namespace lb = steam_leaderboard;
namespace steam = platform::steam;

// Eight pixels a unit: 18 units fit the name column, 19 do not.
float eightEach(std::u16string_view text) {
    return 8.0f * float(text.size());
}

class RankingMode : public SteamStandInTest {
protected:
    void TearDown() override {
        lb::stopLeaderboards();
        SteamStandInTest::TearDown();
    }

    // Users 1..n score 1000 - 10 * id (users 10 and 11 tie), detail id % 7; user 3 and user 7
    // are friends; user 5 has a long name with control characters.
    void seed(int n) {
        const std::string_view board = steam::definedLeaderboards()[0];
        for (int id = 1; id <= n; ++id) {
            const int score = id == 11 ? 1000 - 10 * 10 : 1000 - 10 * id;
            ASSERT_TRUE(steam::setLeaderboardScoreForTesting(board, id, score, id % 7));
        }
        steam::setFriendPersonaNameForTesting(3, "Ada");
        steam::setFriendPersonaNameForTesting(7, "Bo\x07\x1b[31mrisTheVeryLongNamedOne");
    }
    // The seeded board, found, with the player's own score when given.
    void seededBoard(std::int32_t ownScore = -1) {
        seed(29);
        start();
        if (ownScore >= 0) uploadOwn(ownScore, 2);
    }
    void start() {
        ASSERT_TRUE(lb::startLeaderboards(lb::kLeaderboardNameTable[0]));
        steam::runCallbacks();
        ASSERT_EQ(lb::getLeaderboardState(), 1);
    }
    // The player's own score, uploaded as the result mode does.
    void uploadOwn(std::int32_t score, std::int32_t grade) {
        ASSERT_TRUE(lb::uploadScore(score, &grade));
        steam::runCallbacks();
    }
    LRankingRows download(LRankingBoard& board, bool countFromBoard = true) {
        EXPECT_TRUE(board.requestDownload());
        steam::runCallbacks();
        EXPECT_TRUE(board.downloadDone());
        return board.rows(false, countFromBoard ? lb::getLeaderboardEntryCount() : 0, eightEach);
    }
};
}  // namespace

TEST_F(RankingMode, TheWorldTopComesFirstWithRanksOneToEleven) {
    seededBoard(445);  // below every seeded score: rank 30 of 30
    LRankingBoard board;
    EXPECT_EQ(board.tab(), kRankingTabWorldTop);
    const LRankingRows rows = download(board);
    EXPECT_EQ(rankLine(rows), u"1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ(rows[0].score, u"990");
    EXPECT_EQ(rows[9].score, u"900");
    EXPECT_EQ(rows[10].score, u"900") << "tied scores both shown";
    EXPECT_EQ(rows[2].name, u"Ada");
    EXPECT_EQ(rows[0].title, u"Goddess") << "rank 1 of 30";
    EXPECT_EQ(rows[5].title, u"Hero") << "rank 6";
    EXPECT_EQ(rows[1].title, u"Lord") << "rank 2";
    EXPECT_EQ(rows[10].title, u"Soldier") << "11 of 30 is within half";
}

TEST_F(RankingMode, AroundThePlayerIsCentredOnTheOwnRow) {
    seededBoard(845);  // after user 15 (850): rank 16
    LRankingBoard board;
    board.turnRight();  // world top -> around the player
    ASSERT_EQ(board.tab(), kRankingTabAroundUser);
    const LRankingRows rows = download(board);
    EXPECT_EQ(rankLine(rows), u"11 12 13 14 15 16 17 18 19 20 21");
    EXPECT_EQ(rows[5].name, u"Player");
    EXPECT_EQ(rows[5].score, u"845");
}

TEST_F(RankingMode, TheFriendsTabShowsThePlayerAndFriendsAndDashesBelow) {
    seededBoard(845);
    LRankingBoard board;
    board.turnLeft();  // world top -> friends
    ASSERT_EQ(board.tab(), kRankingTabFriendsTop);
    const LRankingRows rows = download(board);
    EXPECT_EQ(rankLine(rows), u"3 7 16 - - - - - - - -");
    EXPECT_EQ(rows[0].name, u"Ada");
    EXPECT_EQ(rows[2].name, u"Player");
    for (int i = 3; i < kRankingRows; ++i) {
        const LRankingRow& row = rows[std::size_t(i)];
        EXPECT_EQ(row.name + row.title + row.score, u"---") << "row " << i;
    }
}

TEST_F(RankingMode, LongNamesAreCleanedAndEndInDots) {
    seededBoard();
    LRankingBoard board;
    const LRankingRows rows = download(board);
    // "Bo" BEL ESC "[31mrisTheVeryLongNamedOne": the controls go, the rest is cut to fit.
    EXPECT_EQ(rows[6].name, u"Bo[31mrisTheVer...");
    EXPECT_LT(eightEach(rows[6].name), kRankingNameWidth);

    struct Case {
        std::u16string_view name;
        std::u16string_view shown;
    } const cases[] = {
        {u"EighteenUnitsName!", u"EighteenUnitsName!"},
        {u"NineteenUnitsName!!", u"NineteenUnitsNa..."},
        {u"", u""},
        {u"\x01\x7f\x85", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortenToWidth(cleanLeaderboardName(c.name), kRankingNameWidth, eightEach),
                  c.shown);
    // A lone surrogate is dropped, a pair kept whole; a flood of units is cut before measuring.
    EXPECT_EQ(cleanLeaderboardName(u"a\xD800"
                                   u"b\U0001F600"),
              u"ab\U0001F600");
    EXPECT_EQ(cleanLeaderboardName(std::u16string(5000, u'x')).size(), kRankingNameUnits);
}

TEST_F(RankingMode, TitlesComeFromDetailsWhenTheCountIsZero) {
    seededBoard();
    const std::string_view name = steam::definedLeaderboards()[0];
    ASSERT_TRUE(steam::setLeaderboardScoreForTesting(name, 1, 990, 1234567));  // out of range
    LRankingBoard board;
    const LRankingRows rows = download(board, false);
    // Details are id % 7: user 1 -> out of range, 2 -> 2, 5 -> 5, 6 -> 6, 7 -> 0.
    EXPECT_EQ(rows[0].title, u"Peasant");
    EXPECT_EQ(rows[1].title, u"Knight");
    EXPECT_EQ(rows[4].title, u"Lord");
    EXPECT_EQ(rows[5].title, u"Goddess");
    EXPECT_EQ(rows[6].title, u"Peasant");
}

TEST_F(RankingMode, ScoresAndRanksStayWithinTheirRange) {
    start();
    const std::string_view name = steam::definedLeaderboards()[0];
    ASSERT_TRUE(steam::setLeaderboardScoreForTesting(name, 1, 2000000000, 0));
    ASSERT_TRUE(steam::setLeaderboardScoreForTesting(name, 2, -40, 0));
    LRankingBoard board;
    const LRankingRows rows = download(board);
    EXPECT_EQ(rows[0].score, u"9999999");
    EXPECT_EQ(rows[1].score, u"0");
    EXPECT_EQ(rows[2].rank, u"-");
}

TEST_F(RankingMode, TheTabsCycleBothWays) {
    struct Case {
        int from, left, right;
    } const cases[] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(rankingTabLeft(c.from), c.left) << c.from;
        EXPECT_EQ(rankingTabRight(c.from), c.right) << c.from;
    }
    LRankingBoard board;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) seen.push_back((board.turnLeft(), board.tab()));
    for (int i = 0; i < 3; ++i) seen.push_back((board.turnRight(), board.tab()));
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1, 0, 2, 1}));
}

TEST_F(RankingMode, ADownloadFailureReachesTheBoardAndItsListeningEnds) {
    seededBoard();
    {
        LRankingBoard board;
        steam::setLeaderboardIoFailureForTesting(true);
        ASSERT_TRUE(board.requestDownload());
        EXPECT_FALSE(board.errorSeen());
        steam::runCallbacks();
        EXPECT_TRUE(board.downloadDone());
        EXPECT_TRUE(board.errorSeen());
        EXPECT_EQ(board.rows(false, 30, eightEach)[0].rank, u"-");
    }
    // The board is gone: a later failure reaches no listener (the sanitizer build would catch a
    // call into the freed board).
    ASSERT_TRUE(lb::downloadEntries(lb::kGlobal, 1, 11));
    steam::runCallbacks();
}

TEST_F(RankingMode, WithoutLeaderboardsNothingIsDownloaded) {
    LRankingBoard board;
    EXPECT_FALSE(board.requestDownload());
    EXPECT_TRUE(board.downloadDone());
    EXPECT_EQ(board.rows(false, 0, eightEach)[0].name, u"-");
    EXPECT_FALSE(board.errorSeen());
}
