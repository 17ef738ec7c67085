// A map file (.rscn) whose /index.rxscene holds a particle emitter with a texture from the same
// image, loaded through loadScene, hung in a world and drawn under Mesa (Xvfb): the pixels show
// the particles' column growing between two steps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/texture.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_node.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_defaults.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_node.h"
#include "engine/scene/world_node.h"
#include "leaf_model.h"
#include "model_fixtures.h"
#include "scene_gl_fixture.h"
#include "tools/content/model_document_writer.h"
#include "tools/content/rtex_writer.h"
#include "tools/content/xscene_writer.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// The drawing tests compare colours at a few projected world points rather than whole images. The
// target, the camera's viewport and the read-back share kWidth and kHeight, which is what lets
// at() turn a world point into an offset in the pixels.
class SceneLoadGl : public SceneGlTest {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 96;

    SceneLoadGl() : SceneGlTest(kWidth, kHeight) {}

    void SetUp() override {
        SceneGlTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it is
        // asked for again here before more is built.
        if (IsSkipped() || HasFatalFailure()) return;
        camera_ = makeRef<RCameraNode>(RCameraNode::kPerspective);
        camera_->setViewport(kWidth, kHeight);
        camera_->position = {0, 1, 10};
        camera_->markDirty();
        camera_->setTarget({0, 1, 0});
    }
    void TearDown() override {
        // TearDown runs even when SetUp returned early, so camera_ may still be null. The camera
        // stops being current before its reference goes, and both happen before the base releases
        // the render context.
        setCurrentCameraNode(nullptr);
        camera_ = nullptr;
        SceneGlTest::TearDown();
    }

    // Clears, advances and draws the world; the frame's pixels.
    Pixels drawFrame(RWorldNode& world) {
        glClearColor(0, 0, 0.2f, 1);
        glClearDepth(1);
        // glClear obeys the depth mask: if an earlier draw left depth writes off, the old depths
        // would stay and could hide parts of the new frame.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.advance(1);
        EXPECT_TRUE(world.draw());
        world.afterDraw();
        // 128 * 96 * 4 = 49152 bytes. A row is 512 bytes, a multiple of every pack alignment
        // OpenGL allows, so the rows follow each other without padding.
        Pixels rgba(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    // The pixel where a world point lands.
    const std::uint8_t* at(const Pixels& p, RVec3 point) {
        // Dividing by w gives -1 to 1 across the frame, which is then scaled to pixels. The centre
        // (0, 0) becomes x 64, y 48 and so byte (48 * 128 + 64) * 4 = 24832. Y is not flipped
        // because glReadPixels returns the bottom row first.
        const auto c = camera_->viewProjectionMatrix().transform(point.x, point.y, point.z, 1);
        const int x = int((c[0] / c[3] * 0.5f + 0.5f) * kWidth);
        const int y = int((c[1] / c[3] * 0.5f + 0.5f) * kHeight);
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
            ADD_FAILURE() << "point out of the frame: " << point.x << ", " << point.y;
            // The failure is not fatal, so the caller goes on to read a pixel; the static black
            // one outlives this call. Other results point into p, which must outlive them.
            static const std::uint8_t none[4] = {};
            return none;
        }
        return p.data() + (std::size_t(y) * kWidth + std::size_t(x)) * 4;
    }
    // The background is about (0, 0, 51), so its blue passes the limit of 60 and only the red
    // value tells it from a particle.
    static bool isParticle(const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

    RRef<RCameraNode> camera_;
};

// The map: one emitter spawning a red textured quad a step that rises 0.05 a step.
MemfsImage fireMap() {
    // The tests run at most 40 steps, below both the life time of 200 and the pool of 128, so no
    // particle dies or is refused and the live count equals the number of steps.
    XSceneEmitterSpec spec;
    spec.maxParticleCount = 128;
    spec.emitRate = 1;
    spec.lifeTime = 200;
    spec.velocity = 0.05f;
    spec.texFilePath = u"fire.rtex";
    PackValue emitter = xsceneEmitter(u"fire", spec);
    // Without blending the texture's red is not mixed with the background, which the limits in
    // isParticle rely on.
    put(emitter, u"blendMode", PackValue::ofString(u"NONE"));
    PackValue root = xsceneNode(u"SCENE", u"map");
    xsceneChildren(root).add(std::move(emitter));
    std::vector<std::uint8_t> red;
    // One RGBA entry for each of the 4 x 4 texels.
    for (int i = 0; i < 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
    return packRscn(xsceneDocument(101, {}, root), {{"/fire.rtex", writeRtex(4, 4, 2, 32, red)}});
}

}  // namespace

TEST_F(SceneLoadGl, MapWithARunningEmitterDrawsItsParticles) {
    const MemfsImage map = fireMap();
    // Two images are nested: the scene path is looked up in the outer one, the texture path in the
    // map's own.
    const MemfsImage outer = packMemfs({{"/maps/fire.rscn", map.image, false}});
    RModelLoadSettings settings;
    settings.image = blockOf(outer.image);
    // Starts as true, so the check below also proves that loadScene wrote it.
    bool incomplete = true;
    RRef<RSceneNode> scene = loadScene(u"/maps/fire.rscn", settings, &incomplete);
    ASSERT_TRUE(scene);
    EXPECT_FALSE(incomplete);
    RRef<RParticleEmitterNode> fire = castToParticleEmitterNode(scene->findNode(u"fire"));
    ASSERT_TRUE(fire);
    ASSERT_TRUE(fire->texture());
    EXPECT_EQ(fire->texture()->usedWidth(), 4);

    RRef<RWorldNode> world = makeRef<RWorldNode>();
    world->setCamera(camera_);
    world->addChild(scene);
    scene->restart();
    world->update();  // one step: the first particle, 0.05 up
    const Pixels first = drawFrame(*world);
    // Drawing also advances the world, yet the count stays at 1: new particles come from update()
    // alone.
    EXPECT_EQ(fire->liveCount(), 1);
    EXPECT_TRUE(isParticle(at(first, {0, 0, 0})));
    EXPECT_FALSE(isParticle(at(first, {0, 1.5f, 0})));
    EXPECT_FALSE(isParticle(at(first, {1.5f, 0, 0})));

    // 1 + 39 = 40 steps of 0.05 put the oldest particle at 2.0 and the newest at 0.05. The checks
    // at 2.3 and 2.8 thus bound the quad's reach above its position between 0.3 and 0.8.
    for (int i = 0; i < 39; ++i) world->update();  // the oldest is 2.0 up now
    const Pixels later = drawFrame(*world);
    EXPECT_EQ(fire->liveCount(), 40);
    EXPECT_TRUE(isParticle(at(later, {0, 0, 0})));
    EXPECT_TRUE(isParticle(at(later, {0, 1.5f, 0})));
    EXPECT_TRUE(isParticle(at(later, {0, 2.3f, 0})));
    EXPECT_FALSE(isParticle(at(later, {1.5f, 0, 0})));
    EXPECT_FALSE(isParticle(at(later, {0, 2.8f, 0})));
}

// A model node over a model document, and an emitter whose particles are that model's mesh with
// its texture (shared through the scene's texture server).
TEST_F(SceneLoadGl, ModelNodeAndModelParticles) {
    PackValue root = xsceneNode(u"SCENE", u"map");
    PackValue tree = xsceneModelNode(u"tree", 0);
    put(tree, u"position",
        PackValue::array()
            .add(PackValue::ofFloat(-1.5f))
            .add(PackValue::ofFloat(1))
            .add(PackValue::ofFloat(0)));
    XSceneEmitterSpec spec;
    spec.maxParticleCount = 10;
    spec.partGeomType = u"MODEL";
    // Particles that do not move stay at the emitter, so the point (1.5, 1, 0) tested below
    // remains covered.
    spec.velocity = 0;
    PackValue leaves = xsceneEmitter(u"leaves", spec);
    // Index into the document's model list, whose single entry is tree.rmdl; the tree node uses
    // the same model.
    put(xsceneParticle(leaves), u"modelId", PackValue::ofInt(0));
    put(leaves, u"blendMode", PackValue::ofString(u"NONE"));
    put(leaves, u"position",
        PackValue::array()
            .add(PackValue::ofFloat(1.5f))
            .add(PackValue::ofFloat(1))
            .add(PackValue::ofFloat(0)));
    xsceneChildren(root).add(std::move(tree)).add(std::move(leaves));
    const MemfsImage map =
        packRscn(xsceneDocument(101, {u"tree.rmdl"}, root),
                 {{"/tree.rmdl", leafModel()}, {"/leaf.rtex", solidRtex(0, 255, 0)}});
    const MemfsImage outer = packMemfs({{"/maps/wood.rscn", map.image, false}});
    RModelLoadSettings settings;
    settings.image = blockOf(outer.image);
    bool incomplete = true;
    RRef<RSceneNode> scene = loadScene(u"/maps/wood.rscn", settings, &incomplete);
    ASSERT_TRUE(scene);
    EXPECT_FALSE(incomplete);
    RRef<RModelNode> model = castToModelNode(scene->findNode(u"tree"));
    ASSERT_TRUE(model);
    RRef<RMeshNode> mesh = castNode<RMeshNode>(model->model()->firstChild(), RNodeType::Mesh);
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(mesh->texture(0));
    RRef<RParticleEmitterNode> emitter = castToParticleEmitterNode(scene->findNode(u"leaves"));
    ASSERT_TRUE(emitter);
    ASSERT_TRUE(emitter->hasGeometry());
    EXPECT_EQ(emitter->mesh(0)->vertexCount(), 4u);
    // Compares the references, not the contents: loading the file once for the node and again for
    // the particles would fail here.
    EXPECT_EQ(emitter->texture(), mesh->texture(0));  // one texture for the scene

    RRef<RWorldNode> world = makeRef<RWorldNode>();
    world->setCamera(camera_);
    world->addChild(scene);
    scene->restart();
    world->update();
    const Pixels pixels = drawFrame(*world);
    // Tree and leaves stand 1.5 to either side of the view's centre. The centre itself must stay
    // background, which shows two separate shapes and not one that fills the frame.
    for (RVec3 point : {RVec3{-1.5f, 1, 0}, RVec3{1.5f, 1, 0}}) {
        const std::uint8_t* p = at(pixels, point);
        EXPECT_GT(p[1], 200) << point.x;
        EXPECT_LT(p[0], 60) << point.x;
    }
    EXPECT_LT(at(pixels, {0, 1, 0})[1], 60);
}

// A map file inside a memory file system, loaded through a file loader over that image: the
// loader hands its image on, and the scene's texture comes from the map's own image.
TEST_F(SceneLoadGl, ScenesLoadThroughFileLoaders) {
    const MemfsImage outer = packMemfs({{"/maps/fire.rscn", fireMap().image, false}});
    RRef<RExpandedMemfsFileLoader> loader = createExpandedMemfsFileLoader(blockOf(outer.image));
    ASSERT_TRUE(loader);
    // These settings carry no image, so the texture can only be found if the loader supplies it.
    RRef<RSceneNode> scene = loadScene(*loader, u"/maps/fire.rscn", RModelLoadSettings{});
    ASSERT_TRUE(scene);
    RRef<RParticleEmitterNode> fire = castToParticleEmitterNode(scene->findNode(u"fire"));
    ASSERT_TRUE(fire);
    EXPECT_TRUE(fire->texture());
    // A path missing from the image gives a null scene.
    EXPECT_FALSE(loadScene(*loader, u"/maps/none.rscn", RModelLoadSettings{}));

    RRef<RNode> parent = makeRef<RNode>();
    const MemfsImage models = packMemfs(
        {{"/m/leaf.rmdl", leafModel(), false}, {"/m/leaf.rtex", solidRtex(0, 255, 0), false}});
    RRef<RExpandedMemfsFileLoader> modelLoader =
        createExpandedMemfsFileLoader(blockOf(models.image));
    // The loaded model is hung under parent, which had no children before, hence the count of 1.
    EXPECT_TRUE(loadModel(*modelLoader, *parent, u"/m/leaf.rmdl", RModelLoadSettings{}));
    EXPECT_EQ(parent->childCount(), 1);
}
