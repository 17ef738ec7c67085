// Leaderboards of the Steam stand-in: the boards the application defines, each a list of scores
// by user id, kept in the file "leaderboards" of the stand-in's storage (steam_api.h). Finds,
// uploads and downloads are calls: each returns a call id (0 when it could not start) and its
// answer arrives in runCallbacks() as a record carrying that id. Downloaded entries stay until
// the stand-in stops. With a lobby directory named by AMBRELLE_LOBBY, finds, uploads and
// downloads go to the boards the directory hosts, through the game's lobby client
// (steam_matchmaking.h), and are answered the same way; entryCount is then the count the last
// download of that board brought (0 before one).
// Any thread may call; calls are serialised.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform::steam {
using CallId = std::uint64_t;
using LeaderboardHandle = std::uint64_t;  // 0 names no board
using EntriesHandle = std::uint64_t;      // 0 names no download

// Details kept per entry at most; longer uploads keep their first values.
inline constexpr std::size_t kLeaderboardDetailsMax = 64;

enum class UploadMethod : std::int32_t { KeepBest = 1, ForceUpdate = 2 };
// Which entries a download names: ranks start..end; start..end around the user's own rank
// (0 its own row); or the user and the friends, whose ranks are then those of the whole board.
enum class EntriesRequest : std::int32_t { Global = 0, AroundUser = 1, Friends = 2 };

struct LeaderboardFindResult {
    static constexpr int kCallbackId = 1104;
    CallId call;
    LeaderboardHandle board;  // 0 when no board has that name
    bool ioFailure;
};

struct LeaderboardScoresDownloaded {
    static constexpr int kCallbackId = 1105;
    CallId call;
    LeaderboardHandle board;
    EntriesHandle entries;
    std::int32_t entryCount;
    bool ioFailure;
};

struct LeaderboardScoreUploaded {
    static constexpr int kCallbackId = 1106;
    CallId call;
    LeaderboardHandle board;
    bool success;
    std::int32_t score;
    bool changed;  // the stored score changed
    std::int32_t globalRankNew;
    std::int32_t globalRankPrevious;  // 0 when the user had no entry
    bool ioFailure;
};

struct LeaderboardEntry {
    std::uint64_t userId;
    std::int32_t globalRank;  // 1 the best score
    std::int32_t score;
    std::int32_t detailCount;
};

class Leaderboards {
public:
    CallId findLeaderboard(std::string_view name);
    // Stores the signed-on user's score; KeepBest keeps a higher stored score.
    CallId uploadScore(LeaderboardHandle board, UploadMethod method, std::int32_t score,
                       std::span<const std::int32_t> details);
    CallId downloadEntries(LeaderboardHandle board, EntriesRequest request, std::int32_t start,
                           std::int32_t end);
    // One downloaded row and its first details (as many as fit); false for an unknown download
    // or row.
    bool getDownloadedEntry(EntriesHandle entries, std::int32_t row, LeaderboardEntry& entry,
                            std::span<std::int32_t> details);
    // Entries on the board; 0 for an unknown board.
    std::int32_t entryCount(LeaderboardHandle board);
};
// Null while the stand-in is not started or its user stats are missing.
Leaderboards* leaderboards();

// The boards the application defines, by name.
std::span<const std::string_view> definedLeaderboards();

// For tests: stores a score of another user as an upload of theirs would (force update), and
// makes the calls answer an I/O failure.
bool setLeaderboardScoreForTesting(std::string_view board, std::uint64_t userId, std::int32_t score,
                                   std::int32_t detail);
void setLeaderboardIoFailureForTesting(bool failure);
}  // namespace platform::steam
