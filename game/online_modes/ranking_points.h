// The ranked versus points rule: how one game moves the local player's ranking points, and the
// grade step that brings the save record's points and rank title grade up to date. All the
// arithmetic is float32 in a fixed order (the build forbids contraction), so every machine and
// every build gives the same points for the same game. Pure functions; any thread.
//
//   const LRankedPlayer players[] = {{0, 500}, {1, 500}};
//   const std::uint32_t points =
//       computeRankingPoints({.oldPoints = 500, .outcome = kRankedWin, .place = 1,
//                             .healthRatio = 1.0f, .players = players, .localSlot = 0});  // 660
#pragma once

#include <cstdint>
#include <span>

struct SaveRecord;

inline constexpr std::int32_t kRankedWin = 0, kRankedLoss = 1, kRankedDraw = 2;
inline constexpr std::uint32_t kMaxRankingPoints = 9999999;

// One human player of the game, as the party was built: its player slot and its points.
struct LRankedPlayer {
    std::int32_t slot = 0;
    std::int32_t rankingPoints = 0;
};

struct LRankedGame {
    std::uint32_t oldPoints = 0;         // the local player's points before the game
    std::int32_t outcome = kRankedDraw;  // kRankedWin, kRankedLoss, anything else a draw
    std::int32_t place = 0;    // defeated before the local player (0 = defeated first); 0..3 used
    float healthRatio = 0.0f;  // the winner's HP / max HP for a win, else 0
    std::span<const LRankedPlayer> players;  // every human player, the local one included
    std::int32_t localSlot = 0;
};

// The local player's points after the game, 0..9,999,999. A win gains 1..1000, a loss costs
// 1..1000, a draw keeps them.
std::uint32_t computeRankingPoints(const LRankedGame& game);

// The average of the opponents' points, the local player's own points when there is none.
float opponentsAveragePoints(const LRankedGame& game);

// Settles the game into the record: its ranking points become the game's result and the upload
// is marked pending, whatever the outcome (a draw too), so that a lost upload never loses them.
// Answers the new points.
std::uint32_t settleRankedGame(SaveRecord& record, const LRankedGame& game);

// The grade step: the new grade is the rank title grade of (rank, entries) once the record's
// rank is known, else 0; a change of points or grade marks the upload pending; the record takes
// both. Answers the new grade.
std::int32_t applyRankedGradeStep(SaveRecord& record, std::uint32_t newPoints,
                                  std::uint32_t newRank, std::uint32_t newEntries);
