// The ranked versus points rule, the grade step and the result panel's values: the worked games,
// the weights at the edges (no points, the most points), the doubling by player count, the
// opponents' average without opponents, and the rows a player reads before a first known rank.
#include "game/online_modes/ranking_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online_modes/ranked_result_texts.h"
#include "game/save/save_record.h"

namespace {
// One game put to the points rule and the points expected after it. In rows that list the local
// player, oldPoints repeats that player's own entry, so keep the two equal when adding one.
struct PointsCase {
    const char* what;
    std::uint32_t oldPoints;
    std::int32_t outcome;
    std::int32_t place;
    float health;
    std::vector<LRankedPlayer> players;  // slot 0 is the local player
    std::uint32_t expected;
};

// The closing 0 names slot 0 as the local player's, so a case's list must give that slot to the
// local player.
LRankedGame gameOf(const PointsCase& c) {
    return {c.oldPoints, c.outcome, c.place, c.health, c.players, 0};
}

// n players in slots 0..n-1, all with the same points.
std::vector<LRankedPlayer> alike(int n, std::int32_t points) {
    std::vector<LRankedPlayer> players;
    // Slot 0 gets the same points as the rest, so the opponents' average equals the player's own
    // and strength shifts nothing. With n = 1 there is no opponent at all.
    for (int slot = 0; slot < n; ++slot) players.push_back({slot, points});
    return players;
}
}  // namespace

TEST(RankingPoints, TheRuleGivesTheWorkedResults) {
    const std::vector<LRankedPlayer> uneven{{0, 1337}, {1, 2011}, {2, 1499}};
    const std::vector<LRankedPlayer> unevenFour{{0, 733}, {1, 700}, {2, 701}, {3, 703}};
    const std::vector<LRankedPlayer> weaker{{0, 4321}, {1, 1000}, {2, 1001}};
    const std::vector<LRankedPlayer> stronger{{0, 100}, {1, 3000}};
    const std::vector<LRankedPlayer> drawn{{0, 1234}, {1, 99}};
    const std::vector<LRankedPlayer> atZero{{0, 0}, {1, 5000}};
    // Two players double the change: a place 1 win at full health gives (50 + 20 + 10) x 2 = 160,
    // so 500 becomes 660. Against much stronger opponents the extra stops at 50: 100 + (80 + 50) x
    // 2 = 360. The same loss costs 70 among three players and 140 between two. The rows at 0 and
    // 9999999 hold the two ends of the range, and the last two show that a list with only the
    // player counts like an empty one.
    const PointsCase cases[] = {
        {"equal points, place 1, full health", 500, kRankedWin, 1, 1.0f, alike(2, 500), 660},
        {"a win at 0 points is doubled", 0, kRankedWin, 1, 1.0f, alike(2, 0), 160},
        {"a four-player win is doubled", 500, kRankedWin, 3, 1.0f, alike(4, 500), 900},
        {"a three-player win is not", 500, kRankedWin, 2, 1.0f, alike(3, 500), 680},
        {"a two-player loss is doubled", 1000, kRankedLoss, 0, 0.0f, alike(2, 1000), 860},
        {"a three-player loss is not", 1000, kRankedLoss, 0, 0.0f, alike(3, 1000), 930},
        {"place 3 of four has base 0", 2000, kRankedLoss, 3, 0.0f, alike(4, 2000), 1960},
        {"a place beyond 3 counts as 3", 2000, kRankedLoss, 7, 0.0f, alike(4, 2000), 1960},
        {"stronger opponents: at most 50 more", 100, kRankedWin, 1, 1.0f, stronger, 360},
        {"uneven points, a win", 1337, kRankedWin, 2, 0.37f, uneven, 1396},
        {"uneven points, a loss", 1337, kRankedLoss, 1, 0.0f, uneven, 1296},
        {"uneven points, a four-player win", 733, kRankedWin, 1, 0.1f, unevenFour, 824},
        {"a heavy loss against weaker players", 4321, kRankedLoss, 2, 0.0f, weaker, 3950},
        {"a draw keeps the points", 1234, kRankedDraw, 2, 0.0f, drawn, 1234},
        {"the most points stay", 9999999, kRankedWin, 1, 1.0f, alike(2, 9999999), 9999999},
        {"0 stays after a loss", 0, kRankedLoss, 0, 0.0f, atZero, 0},
        {"the loss weight stops at 5", 9000, kRankedLoss, 1, 0.0f, alike(3, 9000), 8740},
        {"alone: the average is its own", 500, kRankedWin, 0, 0.5f, alike(1, 500), 590},
        {"nobody listed: the same", 500, kRankedWin, 0, 0.5f, {}, 590},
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
    // Without slot 0 the average is (300 + 600) / 2 = 450; without slot 1 it is (100 + 600) / 2 =
    // 350. These are exact in a float, so plain equality is enough.
    const std::vector<LRankedPlayer> three{{0, 100}, {1, 300}, {2, 600}};
    EXPECT_EQ(opponentsAveragePoints({100, kRankedWin, 0, 0.0f, three, 0}), 450.0f);
    EXPECT_EQ(opponentsAveragePoints({300, kRankedWin, 0, 0.0f, three, 1}), 350.0f);
    // Slot 3 sits at index 2 here. Taking the slot for an index would leave nobody out and give
    // 1900 / 3, about 633, instead of 700.
    const std::vector<LRankedPlayer> gap{{0, 700}, {1, 700}, {3, 500}};
    EXPECT_EQ(opponentsAveragePoints({500, kRankedWin, 0, 0.0f, gap, 3}), 700.0f);
    // Three players, so no doubling: the even place 2 win is worth 180, and opponents 200 points
    // stronger add 20, taking 500 to 700.
    EXPECT_EQ(computeRankingPoints({500, kRankedWin, 2, 1.0f, gap, 3}), 700u);
    // The list says 100 but the game says 700, which shows that the fallback reads the game's own
    // points and not the entry.
    const std::vector<LRankedPlayer> alone{{0, 100}};
    EXPECT_EQ(opponentsAveragePoints({700, kRankedWin, 0, 0.0f, alone, 0}), 700.0f);
    EXPECT_EQ(opponentsAveragePoints({700, kRankedWin, 0, 0.0f, {}, 0}), 700.0f);
}

TEST(RankingPoints, SettlingMarksTheUploadPendingForEveryOutcome) {
    const std::vector<LRankedPlayer> two{{0, 1234}, {1, 1234}};
    for (std::int32_t outcome : {kRankedWin, kRankedLoss, kRankedDraw}) {
        // A fresh record for each outcome, or the pending mark left by the first would hide a
        // missing one later.
        SaveRecord record;
        record.rankingPoints = 1234;
        const std::uint32_t points = settleRankedGame(record, {1234, outcome, 0, 1.0f, two, 0});
        EXPECT_EQ(record.rankingPoints, points);
        EXPECT_EQ(record.rankingUploadPending, 1) << "outcome " << outcome;
        // A draw leaves the points alone yet still asks for an upload.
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
    // The record starts at 500 points and grade 0, so the pending mark tells whether the step
    // changed either. First of 9 stays at grade 0 and marks nothing, while 501 points mark it even
    // with the rank unknown.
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
    // The rate is cut, not rounded (2 of 3 reads 66.6), and padded to six characters so the values
    // line up. No games reads as 0.0%. The large counts guard the arithmetic: 9999999 x 1000 no
    // longer fits 32 bits.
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

namespace {
// The class, rank and points rows as read: "Guardian | 12 (+28) | 960 (+160)".
std::u16string shownRows(const LRankedResultRows& rows) {
    // Each row's text already carries its change in brackets, so one string checks values and
    // differences together.
    return rows.rankClass.text + u" | " + rows.rank.text + u" | " + rows.points.text;
}
// Their markers: '+' up, '-' down, '=' none.
std::string rowMarkers(const LRankedResultRows& rows) {
    // The marks follow the order of shownRows: class, rank, points.
    std::string marks;
    for (const LRankedResultRow* row : {&rows.rankClass, &rows.rank, &rows.points})
        marks += row->change == LRankedChange::Up     ? '+'
                 : row->change == LRankedChange::Down ? '-'
                                                      : '=';
    return marks;
}
}  // namespace

TEST(RankingPoints, ResultRowsShowDashesUntilTheRankIsKnown) {
    struct Case {
        const char* what;
        // The inputs are Japanese text, rank known now, ranking known before, then old and new
        // pairs of grade, rank and points. A smaller rank is better, so 40 to 12 reads (+28) and
        // is marked up. Without an earlier ranking the old zeros are no baseline, so 0 to 960
        // points shows no change.
        LRankedResultInput input;
        const char16_t* shown;
        const char* markers;
    } const cases[] = {
        {"rank known clear", {false, false, true, 2, 5, 40, 12, 800, 960}, u"- | - | -", "==="},
        {"better place, more points",
         {false, true, true, 2, 3, 40, 12, 800, 960},
         u"Guardian | 12 (+28) | 960 (+160)",
         "+++"},
        {"worse place, fewer points",
         {false, true, true, 3, 2, 12, 40, 960, 800},
         u"Knight | 40 (-28) | 800 (-160)",
         "---"},
        {"no change", {false, true, true, 3, 3, 12, 12, 960, 960}, u"Guardian | 12 | 960", "==="},
        {"first known ranking: no change shown",
         {false, true, false, 0, 3, 0, 12, 0, 960},
         u"Guardian | 12 | 960",
         "==="},
        {"Japanese",
         {true, true, true, 2, 3, 40, 12, 800, 960},
         u"親衛隊 | 12位（+28） | 960（+160）",
         "+++"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LRankedResultRows rows = rankedResultRows(c.input);
        EXPECT_EQ(shownRows(rows), c.shown);
        EXPECT_EQ(rowMarkers(rows), c.markers);
    }
}
