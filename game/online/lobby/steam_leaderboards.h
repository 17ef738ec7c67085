// The ranked versus leaderboard client: it finds the application's one leaderboard at start-up,
// uploads the player's score with one detail value (the new score always replaces the stored
// one), downloads a range of at most 100 rows (global ranks, around the player's own rank, or
// the player and friends) and tells one error listener about failures. Every operation is
// started, then polled frame by frame: the answers arrive through the Steam callbacks, which
// the main thread runs once per drawn frame. No failure stops the game: without a leaderboard
// the queries answer "not started" and online play goes without rankings.
//
// The process keeps one client, made by startLeaderboards() and freed by stopLeaderboards().
// Main thread only; startLeaderboards() alone takes a lock.
//
//   steam_leaderboard::startLeaderboards(steam_leaderboard::kLeaderboardNameTable[0]);
//   ... later frames: getLeaderboardState() == 1, then downloadEntries(kGlobal, 1, 10),
//   ... isDownloadDone(), then getEntryRank(row) and getEntryName(row) for each downloaded row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace steam_leaderboard {
class IRankingErrorReciever {
public:
    // 1 the find failed, 2 the upload failed, 3 the download failed.
    virtual void onRankingError(std::int32_t code) = 0;

protected:
    ~IRankingErrorReciever() = default;
};

inline constexpr std::int32_t kErrorFind = 1;
inline constexpr std::int32_t kErrorUpload = 2;
inline constexpr std::int32_t kErrorDownload = 3;

// The download kinds.
inline constexpr int kGlobal = 0;
inline constexpr int kAroundUser = 1;
inline constexpr int kFriends = 2;

inline constexpr int kMaxRows = 100;
// Detail values kept per row; a longer requested range keeps this many.
inline constexpr int kMaxDetails = 64;

// The application's leaderboards by row; the name matches the one configured for the
// application.
inline constexpr std::array<const char*, 1> kLeaderboardNameTable = {"AMBRELLE_RANKED_VERSUS"};

// Starts the client and the find of the named leaderboard; false when Steam's user, utils or
// user stats are missing or memory runs out (then nothing is started). A second call while
// started does nothing and answers true.
bool startLeaderboards(const char* name);
// Frees the client; the queries answer "not started" again.
void stopLeaderboards();

// Borrowed until replaced or cleared (null); ignored while not started.
void setRankingErrorListener(IRankingErrorReciever* listener);
// Makes table row `row` the current client, except in the drawn frame in which the
// leaderboards were started.
void selectLeaderboard(int row);
// The start-in-progress flag: set by the mode that starts the leaderboards, cleared at the
// beginning of every drawn frame.
void setLeaderboardStartFlag();
void clearLeaderboardStartFlag();
bool isLeaderboardStartInProgress();

// -1 not started or the find failed, 0 the find runs, 1 the leaderboard was found.
int getLeaderboardState();
// Starts the find of table row `row`'s name again; false while not started, for a row outside
// the table or while a find still runs.
bool findLeaderboardAgain(int row);
// True when not started.
bool isFindDone();
bool isDownloadDone();
bool isUploadDone();
// Uploads the score with one detail value (null for 0); false without a found leaderboard.
bool uploadScore(std::int32_t score, const std::int32_t* detail);
// Ranks start..end (kGlobal), start..end around the player's rank, 0 its own (kAroundUser), or
// the player and friends (kFriends); false without a found leaderboard, for an unknown kind or
// when end - start < 1.
bool downloadEntries(int kind, int start, int end);
// The player's own row and the next, when started.
bool downloadAroundUser();
// 0 when not started.
std::int32_t getLeaderboardEntryCount();
std::int32_t getDownloadedCount();
// The row's global rank; 0 when not started or for a row that was not downloaded.
std::int32_t getEntryRank(int row);
std::int32_t getEntryScore(int row);
// The row's first detail value; 0 as getEntryRank().
std::int32_t getEntryDetail(int row);
// The row's user's persona name; empty as getEntryRank().
std::u16string getEntryName(int row);
// The first downloaded row of the signed-on user (by user id), else -1.
int findOwnRow();
}  // namespace steam_leaderboard
