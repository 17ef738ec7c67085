/*
 * Turns type ids, levels, ranks and room wishes into the strings the character panel shows.
 * Language 1 selects Japanese and any other value English throughout. Type ids are range-checked
 * before the type table is read, so the party and host lines, which build on charaDisplayName, get
 * an empty name for an unknown id. The functions keep no state and return their strings by value.
 */
#include "game/hud/hud_panel_texts.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "game/app/room_condition_tables.h"
#include "game/objects/chara_type_init.h"
#include "game/objects/chara_type_param.h"

namespace {
// The count at which the revival wait ends, at 60 counts to the second: 30 seconds.
constexpr int kReviveTotal = 1800;

bool isCharacterType(int typeId) {
    return typeId >= 1 && typeId < kCharaTypeIdCount;
}

const char16_t* pick(const RoomConditionText& text, int language) {
    return language == 1 ? text.japanese : text.english;
}

LRoomConditionText conditionRow(const RoomConditionRow& row, int option, int language) {
    // A wish outside the row's options shows the nearest one: 7 in a row of three becomes 2. The
    // inner max keeps the upper bound at 0 for a row without options, since clamp needs its bounds
    // in order.
    option = std::clamp(option, 0, std::max(row.optionCount - 1, 0));
    return {pick(row.label, language), pick(row.options[std::size_t(option)], language)};
}
}  // namespace

std::u16string charaDisplayName(int typeId, int language) {
    if (!isCharacterType(typeId)) return {};
    const char16_t* name = charaTypeParam(typeId).shortName[language == 1 ? 0 : 1];
    // A type may have no name in a language; the null pointer must not reach the string
    // constructor.
    return name ? name : u"";
}

int panelPictureAnimation(int typeId) {
    return isCharacterType(typeId) ? charaTypeParam(typeId).previewAnimBase : 0;
}

std::u16string partyNameLine(int typeId, int level, int playType, int language) {
    const std::u16string name = charaDisplayName(typeId, language);
    if (isStandardVersus(playType)) return name;
    return formatWString(u"%ls Lv.%d", name.c_str(), level);
}

std::u16string leaderboardRankText(int rank, int language) {
    const bool japanese = language == 1;
    if (rank == 0) return japanese ? u"---△" : u"---";
    return formatWString(japanese ? u"%d△" : u"%d", rank);
}

std::u16string reviveCountdownText(int reviveCount) {
    if (reviveCount == 0) return u"  ";
    // The count runs upwards while the text runs down: 1 gives 1799 / 60 + 1 = 30, 1740 gives 60 /
    // 60 + 1 = 2, and 1800 gives 1.
    return formatWString(u"%2d", (kReviveTotal - reviveCount) / 60 + 1);
}

std::u16string hostLineText(int typeId, int level, bool random, int playType, int language) {
    const bool japanese = language == 1;
    const std::u16string name = charaDisplayName(typeId, language);
    if (isStandardVersus(playType)) {
        if (random) return japanese ? u"オーナーキャラ：ランダム" : u"Host Character: Random";
        return formatWString(japanese ? u"オーナーキャラ：%ls" : u"Host Character: %ls",
                             name.c_str());
    }
    if (random)
        return formatWString(
            japanese ? u"オーナーキャラ：ランダム Lv.%d" : u"Host Character: Random Lv.%d", level);
    return formatWString(japanese ? u"オーナーキャラ：%ls Lv.%d" : u"Host Character: %ls Lv.%d",
                         name.c_str(), level);
}

std::optional<std::vector<LRoomConditionText>> roomConditionTexts(int playType,
                                                                  const std::array<int, 4>& wishes,
                                                                  int language) {
    const RoomConditionTable table = roomWishTable(playType);
    // The size test guards the four fixed row reads; a shorter table falls through to nullopt.
    if (playType >= 6 && playType <= 11 && table.rows.size() >= 4) {
        std::vector<LRoomConditionText> rows;
        for (std::size_t i = 0; i < 4; ++i)
            rows.push_back(conditionRow(table.rows[i], wishes[i], language));
        return rows;
    }
    // The second versus row takes its option from wishes[2], not wishes[1]; the wish index does
    // not follow the row index here.
    if ((playType == 12 || playType == 14) && table.rows.size() >= 2)
        return std::vector<LRoomConditionText>{conditionRow(table.rows[0], wishes[0], language),
                                               conditionRow(table.rows[1], wishes[2], language)};
    return std::nullopt;
}
