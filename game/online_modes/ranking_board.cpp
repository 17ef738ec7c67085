/*
 * Turns the leaderboard client's last download into the text rows of the ranking screen.
 * LRankingBoard holds the current tab, requestDownload looks up that tab's range in kTabDownloads,
 * and rows later reads whatever the client has. The download must therefore be done before rows is
 * called, or the rows will not belong to the tab. Each entry passes through entryRow, which clamps
 * the numbers and cleans the name before shortening it.
 */
#include "game/online_modes/ranking_board.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "game/online_modes/rank_titles.h"
#include "game/online_modes/ranking_points.h"
#include "game/save/progress.h"

namespace ranking_board {
namespace lb = steam_leaderboard;

// For the player's own tab, start and end are offsets from the player's rank; for the world top
// they are ranks counted from 1. Both -5..5 and 1..11 span eleven entries, matching kRankingRows.
struct TabDownload {
    int kind, start, end;
};
// By tab: around the player, the world top, the friends top.
constexpr TabDownload kTabDownloads[3] = {
    {lb::kAroundUser, -5, 5},
    {lb::kGlobal, 1, 11},
    {lb::kFriends, 1, 11},
};

bool isControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}
bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::int32_t keptWithin(std::int32_t value) {
    return std::clamp<std::int32_t>(value, 0, std::int32_t(kMaxRankingPoints));
}

LRankingRow entryRow(int row, bool japanese, std::int32_t total, const LTextMeasure& measure) {
    const std::int32_t rank = keptWithin(lb::getEntryRank(row));
    std::int32_t grade = lb::getEntryDetail(row);
    // With a known entry count the title is worked out from the current rank, and the stored
    // detail value is dropped.
    if (total != 0) grade = rankTitleGrade(std::uint32_t(rank), std::uint32_t(total));
    return {formatWString(u"%d", rank),
            shortenToWidth(cleanLeaderboardName(lb::getEntryName(row)), kRankingNameWidth, measure),
            std::u16string(getRankTitle(grade, japanese)),
            formatWString(u"%d", keptWithin(lb::getEntryScore(row)))};
}
}  // namespace ranking_board

int rankingTabLeft(int tab) {
    return tab == 0 ? 1 : tab == 1 ? 2 : 0;
}

int rankingTabRight(int tab) {
    return tab == 0 ? 2 : tab == 2 ? 1 : 0;
}

std::u16string cleanLeaderboardName(std::u16string_view name) {
    using namespace ranking_board;
    std::u16string clean;
    for (std::size_t i = 0; i < name.size() && clean.size() < kRankingNameUnits; ++i) {
        const char16_t unit = name[i];
        // A valid low surrogate is consumed together with its high one below, so one that arrives
        // here has no partner.
        if (isControl(unit) || isLowSurrogate(unit)) continue;
        if (isHighSurrogate(unit)) {
            // A pair is kept whole or not at all.
            if (i + 1 >= name.size() || !isLowSurrogate(name[i + 1])) continue;
            // With 31 units kept, a pair would end at 33, so the name stops there rather than
            // being split.
            if (clean.size() + 2 > kRankingNameUnits) break;
            clean += unit;
            clean += name[++i];
            continue;
        }
        clean += unit;
    }
    return clean;
}

std::u16string shortenToWidth(std::u16string_view text, float limit, const LTextMeasure& measure) {
    using namespace ranking_board;
    if (measure(text) <= limit) return std::u16string(text);
    // The full text is already known to be too wide, so the first try is one unit shorter: "ABCDE"
    // tries "ABCD...", then "ABC...", down to "..." alone.
    for (std::size_t length = text.size(); length-- > 0;) {
        // A cut here would leave a high surrogate without its low half.
        if (length > 0 && isHighSurrogate(text[length - 1])) continue;  // not inside a pair
        std::u16string shortened(text.substr(0, length));
        shortened += u"...";
        if (measure(shortened) < limit) return shortened;
    }
    // Reached when even the dots are not narrower than the limit; they are returned all the same.
    return u"...";
}

// Both calls are ignored while the leaderboards do not run.
LRankingBoard::LRankingBoard() {
    steam_leaderboard::setRankingErrorListener(this);
}

LRankingBoard::~LRankingBoard() {
    // Without this, an error reported later would call a destroyed board.
    steam_leaderboard::setRankingErrorListener(nullptr);
}

bool LRankingBoard::requestDownload() {
    using namespace ranking_board;
    lb::selectLeaderboard(0);
    const TabDownload& d = kTabDownloads[tab_];
    return lb::downloadEntries(d.kind, d.start, d.end);
}

LRankingRows LRankingBoard::rows(bool japanese, std::int32_t total,
                                 const LTextMeasure& measure) const {
    using namespace ranking_board;
    LRankingRows rows;
    const int downloaded = lb::getDownloadedCount();
    // Entries beyond the eleventh are not read, and places without an entry get dashes.
    for (int i = 0; i < kRankingRows; ++i)
        rows[std::size_t(i)] = i < downloaded ? entryRow(i, japanese, total, measure)
                                              : LRankingRow{u"-", u"-", u"-", u"-"};
    return rows;
}
