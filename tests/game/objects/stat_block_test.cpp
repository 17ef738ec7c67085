/*
 * Checks how a level becomes stat points, how those are shared out by weights, and how shares and
 * item changes alter a StatBlock. Sharing works in two stages: each stat gets its weight's part
 * rounded down, then the points left over go round one at a time, starting at Vitality. Growth
 * adds such shares to existing stats, while computing level stats sets them from the shares alone.
 */
#include "game/objects/stat_block.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

StatBlock weights(std::array<std::int16_t, kStatCount> w) {
    StatBlock b;
    b.stats = w;
    return b;
}

// From level 11 up the expected values fit 25 + 5 x (level - 11), which gives 465 at level 99.
TEST(LevelStats, PointsByLevel) {
    const struct {
        int level, points;
    } cases[] = {
        {1, 0},    {2, 2}, {8, 15}, {11, 25},   {12, 30},   {13, 35},
        {99, 465}, {0, 0}, {-5, 0}, {100, 465}, {5000, 465}};  // outside 1..99: the nearest end
    for (const auto& c : cases) EXPECT_EQ(levelPoints(c.level), c.points) << c.level;
}

TEST(LevelStats, SharesFollowTheWeightsAndTheRestGoesRound) {
    // Type 1's normal weights at level 99: 465 over a sum of 29.
    const std::array<std::int16_t, kStatCount> shares =
        levelShares(weights({10, 4, 3, 7, 4, 1}), 99);
    // The factor is about 16.03, so the floors are 160, 64, 48, 112, 64 and 16, together 464.
    const float f = 465.0f / 29;
    const std::array<int, kStatCount> floors = {int(f * 10), int(f * 4), int(f * 3),
                                                int(f * 7),  int(f * 4), int(f * 1)};
    const int rest = 465 - std::accumulate(floors.begin(), floors.end(), 0);
    ASSERT_EQ(rest, 1);  // to Vitality
    EXPECT_EQ(shares,
              (std::array<std::int16_t, kStatCount>{
                  std::int16_t(floors[0]), std::int16_t(floors[1]), std::int16_t(floors[2]),
                  std::int16_t(floors[3]), std::int16_t(floors[4] + 1), std::int16_t(floors[5])}));
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 465);
}

TEST(LevelStats, ZeroWeightsHandEverythingOutByTheRest) {
    // 30 points at level 12, six each; 35 at 13: Vitality, Piety, Attack, Defence, Mind get a
    // sixth.
    EXPECT_EQ(levelShares(weights({0, 0, 0, 0, 0, 0}), 12),
              (std::array<std::int16_t, kStatCount>{5, 5, 5, 5, 5, 5}));
    // Five full rounds use 30 of the 35 points; the last five miss index 3, which comes last in
    // the round.
    EXPECT_EQ(levelShares(weights({0, 0, 0, 0, 0, 0}), 13),
              (std::array<std::int16_t, kStatCount>{6, 6, 6, 5, 6, 6}));
    // Two points do not fill a round, which shows its start: index 4, then index 5.
    EXPECT_EQ(levelShares(weights({0, 0, 0, 0, 0, 0}), 2),
              (std::array<std::int16_t, kStatCount>{0, 0, 0, 0, 1, 1}));
}

TEST(LevelStats, GrowthAddsAndReportsShares) {
    StatBlock stats = weights({10, 4, 3, 7, 4, 1});
    stats.affinity = 3;
    std::array<std::int16_t, kStatCount> party{};
    addLevelGrowth(stats, &party, weights({10, 4, 3, 7, 4, 1}), 1);
    EXPECT_EQ(stats, [] {
        StatBlock s = weights({10, 4, 3, 7, 4, 1});
        s.affinity = 3;
        return s;
    }());  // level 1 adds nothing
    // The single weight takes all 30 points, so Attack goes from 10 to 40, while party receives
    // the share of 30 and not the new total.
    addLevelGrowth(stats, &party, weights({1, 0, 0, 0, 0, 0}), 12);
    EXPECT_EQ(stats[kStatAttack], 40);
    EXPECT_EQ(party, (std::array<std::int16_t, kStatCount>{30, 0, 0, 0, 0, 0}));
    StatBlock out;
    // The class is set beforehand to show that computing the stats leaves it as it was.
    out.cls = 7;
    computeLevelStats(out, weights({1, 0, 0, 0, 0, 0}), 12);
    EXPECT_EQ(out[kStatAttack], 30);
    EXPECT_EQ(out.cls, 7);
}

TEST(StatBlocks, ItemsClampsAndMaxima) {
    // With the sword, Attack comes to 170 and is cut to 160; Defence comes to -2 and is raised to
    // 1.
    StatBlock s = weights({150, 1, 5, 5, 5, 5});
    LItemStats sword;
    sword.changes = {20, -3, 0, 0, 0, 0};
    addItemStats(s, sword);
    clampStatsMax(s);
    clampStatsMin(s);
    EXPECT_EQ(s[kStatAttack], 160);
    EXPECT_EQ(s[kStatDefence], 1);
    EXPECT_EQ(maxFromStat(160), 10000);
    EXPECT_EQ(maxFromStat(1), 360);
    LItemStats shield;
    shield.changes = {0, 8, 0, 0, 0, 0};
    StatBlock delta;
    // A leftover value that the delta must clear. The changes are shield minus sword: 0 - 20 = -20
    // and 8 - (-3) = 11.
    delta.affinity = 4;
    computeEquipStatDelta(delta, sword, shield);
    EXPECT_EQ(delta.affinity, 0);
    EXPECT_EQ(delta.stats, (std::array<std::int16_t, kStatCount>{-20, 11, 0, 0, 0, 0}));
}

}  // namespace
