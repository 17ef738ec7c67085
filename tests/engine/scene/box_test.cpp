/*
 * Checks picking a node with a line segment, carrying a box through a matrix, and culling a box
 * against a camera's view volume. The picking and culling tests walk tables of named cases, so a
 * failure prints the case it came from. The matrix test compares with a box grown around the eight
 * transformed corners.
 */
#include "engine/scene/box.h"

#include <gtest/gtest.h>

#include "engine/scene/camera_node.h"
#include "engine/scene/matrix44.h"
#include "engine/scene/node.h"

namespace {

const RBox kUnitBox{{-1, -1, -1}, {1, 1, 1}};

// t is the fraction of the way from origin to end at which the box is entered: going from y = 5 to
// y = -5, the face at y = 1 gives (5 - 1) / 10 = 0.4. A start inside the box gives 0.
struct RayCase {
    const char* name;
    RVec3 origin, end;
    bool hit;
    float t;
};

TEST(RNodeHitTest, SegmentsAgainstTheWorldBox) {
    const RayCase cases[] = {
        {"inside", {0, 0, 0}, {5, 5, 5}, true, 0.0f},
        {"through x", {-3, 0, 0}, {3, 0, 0}, true, 2.0f / 6.0f},
        {"from above", {0, 5, 0}, {0, -5, 0}, true, 0.4f},
        {"ends before the box", {-5, 0, 0}, {-2, 0, 0}, false, 0},
        {"ends on the face", {-5, 0, 0}, {-1, 0, 0}, true, 1.0f},
        {"points away", {-5, 0, 0}, {-9, 0, 0}, false, 0},
        {"passes beside", {-5, 3, 0}, {5, 3, 0}, false, 0},
        {"grazes an edge", {-5, 1, 0}, {5, 1, 0}, true, 0.4f},
        {"diagonal corner miss", {-3, -3, 0}, {0, 3.5f, 0}, false, 0},
        {"zero length outside", {2, 0, 0}, {2, 0, 0}, false, 0},
    };
    for (const RayCase& c : cases) {
        RRef<RNode> node = makeRef<RNode>();
        node->setBounds(kUnitBox.min, kUnitBox.max);
        // No hit can produce this value, so the check after a miss shows that t was left
        // untouched.
        float t = -7.0f;
        EXPECT_FALSE(node->hitTest(t, c.origin, c.end)) << c.name << ": not pickable yet";
        node->setFlags(NODE_PICKABLE);
        EXPECT_EQ(node->hitTest(t, c.origin, c.end), c.hit) << c.name;
        if (c.hit) {
            EXPECT_FLOAT_EQ(t, c.t) << c.name;
        } else {
            EXPECT_EQ(t, -7.0f) << c.name;
        }
    }
}

TEST(RBox, TransformBoxEnclosesTheTransformedCorners) {
    RMatrix34 m = rotationMatrix({0.0f, 0.0f, 0.785398f});
    m.setTranslation({10, 0, 0});
    const RBox box{{0, 0, 0}, {2, 1, 1}};
    const RBox out = transformBox(box, m);
    // Folding corners in with min and max needs a default box that starts empty, with min above
    // max.
    RBox expected;
    for (int corner = 0; corner < 8; ++corner) {
        const RVec3 p = m.transformPoint(
            {corner & 1 ? 2.0f : 0.0f, corner & 2 ? 1.0f : 0.0f, corner & 4 ? 1.0f : 0.0f});
        for (int a = 0; a < 3; ++a) {
            expected.min[a] = std::min(expected.min[a], p[a]);
            expected.max[a] = std::max(expected.max[a], p[a]);
        }
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(out.min[a], expected.min[a], 1e-5) << a;
        EXPECT_NEAR(out.max[a], expected.max[a], 1e-5) << a;
    }
    EXPECT_EQ(transformBox(RBox{}, m), RBox{});
    // One inverted axis, here y, already makes a box empty, and the transform must keep it empty.
    EXPECT_TRUE(transformBox(RBox{{0, 0, 0}, {1, -1, 1}}, m).isEmpty());
}

struct FrustumCase {
    const char* name;
    RBox box;
    bool inside;
};

// The default camera: at (0, 0, 5) looking at the origin, near 1, far 1000.
TEST(RBox, BoxInFrustumDropsOnlyBoxesWhollyBeyondOnePlane) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>();
    const RMatrix44& vp = camera->viewProjectionMatrix();
    // With the eye at z = 5 the near plane lies at z = 4 and the far plane at z = -995. The box
    // from z = 3 to 6 crosses the near plane and stays, while the one from 5 to 7 is dropped.
    const FrustumCase cases[] = {
        {"at the target", kUnitBox, true},
        {"straddles the left plane", {{-100, -1, -1}, {-1, 1, 1}}, true},
        {"straddles the near plane", {{-1, -1, 3}, {1, 1, 6}}, true},
        {"wholly left", {{-100, -1, -1}, {-50, 1, 1}}, false},
        {"behind the eye", {{-1, -1, 5}, {1, 1, 7}}, false},
        {"beyond far", {{-1, -1, -2000}, {1, 1, -1500}}, false},
        {"above", {{-1, 50, -1}, {1, 60, 1}}, false},
    };
    for (const FrustumCase& c : cases) EXPECT_EQ(boxInFrustum(c.box, vp), c.inside) << c.name;
}

}  // namespace
