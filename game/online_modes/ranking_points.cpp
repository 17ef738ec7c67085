/*
 * Works out what a ranked game does to the player's points and writes it into the save record.
 * computeRankingPoints averages the opponents, takes winGain or lossAmount by outcome, drops the
 * fraction and clamps the total, and settleRankedGame stores the result. applyRankedGradeStep
 * comes later, once the rank is read, because its grade depends on that rank.
 */
#include "game/online_modes/ranking_points.h"

#include <algorithm>
#include <cmath>

#include "game/save/progress.h"
#include "game/save/save_record.h"

namespace ranking_points {
// Base loss by place: defeated first loses most.
constexpr float kLossBase[4] = {50.0f, 32.0f, 16.0f, 0.0f};

// Stronger opponents raise the gain and high own points shrink it. With e = a = 500, c = 1, full
// health and two players: (50 + 20 + 10 + 0) * 2 = 160.
float winGain(float e, float a, float c, float healthRatio, std::size_t n) {
    const float f = std::clamp((a - e) / 20.0f, -50.0f, 50.0f);
    // Zero points are handled apart to avoid dividing by zero; they get the same factor, 2, as 500
    // points or fewer.
    const float g = e == 0.0f ? 2.0f : std::clamp(1000.0f / e, 0.0f, 2.0f);
    float gain = healthRatio * 50.0f + 20.0f + c * 10.0f + f;
    gain = gain * g;
    gain = gain * (n == 4 ? 2.0f : 1.0f);
    return std::clamp(gain, 1.0f, 1000.0f);
}

// With e = a = 500, place 0 and two players: (50 + 20 - 0) * 0.5 * 2 = 70. Far stronger opponents
// can push the sum below zero, and the last clamp then still takes 1 point.
float lossAmount(float e, float a, int place, std::size_t n) {
    const float f = std::clamp((a - e) / 20.0f, -50.0f, 50.0f);
    const float g = std::clamp(e / 1000.0f, 0.0f, 5.0f);
    float loss = kLossBase[place] + 20.0f - f;
    loss = loss * g;
    loss = loss * (n == 2 ? 2.0f : 1.0f);
    return std::clamp(loss, 1.0f, 1000.0f);
}
}  // namespace ranking_points

float opponentsAveragePoints(const LRankedGame& game) {
    const float e = float(game.oldPoints);
    const std::size_t n = game.players.size();
    // With no opponent listed (a lone player, or none at all) the player's own points stand in,
    // so that absent opponents never count as players with 0 points.
    if (n <= 1) return e;
    float sum = 0.0f;
    for (const LRankedPlayer& player : game.players)
        if (player.slot != game.localSlot) sum = sum + float(player.rankingPoints);
    // Dividing by n - 1 relies on the local player being listed exactly once.
    return sum / float(n - 1);
}

std::uint32_t computeRankingPoints(const LRankedGame& game) {
    using namespace ranking_points;
    // Keeps the place a valid index into kLossBase.
    const int place = std::clamp(game.place, 0, 3);
    const std::size_t n = game.players.size();
    const float e = float(game.oldPoints);
    const float a = opponentsAveragePoints(game);
    const std::int64_t kept = std::int64_t(std::trunc(e));
    std::int64_t points = kept;
    if (game.outcome == kRankedWin) {
        // A fighter without max HP leaves no ratio (not a number): counted as no health left.
        const float health =
            std::isnan(game.healthRatio) ? 0.0f : std::clamp(game.healthRatio, 0.0f, 1.0f);
        points = kept + std::int64_t(winGain(e, a, float(place), health, n));
    } else if (game.outcome == kRankedLoss) {
        points = kept - std::int64_t(lossAmount(e, a, place, n));
    }
    // A loss at 0 points gives -1 here, which is kept at 0.
    return std::uint32_t(std::clamp<std::int64_t>(points, 0, kMaxRankingPoints));
}

std::uint32_t settleRankedGame(SaveRecord& record, const LRankedGame& game) {
    const std::uint32_t points = computeRankingPoints(game);
    record.rankingPoints = points;
    record.rankingUploadPending = 1;
    return points;
}

std::int32_t applyRankedGradeStep(SaveRecord& record, std::uint32_t newPoints,
                                  std::uint32_t newRank, std::uint32_t newEntries) {
    const std::int32_t grade = record.rankKnown ? rankTitleGrade(newRank, newEntries) : 0;
    // Compared before the record is overwritten below, or no change would ever be seen. The flag
    // is only set here, so an upload already pending stays pending.
    if (record.rankingPoints != newPoints || record.rankTitleGrade != grade)
        record.rankingUploadPending = 1;
    record.rankingPoints = newPoints;
    record.rankTitleGrade = std::uint8_t(grade);
    return grade;
}
