// The sample game's words and music as the generated root holds them: the pictures and sheet
// regions a player reads carry their words in each language, the title music outlasts the idle
// title, and every quest group has a looping track.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/gl_limits.h"
#include "engine/graphics/rtex_reader.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_format.h"
#include "tests/tools/samplegen/generated_root.h"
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
    std::string bytes;
};
Ink inkIn(std::string_view path, Region r) {
    const RRef<RMemBlock> file = generatedBlock(path);
    RRtexReader reader;
    // The settings sheets are wider than the limit the reader keeps before a context tells it the
    // real one; the game's contexts take them.
    const float version = glVersion();
    const int limit = maxTextureSize();
    setGlLimits(version, 4096);
    const bool opened = file && reader.open(file);
    setGlLimits(version, limit);
    if (!opened) return {};
    if (reader.needsDecode() && !reader.decode(0)) return {};
    const int bytesPerPixel = reader.bitsPerPixel() / 8;
    if (r.x + r.width > reader.imageWidth() || r.y + r.height > reader.imageHeight() ||
        !reader.pixelData() || (bytesPerPixel != 2 && bytesPerPixel != 4))
        return {};
    Ink ink{0, {}};
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint8_t* row = reader.pixelData() + std::size_t(y) * reader.rowBytes();
        for (int x = r.x; x < r.x + r.width; ++x) {
            const std::uint8_t* p = row + std::size_t(x) * std::size_t(bytesPerPixel);
            ink.white +=
                std::all_of(p, p + bytesPerPixel, [](std::uint8_t b) { return b == 0xFF; });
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
    {"key help", kKeyHelp, kKeyHelp, {0, 0, 450, 135}},
    {"language help",
     "/spec_win/ui/background_apphelp_en.rtex",
     "/spec_win/ui/background_apphelp_jp.rtex",
     {0, 0, 220, 64}},
    {"quest select header",
     kUiEn,
     kUiJp,
     {kQuestHeader.x, kQuestHeader.y, kQuestHeader.width, kQuestHeader.height}},
    {"settings confirm row", kBodyEn, kBodyJp, {402, 72, 400, 80}},
    {"settings screen row", kBodyEn, kBodyJp, {40, 164, 340, 54}},
    {"settings sync row", kBodyEn, kBodyJp, {40, 224, 280, 54}},
    {"settings A key row", kBodyEn, kBodyJp, {40, 360, 260, 30}},
    {"settings B key row", kBodyEn, kBodyJp, {40, 392, 260, 30}},
    {"settings start key row", kBodyEn, kBodyJp, {40, 552, 260, 30}},
    {"settings select key row", kBodyEn, kBodyJp, {40, 584, 260, 30}},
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

}  // namespace sample_game_test
