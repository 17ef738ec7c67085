// The ranked versus points rule, the grade step and the result panel's values: the worked games,
// the weights at the edges (no points, the most points), the doubling by player count, the
// opponents' average without opponents, and the rows a player reads before a first known rank.
#include "game/online_modes/ranking_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/online_modes/ranked_result_texts.h"
#include "game/save/save_record.h"

namespace {
struct PointsCase {
    const char* what;
    std::uint32_t oldPoints;
    std::int32_t outcome;
    std::int32_t place;
    float health;
    std::vector<LRankedPlayer> players;  // slot 0 is the local player
    std::uint32_t expected;
};

LRankedGame gameOf(const PointsCase& c) {
    return {c.oldPoints, c.outcome, c.place, c.health, c.players, 0};
}
}  // namespace

TEST(RankingPoints, TheRuleGivesTheWorkedResults) {
    const PointsCase cases[] = {
        {"equal points, place 1, full health", 500, kRankedWin, 1, 1.0f, {{0, 500}, {1, 500}}, 660},
        {"a win at 0 points is doubled", 0, kRankedWin, 1, 1.0f, {{0, 0}, {1, 0}}, 160},
        {"a four-player win is doubled",
         500,
         kRankedWin,
         3,
         1.0f,
         {{0, 500}, {1, 500}, {2, 500}, {3, 500}},
         900},
        {"a three-player win is not",
         500,
         kRankedWin,
         2,
         1.0f,
         {{0, 500}, {1, 500}, {2, 500}},
         680},
        {"a two-player loss is doubled", 1000, kRankedLoss, 0, 0.0f, {{0, 1000}, {1, 1000}}, 860},
        {"a three-player loss is not",
         1000,
         kRankedLoss,
         0,
         0.0f,
         {{0, 1000}, {1, 1000}, {2, 1000}},
         930},
        {"a four-player loss in place 3 has base 0",
         2000,
         kRankedLoss,
         3,
         0.0f,
         {{0, 2000}, {1, 2000}, {2, 2000}, {3, 2000}},
         1960},
        {"a place beyond 3 counts as 3",
         2000,
         kRankedLoss,
         7,
         0.0f,
         {{0, 2000}, {1, 2000}, {2, 2000}, {3, 2000}},
         1960},
        {"stronger opponents give more, at most 50",
         100,
         kRankedWin,
         1,
         1.0f,
         {{0, 100}, {1, 3000}},
         360},
        {"a draw keeps the points", 1234, kRankedDraw, 2, 0.0f, {{0, 1234}, {1, 99}}, 1234},
        {"the most points stay after a win",
         9999999,
         kRankedWin,
         1,
         1.0f,
         {{0, 9999999}, {1, 9999999}},
         9999999},
        {"0 stays after a loss", 0, kRankedLoss, 0, 0.0f, {{0, 0}, {1, 5000}}, 0},
        {"the loss weight stops at 5",
         9000,
         kRankedLoss,
         1,
         0.0f,
         {{0, 9000}, {1, 9000}, {2, 9000}},
         8740},
        {"uneven points, a win in float32",
         1337,
         kRankedWin,
         2,
         0.37f,
         {{0, 1337}, {1, 2011}, {2, 1499}},
         1396},
        {"uneven points, a loss in float32",
         1337,
         kRankedLoss,
         1,
         0.0f,
         {{0, 1337}, {1, 2011}, {2, 1499}},
         1296},
        {"uneven points, a four-player win",
         733,
         kRankedWin,
         1,
         0.1f,
         {{0, 733}, {1, 700}, {2, 701}, {3, 703}},
         824},
        {"a heavy loss against weaker players",
         4321,
         kRankedLoss,
         2,
         0.0f,
         {{0, 4321}, {1, 1000}, {2, 1001}},
         3950},
        {"one player alone: the average is its own points",
         500,
         kRankedWin,
         0,
         0.5f,
         {{0, 500}},
         590},
        {"no player listed: the average is its own points", 500, kRankedWin, 0, 0.5f, {}, 590},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(computeRankingPoints(gameOf(c)), c.expected);
    }
}

// The average leaves out the local player's entry (by its slot, which need not be its place in
// the list) and divides by the opponents' count; with no opponent it is the player's own points
// rather than 0.
TEST(RankingPoints, TheOpponentsAverage) {
    const std::vector<LRankedPlayer> three{{0, 100}, {1, 300}, {2, 600}};
    EXPECT_EQ(opponentsAveragePoints({100, kRankedWin, 0, 0.0f, three, 0}), 450.0f);
    EXPECT_EQ(opponentsAveragePoints({300, kRankedWin, 0, 0.0f, three, 1}), 350.0f);
    const std::vector<LRankedPlayer> gap{{0, 700}, {1, 700}, {3, 500}};
    EXPECT_EQ(opponentsAveragePoints({500, kRankedWin, 0, 0.0f, gap, 3}), 700.0f);
    EXPECT_EQ(computeRankingPoints({500, kRankedWin, 2, 1.0f, gap, 3}), 700u);
    const std::vector<LRankedPlayer> alone{{0, 100}};
    EXPECT_EQ(opponentsAveragePoints({700, kRankedWin, 0, 0.0f, alone, 0}), 700.0f);
    EXPECT_EQ(opponentsAveragePoints({700, kRankedWin, 0, 0.0f, {}, 0}), 700.0f);
}

TEST(RankingPoints, SettlingMarksTheUploadPendingForEveryOutcome) {
    const std::vector<LRankedPlayer> two{{0, 1234}, {1, 1234}};
    for (std::int32_t outcome : {kRankedWin, kRankedLoss, kRankedDraw}) {
        SaveRecord record;
        record.rankingPoints = 1234;
        const std::uint32_t points = settleRankedGame(record, {1234, outcome, 0, 1.0f, two, 0});
        EXPECT_EQ(record.rankingPoints, points);
        EXPECT_EQ(record.rankingUploadPending, 1) << "outcome " << outcome;
        if (outcome == kRankedDraw) EXPECT_EQ(points, 1234u);
    }
}

TEST(RankingPoints, TheGradeStep) {
    struct Case {
        const char* what;
        bool rankKnown;
        std::uint32_t points, rank, entries;
        std::int32_t grade;
        bool pending;
    } const cases[] = {
        {"unknown rank: grade 0, nothing changed", false, 500, 1, 100, 0, false},
        {"first of a hundred", true, 500, 1, 100, 6, true},
        {"30 of 100", true, 500, 30, 100, 1, true},
        {"fewer than ten entries", true, 500, 1, 9, 0, false},
        {"new points alone", false, 501, 1, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRecord record;
        record.rankKnown = c.rankKnown;
        record.rankingPoints = 500;
        record.rankTitleGrade = 0;
        EXPECT_EQ(applyRankedGradeStep(record, c.points, c.rank, c.entries), c.grade);
        EXPECT_EQ(record.rankTitleGrade, c.grade);
        EXPECT_EQ(record.rankingPoints, c.points);
        EXPECT_EQ(record.rankingUploadPending, c.pending ? 1 : 0);
    }
}

TEST(RankingPoints, WinRateTexts) {
    struct Case {
        std::uint32_t wins, losses;
        const char16_t* text;
    } const cases[] = {
        {0, 0, u"  0.0%"},       {1, 0, u"100.0%"},
        {0, 1, u"  0.0%"},       {1, 2, u" 33.3%"},
        {2, 1, u" 66.6%"},       {9999999, 0, u"100.0%"},
        {1, 9999999, u"  0.0%"}, {9999999, 9999999, u" 50.0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatWinRate(c.wins, c.losses), c.text) << c.wins << " of " << c.wins + c.losses;
}

TEST(RankingPoints, ResultRowsShowDashesUntilTheRankIsKnown) {
    struct Case {
        const char* what;
        LRankedResultInput input;
        const char16_t *rankClass, *rank, *points;
        LRankedChange classChange, rankChange, pointsChange;
    } const cases[] = {
        {"rank known clear",
         {false, false, true, 2, 5, 40, 12, 800, 960},
         u"-",
         u"-",
         u"-",
         LRankedChange::None,
         LRankedChange::None,
         LRankedChange::None},
        {"better place and more points",
         {false, true, true, 2, 3, 40, 12, 800, 960},
         u"Guardian",
         u"12 (+28)",
         u"960 (+160)",
         LRankedChange::Up,
         LRankedChange::Up,
         LRankedChange::Up},
        {"worse place and fewer points",
         {false, true, true, 3, 2, 12, 40, 960, 800},
         u"Knight",
         u"40 (-28)",
         u"800 (-160)",
         LRankedChange::Down,
         LRankedChange::Down,
         LRankedChange::Down},
        {"no change",
         {false, true, true, 3, 3, 12, 12, 960, 960},
         u"Guardian",
         u"12",
         u"960",
         LRankedChange::None,
         LRankedChange::None,
         LRankedChange::None},
        {"first known ranking: no change shown",
         {false, true, false, 0, 3, 0, 12, 0, 960},
         u"Guardian",
         u"12",
         u"960",
         LRankedChange::None,
         LRankedChange::None,
         LRankedChange::None},
        {"Japanese",
         {true, true, true, 2, 3, 40, 12, 800, 960},
         u"親衛隊",
         u"12位（+28）",
         u"960（+160）",
         LRankedChange::Up,
         LRankedChange::Up,
         LRankedChange::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LRankedResultRows rows = rankedResultRows(c.input);
        EXPECT_EQ(rows.rankClass.text, c.rankClass);
        EXPECT_EQ(rows.rank.text, c.rank);
        EXPECT_EQ(rows.points.text, c.points);
        EXPECT_EQ(rows.rankClass.change, c.classChange);
        EXPECT_EQ(rows.rank.change, c.rankChange);
        EXPECT_EQ(rows.points.change, c.pointsChange);
    }
}
