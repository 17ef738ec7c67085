// The sample game's words, pictures and music as the generated root holds them: the pictures and
// sheet regions a player reads carry their words in each language, equipment shows its picture on
// the field and in the lists and its description names the stats it changes, every consumable has
// a field picture of its own, the title music outlasts the idle title, every quest group has a
// looping track, and every sheet the anime sets draw from and every portrait the sequences show
// is in the root.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/files/memfs_image.h"
#include "engine/core/input/keyboard_snapshot.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/rani_view.h"
#include "engine/graphics/rtex_reader.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_format.h"
#include "game/anime/anime_sets.h"
#include "game/events/event_sequence.h"
#include "game/menus/menu_item_table.h"
#include "game/menus/setting_mode.h"
#include "game/objects/stat_block.h"
#include "game/save/save_record.h"
#include "game/shots/effect_texture_table.h"
#include "game/stage/stage_tables.h"
#include "game/ui/bustup_layer.h"
#include "tests/tools/samplegen/generated_root.h"
#include "tools/samplegen/key_hints.h"
#include "tools/samplegen/modelist_sheet.h"
#include "tools/samplegen/online_sheet.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/result_sheet.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet_layout.h"

namespace sample_game_test {

using sample_test::generatedBlock;
using sample_test::generatedRoot;

struct Region {
    int x, y, width, height;
};

// The label colour's pixels (opaque white, at 4 or 8 bits a channel) in a region of a stored
// picture, and the region's bytes; -1 when the picture cannot be read or the region lies outside.
struct Ink {
    int white = -1;
    int drawn = -1;  // pixels not wholly clear (clear pixels are all zero bytes)
    std::string bytes;
};
Ink inkIn(std::string_view path, Region r) {
    RRtexReader reader;
    if (!sample_test::openGeneratedPicture(path, reader)) return {};
    const int bytesPerPixel = reader.bitsPerPixel() / 8;
    if (r.x + r.width > reader.imageWidth() || r.y + r.height > reader.imageHeight() ||
        (bytesPerPixel != 2 && bytesPerPixel != 4))
        return {};
    Ink ink{0, 0, {}};
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint8_t* row = reader.pixelData() + std::size_t(y) * reader.rowBytes();
        for (int x = r.x; x < r.x + r.width; ++x) {
            const std::uint8_t* p = row + std::size_t(x) * std::size_t(bytesPerPixel);
            ink.white +=
                std::all_of(p, p + bytesPerPixel, [](std::uint8_t b) { return b == 0xFF; });
            ink.drawn += std::any_of(p, p + bytesPerPixel, [](std::uint8_t b) { return b != 0; });
            ink.bytes.append(reinterpret_cast<const char*>(p), std::size_t(bytesPerPixel));
        }
    }
    return ink;
}

struct LabelCase {
    const char* what;
    std::string_view english, japanese;  // the same path for a picture shared by both
    Region region;
};

constexpr std::string_view kUiEn = "/spec_win/lang_en/ui/common_all_ui.rtex";
constexpr std::string_view kUiJp = "/spec_win/lang_jp/ui/common_all_ui.rtex";
constexpr std::string_view kBodyEn = "/spec_win/lang_en/setting/vsk_STM_setting_body.rtex";
constexpr std::string_view kBodyJp = "/spec_win/lang_jp/setting/vsk_STM_setting_body.rtex";
constexpr std::string_view kCursorEn = "/spec_win/lang_en/setting/vsk_STM_setting_casol.rtex";
constexpr std::string_view kCursorJp = "/spec_win/lang_jp/setting/vsk_STM_setting_casol.rtex";
constexpr std::string_view kKeyHelp = "/spec_win/ui/usekey.rtex";

const LabelCase kLabels[] = {
    {"key help", kKeyHelp, kKeyHelp, {0, 0, 288, 126}},
    {"language help",
     "/spec_win/ui/background_apphelp_en.rtex",
     "/spec_win/ui/background_apphelp_jp.rtex",
     {0, 0, 220, 60}},
    {"quest select header",
     kUiEn,
     kUiJp,
     {kQuestHeader.x, kQuestHeader.y, kQuestHeader.width, kQuestHeader.height}},
    {"play-mode select header",
     kUiEn,
     kUiJp,
     {kPlayModeHeader.x, kPlayModeHeader.y, kPlayModeHeader.width, kPlayModeHeader.height}},
    {"versus stage select header",
     kUiEn,
     kUiJp,
     {kVersusStageHeader.x, kVersusStageHeader.y, kVersusStageHeader.width,
      kVersusStageHeader.height}},
    {"settings confirm row", kBodyEn, kBodyJp, {402, 72, 400, 80}},
    {"settings screen row", kBodyEn, kBodyJp, {40, 164, 340, 54}},
    {"settings sync row", kBodyEn, kBodyJp, {40, 224, 280, 54}},
    {"settings A key row", kBodyEn, kBodyJp, {40, 360, 260, 30}},
    {"settings B key row", kBodyEn, kBodyJp, {40, 392, 260, 30}},
    {"settings start key row", kBodyEn, kBodyJp, {40, 552, 260, 30}},
    {"settings select key row", kBodyEn, kBodyJp, {40, 584, 260, 30}},
    {"settings controller column", kBodyEn, kBodyJp, {336, 324, 170, 30}},
    {"settings keyboard column", kBodyEn, kBodyJp, {516, 324, 140, 30}},
    {"window choice", kCursorEn, kCursorJp, {1288, 42, 162, 56}},
    {"full screen choice", kCursorEn, kCursorJp, {1288, 105, 190, 56}},
    {"sync off choice", kCursorEn, kCursorJp, {1288, 170, 112, 56}},
    {"sync on choice, chosen", kCursorEn, kCursorJp, {1408, 234, 112, 56}},
};

// Each label region holds the label colour in both languages, and the languages' words differ
// where each has its own picture.
TEST(SampleGame, LabelRegionsOfTheSheetsCarryWords) {
    for (const LabelCase& c : kLabels) {
        SCOPED_TRACE(c.what);
        const Ink english = inkIn(c.english, c.region), japanese = inkIn(c.japanese, c.region);
        EXPECT_GE(english.white, 20);
        EXPECT_GE(japanese.white, 20);
        if (c.english != c.japanese) EXPECT_NE(english.bytes, japanese.bytes);
    }
}

// The window choice's rectangle reaches past the full-screen choice's start where the settings
// screen places them: in each of its three looks the part the full-screen choice covers is left
// clear, so "Window" does not run into "Full Screen".
TEST(SampleGame, TheWindowChoiceKeepsClearOfTheFullScreenChoice) {
    constexpr int kWindowRows[] = {6, 7, 8}, kFullScreenRow = 9;
    const LSettingSheetRect& full = kSettingSheetRectTable[kFullScreenRow];
    for (int row : kWindowRows) {
        SCOPED_TRACE(row);
        const LSettingSheetRect& window = kSettingSheetRectTable[std::size_t(row)];
        ASSERT_EQ(window.screenY, full.screenY);
        const int overlap = window.screenX + window.w - full.screenX;
        ASSERT_GT(overlap, 0);
        const Region covered{window.x + window.w - overlap, window.y, overlap, window.h};
        for (std::string_view sheet : {kCursorEn, kCursorJp}) {
            EXPECT_EQ(inkIn(sheet, covered).drawn, 0) << sheet;
            const Region rest{window.x, window.y, window.w - overlap, window.h};
            EXPECT_GT(inkIn(sheet, rest).drawn, 1000) << sheet;
        }
    }
}

// Pixels of a 4-bit picture bright in every channel (the small Japanese words' thin strokes seldom
// reach full white).
int brightPixels(const Ink& ink) {
    int bright = 0;
    for (std::size_t i = 0; i + 1 < ink.bytes.size(); i += 2) {
        const unsigned v =
            unsigned(std::uint8_t(ink.bytes[i])) | unsigned(std::uint8_t(ink.bytes[i + 1])) << 8;
        bright += (v & 15) >= 12 && (v >> 4 & 15) >= 12 && (v >> 8 & 15) >= 12 && v >> 12 >= 12;
    }
    return bright;
}

// Pixels of a region's picture (4 or 8 bits a channel) in the words' gold or white: opaque, red
// and green both bright.
int wordPixels(const Ink& ink, Region r) {
    const std::size_t bytesPerPixel = ink.bytes.size() / std::size_t(r.width * r.height);
    int words = 0;
    for (std::size_t i = 0; i + bytesPerPixel <= ink.bytes.size(); i += bytesPerPixel) {
        const auto at = [&](std::size_t k) { return unsigned(std::uint8_t(ink.bytes[i + k])); };
        const bool bright = bytesPerPixel == 4
                                ? at(0) >= 200 && at(1) >= 180 && at(3) >= 200
                                : (at(0) & 15) >= 12 && at(0) >> 4 >= 11 && at(1) >> 4 >= 12;
        words += bright;
    }
    return words;
}

// The online screens' tabs and the room's countdown label carry their words in each language.
TEST(SampleGame, OnlinePicturesCarryTheirLanguagesWords) {
    for (const SheetBox& box : {kRoomListTab, kMatchingTab, kCountdownLabel}) {
        SCOPED_TRACE(box.x + 1000 * box.y);
        const Region r{box.x, box.y, box.width, box.height};
        const Ink english = inkIn(kUiEn, r), japanese = inkIn(kUiJp, r);
        EXPECT_GE(brightPixels(english), 10);  // the plates hold none
        EXPECT_GE(brightPixels(japanese), 10);
        EXPECT_NE(english.bytes, japanese.bytes);
    }
}

// The character screens' headers, hints, captions and labels, the pause menu's heading and the
// quest result's prompts and level-up sign carry their words in each language: each twin holds
// words there (gold or white strokes), and the Japanese twin's differ from the English ones. The
// words stand in the same boxes in both, so nothing else of the sheets moves.
TEST(SampleGame, MenuWordsCarryTheirLanguagesWords) {
    constexpr std::string_view kModeListEn = "/spec_win/lang_en/ui/modelist_ui_B.rtex",
                               kModeListJp = "/spec_win/lang_jp/ui/modelist_ui_B.rtex",
                               kOnlineListEn = "/spec_win/lang_en/ui/modelist_ui_02_B.rtex",
                               kOnlineListJp = "/spec_win/lang_jp/ui/modelist_ui_02_B.rtex",
                               kResultEn = "/spec_win/lang_en/ui/result_ui.rtex",
                               kResultJp = "/spec_win/lang_jp/ui/result_ui.rtex";
    const auto box = [](const SheetRect& r) { return Region{r.x, r.y, r.width, r.height}; };
    const AnimeSetFrame &next = kAnimeSetTable[81].frames[1], &back = kAnimeSetTable[81].frames[2],
                        &levelUp = kAnimeSetTable[80].frames[5];
    const LabelCase cases[] = {
        {"characters header", kModeListEn, kModeListJp, box(kCharaSelectHeader)},
        {"equipment header", kModeListEn, kModeListJp, box(kEquipHeader)},
        {"colour hint", kModeListEn, kModeListJp, box(kColourHint)},
        {"exit label", kModeListEn, kModeListJp, box(kExitLabel)},
        {"shop hint", kModeListEn, kModeListJp, box(kShopHintPill)},
        {"stat panel heading",
         kModeListEn,
         kModeListJp,
         {kStatPanel.x, kStatPanel.y, kStatPanel.width, 24}},
        {"shop header", kModeListEn, kModeListJp, box(kShopHeader)},
        {"price caption", kModeListEn, kModeListJp, box(kPriceCaption)},
        {"character reset caption", kModeListEn, kModeListJp, box(kResetOverlay)},
        {"online characters header", kOnlineListEn, kOnlineListJp, box(kCharaSelectHeader)},
        {"pause heading",
         kUiEn,
         kUiJp,
         {kPausePicture.x + kPausePanel.x, kPausePicture.y + kPausePanel.y, kPausePanel.width, 30}},
        {"result's next prompt", kResultEn, kResultJp, {next.x, next.y, next.width, next.height}},
        {"result's back prompt", kResultEn, kResultJp, {back.x, back.y, back.width, back.height}},
        {"result's level-up sign",
         kResultEn,
         kResultJp,
         {levelUp.x, levelUp.y + 24, levelUp.width, levelUp.height - 24}},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Ink english = inkIn(c.english, c.region), japanese = inkIn(c.japanese, c.region);
        EXPECT_GE(wordPixels(english, c.region), 10);
        EXPECT_GE(wordPixels(japanese, c.region), 10);
        EXPECT_NE(english.bytes, japanese.bytes);
    }
}

// The measure sees an empty region: the key rows' right part, where the game writes the assigned
// names over the sheet, holds no label colour.
TEST(SampleGame, RegionsLeftForTheGameStayEmpty) {
    for (std::string_view path : {kBodyEn, kBodyJp}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(inkIn(path, {340, 360, 300, 280}).white, 0);
    }
}

RRef<RSoundData> track(const char16_t* path) {
    const RRef<RMemBlock> file =
        memfsReadFile(generatedBlock("/spec_win/bgm/bgm.memfs"), nullptr, path);
    if (!file) return nullptr;
    RRef<RSoundData> sound = makeRef<RSoundData>();
    return sound->openBlock(file, soundCodecFromPath(path)) ? sound : nullptr;
}

// The idle title returns to the boot logo after 4,800 steps (80 s) only while its music still
// plays; the sample's plays 90 s and more, once.
// The region of an anime set's entry in its stored picture (the English one of a sheet).
Ink inkOfEntry(std::uint16_t set, std::uint16_t entry) {
    const AnimeSetFrame* f = lookupAnimeFrame(set, entry);
    if (!f || f->textureId == 0 || f->textureId >= kEffectTextureIdCount) return {};
    const std::u16string path = kEffectTexturePaths[f->textureId];
    return inkIn(std::string(path.begin(), path.end()), {f->x, f->y, f->width, f->height});
}

// A player tells the items of an equipment list apart by their names alone: no two equipment
// rows share a name in either language (the sample's kinds repeat in every category, one tier
// after another, and two swords of one name stood in the weapons' list).
TEST(SampleGame, NoTwoEquipmentItemsShareAName) {
    const std::span<const LItemRow> rows = menuItemRows();
    std::map<std::u16string, std::size_t> english, japanese;
    for (std::size_t id = kItemFirstEquipment; id < rows.size(); ++id) {
        if (rows[id].equipCategory >= kEquipCategoryCount) continue;
        SCOPED_TRACE(id);
        const auto [en, freshEn] = english.emplace(rows[id].nameEn, id);
        EXPECT_TRUE(freshEn) << "its English name is item " << en->second << "'s";
        const auto [jp, freshJp] = japanese.emplace(rows[id].nameJp, id);
        EXPECT_TRUE(freshJp) << "its Japanese name is item " << jp->second << "'s";
    }
    EXPECT_EQ(english.size(), std::size_t(kSaveItemCount - kItemFirstEquipment));
}

// Equipment shows its category's picture where a player meets it: lying on the field (the row's
// icon set, a cell of the item sheet) and in the lists (the category icons of the equipment
// screen and the result's found items). Every row of a category names the same field set, each
// picture is drawn over most of its cell, and the five categories' pictures differ.
TEST(SampleGame, EquipmentShowsItsCategorysPictureOnTheFieldAndInTheLists) {
    constexpr std::uint16_t kListIconSet = 41;
    const std::span<const LItemRow> rows = menuItemRows();
    std::map<int, std::uint16_t> fieldSetOf;  // category -> set
    for (std::size_t id = kItemFirstEquipment; id < rows.size(); ++id) {
        if (rows[id].equipCategory >= kEquipCategoryCount) continue;
        const auto [at, fresh] = fieldSetOf.emplace(rows[id].equipCategory, rows[id].iconAnimId);
        EXPECT_EQ(at->second, rows[id].iconAnimId) << "item " << id;
    }
    ASSERT_EQ(fieldSetOf.size(), std::size_t(kEquipCategoryCount));
    std::set<std::string> onField, inLists;
    for (const auto& [category, set] : fieldSetOf) {
        SCOPED_TRACE(category);
        const Ink field = inkOfEntry(set, 0),
                  listed = inkOfEntry(kListIconSet, std::uint16_t(category + 1));
        EXPECT_GE(field.drawn, 32 * 32 / 4);
        EXPECT_GE(listed.drawn, 16 * 16 / 4);
        onField.insert(field.bytes);
        inLists.insert(listed.bytes);
    }
    EXPECT_EQ(onField.size(), fieldSetOf.size());
    EXPECT_EQ(inLists.size(), fieldSetOf.size());
}

// Every consumable lies on the field as a picture of its own: the entry its row names (the set at
// the row's frame) is a cut of a picture file, drawn over most of it, and no two consumables
// share one. Rows that name a whole effect texture (an effect animation's first frame) fail.
TEST(SampleGame, EveryConsumableShowsAPictureOfItsOwnOnTheField) {
    const std::span<const LItemRow> rows = menuItemRows();
    std::set<std::string> pictures;
    for (std::uint16_t id = kItemEmptyBox; id < kItemFirstEquipment; ++id) {
        SCOPED_TRACE(id);
        const AnimeSetFrame* entry = lookupAnimeFrame(rows[id].iconAnimId, rows[id].iconFrame);
        ASSERT_NE(entry, nullptr);
        ASSERT_GT(entry->width * entry->height, 0) << "a whole effect texture";
        const Ink ink = inkOfEntry(rows[id].iconAnimId, rows[id].iconFrame);
        EXPECT_GE(ink.drawn, entry->width * entry->height / 4);
        pictures.insert(ink.bytes);
    }
    EXPECT_EQ(pictures.size(), std::size_t(kItemFirstEquipment - kItemEmptyBox));
}

// A stat's name in each language, as the sort dialog and the descriptions write it.
struct StatName {
    int stat;
    std::u16string_view english, japanese;
};
constexpr StatName kStatNames[] = {
    {kStatAttack, u"Attack", u"攻撃力"},   {kStatDefence, u"Defence", u"防御力"},
    {kStatMind, u"Mind", u"精神力"},       {kStatSpeed, u"Speed", u"素早さ"},
    {kStatVitality, u"Vitality", u"体力"}, {kStatPiety, u"Piety", u"信仰"}};

// A player reads an item's description to learn what it changes: every equipment row's
// description names, in each language, the stats the item raises as raised, those it lowers as
// lowered, and no stat it leaves alone (a first-tier Mace, which adds no Piety, said "Raises
// Attack and Piety.").
TEST(SampleGame, EquipmentDescriptionsNameTheStatsTheItemChanges) {
    const std::span<const LItemRow> rows = menuItemRows();
    int described = 0;
    for (std::size_t id = kItemFirstEquipment; id < rows.size(); ++id) {
        const LItemRow& row = rows[id];
        if (row.equipCategory >= kEquipCategoryCount) continue;
        const std::u16string_view en = row.effectEn ? row.effectEn : u"";
        const std::u16string_view jp = row.effectJp ? row.effectJp : u"";
        // English: "Raises ...", then ", lowers ..." (or "Lowers ..." alone).
        const std::size_t lowersAt = std::min(en.find(u"owers "), en.size());
        const std::u16string_view raisedEn = en.substr(0, lowersAt),
                                  loweredEn = en.substr(lowersAt);
        // Japanese: "...が上が" (raised), then "...が下がる" (lowered).
        const std::size_t upAt = jp.find(u"が上が");
        const std::u16string_view raisedJp = upAt == jp.npos ? u"" : jp.substr(0, upAt);
        const std::u16string_view loweredJp = jp.substr(upAt == jp.npos ? 0 : upAt);
        std::string wrong;  // the stats named otherwise than the item changes them
        for (const StatName& s : kStatNames) {
            const int change = row.statChanges[std::size_t(s.stat)];
            const bool raised = raisedEn.find(s.english) != raisedEn.npos &&
                                raisedJp.find(s.japanese) != raisedJp.npos;
            const bool lowered = loweredEn.find(s.english) != loweredEn.npos &&
                                 loweredJp.find(s.japanese) != loweredJp.npos &&
                                 loweredJp.find(u"下が") != loweredJp.npos;
            const bool named = en.find(s.english) != en.npos || jp.find(s.japanese) != jp.npos;
            if (raised != (change > 0) || lowered != (change < 0) || named != (change != 0))
                wrong += " " + std::string(s.english.begin(), s.english.end()) + " (" +
                         std::to_string(change) + ")";
        }
        EXPECT_TRUE(wrong.empty()) << "item " << id << " \"" << std::string(en.begin(), en.end())
                                   << "\" names wrongly:" << wrong;
        ++described;
    }
    EXPECT_EQ(described, kSaveItemCount - kItemFirstEquipment);
}

TEST(SampleGame, TitleMusicOutlastsTheIdleTitle) {
    const RRef<RSoundData> title = track(u"/TRX_01.wav");
    ASSERT_TRUE(title);
    const SoundInfo& info = title->info();
    EXPECT_GE(double(info.sampleCount) / double(info.sampleRate), 90.0);
    EXPECT_FALSE(info.hasLoop);
}

// The campaign's, the bonus quests' and free play's tracks loop over their whole length.
TEST(SampleGame, EachQuestGroupHasALoopingTrack) {
    for (const char16_t* path : {u"/TRX_03.wav", u"/TRX_17.wav", u"/TRX_25.wav"}) {
        const RRef<RSoundData> sound = track(path);
        ASSERT_TRUE(sound);
        const SoundInfo& info = sound->info();
        EXPECT_GT(info.sampleCount, 4 * info.sampleRate);
        EXPECT_TRUE(info.hasLoop);
        EXPECT_EQ(info.loopEnd + 1, info.sampleCount);
    }
}

// Every sheet an anime set draws from is in the root as the game resolves its id, in either
// language, offline and online (online play draws the mode-list pictures from sheets of its own).
TEST(SampleGame, EverySheetTheAnimeSetsDrawIsInTheRoot) {
    std::set<std::uint32_t> ids;
    for (const AnimeSetRow& set : kAnimeSetTable)
        for (std::uint16_t e = 0; e < set.frameCount; ++e)
            if (set.frames[e].textureId != 0) ids.insert(set.frames[e].textureId);
    ASSERT_FALSE(ids.empty());
    for (const std::uint32_t id : ids)
        for (const std::int32_t language : {0, kTextureLanguageJapanese})
            for (const bool online : {false, true}) {
                const std::uint32_t resolved = resolveEffectTextureId(id, language, online);
                ASSERT_LT(resolved, kEffectTextureIdCount) << id;
                const std::u16string path = kEffectTexturePaths[resolved];
                EXPECT_NE(generatedRoot().find(std::string(path.begin(), path.end())), nullptr)
                    << "sheet " << id << " (language " << language << (online ? ", online" : "")
                    << "): " << std::string(path.begin(), path.end());
            }
}

}  // namespace sample_game_test

// Each sheet hint that names pad buttons names in brackets, in the same order, a keyboard key the
// game's keyboard reader maps to each of them ("L/R (D/C)": D gives L and C gives R), so what a
// keyboard player reads is the key that does it.
TEST(SampleGame, EveryButtonHintNamesTheKeyboardsKeysForItsButtons) {
    const auto split = [](std::u32string_view text, std::u32string_view between) {
        std::vector<std::u32string> parts;
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t end = std::min(text.find(between, at), text.size());
            parts.emplace_back(text.substr(at, end - at));
            at = end + between.size();
        }
        return parts;
    };
    const std::map<std::u32string, KeyBits> buttons{{U"A", KEY_A}, {U"B", KEY_B}, {U"X", KEY_X},
                                                    {U"Y", KEY_Y}, {U"L", KEY_L}, {U"R", KEY_R}};
    for (const SheetKeyHint& hint : kSheetKeyHints) {
        const std::string shown(hint.text.begin(), hint.text.end());
        SCOPED_TRACE(shown);
        const std::size_t open = hint.text.find(U'('), close = hint.text.find(U')');
        ASSERT_TRUE(open != std::u32string_view::npos && close > open) << "no key in brackets";
        const std::vector<std::u32string> keys =
            split(hint.text.substr(open + 1, close - open - 1), U"/");
        const std::vector<std::u32string> pads = split(hint.buttons, U"/");
        ASSERT_EQ(keys.size(), pads.size());
        for (std::size_t i = 0; i < pads.size(); ++i) {
            ASSERT_TRUE(buttons.contains(pads[i])) << "not a pad button";
            const std::u16string_view label = keyboardKeyLabel(buttons.at(pads[i]));
            const std::vector<std::u32string> given =
                split(std::u32string(label.begin(), label.end()), U" / ");
            EXPECT_NE(std::find(given.begin(), given.end(), keys[i]), given.end())
                << "key " << i << " gives no " << std::string(pads[i].begin(), pads[i].end());
        }
    }
}

// The menus' button marks that stand for a button on their own (the confirm prompt, the corner
// mark that goes back, the item list's sort pill: frames 1, 2 and 8 of anime set 36) each write a
// hint of the table above beside their badge, so a keyboard player reads there which key to press.
TEST(SampleGame, TheMenusButtonMarksWriteTheKeyboardsKeys) {
    const RgbaImage sheet = drawOptionSheet();
    const AnimeSetRow& marks = kAnimeSetTable[36];
    for (int frame : {1, 2, 8}) {
        SCOPED_TRACE("button mark " + std::to_string(frame));
        const auto hint =
            std::find_if(std::begin(kSheetKeyHints), std::end(kSheetKeyHints),
                         [&](const SheetKeyHint& h) { return h.buttonMark == frame; });
        EXPECT_NE(hint, std::end(kSheetKeyHints)) << "no hint names its key";
        ASSERT_LT(frame, marks.frameCount);
        // The words beside the badge: white glyph pixels right of the badge's 18 pixels.
        const AnimeSetFrame& f = marks.frames[frame];
        int written = 0;
        for (int y = f.y; y < f.y + f.height; ++y)
            for (int x = f.x + 18; x < f.x + f.width; ++x) {
                const Rgba p = sheet.at(x, y);
                written += p.a > 200 && p.r > 220 && p.g > 220 && p.b > 220;
            }
        EXPECT_GT(written, 12) << "no words beside its badge";
    }
}

// The quest result's next and back prompts (frames 1 and 2 of anime set 81) each write a hint of
// the table above beside their badge, the keyboard's key in brackets before the word, as the
// menus' button marks do; the words stay inside the prompt's frame.
TEST(SampleGame, TheResultPromptsWriteTheKeyboardsKeys) {
    const RgbaImage sheet = drawResultSheet();
    const AnimeSetRow& prompts = kAnimeSetTable[81];
    for (int frame : {1, 2}) {
        SCOPED_TRACE("result prompt " + std::to_string(frame));
        const auto hint =
            std::find_if(std::begin(kSheetKeyHints), std::end(kSheetKeyHints),
                         [&](const SheetKeyHint& h) { return h.resultPrompt == frame; });
        EXPECT_NE(hint, std::end(kSheetKeyHints)) << "no hint names its key";
        ASSERT_LT(frame, prompts.frameCount);
        // The columns right of the badge's 18 pixels that hold white glyph pixels: the bracketed
        // key and the word span most of the room there, and none reaches the frame's border.
        const AnimeSetFrame& f = prompts.frames[frame];
        int first = -1, last = -1;
        for (int x = f.x + 18; x < f.x + f.width; ++x)
            for (int y = f.y; y < f.y + f.height; ++y) {
                const Rgba p = sheet.at(x, y);
                if (p.a > 200 && p.r > 220 && p.g > 220 && p.b > 220) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        ASSERT_GE(first, 0) << "no words beside its badge";
        EXPECT_GT(last - first + 1, 32) << "only a word, no key beside it";
        EXPECT_LT(last, f.x + f.width - 2) << "words over the frame's border";
    }
}

// Every portrait a sample stage's sequences show (opcode 54 with a picture) is a file of the
// root, with the expression the sequence asks for: a picture missing there leaves its slot empty
// without a word.
TEST(SampleGame, EveryPortraitTheSequencesShowIsInTheRoot) {
    constexpr std::uint32_t kOpShowPortrait = 54;
    std::set<std::pair<std::uint32_t, std::uint32_t>> shown;  // picture, expression
    for (int n = 0; n < kStageRowCount; ++n) {
        const LStageRow& row = *stageRow(n);
        std::vector<const LEventSequence*> sequences{row.startSequence, row.clearSequence};
        sequences.insert(sequences.end(), row.areaSequences.begin(), row.areaSequences.end());
        for (const LEventSequence* s : sequences)
            for (const LEventInstruction& i :
                 s ? s->instructions : std::span<const LEventInstruction>{})
                if (i.op == kOpShowPortrait && i.a[1] != 0) shown.insert({i.a[1], i.a[2]});
    }
    ASSERT_FALSE(shown.empty()) << "the tutorial's guide speaks beside her portrait";
    for (const auto& [picture, expression] : shown) {
        ASSERT_LT(picture, kBustupPictureTable.size());
        const std::u16string_view wide = kBustupPictureTable[picture].path;
        const std::string path(wide.begin(), wide.end());
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t>* rani = generatedRoot().find(path);
        ASSERT_TRUE(rani) << "picture " << picture << " is not in the root";
        RaniView view;
        ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
        RaniFrame frame;
        RaniImage image;
        ASSERT_TRUE(view.frame(view.frameId(std::uint16_t(expression), 0, -1), frame))
            << "expression " << expression;
        ASSERT_TRUE(view.image(frame.image, image));
        EXPECT_EQ(image.width, view.canvasWidth());
        EXPECT_EQ(image.height, view.canvasHeight());
    }
}
