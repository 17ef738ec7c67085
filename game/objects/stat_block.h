// Fighting values: six stats (Attack, Defence, Mind, Speed, Vitality, Piety) with an affinity
// and a class byte. A type's weights give the proportions, the level curve the total, equipment
// adds to them. Characters keep their stats within 1..160. Pure functions; any thread.
#pragma once

#include <array>
#include <cstdint>

enum LStat : int {
    kStatAttack,
    kStatDefence,
    kStatMind,
    kStatSpeed,
    kStatVitality,
    kStatPiety,
    kStatCount
};

struct StatBlock {
    std::uint8_t affinity = 0;
    std::uint8_t cls = 0;  // class 8 also regenerates hit points
    std::array<std::int16_t, kStatCount> stats{};

    std::int16_t& operator[](int stat) { return stats[stat]; }
    std::int16_t operator[](int stat) const { return stats[stat]; }
    friend bool operator==(const StatBlock&, const StatBlock&) = default;
};

// One row of the item table as the stats see it.
struct LItemStats {
    std::array<std::int16_t, kStatCount> changes{};
    std::uint16_t effectKind = 0;
};

inline constexpr int kMinLevel = 1, kMaxLevel = 99;
inline constexpr std::int16_t kStatCeiling = 160;

// Points a level hands out over the weights: 0 at level 1, 465 at 99 (levels outside 1..99 are
// looked up at the nearest end).
int levelPoints(int level);
// Each stat's share of a level's points: int(p / sum x weight), the rest one point at a time in
// the order Vitality, Piety, Attack, Defence, Mind, Speed.
std::array<std::int16_t, kStatCount> levelShares(const StatBlock& weights, int level);

// out's six stats := the level's shares (affinity and class left alone).
void computeLevelStats(StatBlock& out, const StatBlock& weights, int level);
// Adds the level's shares; each share is also written into partyEntry when given.
void addLevelGrowth(StatBlock& stats, std::array<std::int16_t, kStatCount>* partyEntry,
                    const StatBlock& weights, int level);
void addItemStats(StatBlock& stats, const LItemStats& item);
void clampStatsMax(StatBlock& stats);
void clampStatsMin(StatBlock& stats);
// (value x 3880 >> 6) + 300 for value read as 16 bits unsigned: maxHp from Vitality, maxMp from
// Piety.
std::int16_t maxFromStat(std::int16_t value);
// out := b's changes minus a's (affinity and class 0).
void computeEquipStatDelta(StatBlock& out, const LItemStats& a, const LItemStats& b);
