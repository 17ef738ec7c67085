// An OBJ model with its MTL library and texture loaded through loadModel into a world and drawn
// under Mesa, checked by pixels: the texture's top row lands on the quad's top half (v flip),
// and the area around the quad keeps the clear colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/image_fixtures.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/model_loader.h"
#include "engine/scene/scene_defaults.h"
#include "engine/scene/world_node.h"
#include "model_fixtures.h"
#include "scene_gl_fixture.h"
#include "tools/content/memfs_writer.h"

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 128;

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

class ModelLoaderGl : public SceneGlTest {
protected:
    ModelLoaderGl() : SceneGlTest(kWidth, kHeight) {}
};

}  // namespace

TEST_F(ModelLoaderGl, ObjQuadDrawnWithItsTexture) {
    // 2 x 2 BMP, stored bottom-up: a blue bottom row and a red top row.
    const std::vector<std::uint8_t> rows = {255, 0, 0,   255, 0, 0,   0, 0,   //
                                            0,   0, 255, 0,   0, 255, 0, 0};  //
    const std::vector<MemfsEntry> files = {
        {"/room/quad.obj", bytesOf("mtllib quad.mtl\n"
                                   "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
                                   "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                   "usemtl paint\nf 1/1 2/2 3/3 4/4\n")},
        {"/room/quad.mtl", bytesOf("newmtl paint\nKd 1 1 1 1\nmap_Kd paint.bmp\n")},
        {"/room/paint.bmp", fixtures::bmp(2, 2, 24, 0, {}, rows)},
    };
    RModelLoadSettings settings;
    settings.image = blockOf(packMemfs(files).image);

    RRef<RCameraNode> camera = makeRef<RCameraNode>(RCameraNode::kPerspective);
    camera->setViewport(kWidth, kHeight);
    camera->position = {0, 0, 4};
    camera->markDirty();
    camera->setTarget({0, 0, 0});
    RRef<RWorldNode> world = makeRef<RWorldNode>();
    world->setCamera(camera);
    ASSERT_TRUE(loadModel(*world, u"/room/quad.obj", settings));
    ASSERT_EQ(world->childCount(), 1);
    world->advance(1);

    glClearColor(0, 0.5f, 0, 1);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_TRUE(world->draw());
    const int centre = kWidth / 2;
    // The texel centres: a quarter from the top and from the bottom (rows count from the bottom).
    const auto top = pixel(centre, kHeight * 3 / 4);
    const auto bottom = pixel(centre, kHeight / 4);
    const auto outside = pixel(2, 2);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_GT(bottom[2], 200);
    EXPECT_LT(bottom[0], 60);
    EXPECT_EQ(outside[0], 0);
    EXPECT_NEAR(outside[1], 128, 1);
}
