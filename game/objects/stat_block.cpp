/*
 * Turns a level and a set of weights into six stat gains, and applies gains, item changes and
 * limits to a stat block. The total comes from a table built at compile time and is split by
 * weight, with the rounding loss dealt out so that no point is lost. The additions do not limit
 * their results; keeping stats within range is left to the two clamps, which the caller runs.
 */
#include "game/objects/stat_block.h"

#include <algorithm>

namespace {

// Totals by level + 1.
constexpr std::array<std::uint32_t, 101> makeLevelTable() {
    std::array<std::uint32_t, 101> table{0, 0, 30, 32, 34, 36, 38, 40, 42, 45, 48, 51, 55};
    // From index 13 on the steps are an even 5, so index 100 holds 60 + 5 x 87 = 495.
    for (int i = 13; i < 101; ++i) table[i] = 60 + 5 * std::uint32_t(i - 13);
    return table;
}
constexpr std::array<std::uint32_t, 101> kLevelStatTable = makeLevelTable();
static_assert(kLevelStatTable.size() == kMaxLevel + 2 && kLevelStatTable[100] == 495);

constexpr std::array<int, kStatCount> kRestOrder = {kStatVitality, kStatPiety, kStatAttack,
                                                    kStatDefence,  kStatMind,  kStatSpeed};

// Adds modulo 65536, so overflow wraps instead of being undefined: 32767 + 1 gives -32768, and a
// negative b still subtracts.
std::int16_t add16(std::int16_t a, int b) {
    return std::int16_t(std::uint16_t(a) + std::uint16_t(b));
}

}  // namespace

int levelPoints(int level) {
    level = std::clamp(level, kMinLevel, kMaxLevel);
    // Level 10 reads index 11, so it gives 51 - 30 = 21 points.
    return int(kLevelStatTable[level + 1]) - 30;
}

std::array<std::int16_t, kStatCount> levelShares(const StatBlock& weights, int level) {
    const int points = levelPoints(level);
    int sum = 0;
    for (std::int16_t w : weights.stats) sum += w;
    // All-zero weights divide by 1 instead of 0; every share is then 0 and the whole total is
    // dealt out below.
    const float factor = float(points) / float(sum != 0 ? sum : 1);
    std::array<std::int16_t, kStatCount> shares{};
    int rest = points;
    for (int i = 0; i < kStatCount; ++i) {
        shares[i] = std::int16_t(int(factor * float(weights.stats[i])));
        rest -= shares[i];
    }
    // One point at a time round the order: rest / 6 to each, the remainder to the first ones.
    if (rest > 0) {
        // Six equal weights of 10 at level 10 get int(3.5) = 3 each, which leaves 3 of 21;
        // Vitality, Piety and Attack rise to 4.
        for (int i = 0; i < kStatCount; ++i)
            shares[kRestOrder[i]] =
                add16(shares[kRestOrder[i]], rest / kStatCount + (i < rest % kStatCount));
    }
    return shares;
}

void computeLevelStats(StatBlock& out, const StatBlock& weights, int level) {
    out.stats = levelShares(weights, level);
}

void addLevelGrowth(StatBlock& stats, std::array<std::int16_t, kStatCount>* partyEntry,
                    const StatBlock& weights, int level) {
    const std::array<std::int16_t, kStatCount> shares = levelShares(weights, level);
    for (int i = 0; i < kStatCount; ++i) stats[i] = add16(stats[i], shares[i]);
    if (partyEntry) *partyEntry = shares;
}

void addItemStats(StatBlock& stats, const LItemStats& item) {
    for (int i = 0; i < kStatCount; ++i) stats[i] = add16(stats[i], item.changes[i]);
}

void clampStatsMax(StatBlock& stats) {
    for (std::int16_t& s : stats.stats) s = std::min(s, kStatCeiling);
}

void clampStatsMin(StatBlock& stats) {
    for (std::int16_t& s : stats.stats) s = std::max<std::int16_t>(s, 1);
}

std::int16_t maxFromStat(std::int16_t value) {
    // The factor is 60.625 in whole numbers: 1 gives 60 + 300 = 360, and the ceiling of 160 gives
    // 9700 + 300 = 10000.
    return std::int16_t((std::uint32_t(std::uint16_t(value)) * 3880 >> 6) + 300);
}

void computeEquipStatDelta(StatBlock& out, const LItemStats& a, const LItemStats& b) {
    out.affinity = out.cls = 0;
    for (int i = 0; i < kStatCount; ++i) out[i] = std::int16_t(b.changes[i] - a.changes[i]);
}
