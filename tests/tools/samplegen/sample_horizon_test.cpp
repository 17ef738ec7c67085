// The online stages' maps drawn whole under Mesa (Xvfb) through a camera framed as the stage
// camera frames a fighter in each lane, in a 1280 x 720 window: wherever the camera stands, the
// ground and the sky cover every pixel, so the black the frame is cleared to never shows, least
// of all as a seam along the horizon where the ground's far edge meets the sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/files/file_system.h"
#include "engine/core/threads/thread_id.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/scene_gl_fixture.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_node.h"
#include "engine/scene/world_node.h"
#include "tests/tools/samplegen/generated_root.h"
#include "tools/samplegen/sample_root.h"

namespace {

class SampleHorizonTest : public SceneGlTest {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    SampleHorizonTest() : SceneGlTest(kWidth, kHeight) {}

    void SetUp() override {
        SceneGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setMainThreadId(currentThreadId());
        ASSERT_NO_FATAL_FAILURE(root_.enter());
        camera_ = makeRef<RCameraNode>(RCameraNode::kPerspective);
        camera_->setViewport(kWidth, kHeight);
        camera_->setNearFar(1.0f, 300.0f);
        camera_->setFieldOfView(0.30717796f);  // the stage camera's 17.6 degrees
    }
    void TearDown() override {
        camera_ = nullptr;
        root_.leave();
        setMainThreadId(0);
        SceneGlTest::TearDown();
    }

    // Draws the world from the eye toward the look-at point over a black frame, as the program
    // clears it; the rows, from the top, of the frame's pixels left near black.
    std::vector<int> darkRows(RWorldNode& world, RVec3 eye, RVec3 lookAt) {
        camera_->position = eye;
        camera_->markDirty();
        camera_->markCameraDirty();
        camera_->setTarget(lookAt);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.advance(1);
        EXPECT_TRUE(world.draw());
        world.afterDraw();
        std::vector<std::uint8_t> rgba(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* p = rgba.data() + (std::size_t(y) * kWidth + x) * 4;
                if (std::max({p[0], p[1], p[2]}) < 24) {
                    rows.push_back(kHeight - 1 - y);
                    break;
                }
            }
        return rows;
    }

    sample_test::WrittenRoot root_;
    RRef<RCameraNode> camera_;
};

std::string rowList(const std::vector<int>& rows) {
    std::string text;
    for (int row : rows) text += (text.empty() ? "" : " ") + std::to_string(row);
    return text;
}

// The stage camera's framings of a fighter (1.6 high) standing or jumping in the front lane
// (z 0), the middle lane (z -4, where the guest of an online game starts) and the back lane
// (z -8), alone or beside another, and zoomed out wide: the eye's height and depth and the
// height it looks at. Each is drawn across the map's scroll range at fractional positions and
// a hair higher, so that an edge that falls between two pixel rows shows at one of them.
TEST_F(SampleHorizonTest, StageMapsCoverTheViewFromEveryLane) {
    struct Framing {
        const char* who;
        float eyeHeight, eyeDepth, lookAtHeight;
    };
    constexpr Framing kFramings[] = {
        {"a fighter standing in the front lane", 2.353f, 13.6f, 1.96f},
        {"a fighter beside another in the middle lane", 3.433f, 14.2f, 2.02f},
        {"a fighter standing in the middle lane", 3.687f, 13.6f, 1.96f},
        {"a fighter jumping in the middle lane", 3.987f, 13.6f, 1.96f},
        {"a fighter standing in the back lane", 5.02f, 13.6f, 1.96f},
        {"a wide framing over the back lane", 6.5f, 21.0f, 2.7f},
    };
    struct Map {
        const char16_t* path;
        float scroll;  // the scene's scroll limits, -scroll..scroll
    };
    for (const Map& map :
         {Map{u"/spec_win/map/m_sample.rscn", 20.0f}, Map{u"/spec_win/map/m_arena.rscn", 12.0f}}) {
        SCOPED_TRACE(
            std::string(map.path, map.path + std::char_traits<char16_t>::length(map.path)));
        bool incomplete = true;
        const RRef<RSceneNode> scene = loadScene(map.path, {}, &incomplete);
        ASSERT_TRUE(scene);
        ASSERT_FALSE(incomplete);
        RRef<RWorldNode> world = makeRef<RWorldNode>();
        world->setCamera(camera_);
        world->addChild(scene);
        for (const Framing& f : kFramings) {
            // The camera keeps a margin inside the limits that grows with its distance.
            const float edge = map.scroll - f.eyeDepth * 0.27f;
            for (float x : {-edge, -0.41f, 0.0f, 6.77f, edge})
                for (float rise : {0.0f, 0.0037f}) {
                    const std::vector<int> rows = darkRows(
                        *world, {x, f.eyeHeight + rise, f.eyeDepth}, {x, f.lookAtHeight + rise, 0});
                    EXPECT_TRUE(rows.empty()) << f.who << " at x " << x << " (raised " << rise
                                              << "): dark pixels on rows " << rowList(rows);
                }
        }
        world->removeChild(scene);
    }
}

}  // namespace
