#include "game/app/map_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/core/files/test_data_root.h"
#include "engine/graphics/texture.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/leaf_model.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_node.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_gl_fixture.h"
#include "engine/scene/scene_node.h"
#include "tools/content/xscene_writer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// A map: a model node over the leaf model (one textured unit square whose texture asks for
// linear filtering) and an emitter with a texture of its own.
Bytes mapFile() {
    XSceneEmitterSpec spec;
    spec.maxParticleCount = 16;
    spec.emitRate = 1;
    spec.lifeTime = 20;
    spec.texFilePath = u"leaf.rtex";
    PackValue root = xsceneNode(u"SCENE", u"map");
    xsceneChildren(root).add(xsceneModelNode(u"square", 0)).add(xsceneEmitter(u"spark", spec));
    return packRscn(xsceneDocument(101, {u"square.rmdl"}, root),
                    {{"/square.rmdl", leafModel()}, {"/leaf.rtex", solidRtex(0, 255, 0)}})
        .image;
}

class MapLoaderTest : public SceneGlTest {
protected:
    MapLoaderTest() : SceneGlTest(16, 16) {}

    void SetUp() override {
        SceneGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dataRoot_.emplace(std::string("MapLoader.") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(dataRoot_->start());
        write("/map/m1.RSCN", mapFile());
        root_ = makeRef<RNode>();
        loader_ = std::make_unique<LMapLoader>(root_.get());
        loader_->setLoadHooks([this] { ++loads_; }, [this] { --loads_; });
    }
    void TearDown() override {
        if (dataRoot_) {
            loader_.reset();
            root_ = nullptr;
            dataRoot_.reset();
        }
        SceneGlTest::TearDown();
    }
    void write(const std::string& path, const Bytes& bytes) { dataRoot_->write(path, bytes); }
    void writeSettings(const std::string& text) {
        write("/spec_win/map/map_setting.json", Bytes(text.begin(), text.end()));
    }
    void loadMap() {
        loader_->loadSettings(u"/spec_win/map/map_setting.json");
        loader_->load(u"/map/m1.RSCN");
        while (!loader_->poll()) {
        }
    }
    // The filters of the model's texture and the emitter's.
    std::pair<int, int> filters() {
        RRef<RSceneNode> scene = castToSceneNode(loader_->mapNode());
        if (!scene) return {-1, -1};
        RRef<RModelNode> model = castToModelNode(scene->findNode(u"square"));
        if (!model) return {-1, -1};
        RRef<RMeshNode> mesh = castNode<RMeshNode>(model->model()->firstChild(), RNodeType::Mesh);
        RRef<RParticleEmitterNode> spark = castToParticleEmitterNode(scene->findNode(u"spark"));
        return {mesh->texture(0)->filter(), spark->texture()->filter()};
    }

    std::optional<TestDataRoot> dataRoot_;
    RRef<RNode> root_;
    std::unique_ptr<LMapLoader> loader_;
    int loads_ = 0;
};

// The scene is built only by the poll after the read; the load counts on the indicator until
// then.
TEST_F(MapLoaderTest, LoadsAsynchronouslyUnderTheRoot) {
    EXPECT_TRUE(loader_->poll());  // nothing to load
    loader_->load(u"/map/m1.RSCN");
    EXPECT_EQ(loader_->mapNode(), nullptr);
    EXPECT_EQ(loads_, 1);
    while (!loader_->poll()) {
    }
    EXPECT_EQ(loads_, 0);
    ASSERT_NE(loader_->mapNode(), nullptr);
    EXPECT_EQ(loader_->mapNode()->parentNode(), root_.get());
    EXPECT_NE(castToSceneNode(loader_->mapNode()), nullptr);
    EXPECT_EQ(filters(), std::make_pair(1, 1));  // no settings: the map's own

    loader_->load(u"/map/missing.rscn");  // the old map goes, nothing comes
    EXPECT_EQ(root_->childCount(), 0);
    EXPECT_TRUE(loader_->poll());
    EXPECT_EQ(loader_->mapNode(), nullptr);
    EXPECT_EQ(loads_, 0);
}

// A second load while the first still reads drops the first read and its count.
TEST_F(MapLoaderTest, ALoadWhileReadingReplacesTheRead) {
    loader_->load(u"/map/m1.RSCN");
    loader_->load(u"/map/m1.RSCN");
    EXPECT_EQ(loads_, 1);
    while (!loader_->poll()) {
    }
    EXPECT_EQ(loads_, 0);
    EXPECT_EQ(root_->childCount(), 1);
}

TEST_F(MapLoaderTest, SettingsForceOneFilterUntilChanged) {
    writeSettings("{\"forceTextureFilter\": 0}");
    loadMap();
    EXPECT_EQ(filters(), std::make_pair(0, 0));
    std::filesystem::remove(dataRoot_->folder() / "fsroot/spec_win/map/map_setting.json");
    loadMap();  // no document: nearest stays
    EXPECT_EQ(filters(), std::make_pair(0, 0));
    writeSettings("{\"forceTextureFilter\": 2}");
    loadMap();
    EXPECT_EQ(filters(), std::make_pair(1, 1));
    writeSettings("{}");  // a missing key reads as nearest
    loadMap();
    EXPECT_EQ(filters(), std::make_pair(0, 0));
}
}  // namespace
