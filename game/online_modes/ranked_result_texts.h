// The values of the ranked versus result panel as the player reads them: the win rates, and the
// class, rank and points rows with their changes. Until the player's rank has been read from the
// leaderboard once (rank known clear) those three rows show "-". Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>

// wins x 100 / (wins + losses) as " 33.3%": the whole part in three places and the first
// decimal digit, truncated; no games (or one) divide by 1; kept within 0..100.
std::u16string formatWinRate(std::uint32_t wins, std::uint32_t losses);

// Which way a row moved: its marker shows up, down or nothing.
enum class LRankedChange : std::int8_t { None, Up, Down };

struct LRankedResultInput {
    bool japanese = false;
    bool rankKnown = false;            // the save record's flag now
    bool rankingKnownAtStart = false;  // a change is shown only after a first known ranking
    std::int32_t oldGrade = 0, newGrade = 0;
    std::uint32_t oldRank = 0, newRank = 0;
    std::uint32_t oldPoints = 0, newPoints = 0;
};

struct LRankedResultRow {
    std::u16string text;
    LRankedChange change = LRankedChange::None;
};

struct LRankedResultRows {
    LRankedResultRow rankClass, rank, points;
};

LRankedResultRows rankedResultRows(const LRankedResultInput& input);
