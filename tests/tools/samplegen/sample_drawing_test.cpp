// The generated fonts and the fighter drawn through the engine, checked pixel by pixel: a line
// of Latin and Japanese text on display 0 and the fighter's idle animation on display 1; and the
// maps loaded through the engine's scene reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/core/files/file_system.h"
#include "engine/core/threads/thread_id.h"
#include "engine/graphics/font.h"
#include "engine/graphics/rani_loader.h"
#include "engine/graphics/twod_gl_support.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_node.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_node.h"
#include "game/events/event_sample_sequences.h"
#include "game/stage/stage_tables.h"
#include "tests/tools/samplegen/generated_root.h"
#include "tools/samplegen/sample_root.h"

namespace {

class SampleDrawingTest : public TwodGlTest {
protected:
    void SetUp() override {
        TwodGlTest::SetUp();
        if (IsSkipped()) return;
        setMainThreadId(currentThreadId());
        ASSERT_NO_FATAL_FAILURE(root_.enter());
    }
    void TearDown() override {
        sprites_.clear();
        root_.leave();
        setMainThreadId(0);
        TwodGlTest::TearDown();
    }

    // Pixels of a display rectangle brighter than grey in every channel.
    int brightPixels(int display, int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto p = displayPixel(display, x, y);
                count += p[0] > 128 && p[1] > 128 && p[2] > 128;
            }
        return count;
    }

    std::vector<RRef<RSprite>> sprites_;
    sample_test::WrittenRoot root_;
};

// Each glyph of "Aあ漢" lights pixels inside its own advance and leaves its cell's corner and
// the rest of the line dark: a page offset, a wrong glyph index or a missing page shows here.
TEST_F(SampleDrawingTest, MessageFontDrawsLatinAndJapaneseGlyphs) {
    RRef<RFont> font = createMessageFont();
    ASSERT_TRUE(font);
    font->setDisplayScale(3.0f, 3.0f);
    float x = 4.0f;
    std::vector<std::pair<int, int>> spans;
    for (char16_t c : std::u16string(u"Aあ漢")) {
        const std::int32_t glyph = font->findGlyph(c);
        ASSERT_NE(glyph, -1);
        sprites_.push_back(font->createGlyphSprite(c, SCREEN_UI_WORLD0, x, 10.0f, 0.0f,
                                                   RColor{1, 1, 1, 1}, 1, 0, 0, nullptr));
        ASSERT_TRUE(sprites_.back());
        const float advance = font->data()->glyphAdvance(glyph);
        spans.emplace_back(int(x), int(x + advance));
        x += advance;
    }
    drawFrame();
    const int lineHeight = int(font->data()->glyphHeight(font->findGlyph(u'A')));
    ASSERT_GT(lineHeight, 8);
    for (const auto& [from, to] : spans) {
        SCOPED_TRACE(from);
        EXPECT_GT(brightPixels(0, from, 10, to, 10 + lineHeight), 4);
        EXPECT_EQ(brightPixels(0, from, 10, from + 1, 11), 0) << "the cell's corner is empty";
    }
    EXPECT_EQ(brightPixels(0, int(x) + 2, 0, 128, 96), 0);
    EXPECT_EQ(brightPixels(0, 0, 10 + lineHeight + 2, 128, 96), 0);
}

// The idle animation's first frame shows the fighter in its palette colours on a clear canvas,
// and its second pose differs from the first.
TEST_F(SampleDrawingTest, FighterIdleAnimationShowsItsPoses) {
    RRef<RRaniLoader8888> rani = makeRef<RRaniLoader8888>();
    ASSERT_TRUE(rani->load(false, u"/chara/vosk.rani"));
    constexpr std::uint16_t kIdle = 110;
    ASSERT_GT(rani->view().stepCount(kIdle), 24);
    std::vector<std::vector<std::array<int, 3>>> shots;
    for (std::uint16_t step : {std::uint16_t(0), std::uint16_t(24)}) {
        RRef<RTexture> texture = rani->createTexture();
        ASSERT_TRUE(texture);
        ASSERT_TRUE(rani->loadImage(texture, rani->view().frameId(kIdle, step, -1), 0));
        sprites_.assign(1, addSprite(screen(SCREEN_UI_WORLD1), texture, 0, 0, 128, 93));
        drawFrame();
        std::vector<std::array<int, 3>> pixels;
        int tunic = 0, skin = 0;
        for (int y = 0; y < 93; ++y)
            for (int x = 0; x < 128; ++x) {
                const auto p = displayPixel(1, x, y);
                pixels.push_back(p);
                tunic += near(p, {51, 119, 221}, 12) ? 1 : 0;
                skin += near(p, {255, 221, 170}, 12) ? 1 : 0;
            }
        EXPECT_GT(tunic, 25) << step;
        EXPECT_GT(skin, 10) << step;
        EXPECT_TRUE(near(displayPixel(1, 1, 1), {0, 0, 0})) << "the canvas around is clear";
        shots.push_back(std::move(pixels));
    }
    EXPECT_NE(shots[0], shots[1]);
}

// The sample map loads whole from the data root: its ground model shows its texture and the
// emitter has its sparkle texture.
TEST_F(SampleDrawingTest, MapLoadsWithGroundAndEmitter) {
    bool incomplete = true;
    const RRef<RSceneNode> scene = loadScene(u"/spec_win/map/m_sample.rscn", {}, &incomplete);
    ASSERT_TRUE(scene);
    EXPECT_FALSE(incomplete);
    const RRef<RModelNode> ground = castToModelNode(scene->findNode(u"ground"));
    ASSERT_TRUE(ground && ground->model());
    const RRef<RMeshNode> mesh =
        castNode<RMeshNode>(ground->model()->firstChild(), RNodeType::Mesh);
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(mesh->texture(0));
    EXPECT_TRUE(mesh->texture(0)->hasPixels());
    const RRef<RParticleEmitterNode> sparkles =
        castToParticleEmitterNode(scene->findNode(u"sparkles"));
    ASSERT_TRUE(sparkles);
    EXPECT_TRUE(sparkles->texture());
}

// The online stages' maps load whole from the paths their scene rows give, every mesh of their
// ground model with a texture that has pixels: the co-op quest on the meadow (ground and sky);
// the versus arena's flagstones, back and end walls, sky and three banners.
TEST_F(SampleDrawingTest, OnlineStagesMapsLoadWithEveryTexture) {
    struct Case {
        int stage;
        int meshes;
    };
    for (const Case& c : {Case{kQuestOnlineCoopFirst, 2}, Case{kQuestVersusArena, 8}}) {
        SCOPED_TRACE(c.stage);
        const LStageRow* stage = playableStageRow(c.stage);
        ASSERT_NE(stage, nullptr);
        const LSceneRow* scene = sceneRow(stage->sceneRow);
        ASSERT_TRUE(scene && scene->mapPath);
        bool incomplete = true;
        const RRef<RSceneNode> map = loadScene(scene->mapPath, {}, &incomplete);
        ASSERT_TRUE(map);
        EXPECT_FALSE(incomplete);
        const RRef<RModelNode> ground = castToModelNode(map->findNode(u"ground"));
        ASSERT_TRUE(ground && ground->model());
        int meshes = 0;
        for (RRef<RNode> n = ground->model()->firstChild(); n; n = n->nextSibling()) {
            const RRef<RMeshNode> mesh = castNode<RMeshNode>(n, RNodeType::Mesh);
            if (!mesh) continue;
            ++meshes;
            ASSERT_TRUE(mesh->texture(0)) << meshes;
            EXPECT_TRUE(mesh->texture(0)->hasPixels()) << meshes;
        }
        EXPECT_EQ(meshes, c.meshes);
    }
}

// The textured meshes of a loaded scene's model node.
int texturedMeshes(const RRef<RModelNode>& model) {
    int count = 0;
    for (RRef<RNode> n = model && model->model() ? model->model()->firstChild() : nullptr; n;
         n = n->nextSibling()) {
        const RRef<RMeshNode> mesh = castNode<RMeshNode>(n, RNodeType::Mesh);
        count += mesh && mesh->texture(0) && mesh->texture(0)->hasPixels();
    }
    return count;
}

// Every listed quest is played on a map of its own (a campaign quest's free-play replay, under the
// same name, on its quest's): each map loads whole from the data root with its scenery (ground,
// sky and props, each textured) and its motes, and no two maps hold the same bytes.
TEST_F(SampleDrawingTest, EachListedQuestLoadsAMapOfItsOwn) {
    std::map<std::u16string, std::u16string> questOnMap;  // map path -> the quest's English name
    for (int n = 1; n < kStageRowCount; ++n) {
        const LStageRow* row = stageRow(n);
        if (!row || !(row->flags & kStageListed) || row->questKind > 2) continue;
        const LSceneRow* scene = sceneRow(row->sceneRow);
        ASSERT_TRUE(scene && scene->mapPath) << "stage " << n;
        const auto [at, fresh] = questOnMap.emplace(scene->mapPath, row->nameEn);
        EXPECT_EQ(at->second, std::u16string(row->nameEn)) << "stage " << n << " shares a map";
    }
    EXPECT_GE(questOnMap.size(), 27u);
    std::set<std::string> contents;
    for (const auto& [path, quest] : questOnMap) {
        const std::string file(path.begin(), path.end());
        SCOPED_TRACE(file);
        bool incomplete = true;
        const RRef<RSceneNode> scene = loadScene(path, {}, &incomplete);
        ASSERT_TRUE(scene);
        EXPECT_FALSE(incomplete);
        const RRef<RModelNode> scenery = castToModelNode(scene->findNode(u"scenery"));
        if (file != "/spec_win/map/m_sample.rscn") {
            EXPECT_GE(texturedMeshes(scenery), 8) << "ground, sky and props";
            const RRef<RParticleEmitterNode> motes =
                castToParticleEmitterNode(scene->findNode(u"motes"));
            ASSERT_TRUE(motes);
            EXPECT_TRUE(motes->texture());
        }
        std::ifstream in(root_.folder() / ("fsroot" + file), std::ios::binary);
        contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(contents.size(), questOnMap.size());
}

}  // namespace
