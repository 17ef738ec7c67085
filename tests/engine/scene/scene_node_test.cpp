// Scene nodes and model nodes: description order and the name index, restarting emitters, the
// node maps of clones; forwarding of model-node settings, colour clamping and picking.
#include "engine/scene/scene_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/vertex_format.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_node.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/xscene_desc.h"

namespace {

class SceneNodeTest : public ::testing::Test {
protected:
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }

    // A description named name, linked to node (none when null), with children.
    static RRef<RXSceneNodeDesc> desc(std::u16string name, const RRef<RNode>& node,
                                      std::vector<RRef<RXSceneNodeDesc>> children = {}) {
        RRef<RXSceneNodeDesc> d = makeRef<RXSceneNodeDesc>();
        d->aliasName = std::move(name);
        if (node) d->builtNode = RWeakRef<RNode>(node);
        d->children = std::move(children);
        return d;
    }
    static std::vector<std::u16string> names(const RSceneNode& scene) {
        std::vector<std::u16string> out;
        for (std::size_t i = 0; i < scene.nodeCount(); ++i) out.push_back(scene.nameAt(i));
        return out;
    }
    static RRef<RParticleEmitterNode> runningEmitter() {
        RRef<RParticleEmitterNode> e = makeRef<RParticleEmitterNode>();
        EXPECT_TRUE(e->setGeometry(32, PARTICLE_PLANE, 1, 1, nullptr, nullptr, nullptr));
        e->params.emitRate.reset(1);
        e->restartEmission();
        for (int i = 0; i < 5; ++i) e->step();
        return e;
    }
};

RRef<RMeshNode> squareAt(float z) {
    RRef<RMeshNode> node = makeRef<RMeshNode>();
    node->setMesh(createPlaneMesh(1, 2, 2, 0, 0), false);
    node->position = {0, 0, z};
    node->markDirty();
    node->updateBounds();
    return node;
}

}  // namespace

// Depth first with parents before children; names found through the index, a dead or
// never-built node is not found.
TEST_F(SceneNodeTest, DescriptionOrderAndNameLookup) {
    RRef<RSceneNode> scene = makeRef<RSceneNode>();
    RRef<RNode> a = makeRef<RNode>(), b = makeRef<RNode>(), d = makeRef<RNode>();
    RRef<RNode> twin = makeRef<RNode>();
    RRef<RXSceneNodeDesc> root = desc(
        u"root", scene,
        {desc(u"a", a, {desc(u"b", b), desc(u"never", nullptr)}), desc(u"d", d), desc(u"a", twin)});
    scene->setDescription(*root);
    EXPECT_EQ(names(*scene),
              (std::vector<std::u16string>{u"root", u"a", u"b", u"never", u"d", u"a"}));
    EXPECT_EQ(scene->nameIndexCount(), 6);
    EXPECT_EQ(scene->nodeAt(2), b);
    EXPECT_FALSE(scene->nodeAt(3));
    EXPECT_EQ(scene->findNode(u"d"), d);
    EXPECT_EQ(scene->findNode(u"root"), RRef<RNode>(scene));
    EXPECT_FALSE(scene->findNode(u"never"));
    EXPECT_FALSE(scene->findNode(u"missing"));
    const RRef<RNode> first = scene->findNode(u"a");
    EXPECT_TRUE(first == a || first == twin);
    d = nullptr;  // dies: skipped from now on
    EXPECT_FALSE(scene->findNode(u"d"));

    // A second description replaces the first.
    scene->setDescription(*desc(u"only", nullptr));
    EXPECT_EQ(scene->nodeCount(), 1u);
    EXPECT_FALSE(scene->findNode(u"b"));
}

// The index hash is CRC-16/CCITT-FALSE over the UTF-16 units, low byte first.
TEST_F(SceneNodeTest, NameHashReadsUnitsLowByteFirst) {
    EXPECT_EQ(RSceneNode::nameHash(u""), 0xFFFF);
    // "1" is the bytes 31 00.
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t byte : {0x31, 0x00}) {
        crc ^= std::uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = std::uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    EXPECT_EQ(RSceneNode::nameHash(u"1"), crc);
}

TEST_F(SceneNodeTest, RestartEmptiesAndRestartsEmitters) {
    RRef<RSceneNode> scene = makeRef<RSceneNode>();
    RRef<RParticleEmitterNode> e = runningEmitter();
    RRef<RNode> plain = makeRef<RNode>();
    plain->position = {1, 2, 3};
    scene->setDescription(*desc(u"s", scene, {desc(u"e", e), desc(u"p", plain)}));
    ASSERT_EQ(e->liveCount(), 5);
    e->params.startOffsetFrames = 2;
    scene->restart();
    EXPECT_EQ(e->liveCount(), 2);  // the pool was emptied, then two pre-warm steps
    EXPECT_EQ(e->time(), 2.0f);
    EXPECT_TRUE(e->isEmitting());
    EXPECT_EQ(plain->position, (RVec3{1, 2, 3}));

    RRef<RSceneNode> empty = makeRef<RSceneNode>();
    empty->setDescription(*desc(u"s", empty, {desc(u"p", plain)}));
    empty->restart();
    EXPECT_EQ(plain->position, (RVec3{1, 2, 3}));
}

// A clone refers to the cloned nodes in the same order; nodes never built stay null.
TEST_F(SceneNodeTest, CloneTreeMapsDescribedNodesToTheirCopies) {
    RRef<RSceneNode> scene = makeRef<RSceneNode>();
    RRef<RNode> group = makeRef<RNode>();
    RRef<RParticleEmitterNode> e = runningEmitter();
    scene->addChild(group);
    group->addChild(e);
    scene->setDescription(
        *desc(u"s", scene, {desc(u"g", group, {desc(u"e", e)}), desc(u"x", nullptr)}));

    RRef<RSceneNode> copy = castToSceneNode(scene->cloneTree());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->nodeCount(), 4u);
    EXPECT_EQ(copy->nodeAt(0), RRef<RNode>(copy));  // the root stands for itself
    RRef<RNode> groupCopy = copy->nodeAt(1);
    ASSERT_TRUE(groupCopy);
    EXPECT_NE(groupCopy, group);
    EXPECT_EQ(groupCopy->parent(), RRef<RNode>(copy));
    RRef<RParticleEmitterNode> emitterCopy = castToParticleEmitterNode(copy->nodeAt(2));
    ASSERT_TRUE(emitterCopy);
    EXPECT_NE(emitterCopy, e);
    EXPECT_EQ(emitterCopy->parent(), groupCopy);
    EXPECT_FALSE(copy->nodeAt(3));
    EXPECT_EQ(copy->findNode(u"e"), RRef<RNode>(emitterCopy));
    EXPECT_EQ(scene->findNode(u"e"), RRef<RNode>(e));
    copy->restart();  // reaches the copy's emitter only
    EXPECT_EQ(e->liveCount(), 5);
}

class ModelNodeTest : public SceneNodeTest {
protected:
    // A model root holding two squares at z 0 and z -4.
    void SetUp() override {
        SceneNodeTest::SetUp();
        root_ = makeRef<RNode>();
        near_ = squareAt(0);
        far_ = squareAt(-4);
        root_->addChild(near_);
        root_->addChild(far_);
        model_ = makeRef<RModelNode>(root_);
    }

    RRef<RNode> root_;
    RRef<RMeshNode> near_, far_;
    RRef<RModelNode> model_;
};

TEST_F(ModelNodeTest, TheModelHangsAsAnInternalChild) {
    EXPECT_EQ(model_->type(), RNodeType::Model);
    EXPECT_EQ(model_->model(), root_);
    EXPECT_EQ(root_->parent(), RRef<RNode>(model_));
    EXPECT_TRUE(root_->flags() & NODE_INTERNAL);
    EXPECT_TRUE(model_->isVisible());
    EXPECT_TRUE(root_->isVisible());
    RRef<RModelNode> copy = castToModelNode(model_->cloneTree());
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->model());
    EXPECT_NE(copy->model(), root_);
    EXPECT_EQ(copy->model()->childCount(), 2);
    EXPECT_TRUE(copy->model()->flags() & NODE_INTERNAL);
}

TEST_F(ModelNodeTest, SettingsReachTheModelsNodes) {
    model_->setVisible(false);
    EXPECT_FALSE(near_->isVisible());
    EXPECT_FALSE(model_->isVisible());
    model_->setSortLayer(3);
    EXPECT_EQ(far_->sortLayer(), 3);
    model_->setBlendMode(2, 2);
    EXPECT_EQ(near_->blendMode(), 2);
    model_->setDrawMode(5);
    EXPECT_EQ(far_->drawMode(), 5);
    // Late pass and layer mask stay on the model node.
    model_->setLatePass(1);
    EXPECT_EQ(model_->latePass(), 1);
    EXPECT_EQ(near_->latePass(), 0);
    model_->setLayerMask(4);
    EXPECT_EQ(near_->layerMask(), 1);
    // Priority reaches internal children as well.
    RRef<RMeshNode> inner = squareAt(1);
    inner->setFlags(NODE_INTERNAL);
    near_->addChild(inner);
    model_->setSortPriority(9);
    const std::uint64_t priority = std::uint64_t(9) << node_key::kPriorityShift;
    EXPECT_EQ(inner->sortKey() & (0xFull << node_key::kPriorityShift), priority);
    inner->setVisible(false);
    model_->setVisible(true);
    EXPECT_TRUE(near_->isVisible());
    EXPECT_FALSE(inner->isVisible());  // visibility skips internal children
}

TEST_F(ModelNodeTest, ColourIsClampedHereAndInEveryMesh) {
    model_->setColor(2, 0.5f, -1, 1);
    for (const RColour& c : {model_->color(), near_->color(), far_->color()}) {
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.g, 0.5f);
        EXPECT_EQ(c.b, 0.0f);
        EXPECT_EQ(c.a, 1.0f);
    }
    model_->setUserValue(4);
    EXPECT_EQ(far_->userValue(), 4u);
    EXPECT_EQ(model_->userValue(), 4u);
}

TEST_F(ModelNodeTest, HitTestAnswersTheNearestMesh) {
    float t = -1;
    // Along -z from z 10 to z -10: the square at z 0 is met at t 0.5, the one at -4 at 0.7.
    EXPECT_TRUE(model_->hitTest(t, {0, 0, 10}, {0, 0, -10}));
    EXPECT_FLOAT_EQ(t, 0.5f);
    far_->position = {0, 0, 5};
    far_->markDirty();
    far_->updateBounds();
    EXPECT_TRUE(model_->hitTest(t, {0, 0, 10}, {0, 0, -10}));
    EXPECT_FLOAT_EQ(t, 0.25f);
    t = -1;
    EXPECT_FALSE(model_->hitTest(t, {5, 5, 10}, {5, 5, -10}));
    EXPECT_EQ(t, -1.0f);
}
