/*
 * Turns the raw numbers of a ranked result into the strings and up or down markers of its panel.
 * rankedResultRows answers dashes until a rank is known; after that it clamps the grades, caps
 * ranks and points through keptValue, and lets changedValue pick the plain or the changed format.
 * formatWinRate stands apart and computes in integers alone.
 */
#include "game/online_modes/ranked_result_texts.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "game/online_modes/rank_titles.h"
#include "game/online_modes/ranking_points.h"

namespace ranked_result_texts {
// The cap makes the later narrowing to std::int32_t lossless, and the signed 64-bit answer lets
// two values be subtracted without unsigned wraparound.
std::int64_t keptValue(std::uint32_t value) {
    return std::min<std::int64_t>(value, kMaxRankingPoints);
}

// "%d (+%d)" style text of a value that may have moved; `up` when the move is a gain for the
// player (a smaller rank is a better place).
LRankedResultRow changedValue(std::int64_t oldValue, std::int64_t newValue, bool smallerIsBetter,
                              bool showChange, std::u16string_view plain,
                              std::u16string_view changed) {
    // The values compared are already capped, so a move wholly above the cap shows as no change.
    if (!showChange || oldValue == newValue)
        return {formatWString(plain, std::int32_t(newValue)), LRankedChange::None};
    const bool up = smallerIsBetter ? newValue < oldValue : newValue > oldValue;
    const std::int64_t size = newValue > oldValue ? newValue - oldValue : oldValue - newValue;
    // The sign tells gain or loss, not the arithmetic direction: rank 10 to 7 reads "7 (+3)" and
    // is marked Up.
    return {formatWString(changed, std::int32_t(newValue), up ? u"+" : u"-", std::int32_t(size)),
            up ? LRankedChange::Up : LRankedChange::Down};
}
}  // namespace ranked_result_texts

std::u16string formatWinRate(std::uint32_t wins, std::uint32_t losses) {
    // Widened before adding, so two large 32-bit counts cannot wrap.
    const std::uint64_t games = std::uint64_t(wins) + losses;
    const std::uint64_t divisor = games > 1 ? games : 1;
    // Tenths of a percent, truncated; kept within 0..100 %.
    const std::uint64_t tenths =
        std::min<std::uint64_t>(std::uint64_t(wins) * 1000 / divisor, 1000);
    // One win and two losses give 1000 / 3 = 333 tenths, shown as " 33.3%".
    return formatWString(u"%3d.%d%%", std::int32_t(tenths / 10), std::int32_t(tenths % 10));
}

LRankedResultRows rankedResultRows(const LRankedResultInput& in) {
    using namespace ranked_result_texts;
    if (!in.rankKnown) return {{u"-"}, {u"-"}, {u"-"}};
    LRankedResultRows rows;
    const std::int32_t oldGrade = std::clamp(in.oldGrade, 0, 6);
    const std::int32_t newGrade = std::clamp(in.newGrade, 0, 6);
    rows.rankClass.text = std::u16string(getRankTitle(newGrade, in.japanese));
    // The class row marks a change by its marker alone; its text is just the new title.
    if (in.rankingKnownAtStart && oldGrade != newGrade)
        rows.rankClass.change = newGrade > oldGrade ? LRankedChange::Up : LRankedChange::Down;
    const bool show = in.rankingKnownAtStart;
    rows.rank =
        changedValue(keptValue(in.oldRank), keptValue(in.newRank), true, show,
                     in.japanese ? u"%d位" : u"%d", in.japanese ? u"%d位（%s%d）" : u"%d (%s%d)");
    rows.points = changedValue(keptValue(in.oldPoints), keptValue(in.newPoints), false, show, u"%d",
                               in.japanese ? u"%d（%s%d）" : u"%d (%s%d)");
    return rows;
}
