// What the ranking screen shows of the ranked leaderboard: three tabs (around the player's own
// rank, the world top, the top among the player and friends), each eleven rows of rank, name,
// title and score read from the leaderboard client's last download. Rows are outside data: a
// name is cleaned of control characters and shortened with "..." to fit its column, ranks and
// scores are kept within 0..9,999,999, and a row's detail value reaches the title only through
// the rank title table. The board listens to the leaderboard client's errors while it lives.
// Main thread only.
//
//   LRankingBoard board;                 // the first tab is the world top
//   board.requestDownload();             // later steps: board.downloadDone()
//   auto rows = board.rows(japanese, steam_leaderboard::getLeaderboardEntryCount(), measure);
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/online/lobby/steam_leaderboards.h"

inline constexpr int kRankingRows = 11;
inline constexpr int kRankingTabAroundUser = 0, kRankingTabWorldTop = 1, kRankingTabFriendsTop = 2;
// The name column's width in screen pixels.
inline constexpr float kRankingNameWidth = 145.0f;
// Units of a leaderboard name looked at, at most: a longer name is cut before it is measured.
inline constexpr std::size_t kRankingNameUnits = 32;

struct LRankingRow {
    std::u16string rank, name, title, score;  // each "-" on a row without an entry
};
using LRankingRows = std::array<LRankingRow, kRankingRows>;
// The drawn width of a text in pixels.
using LTextMeasure = std::function<float(std::u16string_view)>;

// KEY_LEFT turns 0 -> 1 -> 2 -> 0, KEY_RIGHT 0 -> 2 -> 1 -> 0.
int rankingTabLeft(int tab);
int rankingTabRight(int tab);

// A leaderboard name without control characters (C0, DEL, C1) nor a broken surrogate, at most
// kRankingNameUnits units.
std::u16string cleanLeaderboardName(std::u16string_view name);
// The text when it is not wider than `limit`, else its longest prefix that, followed by "...",
// is narrower than `limit`.
std::u16string shortenToWidth(std::u16string_view text, float limit, const LTextMeasure& measure);

class LRankingBoard final : public steam_leaderboard::IRankingErrorReciever {
public:
    // Becomes the leaderboard client's error listener when the leaderboards run.
    LRankingBoard();
    ~LRankingBoard();
    LRankingBoard(const LRankingBoard&) = delete;
    LRankingBoard& operator=(const LRankingBoard&) = delete;

    int tab() const { return tab_; }
    void turnLeft() { tab_ = rankingTabLeft(tab_); }
    void turnRight() { tab_ = rankingTabRight(tab_); }

    // Selects the leaderboard and asks for the current tab's rows; false when it could not start.
    bool requestDownload();
    bool downloadDone() const { return steam_leaderboard::isDownloadDone(); }
    // The rows of the last download; `total` is the board's entry count (0: each row's title
    // comes from its detail value rather than from its rank).
    LRankingRows rows(bool japanese, std::int32_t total, const LTextMeasure& measure) const;

    // Whether the leaderboard client reported an error since the board was made.
    bool errorSeen() const { return errorSeen_; }
    void onRankingError(std::int32_t code) override { errorSeen_ = true; }

private:
    int tab_ = kRankingTabWorldTop;
    bool errorSeen_ = false;
};
