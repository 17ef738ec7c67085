/*
 * Keeps the rows of the room search and room wish tables as constants, and the option chosen in
 * each row as changeable state beside them. The two lookups pick a row table by play type, and for
 * the search also by room role, and pair it with its selections. Rows and selections match by
 * index, so a row added, removed or moved needs the same change in Selections.
 */
#include "game/app/room_condition_tables.h"

namespace {
using Row = RoomConditionRow;

constexpr RoomConditionText kCreate{u"この内容で作成", u"Create Room"};
constexpr RoomConditionText kSearch{u"この内容で探す", u"Search with Filters"};
constexpr RoomConditionText kLobbyMessage{u"このルームメッセージを表示する", u"Set Lobby Message"};
constexpr RoomConditionText kArea{u"サーチエリア", u"Opponent Filter"};
constexpr RoomConditionText kFriend{u"フレンド", u"Friend"};
constexpr RoomConditionText kClosest{u"近　　（公開）", u"Closest Public"};
constexpr RoomConditionText kAround{u"遠　　（公開）", u"Around Public"};
constexpr RoomConditionText kHalfway{u"半球内（公開）", u"Halfway World Public"};
constexpr RoomConditionText kAny{u"全て　（公開）", u"Any Public"};
constexpr RoomConditionText kAnyone{u"誰でも", u"Anyone"};

// An action row has 1 where the rows with options have 0, and it has no options. In the tables
// below, option rows start at 40 and step by 16, and the action row sits 32 under the last of
// them: 40, 56, then 88.
constexpr Row action(RoomConditionText label, float top) {
    return {label, 1, top, 0, {}};
}
// The number before the options is how many are filled in. Their order matters, because a
// selection is an index into them: 2 is kAround here.
constexpr Row kAreaRow{kArea, 0, 40, 5, {kFriend, kClosest, kAround, kHalfway, kAny}};
// Without kFriend each option moves down by one, so kAround is 1 here; that is why ranked starts
// with 1 where versus starts with 2.
constexpr Row kPublicAreaRow{kArea, 0, 40, 4, {kClosest, kAround, kHalfway, kAny}};
// In the option lists the outer braces open the std::array and the array inside it, and the next
// ones open the first text.
constexpr Row kRankRow{{u"公開のランク", u"Opponent's Rank"},
                       0,
                       56,
                       3,
                       {{{u"自分と同程度", u"Equal Rank"},
                         {u"自分より強い公開", u"Higher Rank"},
                         {u"誰とでも", u"Anyone"}}}};
constexpr Row kMatchCountRow{{u"プレイ人数", u"Player Count"},
                             0,
                             72,
                             4,
                             {{{u"２人対戦", u"2P Match"},
                               {u"３人対戦", u"3P Match"},
                               {u"４人対戦", u"4P Match"},
                               {u"指定しない", u"Any"}}}};
constexpr Row kSkillRow{
    {u"熟練度", u"Skill Level"},
    0,
    40,
    4,
    {{kAnyone, {u"初心者", u"Beginner"}, {u"中級者", u"Normal"}, {u"上級者", u"Expert"}}}};
constexpr RoomConditionText kPreferred{u"使用キャラクター", u"Preferred Characters"};
// Four of the eight entries are filled and the rest stay empty; the rows using this list therefore
// give 4 as their option count.
constexpr std::array<RoomConditionText, 8> kPreferredOptions{
    {kAnyone,
     {u"王国ヒーローキャラ", u"Valdorian Heroes"},
     {u"村人兵士キャラ", u"Villagers & Soldiers"},
     {u"モンスターキャラ", u"Monsters"}}};

constexpr std::array<Row, 2> kHostRows{{
    {{u"参加条件", u"Opponent Filter"},
     0,
     40,
     2,
     {{{u"フレンドのみ参加", u"Friends Only"}, {u"誰でも参加", u"Open to All"}}}},
    action(kCreate, 72),
}};
constexpr std::array<Row, 2> kCoopRows{{kAreaRow, action(kSearch, 72)}};
constexpr std::array<Row, 3> kQuestRows{{
    kAreaRow,
    {{u"プレイ人数", u"Player Count"},
     0,
     56,
     4,
     {{{u"２人クエスト", u"2P Quest"},
       {u"３人クエスト", u"3P Quest"},
       {u"４人クエスト", u"4P Quest"},
       {u"指定しない", u"Any"}}}},
    action(kSearch, 88),
}};
constexpr std::array<Row, 4> kVersusRows{
    {kAreaRow, kRankRow, kMatchCountRow, action(kSearch, 104)}};
constexpr std::array<Row, 4> kRankedRows{
    {kPublicAreaRow, kRankRow, kMatchCountRow, action(kSearch, 104)}};
constexpr std::array<Row, 5> kQuestWishRows{{
    kSkillRow,
    {{u"使用キャラのレベル", u"Character Level"},
     0,
     56,
     5,
     {{kAnyone,
       {u"レベル1～レベル25", u"Lv. 1 to 25"},
       {u"レベル25～レベル50", u"Lv 25 to 50"},
       {u"レベル50～レベル75", u"Lv 50 to 75"},
       {u"レベル75～レベル99", u"Lv 75 to 99"}}}},
    {kPreferred, 0, 72, 4, kPreferredOptions},
    {{u"プレイスタイル", u"Play Style"},
     0,
     88,
     5,
     {{{u"自由", u"Free"},
       {u"効率重視プレイ", u"Efficient"},
       {u"のんびりプレイ", u"Relaxed"},
       {u"慎重（命大事）プレイ", u"Cautious"},
       {u"バーストひかえめプレイ", u"Limited Burst"}}}},
    action(kLobbyMessage, 120),
}};
constexpr std::array<Row, 3> kVersusWishRows{
    {kSkillRow, {kPreferred, 0, 56, 4, kPreferredOptions}, action(kLobbyMessage, 88)}};

// The starting choices, one entry for each row in row order. For quest, {2, 3, 0} means Around
// Public, player count Any, and an unused 0 for the action row. The wish tables start at 0
// throughout, which is Anyone or Free.
struct Selections {
    std::array<std::int32_t, 2> host{1, 0};
    std::array<std::int32_t, 2> coop{2, 0};
    std::array<std::int32_t, 3> quest{2, 3, 0};
    std::array<std::int32_t, 4> versus{2, 2, 3, 0};
    std::array<std::int32_t, 4> ranked{1, 2, 3, 0};
    std::array<std::int32_t, 5> questWish{};
    std::array<std::int32_t, 3> versusWish{};
};
// One set for the whole process: choices last from one lookup to the next until
// resetRoomSelections().
Selections g_selections;
}  // namespace

RoomConditionTable roomSearchTable(int roomRole, int playType) {
    Selections& s = g_selections;
    // The role is tested first, so a host gets the same two rows whatever the play type.
    if (roomRole == 1) return {kHostRows, s.host};
    if (playType == 6) return {kCoopRows, s.coop};
    if (playType >= 7 && playType <= 11) return {kQuestRows, s.quest};
    if (playType == 12 || playType == 14) return {kVersusRows, s.versus};
    if (playType == 13) return {kRankedRows, s.ranked};
    // Other play types give an empty table, so callers must cope with having no rows.
    return {};
}

RoomConditionTable roomWishTable(int playType) {
    Selections& s = g_selections;
    if (playType >= 6 && playType <= 11) return {kQuestWishRows, s.questWish};
    if (playType == 12 || playType == 14) return {kVersusWishRows, s.versusWish};
    return {};
}

void resetRoomSelections() {
    // Assigning a fresh Selections brings back the defaults written in the struct, so a default
    // changed there also changes what a reset gives.
    g_selections = Selections{};
}
