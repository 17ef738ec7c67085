/*
 * Uses the grade as the index into a fixed table of title pairs. The views point at string
 * literals, so a result stays valid for the program's life.
 */
#include "game/online_modes/rank_titles.h"

#include <array>

namespace rank_titles {
struct TitlePair {
    std::u16string_view english, japanese;
};
constexpr std::array<TitlePair, 7> kTitles{{
    {u"Peasant", u"市民"},
    {u"Soldier", u"兵士"},
    {u"Knight", u"騎士"},
    {u"Guardian", u"親衛隊"},
    {u"Hero", u"英雄"},
    {u"Lord", u"四天王"},
    {u"Goddess", u"王"},
}};
}  // namespace rank_titles

std::u16string_view getRankTitle(std::int32_t grade, bool japanese) {
    using namespace rank_titles;
    // Cast unchecked, a negative grade would become a huge index.
    const TitlePair& pair = grade >= 0 && grade < std::int32_t(kTitles.size())
                                ? kTitles[std::size_t(grade)]
                                : kTitles[0];
    return japanese ? pair.japanese : pair.english;
}
