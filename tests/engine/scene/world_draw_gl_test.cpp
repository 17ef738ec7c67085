// The world drawn into a real framebuffer (Mesa under Xvfb): nodes that draw a coloured square
// through the current camera, checked by reading pixels back.
#include <gtest/gtest.h>

#include "engine/graphics/camera_matrices.h"
#include "engine/graphics/gl_test_context.h"
#include "engine/scene/world_node.h"

namespace {

// Loads a row-major matrix into the current fixed-function matrix stack.
void loadRowMajor(RMatrix44 m) {
    m.transpose();
    glLoadMatrixf(m.m.data());
}

// A 2 x 2 square in the node's xy plane, in the node's colour.
class SquareNode : public RNode {
public:
    bool draw() override {
        // Drawing code sees the camera only through the graphics interface.
        RCameraMatrices* camera = currentCamera();
        if (!camera) return false;
        flushRenderCache();
        RMatrix44 projection, view, world;
        projection.m = camera->projectionMatrix();
        view.m = camera->viewMatrix();
        world.fromMatrix34(worldMatrix());
        glMatrixMode(GL_PROJECTION);
        loadRowMajor(projection);
        view.multiply(view, world);
        glMatrixMode(GL_MODELVIEW);
        loadRowMajor(view);
        const RColour c = color();
        glColor4f(c.r, c.g, c.b, c.a);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, 0);
        glVertex3f(1, -1, 0);
        glVertex3f(1, 1, 0);
        glVertex3f(-1, 1, 0);
        glEnd();
        return true;
    }
};

RRef<SquareNode> square(RVec3 position, float r, float g, float b) {
    RRef<SquareNode> node = makeRef<SquareNode>();
    node->position = position;
    node->markDirty();
    node->setColor(r, g, b, 1.0f);
    node->setVisible(true);
    return node;
}

class RWorldNodeGl : public GlTest {
protected:
    void drawWorld() {
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world_->advance(1.0f);
        world_->draw();
        glFinish();
    }
    static bool is(std::array<std::uint8_t, 4> p, int r, int g, int b) {
        return p[0] == r && p[1] == g && p[2] == b;
    }

    RRef<RWorldNode> world_ = makeRef<RWorldNode>();
    RRef<RCameraNode> camera_ = makeRef<RCameraNode>();
};

// Camera at z = 5 looking at the origin, 30 degrees, 64 x 48 pixels. The red square (z = 0)
// covers pixels x 5..40, the green one (z = 1, nearer) x 21..64; rows 6..42.
TEST_F(RWorldNodeGl, TwoSquaresDrawWithDepthTesting) {
    camera_->setViewport(GlTestContext::kWidth, GlTestContext::kHeight);
    world_->setCamera(camera_);
    RRef<SquareNode> red = square({-0.5f, 0, 0}, 1, 0, 0);
    RRef<SquareNode> green = square({0.5f, 0, 1}, 0, 1, 0);
    world_->addChild(red);
    world_->addChild(green);
    drawWorld();
    EXPECT_EQ(world_->drawnCount(), 2);
    EXPECT_TRUE(is(pixel(10, 24), 255, 0, 0));
    EXPECT_TRUE(is(pixel(30, 24), 0, 255, 0));  // both squares; the nearer one wins
    EXPECT_TRUE(is(pixel(55, 24), 0, 255, 0));
    EXPECT_TRUE(is(pixel(10, 46), 0, 0, 0));
    EXPECT_TRUE(is(pixel(2, 24), 0, 0, 0));

    // On sortLayer 2 (no depth test) the red square, drawn later, covers the overlap.
    red->setSortLayer(2);
    drawWorld();
    EXPECT_TRUE(is(pixel(30, 24), 255, 0, 0));
    EXPECT_TRUE(is(pixel(55, 24), 0, 255, 0));

    // Turning the camera away leaves the frame empty.
    camera_->setTarget({0, 0, 10});
    drawWorld();
    EXPECT_TRUE(is(pixel(30, 24), 0, 0, 0));
}

}  // namespace
