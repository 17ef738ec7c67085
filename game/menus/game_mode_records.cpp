/*
 * Holds the table of what each mode owns and builds a record's members from its row. The
 * constructor sizes the containers by the row's counts and makes the texts through makeModeText;
 * the destructor empties them in the opposite order. A change to a row therefore changes what the
 * record holds without any change to the code below.
 */
#include "game/menus/game_mode_records.h"

#include "game/ui/fixed_text.h"

namespace {
using T = LModeTexts;
constexpr std::uint8_t kDialog = kListensToDialogs;

// The base row of the eight numbered test screens: nothing but one counter. testScreen copies it
// and fills in the name.
constexpr LGameModeMembers kTestScreen{"", 0, 0, 0, {}, 0, 0, 1, false};
constexpr LGameModeMembers sample(const char* name) {
    return {name, 0, 22, 0, {}, 0, 0, 0, false};
}
constexpr LGameModeMembers testScreen(const char* name) {
    LGameModeMembers row = kTestScreen;
    row.className = name;
    return row;
}
constexpr LGameModeMembers debugMenu(const char* name) {
    return {name, 0, 2, 1, {}, 0, 0, 0, false};
}
}  // namespace

// Indexed by mode id, so the order of the rows must not change. The values follow the field order
// of LGameModeMembers, and trailing fields left out take their defaults. The equipment row, for
// example, reads: dialogs, 24 references, 2 reference lists, 1 + 2 + 1 = 4 texts, no wide strings,
// 1 plain list and 3 counters.
const std::array<LGameModeMembers, kGameModeCount> kGameModeMembers{{
    {"LGameMode_init", kListensToRanking, 0, 0, {}, 0, 0, 0, false},
    debugMenu("LGameMode_title_debug"),
    debugMenu("LGameMode_debug_languageSelect"),
    debugMenu("LGameMode_debug_agingSpeedSelect"),
    {"LGameMode_setting", kDialog, 21, 0, {}, 9, 0, 0, false, 2},
    {"LGameMode_boot_logo", 0, 1, 0, {}, 0, 0, 2, false},
    {"LGameMode_op_movie", 0, 0, 0, {}, 0, 0, 1, false},
    {"LGameMode_title", 0, 18, 0, {T{16, 1}, T{1024, 1}}, 0, 0, 1, false},
    {"LGameMode_stage", 0, 0, 0, {}, 0, 0, 1, true},
    {"LGameMode_selectQuest", 0, 10, 3, {T{1024, 2}, T{256, 1}, T{64, 1}}, 0, 0, 0, false},
    {"LGameMode_selectChara", 0, 11, 4, {T{1024, 2}, T{64, 1}, T{256, 1}}, 0, 0, 2, false},
    {"LGameMode_questResult", 0, 10, 1, {T{1024, 2}, T{16, 3}, T{32, 1}}, 0, 2, 4, false},
    {"LGameMode_levelUp", kDialog, 47, 0, {}, 0, 0, 0, false},
    {"LGameMode_equip", kDialog, 24, 2, {T{1024, 1}, T{64, 2}, T{256, 1}}, 0, 1, 3, false},
    {"LGameMode_shop", kDialog, 19, 1, {T{1024, 1}, T{64, 2}, T{256, 1}}, 0, 0, 0, false},
    {"LGameMode_option", kDialog, 9, 0, {}, 0, 0, 0, false},
    {"LGameMode_option_selectInitChara",
     kDialog,
     11,
     4,
     {T{1024, 1}, T{64, 1}, T{256, 1}},
     0,
     0,
     0,
     false},
    {"LGameMode_selectPlayMode",
     kListensToInvitations,
     8,
     1,
     {T{1024, 1}, T{256, 1}},
     0,
     0,
     1,
     false},
    {"LGameMode_matchingTopMenu",
     kDialog | kListensToPassword,
     9,
     1,
     {T{1024, 1}, T{256, 1}},
     0,
     0,
     1,
     false},
    {"LGameMode_net_init",
     kDialog | kListensToRoomSearch | kListensToRoomWish | kListensToRanking,
     0,
     0,
     {},
     0,
     0,
     1,
     false},
    {"LGameMode_net_exit", 0, 0, 0, {}, 0, 0, 2, false},
    {"LGameMode_net_roomList", 0, 10, 2, {T{1024, 2}, T{256, 1}, T{64, 1}}, 0, 1, 2, false},
    {"LGameMode_net_room", 0, 38, 0, {T{16, 4}, T{32, 8}, T{1024, 1}}, 12, 1, 4, false},
    {"LGameMode_net_setupGame", 0, 0, 0, {}, 0, 0, 1, false},
    {"LGameMode_net_ranking", kListensToRanking, 7, 0, {T{64, 44}}, 0, 0, 1, false},
    {"LGameMode_net_rankVersusResult",
     kDialog | kListensToRanking,
     14,
     0,
     {T{16, 13}, T{24, 2}},
     0,
     0,
     0,
     false},
    // The first counter is the previews' 8-bit value, which starts at 2.
    {"LGameMode_test_preview_character", 0, 0, 0, {}, 0, 0, 6, false, 0, 2},
    {"LGameMode_test_preview_stage", 0, 0, 0, {}, 0, 0, 7, false, 0, 2},
    {"LGameMode_test_tamsel", 0, 8, 1, {}, 0, 0, 0, false},
    sample("LGameMode_test_wendro"),
    sample("LGameMode_test_fenno"),
    sample("LGameMode_test_orvik"),
    sample("LGameMode_test_lisbort"),
    sample("LGameMode_test_sample"),
    testScreen("LGameMode_test_001"),
    testScreen("LGameMode_test_002"),
    testScreen("LGameMode_test_003"),
    testScreen("LGameMode_test_004"),
    testScreen("LGameMode_test_005"),
    testScreen("LGameMode_test_006"),
    testScreen("LGameMode_test_007"),
    testScreen("LGameMode_test_008"),
}};
static_assert(kGameModeMembers.size() == kGameModeCount);

namespace {
// Casts back to the class that was created before deleting, so the right destructor runs whether
// or not the base class has a virtual one.
template <class Text>
void deleteText(RFontText* text) {
    delete static_cast<Text*>(text);
}
// The object and its deleter must name the same Text: the pointer type no longer shows which class
// it holds.
template <class Text>
LModeTextPtr makeText() {
    return LModeTextPtr(new Text, &deleteText<Text>);
}
}  // namespace

LModeTextPtr makeModeText(std::uint16_t capacity) {
    switch (capacity) {
        case 16:
            return makeText<LText16>();
        case 24:
            return makeText<LText24>();
        case 32:
            return makeText<LText32>();
        case 64:
            return makeText<LText64>();
        case 128:
            return makeText<LText128>();
        case 256:
            return makeText<LText256>();
        case 1024:
            return makeText<LText1024>();
        default:
            // A unique_ptr with a function pointer as deleter cannot be made without one, so a
            // deleter is passed even here; it is not called for a null pointer.
            return LModeTextPtr(nullptr, &deleteText<LText16>);
    }
}

// The id is used as an index without a check, so the caller must pass a valid one; LGameModeClass
// asserts this at compile time. The row is pointed to, not copied.
LGameMode_record::LGameMode_record(int id) : row_(&kGameModeMembers[std::size_t(id)]) {
    rsonValues.resize(row_->rsonValues);
    refs.resize(row_->countedRefs);
    refLists.resize(row_->refLists);
    // Texts are stored in row order. The online room's {16, 4}, {32, 8}, {1024, 1} gives 13 texts:
    // 0 to 3 hold 16 glyphs, 4 to 11 hold 32, and 12 holds 1024. Unused entries have count 0 and
    // add nothing.
    for (const LModeTexts& t : row_->texts)
        for (int i = 0; i < t.count; ++i) texts.push_back(makeModeText(t.capacity));
    wideStrings.resize(row_->wideStrings);
    plainLists.resize(row_->plainLists);
    counters.assign(row_->counters, 0);
    // Many rows have no counters, and front() on an empty vector is undefined. For mode 26 the six
    // counters become 2, 0, 0, 0, 0, 0.
    if (!counters.empty()) counters.front() = row_->firstCounter;
}

// Members go in the reverse order of their making.
LGameMode_record::~LGameMode_record() {
    // The texts and references are popped one at a time from the back because clear() does not
    // promise an order among the elements of a vector.
    counters.clear();
    plainLists.clear();
    wideStrings.clear();
    while (!texts.empty()) texts.pop_back();
    refLists.clear();
    while (!refs.empty()) refs.pop_back();
    rsonValues.clear();
}
