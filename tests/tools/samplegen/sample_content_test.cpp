// Every generated file read back through the engine's and the game's own readers.
#include <gtest/gtest.h>

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>

#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/heap.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/font_data_rfnt1.h"
#include "engine/graphics/font_data_rfnt2.h"
#include "engine/graphics/rani_view.h"
#include "engine/movie/movie_index.h"
#include "engine/movie/movie_player.h"
#include "engine/movie/yuv_convert.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_format.h"
#include "game/anime/anime_sets.h"
#include "game/app/bgm_table.h"
#include "game/app/movie_table.h"
#include "game/menus/boot_logo_modes.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/option_mode.h"
#include "game/menus/title_menus.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/rbox_file.h"
#include "game/shots/effect_texture_table.h"
#include "tests/tools/samplegen/generated_root.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/character_model.h"
#include "tools/samplegen/fixed_texts.h"
#include "tools/samplegen/level_up_sheet.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/ranking_sheet.h"
#include "tools/samplegen/result_sheet.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

using sample_test::generatedBlock;
using sample_test::generatedRoot;

constexpr int kBodyBoxes = 3, kPushBoxes = 4;  // the .rbox box kinds after attack and guard

TEST(SampleFonts, MessageFontHasAGlyphForEveryFixedText) {
    const nq::fmt_rfnt2::FontData font(generatedBlock("/spec_win/font/message.font.memfs"), false);
    ASSERT_TRUE(font.isValid());
    const std::u16string fixed = gameFixedTexts() + u"0123456789 ABCXYZ abcxyz !?.,:;()[]%/+-=";
    ASSERT_GT(fixed.size(), 100u);
    for (char16_t c : fixed) EXPECT_NE(font.glyphIndex(c), -1) << "U+" << std::hex << int(c);
    for (char16_t c : std::u16string(u"あア漢字亜腕ｱ"))
        EXPECT_NE(font.glyphIndex(c), -1) << "U+" << std::hex << int(c);
    const std::int32_t a = font.glyphIndex(u'A'), w = font.glyphIndex(u'W');
    EXPECT_GT(font.glyphAdvance(w), font.glyphAdvance(font.glyphIndex(u'i')));
    EXPECT_FLOAT_EQ(font.glyphHeight(a), font.glyphHeight(font.glyphIndex(u'漢')));
}

TEST(SampleFonts, BitmapFontHasAsciiKanaAndFullWidthForms) {
    const nq::fmt_rfnt1::FontData font(generatedBlock("/spec_win/font/higago_b.fnt"), nullptr);
    ASSERT_TRUE(font.isValid());
    for (char16_t c : std::u16string(u"09AZaz!? あんアン０９ＡＺ"))
        EXPECT_NE(font.glyphIndex(c), -1) << "U+" << std::hex << int(c);
    EXPECT_GT(font.glyphAdvance(font.glyphIndex(u'W')), font.glyphAdvance(font.glyphIndex(u'i')));
}

struct CharacterCase {
    const char* stem;
    std::vector<CharacterAnimation> own;  // the type's animations that replace common ones
};
void PrintTo(const CharacterCase& c, std::ostream* out) {
    *out << c.stem;
}

class SampleCharacters : public ::testing::TestWithParam<CharacterCase> {};

// The part an indexed image (index 0 clear) is shown through: the box of what it draws with one
// clear pixel around it inside the image, so that filtering draws its edge as over the whole
// canvas; the whole image when it draws nothing.
RaniPart partShowing(std::span<const std::uint8_t> indices, int width, int height) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (indices[std::size_t(y * width + x)] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {.width = std::uint16_t(width), .height = std::uint16_t(height)};
    x0 = std::max(x0 - 1, 0), y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 1, width - 1), y1 = std::min(y1 + 1, height - 1);
    return {.sourceX = std::uint16_t(x0),
            .sourceY = std::uint16_t(y0),
            .width = std::uint16_t(x1 - x0 + 1),
            .height = std::uint16_t(y1 - y0 + 1)};
}

// Every common animation id has its steps in the .rani, each step a frame with an image shown
// through the part that holds what it draws, in place on the canvas, and a .rbox animation of
// the same length with a body and a push box; attacks add attack boxes.
TEST_P(SampleCharacters, RaniAndRboxCoverEveryCommonAnimation) {
    const std::string stem = std::string("/chara/") + GetParam().stem;
    const std::vector<std::uint8_t>* rani = generatedRoot().find(stem + ".rani");
    const std::vector<std::uint8_t>* rbox = generatedRoot().find(stem + ".rbox");
    ASSERT_TRUE(rani && rbox);
    RaniView view;
    ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
    const std::optional<RboxFile> boxes = RboxFile::open(*rbox);
    ASSERT_TRUE(boxes);
    std::optional<std::pair<int, int>> origin;
    for (const CharacterAnimation& common : commonCharacterAnimations()) {
        SCOPED_TRACE(common.id);
        const auto own =
            std::find_if(GetParam().own.begin(), GetParam().own.end(),
                         [&](const CharacterAnimation& o) { return o.id == common.id; });
        const CharacterAnimation& a = own == GetParam().own.end() ? common : *own;
        const int steps = std::accumulate(a.steps.begin(), a.steps.end(), 0,
                                          [](int n, const AnimStep& s) { return n + s.frames; });
        ASSERT_EQ(view.stepCount(a.id), steps);
        EXPECT_EQ(view.loops(a.id), a.loop);
        for (int step = 0; step < steps; step += 5) {
            RaniFrame frame;
            RaniImage image;
            ASSERT_TRUE(view.frame(view.frameId(a.id, std::uint16_t(step), -1), frame));
            ASSERT_TRUE(view.image(frame.image, image));
            RaniPart part;
            ASSERT_TRUE(view.part(frame.partId(0), part));
            ASSERT_EQ(image.dataSize, std::uint32_t(image.width) * image.height);
            const RaniPart shows = partShowing(view.imageData(image), image.width, image.height);
            EXPECT_EQ(std::tie(part.sourceX, part.sourceY, part.width, part.height),
                      std::tie(shows.sourceX, shows.sourceY, shows.width, shows.height))
                << step;
            // The canvas's origin: where the whole image would be drawn.
            const int originX = part.sourceX - part.offsetX, originY = part.sourceY - part.offsetY;
            if (!origin) origin = {originX, originY};
            EXPECT_EQ(std::pair(originX, originY), *origin) << step;
        }
        const std::uint32_t record = boxes->findAnimation(a.id);
        ASSERT_NE(record, 0u);
        EXPECT_EQ(boxes->boxFrameCount(record), steps);
        std::vector<int> kinds;
        for (int t = 0; t < boxes->trackCount(record); ++t)
            kinds.push_back(boxes->trackKind(boxes->trackRecord(boxes->trackIndex(record, t))));
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kBodyBoxes), 1);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kPushBoxes), 1);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kRboxAttackBoxes), a.attack ? 1 : 0);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kRboxEvent),
                  (a.attack ? 1 : 0) + (a.permits ? 1 : 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, SampleCharacters,
    ::testing::Values(CharacterCase{"vosk", voskDescription().animations},
                      CharacterCase{"zozoko", zozokoDescription().animations},
                      CharacterCase{"asobinin", asobininDescription().animations},
                      CharacterCase{"monk", monkDescription().animations},
                      CharacterCase{"butouka", butoukaDescription().animations},
                      CharacterCase{"neko", nekoDescription().animations},
                      CharacterCase{"dknight", dknightDescription().animations},
                      CharacterCase{"dknight2", dknight2Description().animations},
                      CharacterCase{"guardian", guardianDescription().animations},
                      CharacterCase{"slime", slimeDescription().animations},
                      CharacterCase{"tree", treeDescription().animations},
                      CharacterCase{"spider", spiderDescription().animations},
                      CharacterCase{"vbat", vbatDescription().animations},
                      CharacterCase{"king", kingDescription().animations},
                      CharacterCase{"dragon", dragonDescription().animations},
                      CharacterCase{"iruda", irudaDescription().animations},
                      CharacterCase{"killerbee", killerbeeDescription().animations},
                      CharacterCase{"littlewitch", littlewitchDescription().animations},
                      CharacterCase{"cane", caneDescription().animations},
                      CharacterCase{"ika", ikaDescription().animations},
                      CharacterCase{"touzoku", touzokuDescription().animations},
                      CharacterCase{"ika_nashi", ikaNashiDescription().animations},
                      CharacterCase{"samurai", samuraiDescription().animations},
                      CharacterCase{"gargoyle", gargoyleDescription().animations},
                      CharacterCase{"ghost", ghostDescription().animations},
                      CharacterCase{"ogre", ogreDescription().animations},
                      CharacterCase{"ogre2P", ogre2PDescription().animations},
                      CharacterCase{"anded", undeadDescription().animations},
                      CharacterCase{"giant_b", giantBDescription().animations},
                      CharacterCase{"e_soldier", soldierDescription().animations},
                      CharacterCase{"e_soldier_h", soldierHDescription().animations},
                      CharacterCase{"e_soldier_zako", soldierZakoDescription().animations},
                      CharacterCase{"e_soldier_b", soldierBDescription().animations},
                      CharacterCase{"oak", oakDescription().animations},
                      CharacterCase{"soldier", footSoldierDescription().animations},
                      CharacterCase{"o_soldier", oSoldierDescription().animations},
                      CharacterCase{"s_soldier", sSoldierDescription().animations},
                      CharacterCase{"touzokuzako1", touzokuzako1Description().animations},
                      CharacterCase{"touzokuzako2", touzokuzako2Description().animations},
                      CharacterCase{"golem", golemDescription().animations},
                      CharacterCase{"daemon", daemonDescription().animations},
                      CharacterCase{"troll", trollDescription().animations},
                      CharacterCase{"trollsmall", trollsmallDescription().animations},
                      CharacterCase{"skeleton", skeletonDescription().animations},
                      CharacterCase{"skeleton2P", skeleton2PDescription().animations},
                      CharacterCase{"zombi", zombiDescription().animations},
                      CharacterCase{"skeleton_magic", skeletonmagicDescription().animations},
                      CharacterCase{"skeleton_magic2P", skeletonmagic2PDescription().animations},

                      CharacterCase{"boy", boyDescription().animations},
                      CharacterCase{"girl_a", girlADescription().animations},
                      CharacterCase{"girl_b", girlBDescription().animations},
                      CharacterCase{"seinen", seinenDescription().animations},
                      CharacterCase{"seinenB", seinenBDescription().animations},
                      CharacterCase{"chuunen", chuunenDescription().animations},
                      CharacterCase{"musume", musumeDescription().animations},
                      CharacterCase{"obasan", obasanDescription().animations},
                      CharacterCase{"jii", jiiDescription().animations},
                      CharacterCase{"baa", baaDescription().animations},
                      CharacterCase{"mandora", mandoraDescription().animations},
                      CharacterCase{"bominsect", bominsectDescription().animations},
                      CharacterCase{"kobold", koboldDescription().animations}),
    [](const auto& info) { return std::string(info.param.stem); });

// Every stage prop type finds the files its parameter row names, with its standing animation
// (10, looping), its break (20, once) and its idle (110, looping), and the standing and broken
// pictures differ.
TEST(SampleProps, EveryPropTypeHasItsStandingBreakAndIdleAnimations) {
    for (int type = kFirstStageObjectTypeId; type < kCharaTypeIdCount; ++type) {
        if (type == 74) continue;  // a boss variant
        SCOPED_TRACE(type);
        const LCharaAssetPaths& paths = charaTypeParam(type).assets[0];
        ASSERT_TRUE(paths.rani && paths.rbox);
        const std::string rani(paths.rani,
                               paths.rani + std::char_traits<char16_t>::length(paths.rani));
        const std::string rbox(paths.rbox,
                               paths.rbox + std::char_traits<char16_t>::length(paths.rbox));
        const std::vector<std::uint8_t>* bytes = generatedRoot().find(rani);
        ASSERT_TRUE(bytes && generatedRoot().find(rbox)) << rani;
        RaniView view;
        ASSERT_TRUE(view.setUp(*bytes, std::uint32_t(bytes->size()), true));
        EXPECT_TRUE(view.loops(10));
        EXPECT_FALSE(view.loops(20));
        EXPECT_TRUE(view.loops(110));
        ASSERT_GT(view.stepCount(20), 10);
        RaniFrame whole, broken;
        ASSERT_TRUE(view.frame(view.frameId(10, 0, -1), whole));
        ASSERT_TRUE(
            view.frame(view.frameId(20, std::uint16_t(view.stepCount(20) - 1), -1), broken));
        EXPECT_NE(whole.image, broken.image);
    }
}

// The character preview has, for every playable type (1-10) and each of its colours (four for
// types 1-4, two for the others), the standing animation (looping) at the type's preview base
// and the confirm animation (ending) after it; the standing picture shows opaque pixels of the
// palette, and every type and colour shows a picture of its own.
TEST(SampleCharaPreview, EveryFighterHasItsAnimationsInEachColour) {
    const std::vector<std::uint8_t>* rani = generatedRoot().find("/spec_win/ui/chara_preview.rani");
    ASSERT_TRUE(rani);
    RaniView view;
    ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
    const std::uint8_t* palette = view.palette(0, 2);
    ASSERT_TRUE(palette);
    std::vector<std::uint16_t> images;
    for (int type = 1; type <= 10; ++type)
        for (std::uint16_t colour = 0; colour < (type <= 4 ? 4 : 2); ++colour) {
            const std::uint16_t base =
                std::uint16_t(colour * 1000 + charaTypeParam(type).previewAnimBase);
            SCOPED_TRACE(base);
            ASSERT_NE(charaTypeParam(type).previewAnimBase, 0);
            EXPECT_TRUE(view.loops(base));
            EXPECT_FALSE(view.loops(std::uint16_t(base + 1)));
            for (std::uint16_t id : {base, std::uint16_t(base + 1)}) {
                ASSERT_GT(view.stepCount(id), 0);
                RaniFrame frame;
                ASSERT_TRUE(view.frame(view.frameId(id, 0, -1), frame));
                RaniImage image;
                ASSERT_TRUE(view.image(frame.image, image));
                // The loaders take only images of the file's canvas size.
                EXPECT_EQ(image.width, view.canvasWidth());
                EXPECT_EQ(image.height, view.canvasHeight());
                if (id != base) continue;
                images.push_back(frame.image);
                ASSERT_LE(std::size_t(image.dataOffset) + image.dataSize, rani->size());
                int opaque = 0;
                for (std::uint32_t i = 0; i < image.dataSize; ++i) {
                    const std::uint8_t index = (*rani)[image.dataOffset + i];
                    opaque += index != 0 && (palette[2 * index + 1] >> 4) == 0xF;
                }
                EXPECT_GT(opaque, 200) << "type " << type << " colour " << colour;
            }
        }
    std::sort(images.begin(), images.end());
    EXPECT_EQ(std::unique(images.begin(), images.end()), images.end()) << "a picture per colour";
}

// The opaque colours (16-bit palette entries) of a character file's standing picture (the first
// of its idle animation, 20).
std::set<std::uint16_t> standingColours(const char16_t* path) {
    constexpr std::uint16_t kIdle = 20;
    std::string name;
    for (const char16_t* c = path; *c; ++c) name += char(*c);
    const std::vector<std::uint8_t>* rani = generatedRoot().find(name);
    RaniView view;
    RaniFrame frame;
    RaniImage image;
    std::set<std::uint16_t> colours;
    if (!rani || !view.setUp(*rani, std::uint32_t(rani->size()), true) ||
        !view.frame(view.frameId(kIdle, 0, -1), frame) || !view.image(frame.image, image) ||
        std::size_t(image.dataOffset) + image.dataSize > rani->size())
        return colours;
    const std::uint8_t* palette = view.palette(0, 2);
    for (std::uint32_t i = 0; palette && i < image.dataSize; ++i) {
        const std::uint8_t index = (*rani)[image.dataOffset + i];
        const std::uint16_t entry = std::uint16_t(palette[2 * index] | palette[2 * index + 1] << 8);
        if (index != 0 && entry >> 12 == 0xF) colours.insert(entry);
    }
    return colours;
}

// Each colour the character screens offer a fighter (the heroine's four, and two or four of each
// other's), which tells two players of him in one game apart, comes from a stage file of its own
// and looks different: each wears colours that each other one does not (the heroine three: tunic,
// hair, boots; the others two or more: their cloth and its shade).
TEST(SampleCharaPreview, EachColourOfEachFighterHasAStageFileOfItsOwnLook) {
    for (int type = 1; type <= 10; ++type) {
        const std::size_t fewest = type == 1 ? 3 : 2, wornAtLeast = type == 1 ? 9 : 5;
        std::vector<std::set<std::uint16_t>> worn;
        std::set<std::u16string> files;
        for (int variant = 0; variant < playableColourCount(type); ++variant) {
            const char16_t* rani = charaTypeParam(type).assets[std::size_t(variant)].rani;
            ASSERT_TRUE(rani) << "fighter " << type << ", colour " << variant;
            files.insert(rani);
            worn.push_back(standingColours(rani));
            EXPECT_GE(worn.back().size(), wornAtLeast)
                << "fighter " << type << ", colour " << variant;
        }
        EXPECT_EQ(files.size(), worn.size()) << "fighter " << type << ": colours share a file";
        for (std::size_t a = 0; a < worn.size(); ++a)
            for (std::size_t b = 0; b < worn.size(); ++b) {
                if (a == b) continue;
                std::vector<std::uint16_t> own;
                std::set_difference(worn[a].begin(), worn[a].end(), worn[b].begin(), worn[b].end(),
                                    std::back_inserter(own));
                EXPECT_GE(own.size(), fewest)
                    << "fighter " << type << ", colour " << a << " beside colour " << b;
            }
    }
}

// A kit-drawn type carries its own animations beside the common ones, every pose of the kit stays
// inside the canvas (the neko's ears and tail among them), and the poses differ; each type has
// a figure of its own.
TEST(SampleCharacterKit, DescribedTypeHasItsAnimationsAndPosesInsideTheCanvas) {
    std::vector<std::vector<Rgba>> standing;
    for (const CharacterDescription& d :
         {irudaDescription(), touzokuDescription(), zozokoDescription(), butoukaDescription(),
          nekoDescription(), samuraiDescription(), gargoyleDescription(), ghostDescription(),
          soldierDescription(), mandoraDescription(), bominsectDescription(), koboldDescription(),
          trollDescription(), trollsmallDescription(), skeletonDescription(), zombiDescription()}) {
        SCOPED_TRACE(d.stem);
        const std::vector<std::uint8_t>* rani = generatedRoot().find("/chara/" + d.stem + ".rani");
        ASSERT_TRUE(rani);
        RaniView view;
        ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
        for (const CharacterAnimation& a : d.animations) {
            const int steps =
                std::accumulate(a.steps.begin(), a.steps.end(), 0,
                                [](int n, const AnimStep& s) { return n + s.frames; });
            EXPECT_EQ(view.stepCount(a.id), steps) << a.id;
        }
        const CharacterArt art = kitArt(d);
        std::vector<std::vector<Rgba>> drawn;
        for (int p = 0; p < int(Pose::Count); ++p) {
            SCOPED_TRACE(p);
            RgbaImage image(art.canvasWidth, art.canvasHeight);
            art.draw(image, Pose(p));
            std::vector<Rgba> pixels;
            int opaque = 0, border = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const Rgba c = image.at(x, y);
                    pixels.push_back(c);
                    opaque += c.a != 0;
                    const bool edge =
                        x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
                    border += edge && c.a != 0;
                }
            EXPECT_GT(opaque, 200);
            EXPECT_EQ(border, 0);
            drawn.push_back(std::move(pixels));
        }
        EXPECT_NE(drawn[int(Pose::Stand)], drawn[int(Pose::Slash)]);
        standing.push_back(drawn[int(Pose::Stand)]);
    }
    for (std::size_t i = 0; i < standing.size(); ++i)
        for (std::size_t j = i + 1; j < standing.size(); ++j)
            EXPECT_NE(standing[i], standing[j]) << "each type its own figure";
}

// The opaque pixels of a standing kit drawing, centred on the feet.
std::vector<std::pair<int, int>> standingShape(const CharacterDescription& d) {
    const CharacterArt art = kitArt(d);
    RgbaImage image(art.canvasWidth, art.canvasHeight);
    art.draw(image, Pose::Stand);
    std::vector<std::pair<int, int>> shape;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y).a != 0) shape.emplace_back(x - art.originX, y - art.originY);
    return shape;
}

// The neko has every animation her action set starts, in three colours of her own, and a
// silhouette of her own (ears and a tail, no weapon) beside the other kit-drawn type.
TEST(SampleCharacterKit, NekoHasEveryAnimationAndHerOwnLook) {
    const CharacterDescription d = nekoDescription();
    std::vector<std::uint16_t> ids;
    for (const CharacterAnimation& a : d.animations) ids.push_back(a.id);
    for (std::uint16_t id :
         {2010, 2011, 2020, 2030, 2031, 2040, 2050, 2060, 2070, 2071, 2080, 2410, 2420,
          2430, 3510, 3520, 2210, 2220, 2230, 2610, 2620, 2630, 3410, 3420, 3430, 4010,
          4020, 4030, 4040, 4110, 4120, 4130, 4140, 4410, 4420, 4430, 4440, 4450})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(d.palettes.size(), 3u);
    const std::vector<std::vector<Rgba>> others = irudaDescription().palettes;
    for (const std::vector<Rgba>& p : d.palettes)
        EXPECT_EQ(std::find(others.begin(), others.end(), p), others.end()) << "her own palette";
    EXPECT_NE(standingShape(d), standingShape(irudaDescription()));
    const std::vector<std::uint8_t>* rbox = generatedRoot().find("/chara/neko.rbox");
    ASSERT_TRUE(rbox);
    const std::optional<RboxFile> boxes = RboxFile::open(*rbox);
    ASSERT_TRUE(boxes);
    for (std::uint16_t id : ids) EXPECT_NE(boxes->findAnimation(id), 0u) << id;
}

// The opaque pixels of a standing drawing, centred on the feet.
std::vector<std::pair<int, int>> standingShapeOf(const CharacterArt& art) {
    RgbaImage image(art.canvasWidth, art.canvasHeight);
    art.draw(image, Pose::Stand);
    std::vector<std::pair<int, int>> shape;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y).a != 0) shape.emplace_back(x - art.originX, y - art.originY);
    return shape;
}

// The squid bosses have every animation their action sets start, long enough for every frame
// their updates key to, drawn inside the canvas in every pose, each form a figure of its own.
TEST(SampleCharacterKit, SquidBossesHaveEveryAnimationAndTheirOwnLook) {
    struct Keyed {
        std::uint16_t anim;
        int frame;
    };
    const std::vector<std::uint16_t> ids = {2010, 2020, 2030, 2040, 2050, 2060, 2070, 2080, 2090,
                                            2410, 2210, 2510, 2610, 3410, 3420, 3430, 3510, 2310,
                                            4210, 4220, 4230, 4610, 4620, 4630, 4010, 4110, 4120,
                                            4130, 4140, 4410, 4420, 4430, 4510, 4520, 4710};
    const std::vector<Keyed> keyed = {{2210, 17}, {2510, 23}, {2610, 15}, {3410, 45},
                                      {3510, 17}, {4010, 10}, {4410, 25}, {4710, 16}};
    std::vector<std::vector<std::pair<int, int>>> shapes;
    for (const CharacterDescription& d : {ikaDescription(), ikaNashiDescription()}) {
        SCOPED_TRACE(d.stem);
        const std::vector<std::uint8_t>* rani = generatedRoot().find("/chara/" + d.stem + ".rani");
        const std::vector<std::uint8_t>* rbox = generatedRoot().find("/chara/" + d.stem + ".rbox");
        ASSERT_TRUE(rani && rbox);
        RaniView view;
        ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
        const std::optional<RboxFile> boxes = RboxFile::open(*rbox);
        ASSERT_TRUE(boxes);
        std::vector<std::uint16_t> want = ids;
        if (d.stem == "ika_nashi") want.push_back(220);
        for (std::uint16_t id : want) {
            EXPECT_GT(view.stepCount(id), 0) << id;
            EXPECT_NE(boxes->findAnimation(id), 0u) << id;
        }
        for (const Keyed k : keyed) EXPECT_GT(view.stepCount(k.anim), k.frame) << k.anim;
        EXPECT_EQ(d.palettes.size(), 2u);
        const CharacterArt art = d.art();
        for (int p = 0; p < int(Pose::Count); ++p) {
            SCOPED_TRACE(p);
            RgbaImage image(art.canvasWidth, art.canvasHeight);
            art.draw(image, Pose(p));
            int opaque = 0, border = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const bool on = image.at(x, y).a != 0;
                    opaque += on;
                    border += on && (x == 0 || y == 0 || x == image.width() - 1 ||
                                     y == image.height() - 1);
                }
            EXPECT_GT(opaque, 200);
            EXPECT_EQ(border, 0);
        }
        shapes.push_back(standingShapeOf(art));
    }
    EXPECT_NE(shapes[0], shapes[1]);
    EXPECT_NE(shapes[0], standingShape(irudaDescription()));
}

// The brawler's animations that his action code keys events to run past those frames (a shorter
// one would drop the flash, ring, power-up, orb or stream without a word).
TEST(SampleCharacterKit, BrawlerAnimationsReachTheFramesHisActionsKeyTo) {
    const std::vector<std::uint8_t>* rani = generatedRoot().find("/chara/butouka.rani");
    ASSERT_TRUE(rani);
    RaniView view;
    ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
    struct Keyed {
        std::uint16_t anim;
        int frame;
    };
    for (const Keyed k : {Keyed{2230, 15}, Keyed{2250, 40}, Keyed{2310, 12}, Keyed{2410, 44},
                          Keyed{2530, 22}, Keyed{2610, 120}, Keyed{3510, 38}, Keyed{3710, 10},
                          Keyed{3720, 61}, Keyed{4520, 1}, Keyed{4530, 1}})
        EXPECT_GT(view.stepCount(k.anim), k.frame) << k.anim;
}

// The heavies' animations reach every frame their actions key to (a shorter one would drop a
// ring, a payment or a stride without a word), and the giant's advance is exactly 80 frames, as
// its aim spreads the distance over frames 20 to 79.
TEST(SampleCharacterKit, HeavyAnimationsReachTheFramesTheirActionsKeyTo) {
    struct Keyed {
        const char* stem;
        std::uint16_t anim;
        int frame;
    };
    for (const Keyed k :
         {Keyed{"ogre", 2510, 80}, Keyed{"ogre", 2610, 40}, Keyed{"ogre", 2640, 20},
          Keyed{"ogre", 4130, 11}, Keyed{"ogre2P", 2510, 80}, Keyed{"anded", 2010, 55},
          Keyed{"anded", 2410, 53}, Keyed{"anded", 2610, 34}, Keyed{"anded", 3420, 43},
          Keyed{"anded", 3510, 40}, Keyed{"anded", 4130, 11}, Keyed{"giant_b", 2520, 1},
          Keyed{"giant_b", 3410, 64}}) {
        SCOPED_TRACE(::testing::Message() << k.stem << " " << k.anim);
        const std::vector<std::uint8_t>* rani =
            generatedRoot().find(std::string("/chara/") + k.stem + ".rani");
        ASSERT_TRUE(rani);
        RaniView view;
        ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
        EXPECT_GT(view.stepCount(k.anim), k.frame);
    }
    const std::vector<std::uint8_t>* giant = generatedRoot().find("/chara/giant_b.rani");
    ASSERT_TRUE(giant);
    RaniView view;
    ASSERT_TRUE(view.setUp(*giant, std::uint32_t(giant->size()), true));
    EXPECT_EQ(view.stepCount(2610), 80);
}

// The samurai's stances carry a kind-2 box for the whole animation (the counters read what meets
// it); his swings carry none.
struct KeyedFrames {
    CharacterDescription (*describe)();
    std::vector<std::uint16_t> ids;
    int leastFrames;
    bool windows;  // whether the animation may open its input windows
};

// The bomb insect's, the kobold's and the mandora's animations have every id their actions
// start, long enough for the frames their code keys to; those whose code reads the buttons
// itself open no input windows.
TEST(SampleCharacterKit, BurrowTypesHaveTheirAnimationsAndKeyedFrames) {
    const KeyedFrames cases[] = {
        {bominsectDescription, {2010, 2020, 2030, 2510, 2610}, 1, true},
        {bominsectDescription, {2810, 2820, 2860, 3410, 3510, 3610, 3710, 3810}, 1, false},
        {bominsectDescription, {2830}, 30, false},
        {koboldDescription, {2010, 2011, 2012, 3410}, 1, false},
        {koboldDescription, {2610}, 14, false},
        {koboldDescription, {2210, 2310, 2410}, 40, true},
        {koboldDescription, {3420}, 101, false},
        {koboldDescription, {2020, 3430, 4010}, 1, true},
        {mandoraDescription, {2010, 2230, 2240, 2250, 2410, 2520, 2530, 2830, 4010, 4020}, 1, true},
        {mandoraDescription, {1310, 2210, 2220, 2510, 2810, 2820}, 1, false},
        {mandoraDescription, {4030}, 1, true},
    };
    for (const KeyedFrames& t : cases) {
        const CharacterDescription d = t.describe();
        for (std::uint16_t id : t.ids) {
            SCOPED_TRACE(d.stem + " " + std::to_string(id));
            const auto a = std::find_if(d.animations.begin(), d.animations.end(),
                                        [&](const CharacterAnimation& x) { return x.id == id; });
            ASSERT_NE(a, d.animations.end());
            const int frames =
                std::accumulate(a->steps.begin(), a->steps.end(), 0,
                                [](int n, const AnimStep& s) { return n + s.frames; });
            EXPECT_GE(frames, t.leastFrames);
            EXPECT_EQ(a->permits, t.windows);
        }
    }
}

TEST(SampleCharacterKit, SamuraiStancesCarryAGuardBox) {
    const CharacterDescription d = samuraiDescription();
    const std::optional<RboxFile> boxes =
        RboxFile::open(*generatedRoot().find("/chara/samurai.rbox"));
    ASSERT_TRUE(boxes);
    int stances = 0;
    for (const CharacterAnimation& a : d.animations) {
        SCOPED_TRACE(a.id);
        const std::uint32_t record = boxes->findAnimation(a.id);
        ASSERT_NE(record, 0u);
        int guards = 0;
        for (int t = 0; t < boxes->trackCount(record); ++t)
            guards += boxes->trackKind(boxes->trackRecord(boxes->trackIndex(record, t))) == 2;
        EXPECT_EQ(guards, a.guard ? 1 : 0);
        stances += a.guard;
    }
    EXPECT_EQ(stances, 3);  // the ground, air and chain stances
}

// The feelers' shared animations, in both colour files: the sickle feeler rises over 30 steps
// (its shot turns to the swing at frame 27) and swings once over 30 steps, its drawings changing
// as it sweeps; the roots wriggle in a loop.
TEST(SampleFeelers, RiseSwingAndWriggle) {
    struct Case {
        const char* path;
        int rise, swing;
        bool loops;
    };
    for (const Case c : {Case{"/chara/maou2_kama.rani", 30, 30, false},
                         Case{"/chara/maou2_kama2P.rani", 30, 30, false},
                         Case{"/chara/tree_feeler.rani", 24, 0, true},
                         Case{"/chara/tree_feeler2P.rani", 24, 0, true}}) {
        SCOPED_TRACE(c.path);
        const std::vector<std::uint8_t>* rani = generatedRoot().find(c.path);
        ASSERT_TRUE(rani);
        RaniView view;
        ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
        EXPECT_EQ(view.stepCount(100), c.rise);
        EXPECT_EQ(view.loops(100), c.loops);
        if (c.swing) {
            EXPECT_EQ(view.stepCount(110), c.swing);
            EXPECT_NE(view.frameId(110, 5, -1), view.frameId(110, 15, -1)) << "it sweeps";
        }
        EXPECT_NE(view.frameId(100, 0, -1), view.frameId(100, std::uint16_t(c.rise - 1), -1));
        for (int step = 0; step < c.rise; step += 3) {
            RaniFrame frame;
            RaniImage image;
            ASSERT_TRUE(view.frame(view.frameId(100, std::uint16_t(step), -1), frame));
            ASSERT_TRUE(view.image(frame.image, image));
            EXPECT_EQ(image.width, view.canvasWidth());
        }
    }
}

// Animation 0 has a step per kind 0..kinds-1, each its own frame with an image of the canvas.
void expectOneStepPerKind(const char* path, int kinds) {
    SCOPED_TRACE(path);
    const std::vector<std::uint8_t>* rani = generatedRoot().find(path);
    ASSERT_TRUE(rani);
    RaniView view;
    ASSERT_TRUE(view.setUp(*rani, std::uint32_t(rani->size()), true));
    ASSERT_EQ(view.stepCount(0), kinds);
    for (std::uint16_t kind = 0; kind < kinds; ++kind) {
        RaniFrame frame;
        RaniImage image;
        ASSERT_EQ(view.frameId(0, kind, -1), kind);
        ASSERT_TRUE(view.frame(kind, frame));
        ASSERT_TRUE(view.image(frame.image, image));
        EXPECT_EQ(image.width, view.canvasWidth());
        EXPECT_EQ(image.height, view.canvasHeight());
    }
}

// The quest line's target pictures: a step per target kind 0..11, in both languages.
TEST(SampleQuestTargets, OneStepPerTargetKind) {
    for (const char* path :
         {"/spec_win/lang_en/misc/quest_target.rani", "/spec_win/lang_jp/misc/quest_target.rani"})
        expectOneStepPerKind(path, 12);
}

// The quest messages' pictures: a step per message kind 0..8 (clear, failed, the versus results
// and announcements, time over), each language with its own words.
TEST(SampleQuestMessages, OneStepPerMessageKindInEachLanguage) {
    const char* english = "/spec_win/lang_en/misc/quest_hyouji.rani";
    const char* japanese = "/spec_win/lang_jp/misc/quest_hyouji.rani";
    expectOneStepPerKind(english, 9);
    expectOneStepPerKind(japanese, 9);
    ASSERT_TRUE(generatedRoot().find(english) && generatedRoot().find(japanese));
    EXPECT_NE(*generatedRoot().find(english), *generatedRoot().find(japanese));
    // Shown over the field, the words must not take a character's 4-bit colours (every channel
    // a multiple of 17), by which the played tests find the characters on the screen.
    for (const char* path : {english, japanese}) {
        const std::vector<std::uint8_t>& rani = *generatedRoot().find(path);
        RaniView view;
        ASSERT_TRUE(view.setUp(rani, std::uint32_t(rani.size()), true));
        const std::uint8_t* entries = view.palette(0, 4);
        ASSERT_TRUE(entries) << path;
        for (int i = 1; i < 256; ++i) {
            const std::uint8_t* e = entries + 4 * i;
            if (e[3] == 0) continue;
            EXPECT_FALSE(e[0] % 17 == 0 && e[1] % 17 == 0 && e[2] % 17 == 0)
                << path << " entry " << i;
        }
    }
}

// Every anime set entry that cuts a sheet lands on drawn pixels of it: a moved region in either
// the set rows or the sheet's drawing leaves an entry on empty sheet.
void expectEntriesOnDrawnPixels(std::uint16_t textureId, const RgbaImage& sheet) {
    for (std::size_t set = 0; set < kAnimeSetTable.size(); ++set) {
        const AnimeSetRow& row = kAnimeSetTable[set];
        for (std::uint16_t e = 0; e < row.frameCount; ++e) {
            const AnimeSetFrame& f = row.frames[e];
            if (f.textureId != textureId) continue;
            SCOPED_TRACE(testing::Message() << "set " << set << " entry " << e);
            ASSERT_LE(f.x + f.width, sheet.width());
            ASSERT_LE(f.y + f.height, sheet.height());
            int drawn = 0;
            for (int y = f.y; y < f.y + f.height; ++y)
                for (int x = f.x; x < f.x + f.width; ++x) drawn += sheet.at(x, y).a > 0;
            EXPECT_GT(drawn, f.width * f.height / 8);
        }
    }
}

TEST(SampleInterfaceSheet, EveryAnimeSetEntryShowsDrawnPixels) {
    for (const bool japanese : {false, true})
        expectEntriesOnDrawnPixels(223, drawUiSheetIn(japanese));
}

// The title's entry plates (anime 61 frames 2-6, 62 frames 2-5) in each language's sheet: along
// the middle row of its picture, each drawn from the picture's left edge as long as its entry's
// label in that language, which the title centres on the entry and sets its arrows beside.
TEST(SampleInterfaceSheet, TheTitlesPlatesAreAsLongAsTheirLanguagesLabels) {
    for (const bool japanese : {false, true}) {
        const RgbaImage sheet = drawUiSheetIn(japanese);
        for (const int page : {kTitleTopPage, kTitleSinglePlayPage}) {
            const TitleMenuPage menu = titleMenuPage(page);
            for (std::size_t e = 0; e < menu.entries.size(); ++e) {
                const TitleMenuEntry& entry = menu.entries[e];
                const std::u16string_view name = entry.nameEn;
                SCOPED_TRACE(std::string(name.begin(), name.end()) +
                             (japanese ? " in Japanese" : " in English"));
                const AnimeSetFrame* f = lookupAnimeFrame(menu.animeSet, std::uint16_t(2 + e));
                ASSERT_NE(f, nullptr);
                int first = -1, last = -1;
                for (int x = f->x, y = f->y + f->height / 2; x < f->x + f->width; ++x)
                    if (sheet.at(x, y).a >= 128) last = x, first = first < 0 ? x : first;
                EXPECT_EQ(first, f->x);
                EXPECT_EQ(last - first + 1, japanese ? entry.widthJa : entry.widthEn);
            }
        }
    }
}

// The option screens' sheet: the backdrop, knobs, language mark, button marks and level glyphs.
TEST(SampleOptionSheet, EveryAnimeSetEntryShowsDrawnPixels) {
    expectEntriesOnDrawnPixels(229, drawOptionSheet());
    EXPECT_EQ(kAnimeSetTable[63].frames[1].width, 400) << "the backdrop covers the screen";
}

// The volume rows' knobs (anime 64 frames 1-11, placed by their top left corner at their step's
// x of kSliderXTable and 8 below their row's y) each stand on their step's tick of the backdrop
// (63: 1, drawn from (0, 0)): the middle of the knob's drawn columns within a pixel of the tick's
// middle, read 4 rows above the knob's middle (the tick's pale columns above the track); and on the
// track, drawn darker than the backdrop beside the rows, 4 pixels either side of that middle.
// Knobs drawn about their picture's column 8 stood 8 right of ticks drawn at the steps' x, the
// knob of step 10 past the track's end.
TEST(SampleOptionSheet, EachKnobStandsOnItsTickOnTheTrack) {
    const RgbaImage sheet = drawOptionSheet();
    const AnimeSetFrame& backdrop = kAnimeSetTable[63].frames[1];
    const auto shown = [&](int x, int y) { return sheet.at(backdrop.x + x, backdrop.y + y); };
    const auto sum = [](Rgba c) { return c.r + c.g + c.b; };
    const auto pale = [](Rgba c) { return std::min({c.r, c.g, c.b}) > 150; };
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t step = 0; step <= kVolumeSteps; ++step) {
            SCOPED_TRACE(testing::Message() << "row " << row << " step " << step);
            const AnimeSetFrame& knob = kAnimeSetTable[64].frames[step + 1];
            int x0 = knob.width, x1 = -1, y0 = knob.height, y1 = -1;
            for (int y = 0; y < knob.height; ++y)
                for (int x = 0; x < knob.width; ++x)
                    if (sheet.at(knob.x + x, knob.y + y).a > 0)
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                        y1 = std::max(y1, y);
            ASSERT_GE(x1, 0) << "an empty knob";
            const int left = int(kSliderXTable[step]), top = int(kOptionRowTable[row].y) + 8;
            const double middle = left + (x0 + x1 + 1) / 2.0;
            const int middleY = top + (y0 + y1 + 1) / 2, tickY = middleY - 4;
            int first = -1, last = -1;
            for (int x = int(middle) - 12; x <= int(middle) + 12; ++x)
                if (pale(shown(x, tickY))) {
                    if (first < 0) first = x;
                    last = x;
                }
            ASSERT_GE(first, 0) << "no tick near the knob";
            EXPECT_LE(std::abs((first + last + 1) / 2.0 - middle), 1.0)
                << "tick " << first << "-" << last << ", knob's middle " << middle;
            for (const int side : {-4, 4})
                EXPECT_LT(sum(shown(int(middle) + side, middleY)), sum(shown(20, middleY)) - 40)
                    << "no track " << side << " from the knob's middle";
        }
}

// The quest result's sheet: backdrop, header, panels, sign, prompts and bar slivers.
TEST(SampleResultSheet, EveryAnimeSetEntryShowsDrawnPixels) {
    for (const bool japanese : {false, true})
        expectEntriesOnDrawnPixels(233, drawResultSheet(japanese));
    EXPECT_EQ(kAnimeSetTable[80].frames[1].width, 400) << "the backdrop covers the screen";
}

// The ranking screen's sheet: backdrop with the row bars, the lit tab labels and the arrows; the
// backdrop's bars lie under the eleven rows' texts.
TEST(SampleRankingSheet, EveryAnimeSetEntryShowsDrawnPixels) {
    const RgbaImage sheet = drawRankingSheet();
    expectEntriesOnDrawnPixels(232, sheet);
    EXPECT_EQ(kAnimeSetTable[79].frames[1].width, 400) << "the backdrop covers the screen";
    for (int i = 0; i < 11; ++i) {
        const Rgba bar = sheet.at(kRankingBarLeft + 2, kRankingBarTop + 16 * i + 8);
        const Rgba end = sheet.at(kRankingBarRight - 2, kRankingBarTop + 16 * i + 8);
        EXPECT_EQ(bar.r + bar.g + bar.b, end.r + end.g + end.b) << "row " << i;
        EXPECT_LT(bar.r + bar.g + bar.b, 300) << "white text reads on row " << i;
    }
}

// The level-up screen's sheet: backdrop, panel, highlight, row pieces, glyphs and bar slivers.
TEST(SampleLevelUpSheet, EveryAnimeSetEntryShowsDrawnPixels) {
    expectEntriesOnDrawnPixels(230, drawLevelUpSheet());
    EXPECT_EQ(kAnimeSetTable[65].frames[1].width, 400) << "the backdrop covers the screen";
}

struct MusicCase {
    const char* name;
    const char16_t* path;
    std::int32_t format;
    std::uint8_t channels;
    bool loops;
};
void PrintTo(const MusicCase& c, std::ostream* out) {
    *out << c.name;
}

class SampleMusic : public ::testing::TestWithParam<MusicCase> {};

// Each track of the music archive opens as the sound its name says, and only the looped one
// carries a loop over its whole length.
TEST_P(SampleMusic, TrackOpensWithItsFormatAndLoop) {
    const MusicCase& c = GetParam();
    const RRef<RMemBlock> track =
        memfsReadFile(generatedBlock("/spec_win/bgm/bgm.memfs"), nullptr, c.path);
    ASSERT_TRUE(track);
    RRef<RSoundData> sound = makeRef<RSoundData>();
    ASSERT_TRUE(sound->openBlock(track, soundCodecFromPath(c.path)));
    const SoundInfo& info = sound->info();
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_GT(info.sampleCount, info.sampleRate) << "longer than a second";
    EXPECT_EQ(info.hasLoop, c.loops);
    if (c.loops) {
        EXPECT_EQ(info.loopStart, 0u);
        EXPECT_EQ(info.loopEnd + 1, info.sampleCount);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, SampleMusic,
    ::testing::Values(MusicCase{"Plain", u"/TRX_01.wav", SOUND_FORMAT_WAV, 1, false},
                      MusicCase{"Looped", u"/TRX_18.wav", SOUND_FORMAT_WAV, 1, true},
                      MusicCase{"Vorbis", u"/sample_stage.ogg", SOUND_FORMAT_OGG, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every track of the music table is a tune of its own (no two tracks share their samples); the
// short MS ADPCM tunes either loop over their whole tune after a lead-in or end, and the level-up
// tune ends, since the result screen waits for its end to play the menus' music again.
TEST(SampleShortTracks, EachIsATuneOfItsOwnThatLoopsOrEnds) {
    const RRef<RMemBlock> archive = generatedBlock("/spec_win/bgm/bgm.memfs");
    ASSERT_TRUE(archive);
    std::map<std::vector<std::uint8_t>, std::u16string> samples;
    int shortTracks = 0;
    for (std::size_t id = 0; id < bgmTable().size(); ++id) {
        const LBgmRow& row = bgmTable()[id];
        if (!row.file) continue;
        const std::u16string file = row.file;
        SCOPED_TRACE(std::string(file.begin(), file.end()));
        RRef<RSoundData> sound = makeRef<RSoundData>();
        const RRef<RMemBlock> block = memfsReadFile(archive, nullptr, row.file);
        ASSERT_TRUE(block && sound->openBlock(block, soundCodecFromPath(row.file)));
        const SoundInfo& info = sound->info();
        ASSERT_TRUE(info.data);
        const auto [other, fresh] = samples.emplace(
            std::vector<std::uint8_t>(info.data->data(), info.data->data() + info.data->size()),
            file);
        EXPECT_TRUE(fresh) << "the same samples as "
                           << std::string(other->second.begin(), other->second.end());
        if (info.codec != SOUND_CODEC_MS_ADPCM) continue;
        ++shortTracks;
        const double seconds = double(info.sampleCount) / info.sampleRate;
        EXPECT_GE(seconds, 2.0);
        EXPECT_LE(seconds, 8.0);
        if (info.hasLoop) {
            EXPECT_GT(info.loopStart, 0u);
            EXPECT_LT(info.loopStart, info.sampleCount / 4) << "a lead-in, not half the tune";
            EXPECT_EQ(info.loopEnd + 1, info.sampleCount);
        }
        if (int(id) == kBgmLevelUp) EXPECT_FALSE(info.hasLoop);
    }
    EXPECT_GT(shortTracks, 0);
}

// The opening movie opens in the player with its frames, rate and whole sound track.
TEST(SampleMovie, OpeningMovieOpensWithItsSound) {
    MoviePlayer player;
    ASSERT_TRUE(player.openBlock(generatedBlock("/spec_win/movie/vosk_op.webm"), HEAP_MAIN));
    EXPECT_EQ(player.codec(), MovieCodec::Vp8);
    EXPECT_EQ(player.frameCount(), 90u);
    EXPECT_EQ(player.frameRate(), 30u);
    ASSERT_TRUE(player.sound());
    EXPECT_NEAR(double(player.sound()->info().sampleCount) / player.sound()->info().sampleRate, 3.0,
                0.05);
}

// The opening movie's frames as a player sees them: each decoded with libvpx and converted as
// the player converts them, R, G, B rows top first.
struct MovieFrame {
    int width = 0, height = 0;
    std::vector<std::array<std::uint8_t, 3>> pixels;
    const std::array<std::uint8_t, 3>& at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};
std::vector<MovieFrame> decodedMovie(const std::vector<std::uint8_t>& file) {
    MovieIndex index;
    if (!readWebmIndex(file, index) || index.codec != MovieCodec::Vp8) return {};
    vpx_codec_ctx_t decoder;
    if (vpx_codec_dec_init(&decoder, vpx_codec_vp8_dx(), nullptr, 0) != VPX_CODEC_OK) return {};
    std::vector<MovieFrame> frames;
    for (const MovieFrameEntry& entry : index.frames) {
        if (vpx_codec_decode(&decoder, file.data() + entry.position, entry.size, nullptr, 0) !=
            VPX_CODEC_OK)
            break;
        vpx_codec_iter_t iter = nullptr;
        while (const vpx_image_t* image = vpx_codec_get_frame(&decoder, &iter)) {
            MovieFrame& f = frames.emplace_back();
            f.width = int(image->d_w), f.height = int(image->d_h);
            std::vector<std::uint8_t> bgra(std::size_t(f.width) * std::size_t(f.height) * 4);
            convertYuvToBgraScalar(
                {image->planes[0], image->planes[1], image->planes[2], image->stride[0],
                 image->stride[1], image->stride[2], f.width, f.height},
                {bgra.data(), f.width * 4, f.width, f.height});
            for (std::size_t i = 0; i < bgra.size(); i += 4)
                f.pixels.push_back({bgra[i + 2], bgra[i + 1], bgra[i]});
        }
    }
    vpx_codec_destroy(&decoder);
    return frames;
}

// Relative luminance, and the contrast ratio of two luminances.
double luminanceOf(const std::array<std::uint8_t, 3>& p) {
    auto channel = [](std::uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
}
double contrastOf(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The opening movie shows the game's name: once it has faded in, every second's frame holds a
// word-wide band of the title's gold (a blur or a bare scene has none), and the title's pixels
// read against the scene around it: the median of their luminance against the lightest
// twentieth of the scene in a ring 3 to 12 px outside the title's box, by at least 4.5:1.
TEST(SampleMovie, OpeningMovieShowsTheGamesNameOverItsScene) {
    const std::vector<std::uint8_t>* file = generatedRoot().find("/spec_win/movie/vosk_op.webm");
    ASSERT_TRUE(file);
    const std::vector<MovieFrame> frames = decodedMovie(*file);
    ASSERT_EQ(frames.size(), 90u);
    const std::array<std::uint8_t, 3> gold{255, 226, 140};
    for (int at : {30, 60, 89}) {
        SCOPED_TRACE("frame " + std::to_string(at));
        const MovieFrame& f = frames[std::size_t(at)];
        auto isTitle = [&](int x, int y) {
            const auto& p = f.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[std::size_t(c)]) - int(gold[std::size_t(c)])) > 40) return false;
            return true;
        };
        int x0 = f.width, y0 = f.height, x1 = -1, y1 = -1;
        std::vector<double> title, ring;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (isTitle(x, y)) {
                    title.push_back(luminanceOf(f.at(x, y)));
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        ASSERT_GE(title.size(), 600u) << "pixels of the title's gold";
        EXPECT_GE(x1 - x0, 3 * (y1 - y0)) << "a word's band, not a patch";
        EXPECT_GE(x1 - x0, f.width / 3);
        for (int y = std::max(0, y0 - 12); y <= std::min(f.height - 1, y1 + 12); ++y)
            for (int x = std::max(0, x0 - 12); x <= std::min(f.width - 1, x1 + 12); ++x)
                if (x < x0 - 3 || x > x1 + 3 || y < y0 - 3 || y > y1 + 3)
                    ring.push_back(luminanceOf(f.at(x, y)));
        ASSERT_FALSE(ring.empty());
        std::sort(title.begin(), title.end());
        std::sort(ring.begin(), ring.end());
        const double titleLuminance = title[title.size() / 2];
        const double sceneLuminance = ring[ring.size() * 19 / 20];
        const double ratio = contrastOf(titleLuminance, sceneLuminance);
        std::printf("[ movie    ] frame %d: %zu title pixels in %d x %d, contrast %.2f\n", at,
                    title.size(), x1 - x0 + 1, y1 - y0 + 1, ratio);
        EXPECT_GE(ratio, 4.5);
    }
}

// Every other movie the movie table names is a title card of its own: two seconds at 12 frames a
// second in the player; once faded in, its words stand in their bands above and below the middle
// (light pixels at 4.5:1 and more against the card around them), and its last frame differs from
// every other card's over a word's worth of pixels.
TEST(SampleMovie, EveryOtherMovieIsATitleCardOfItsOwn) {
    const std::u16string_view opening = moviePath(kOpeningMovieRow);
    std::vector<std::pair<std::string, MovieFrame>> lasts;
    for (const LMovieRow& row : kMovieTable) {
        if (!row.path || row.path == opening) continue;
        const std::u16string wide = row.path;
        const std::string path(wide.begin(), wide.end());
        SCOPED_TRACE(path);
        MoviePlayer player;
        ASSERT_TRUE(player.openBlock(generatedBlock(path), HEAP_MAIN));
        EXPECT_EQ(player.frameRate(), 12u);
        EXPECT_EQ(player.frameCount(), 24u);
        const std::vector<MovieFrame> frames = decodedMovie(*generatedRoot().find(path));
        ASSERT_EQ(frames.size(), 24u);
        const MovieFrame& last = frames.back();
        std::vector<double> words, card;
        for (int y = 0; y < last.height; ++y) {
            if (y >= 70 && y < 110) continue;  // the emblem's band
            for (int x = 0; x < last.width; ++x)
                (luminanceOf(last.at(x, y)) > 0.35 ? words : card)
                    .push_back(luminanceOf(last.at(x, y)));
        }
        ASSERT_GE(words.size(), 150u) << "light pixels of the card's words";
        std::sort(words.begin(), words.end());
        std::sort(card.begin(), card.end());
        const double ratio = contrastOf(words[words.size() / 2], card[card.size() * 19 / 20]);
        std::printf("[ movie    ] %s: %zu word pixels, contrast %.2f\n", path.c_str(), words.size(),
                    ratio);
        EXPECT_GE(ratio, 4.5);
        for (const auto& [otherPath, other] : lasts) {
            int differing = 0;
            for (int y = 0; y < last.height; ++y)
                for (int x = 0; x < last.width; ++x)
                    for (std::size_t c = 0; c < 3; ++c)
                        if (std::abs(int(last.at(x, y)[c]) - int(other.at(x, y)[c])) > 60) {
                            ++differing;
                            break;
                        }
            EXPECT_GE(differing, 200) << "looks like " << otherPath;
        }
        lasts.emplace_back(path, last);
    }
    EXPECT_FALSE(lasts.empty());
}

}  // namespace

// The hit counter over a character: its label and digits, each at its own centre, as the
// counter places them in picture pixels (0.005 units a pixel, so its size cancels): the
// hundreds, tens and ones 10 pixels apart with the ones at 0, the label's centre 20 pixels right
// of it and 4 lower. No drawn pixel of one piece lies on a drawn pixel of another, so "HIT" and
// every digit read whole.
TEST(SampleEffects, TheHitCountersPiecesKeepClearOfEachOther) {
    struct Piece {
        std::uint32_t texture;
        int centreX, centreY;
    };
    auto picture = [](std::uint32_t id) {
        const std::u16string wide = kEffectTexturePaths[id];
        const std::vector<std::uint8_t>* file =
            generatedRoot().find(std::string(wide.begin(), wide.end()));
        EXPECT_TRUE(file) << id;
        return file;
    };
    for (int count : {8, 88, 888, 101, 147}) {
        SCOPED_TRACE(count);
        std::vector<Piece> pieces{{kTexHitCountLabel, 20, 4},
                                  {std::uint32_t(kTexDigit0 + count % 10), 0, 0}};
        if (count >= 10) pieces.push_back({std::uint32_t(kTexDigit0 + count / 10 % 10), -10, 0});
        if (count >= 100) pieces.push_back({std::uint32_t(kTexDigit0 + count / 100), -20, 0});
        std::map<std::pair<int, int>, std::uint32_t> drawn;  // canvas pixel, the piece's picture
        int overlaps = 0;
        for (const Piece& p : pieces) {
            const std::vector<std::uint8_t>* file = picture(p.texture);
            if (!file) continue;
            ASSERT_GE(file->size(), 32u);
            ASSERT_EQ(std::string(file->begin(), file->begin() + 4), "RTEX");
            const int w = (*file)[8] | (*file)[9] << 8, h = (*file)[10] | (*file)[11] << 8;
            ASSERT_EQ(file->size(), 32u + std::size_t(w) * std::size_t(h) * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if ((*file)[32 + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] <
                        48)
                        continue;
                    const std::pair<int, int> at{p.centreX + x - w / 2, p.centreY + y - h / 2};
                    const auto [it, added] = drawn.emplace(at, p.texture);
                    if (!added) ++overlaps;
                }
        }
        EXPECT_EQ(overlaps, 0) << "pixels drawn by two pieces";
    }
}

// The distance from a picture's top left corner to the farthest corner of its drawn pixels, and
// how many it draws, as the sheet holds the anime set's frame.
struct DrawnReach {
    double farthest = 0;
    int drawn = 0;
};
DrawnReach drawnReach(const RgbaImage& sheet, std::uint16_t set, std::uint16_t entry) {
    const AnimeSetFrame* f = lookupAnimeFrame(set, entry);
    DrawnReach r;
    if (!f || f->textureId != 223 || f->x + f->width > sheet.width() ||
        f->y + f->height > sheet.height())
        return {1e9, 0};
    for (int y = 0; y < f->height; ++y)
        for (int x = 0; x < f->width; ++x) {
            if (sheet.at(f->x + x, f->y + y).a == 0) continue;
            ++r.drawn;
            r.farthest = std::max(r.farthest, std::hypot(x + 1.0, y + 1.0));
        }
    return r;
}
// How far a picture placed at (x, y) may reach from there in every direction and stay on the
// 400 x 240 display.
double roomAround(double x, double y) {
    return std::min({x, y, 400 - x, 240 - y});
}

// The busy indicator's two pictures (set 31: the hub, frame 1, and the arc, frame 2) stand with
// their top left corner at (376, 226) of the 400 x 240 display, and the arc turns about that
// corner: every drawn pixel, whatever the turn, stays on the display. A pixel's farthest corner
// from the anchor may lie 24 units from it at most (the right edge), and 14 (the bottom).
TEST(SampleInterfaceSheet, TheBusyIndicatorTurnsInsideTheDisplay) {
    const double reach = roomAround(376, 226);
    const RgbaImage sheet = drawUiSheetIn(false);
    for (std::uint16_t entry : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "frame " << entry);
        const DrawnReach r = drawnReach(sheet, 31, entry);
        EXPECT_GT(r.drawn, 8);
        EXPECT_LE(r.farthest, reach) << r.drawn << " pixels drawn";
    }
    const AnimeSetFrame *hub = lookupAnimeFrame(31, 1), *arc = lookupAnimeFrame(31, 2);
    ASSERT_TRUE(hub && arc);
    EXPECT_NE(std::pair(hub->x, hub->y), std::pair(arc->x, arc->y)) << "the hub and the arc";
}

// The loading indicator's pictures (set 30) stand with their top left corner at (272, 220), the
// hub (frame 1), and (288, 220), the arc (frame 2) that turns about that corner: the hub lies
// wholly on the display and the arc stays on it whatever the turn (its farthest corner at most
// 20 from the anchor, the room to the display's foot). Whole gems there hung 12 pixels below the
// display's foot and circled off it.
TEST(SampleInterfaceSheet, TheLoadingIndicatorStaysOnTheDisplay) {
    const RgbaImage sheet = drawUiSheetIn(false);
    const AnimeSetFrame* hub = lookupAnimeFrame(30, 1);
    ASSERT_NE(hub, nullptr);
    const DrawnReach h = drawnReach(sheet, 30, 1);
    EXPECT_GT(h.drawn, 8) << "the hub";
    EXPECT_LE(272 + hub->width, 400) << "the hub";
    EXPECT_LE(220 + hub->height, 240) << "the hub";
    const DrawnReach arc = drawnReach(sheet, 30, 2);
    EXPECT_GT(arc.drawn, 8) << "the arc";
    EXPECT_LE(arc.farthest, roomAround(288, 220)) << "the arc, " << arc.drawn << " pixels drawn";
}

// The stage's quest line box (anime 44 frame 2, placed from (116, 0)) holds what the quest line
// shows in it: the defeats left from (172, 6) (155 in Japanese), the enemies from (288, 6) (293),
// two digits of 8 each and 11 high, the target picture (48 pixels at three a unit) centred on
// (324, 23), and the timer's five glyphs from (338, 8).
TEST(SampleInterfaceSheet, TheQuestLineBoxHoldsItsCountsPictureAndTimer) {
    const AnimeSetFrame& box = kAnimeSetTable[44].frames[2];
    const int left = 116, top = 0, right = left + box.width, bottom = top + box.height;
    struct Shown {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Shown shown[] = {{"defeats left", 155, 6, 172 + 16, 17},
                           {"enemies", 288, 6, 293 + 16, 17},
                           {"target picture", 324 - 8, 23 - 8, 324 + 8, 23 + 8},
                           {"timer", 338, 8, 338 + 40, 19}};
    for (const Shown& s : shown) {
        EXPECT_LE(left, s.x0) << s.what;
        EXPECT_LE(top, s.y0) << s.what;
        EXPECT_GE(right, s.x1) << s.what;
        EXPECT_GE(bottom, s.y1) << s.what;
    }
}
