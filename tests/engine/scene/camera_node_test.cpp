/*
 * Exercises the camera as a cache that is rebuilt on demand: a real change marks it dirty, and
 * asking for a matrix brings it up to date and clears the mark. Several tests call viewMatrix just
 * to reach the clean state before checking what makes the camera dirty again. The others pin down
 * the defaults, the clamps, the projection of each kind, the depth table, target following and
 * cloning.
 */
#include "engine/scene/camera_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(RCameraNode, NewCameraLooksAtTheOriginFromFiveUnits) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>();
    EXPECT_EQ(camera->type(), RNodeType::Camera);
    EXPECT_EQ(camera->projectionKind(), 0);
    EXPECT_TRUE(camera->isDirty());
    EXPECT_EQ(camera->position, (RVec3{0, 0, 5}));
    EXPECT_EQ(camera->target(), RVec3{});
    EXPECT_EQ(camera->up(), (RVec3{0, 1, 0}));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), kPi / 6);
    EXPECT_FLOAT_EQ(camera->aspect(), 4.0f / 3.0f);
    EXPECT_EQ(camera->viewportWidth(), 320);
    EXPECT_EQ(camera->viewportHeight(), 240);
    EXPECT_EQ(camera->nearDistance(), 1.0f);
    EXPECT_EQ(camera->farDistance(), 1000.0f);
    EXPECT_EQ(camera->focusDistance, 0.01f);
    const RMatrix34& view = camera->viewMatrix();
    EXPECT_FALSE(camera->isDirty());
    // The last column moves the eye from z = 5 to the origin, so the world origin lands at z = -5
    // and has a clip w of 5 below.
    EXPECT_EQ(view, (RMatrix34{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -5}}));
    const auto clip = camera->viewProjectionMatrix().transform(0, 0, 0, 1);
    EXPECT_EQ(clip[0], 0.0f);
    EXPECT_EQ(clip[3], 5.0f);
    // The constructor brings the kind into 0..3: 19 = 16 + 3 gives 3.
    EXPECT_EQ(makeRef<RCameraNode>(19)->projectionKind(), 3);
    // Drawing code reads the view as a 4 x 4 matrix through the graphics interface.
    RCameraMatrices& matrices = camera->drawMatrices();
    EXPECT_EQ(matrices.viewMatrix()[11], -5.0f);
    EXPECT_EQ(matrices.viewMatrix()[15], 1.0f);
    EXPECT_EQ(matrices.viewProjectionMatrix(), camera->viewProjectionMatrix().m);
    EXPECT_EQ(RCameraNode::fromDrawMatrices(&matrices), camera.get());
}

TEST(RCameraNode, FieldOfViewAndZoomAreClamped) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>();
    camera->setFieldOfView(0.0f);
    EXPECT_EQ(camera->fieldOfView(), 0.0001f);
    camera->setFieldOfView(4.0f);
    EXPECT_EQ(camera->fieldOfView(), kPi);
    camera->setZoom(0.0f);
    EXPECT_EQ(camera->zoom(), 0.0001f);
    camera->setZoom(5000.0f);
    EXPECT_EQ(camera->zoom(), 1000.0f);
    camera->setFieldOfView(1.0f);
    camera->setZoom(2.0f);
    EXPECT_EQ(camera->inverseZoom(), 0.5f);
    // The effective angle is the field of view divided by the zoom, 1.0 / 2.0 = 0.5, with a clamp
    // of its own.
    EXPECT_EQ(camera->effectiveFieldOfView(), 0.5f);
    camera->setZoom(0.0001f);  // 1 / zoom would widen past pi
    EXPECT_EQ(camera->effectiveFieldOfView(), kPi);
}

TEST(RCameraNode, PerspectiveKindsFollowFieldOfViewAndAspect) {
    for (int kind : {0, 2}) {
        RRef<RCameraNode> camera = makeRef<RCameraNode>(kind);
        camera->setViewport(1280, 720);
        camera->setFieldOfView(1.0f);
        camera->setZoom(2.0f);
        RMatrix44 expected;
        expected.setPerspective(0.5f, 1280.0f / 720.0f, 1.0f, 1000.0f);
        EXPECT_EQ(camera->projectionMatrix(), expected) << kind;
    }
}

// A kind 1 camera twice as far from its target shows twice the height.
TEST(RCameraNode, TargetOrthographicSizesToTheTargetDistance) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>(RCameraNode::kTargetOrthographic);
    const float nearScale = camera->projectionMatrix()[5];
    camera->position = {0, 0, 10};
    // position is a plain field, so writing it cannot mark the camera; without this call the
    // projection for distance 5 would still be returned.
    camera->markDirty();
    const float farScale = camera->projectionMatrix()[5];
    EXPECT_FLOAT_EQ(nearScale, 2.0f * farScale);
    // Half the default angle of pi / 6 at distance 5 gives a half height of tan(pi / 12) * 5,
    // about 1.34, and the scale is its inverse. The x scale is further divided by the aspect of 4
    // / 3, hence the 0.75 below.
    EXPECT_FLOAT_EQ(nearScale, 1.0f / (std::tan(kPi / 12) * 5.0f));
    EXPECT_FLOAT_EQ(camera->projectionMatrix()[0], farScale * 0.75f);
}

TEST(RCameraNode, PixelOrthographicMapsHalfTheViewportToTheClipEdge) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>(RCameraNode::kPixelOrthographic);
    camera->setViewport(1280, 720);
    const RMatrix44& p = camera->projectionMatrix();
    // One unit is one pixel here, so x = 640, half of 1280, lands exactly on clip x = 1.
    EXPECT_EQ(p.transform(640, 0, -1, 1)[0], 1.0f);
    EXPECT_EQ(p.transform(0, 360, -1, 1)[1], 1.0f);
}

TEST(RCameraNode, KindsAboveThreeKeepTheProjection) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>();
    const RMatrix44 before = camera->projectionMatrix();
    camera->setProjectionKind(7);
    camera->setFieldOfView(0.2f);
    // A perspective kind would have taken up the new angle. Kind 7 leaves the matrix as it was,
    // yet asking for it still clears the dirty mark.
    EXPECT_EQ(camera->projectionMatrix(), before);
    EXPECT_FALSE(camera->isDirty());
}

TEST(RCameraNode, DepthScaleTableRunsFromNearToFar) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>();
    camera->focusDistance = 48.0f;
    // 257 entries span 256 equal steps with both ends included. Entry i stands for the depth d = i
    // / 256 * (1000 - 1) and holds (d - focusDistance) / d, times depthScaleFactor. Entry 128 has
    // d = 499.5, so 451.5 / 499.5, about 0.904; entry 0, where d is 0, holds -1 instead of a
    // quotient.
    float table[257];
    EXPECT_EQ(camera->buildDepthScaleTable(1.0f, table, 1000.0f), 1.0f);
    EXPECT_EQ(table[0], -1.0f);
    EXPECT_FLOAT_EQ(table[256], (999.0f - 48.0f) / 999.0f);
    const float b = 128.0f / 256.0f * 999.0f;
    EXPECT_FLOAT_EQ(table[128], (b - 48.0f) / b);
    camera->depthScaleFactor = 2.0f;
    // The factor is returned only when there is a table to fill; with null the result is 1
    // although depthScaleFactor is 2.
    EXPECT_EQ(camera->buildDepthScaleTable(1.0f, nullptr, 1000.0f), 1.0f);
    EXPECT_EQ(camera->buildDepthScaleTable(1.0f, table, 1000.0f), 2.0f);
    EXPECT_FLOAT_EQ(table[256], 2.0f * (999.0f - 48.0f) / 999.0f);
}

TEST(RCameraNode, OnlyRealChangesMakeTheCameraDirty) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>();
    camera->setViewport(640, 480);
    camera->viewMatrix();
    // Setters compare with the stored value, so repeating a setting costs no rebuild.
    camera->setViewport(640, 480);
    camera->setNearFar(1.0f, 1000.0f);
    camera->setTarget({});
    camera->setFieldOfView(camera->fieldOfView());
    EXPECT_FALSE(camera->isDirty());
    camera->setRoll(kPi / 2);
    EXPECT_TRUE(camera->isDirty());
    EXPECT_FLOAT_EQ(camera->up().x, 1.0f);
    camera->viewMatrix();
    camera->advance(1.0f);
    EXPECT_FALSE(camera->isDirty());
    camera->autoRefresh = true;
    camera->advance(1.0f);
    EXPECT_TRUE(camera->isDirty());
}

TEST(RCameraNode, FollowsItsTargetNodeWhileItLives) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>();
    RRef<RNode> parent = makeRef<RNode>();
    RRef<RNode> target = makeRef<RNode>();
    parent->addChild(target);
    parent->position = {1, 2, 3};
    parent->markDirty();
    camera->setTargetNode(target);
    // The node's world position is taken over at once: the child sits at its parent's origin, so
    // it reads (1, 2, 3).
    EXPECT_EQ(camera->target(), (RVec3{1, 2, 3}));
    EXPECT_EQ(camera->targetNode(), target);
    parent->position = {4, 5, 6};
    parent->markDirty();
    camera->viewMatrix();
    camera->followTarget();
    EXPECT_TRUE(camera->isDirty());
    EXPECT_EQ(camera->target(), (RVec3{4, 5, 6}));
    // The parent also holds the child, so both references must go before the target node dies. The
    // camera's link does not keep it alive, and followTarget then leaves the last known position
    // in place.
    parent = nullptr;
    target = nullptr;
    camera->followTarget();
    EXPECT_EQ(camera->target(), (RVec3{4, 5, 6}));
    EXPECT_FALSE(camera->targetNode());
}

TEST(RCameraNode, CloneCopiesSettingsWithoutAutoRefresh) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>(2);
    camera->setViewport(800, 600);
    camera->setZoom(3.0f);
    camera->setTarget({1, 1, 1});
    camera->autoRefresh = true;
    camera->focusDistance = 9.0f;
    // Cleans the source first, so a dirty copy shows that the state was not simply copied.
    camera->viewMatrix();
    RRef<RNode> copyNode = camera->clone();
    ASSERT_TRUE(copyNode);
    auto* copy = static_cast<RCameraNode*>(copyNode.get());
    EXPECT_EQ(copy->projectionKind(), 2);
    EXPECT_EQ(copy->viewportWidth(), 800);
    EXPECT_EQ(copy->zoom(), 3.0f);
    EXPECT_EQ(copy->target(), (RVec3{1, 1, 1}));
    EXPECT_EQ(copy->focusDistance, 9.0f);
    EXPECT_FALSE(copy->autoRefresh);
    EXPECT_TRUE(copy->isDirty());
    EXPECT_EQ(copy->viewMatrix(), camera->viewMatrix());
    EXPECT_EQ(castNode<RCameraNode>(copyNode, RNodeType::Camera).get(), copy);
    EXPECT_FALSE(castNode<RCameraNode>(makeRef<RNode>(), RNodeType::Camera));
}

}  // namespace
