// The stored form of the Steam stand-in's leaderboards: the file "leaderboards", little-endian,
// written and read field by field:
//   "ALBD", u32 version 2, u32 board count (at most 16), then per board:
//   u16 name length (1..64), the name's bytes, u32 score count (at most 1,000,000), then per
//   score: u64 user id, i32 score, u64 upload sequence, u16 detail count (at most 64), the
//   details as i32, u16 persona length (at most 128), the persona's bytes (UTF-8).
// Version 1 is the same without the persona: files written before the boards kept personas are
// still read (every persona empty), and a file whose personas are all empty is written as
// version 1, so that a program that knows only version 1 still reads it.
// Decoding checks every count against its limit and against the bytes that remain, and refuses
// trailing bytes. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::steam::detail {
struct LeaderboardFile {
    struct Score {
        std::uint64_t userId = 0;
        std::int32_t score = 0;
        std::uint64_t sequence = 0;
        std::vector<std::int32_t> details;
        // The user's persona at its last upload (UTF-8); empty when none was kept.
        std::string persona;
    };
    struct Board {
        std::string name;
        std::vector<Score> scores;
    };
    std::vector<Board> boards;
};

inline constexpr std::uint32_t kLeaderboardFileVersion = 2;
inline constexpr std::uint32_t kLeaderboardFileVersionWithoutPersonas = 1;
inline constexpr std::size_t kLeaderboardFileMaxPersona = 128;
inline constexpr std::size_t kLeaderboardFileMaxBoards = 16;
inline constexpr std::size_t kLeaderboardFileMaxName = 64;
inline constexpr std::size_t kLeaderboardFileMaxScores = 1000000;
inline constexpr std::size_t kLeaderboardFileMaxDetails = 64;

// A board's scores in memory, as stored: best first, that is by score, then the earlier upload
// (the lower sequence) of two equal scores.
inline bool isBetterScore(const LeaderboardFile::Score& a, const LeaderboardFile::Score& b) {
    return a.score != b.score ? a.score > b.score : a.sequence < b.sequence;
}
void sortBestFirst(std::vector<LeaderboardFile::Score>& scores);
// Index of the user's score, or -1.
int rowOfUser(const std::vector<LeaderboardFile::Score>& scores, std::uint64_t userId);

// Lists and names beyond the limits are cut to them.
std::string encodeLeaderboardFile(const LeaderboardFile& file);
// Nothing for a file that is not exactly one well-formed record.
std::optional<LeaderboardFile> decodeLeaderboardFile(std::string_view bytes);
}  // namespace platform::steam::detail
