/*
 * Checks which nodes a world draws, in what order and under which depth-test state, using nodes
 * that log their calls instead of drawing. The fixture's add() hangs visible nodes below one
 * world, frame() runs advance and then draw, and the nodes append to global logs that the tests
 * compare. Advance collects the draw list and draw works from it, so a tree change made between
 * the two shows only after the next advance. The logs and the render cache outlive a single test,
 * so SetUp empties them each time.
 */
#include "engine/scene/world_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/render_cache.h"
#include "engine/scene/current_camera.h"

namespace {

// The defaulted comparison covers all three fields, so comparing two logs checks name, depth test
// and camera together, draw by draw.
struct DrawRecord {
    std::string name;
    bool depthTest;
    bool withCamera;
    friend bool operator==(const DrawRecord&, const DrawRecord&) = default;
};

std::vector<DrawRecord> g_draws;
// Not owning and only compared by address, so it does not keep the camera alive in the test that
// releases it.
const RCameraNode* g_worldCamera = nullptr;
std::vector<std::string> g_afterDraws;

std::ostream& operator<<(std::ostream& out, const DrawRecord& r) {
    return out << r.name << (r.depthTest ? "+" : "-");
}

// Records each draw with the depth-test flag of the render state at that moment.
class RecordingNode : public RNode {
public:
    explicit RecordingNode(std::string name) : name_(std::move(name)) {}
    int depthUpdates = 0;
    bool draw() override {
        // Both values are read during the call because the world changes the depth test between
        // passes; reading them after the frame would show just the final state.
        g_draws.push_back({name_, renderCache().state.depthTest != 0,
                           currentCameraNode().get() == g_worldCamera});
        return true;
    }
    void afterDraw() override { g_afterDraws.push_back(name_); }
    void updateSortDepth(RCameraNode* camera, const RVec3& cameraPosition, float depthRange,
                         float depthScale, int depthMeasure) override {
        // Counts the call, then leaves the real work to the base class so that sorting by distance
        // still behaves as it does for ordinary nodes.
        ++depthUpdates;
        RNode::updateSortDepth(camera, cameraPosition, depthRange, depthScale, depthMeasure);
    }

private:
    std::string name_;
};

class RWorldNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_draws.clear();
        g_afterDraws.clear();
        // Drawing leaves its last state in the shared cache, so without this a test would start
        // from the flags of the one before.
        renderCache().clear();
        world_->setCamera(camera_);
        g_worldCamera = camera_.get();
    }
    void TearDown() override { renderCache().clear(); }

    RRef<RecordingNode> add(const std::string& name, int layer, int latePass = 0,
                            RVec3 position = {}) {
        RRef<RecordingNode> node = makeRef<RecordingNode>(name);
        node->setVisible(true);
        node->setSortLayer(layer);
        node->setLatePass(latePass);
        node->position = position;
        // The position is a plain field, so writing it tells the node nothing; the call marks what
        // was derived from the old position as stale.
        node->markDirty();
        world_->addChild(node);
        return node;
    }
    std::vector<std::string> drawnNames() const {
        std::vector<std::string> names;
        for (const DrawRecord& r : g_draws) names.push_back(r.name);
        return names;
    }
    void frame() {
        world_->advance(1.0f);
        world_->draw();
    }

    RRef<RWorldNode> world_ = makeRef<RWorldNode>();
    RRef<RCameraNode> camera_ = makeRef<RCameraNode>();
};

TEST_F(RWorldNodeTest, PassesDrawLayersWithTheirDepthTestAndLatePasses) {
    // Added in exactly the reverse of the sorted order, so a list that merely kept insertion order
    // would fail.
    add("L3", 3);
    add("L2", 2);
    add("L1-late2", 1, 2);
    add("L1-late1", 1, 1);
    add("L1", 1);
    add("L0-late1", 0, 1);
    add("L0", 0);
    RRef<RecordingNode> hidden = add("hidden", 1);
    hidden->setVisible(false);
    frame();
    const std::vector<DrawRecord> expected = {
        {"L0", false, true},      {"L0-late1", false, true},  // pass 1: every late value
        {"L1", true, true},       {"L1-late2", true, true},   // pass 2: late 1 waits
        {"L2", false, true},                                  // pass 3
        {"L0-late1", true, true}, {"L1-late1", true, true},   // pass 4, from the start
        {"L1-late2", true, true}, {"L3", true, true},         // pass 5
    };
    EXPECT_EQ(g_draws, expected);
    // Counts draw calls, not nodes: seven visible nodes, with L0-late1 and L1-late2 drawn in two
    // passes each, give 9.
    EXPECT_EQ(world_->drawnCount(), 9);
    // afterDraw once per visible node, in list order; the hidden node gets nothing.
    EXPECT_EQ(g_afterDraws, (std::vector<std::string>{"L0", "L0-late1", "L1", "L1-late1",
                                                      "L1-late2", "L2", "L3"}));
    EXPECT_EQ(hidden->depthUpdates, 0);
    EXPECT_FALSE(currentCameraNode());
    // The overlay state stays behind.
    EXPECT_EQ(renderCache().state.depthWritesOff, 1);
    EXPECT_EQ(renderCache().state.depthFunction, 0);
    EXPECT_EQ(renderCache().state.alphaTest, 0);
}

TEST_F(RWorldNodeTest, WithinAPassKeysOrderPriorityClassAndDistance) {
    // Camera at z = 5 looking toward -z; depth range 999.
    add("far opaque", 1, 0, {0, 0, -50});
    add("near opaque", 1, 0, {0, 0, -10});
    RRef<RecordingNode> tested = add("alpha-tested", 1, 0, {0, 0, -80});
    tested->setBlendMode(8, -1);
    RRef<RecordingNode> nearGlass = add("near glass", 1, 0, {0, 0, -10});
    nearGlass->setBlendMode(1, 1);
    RRef<RecordingNode> farGlass = add("far glass", 1, 0, {0, 0, -50});
    farGlass->setBlendMode(1, 1);
    RRef<RecordingNode> first = add("priority 0", 1, 0, {0, 0, -500});
    first->setSortPriority(0);
    frame();
    // All six share layer 1. Priority 0 leads although it is farthest away; opaque nodes then run
    // near to far (z -10 before -50), the alpha-tested one follows them, and blended nodes close
    // the pass from far to near, so that the nearer glass blends over the farther.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"priority 0", "near opaque", "far opaque",
                                                      "alpha-tested", "far glass", "near glass"}));
}

TEST_F(RWorldNodeTest, EqualKeysComeInAddressOrder) {
    std::vector<RRef<RecordingNode>> nodes;
    // Same layer, same position and default settings give all 40 nodes one key, which leaves the
    // address as the only tie-break.
    for (int i = 0; i < 40; ++i) nodes.push_back(add(std::to_string(i), 1));
    world_->advance(1.0f);
    world_->draw();
    for (int i = 1; i < world_->drawListCount(); ++i) {
        EXPECT_LT(world_->drawListEntry(i - 1), world_->drawListEntry(i));
    }
}

// Many nodes with shuffled fields, some on the same spot: the list ends ordered by key, then
// address, whatever the list order before.
TEST_F(RWorldNodeTest, SortOrdersByKeyThenAddress) {
    // The fixed seed gives the same random sequence on each run, so a failure can be repeated.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> small(0, 3);
    std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
    for (int i = 0; i < 3000; ++i) {
        RRef<RecordingNode> node = add("n", small(random));
        node->setSortPriority(small(random) * 4);
        node->setSortGroup(small(random) * 100 - 150);
        node->setBlendMode(small(random) == 0 ? 1 : 0, -1);
        // Every third node stays at the origin, so 1,000 of the 3,000 share one distance and many
        // keys tie.
        if (i % 3) node->position = {coordinate(random), coordinate(random), 0};
        node->markDirty();
    }
    // The second eye changes distances without adding or removing nodes, so the existing nodes
    // have to be ordered anew.
    for (RVec3 eye : {RVec3{0, 0, 500}, RVec3{400, -100, 0}}) {
        camera_->position = eye;
        camera_->markDirty();
        frame();
        for (int i = 1; i < world_->drawListCount(); ++i) {
            const RNode* a = world_->drawListEntry(i - 1);
            const RNode* b = world_->drawListEntry(i);
            ASSERT_TRUE(a->sortKey() < b->sortKey() || (a->sortKey() == b->sortKey() && a < b))
                << i;
        }
    }
}

TEST_F(RWorldNodeTest, TreeChangesShowFromTheNextAdvance) {
    add("first", 1);
    frame();
    RRef<RecordingNode> late = add("late", 1);
    EXPECT_TRUE(world_->rebuildPending());
    // Draws without an advance: "late" is in the tree but not yet in the list, so the log gains
    // just a second "first".
    world_->draw();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"first", "first"}));
    g_draws.clear();
    frame();
    EXPECT_EQ(g_draws.size(), 2u);
    // A removal deep below the world marks it too.
    RRef<RecordingNode> child = makeRef<RecordingNode>("child");
    child->setVisible(true);
    late->addChild(child);
    frame();
    EXPECT_EQ(world_->drawListCount(), 3);
    late->removeChild(child);
    EXPECT_TRUE(world_->rebuildPending());
    frame();
    EXPECT_EQ(world_->drawListCount(), 2);
}

// Fault: a node removed and released between advance and draw was read after it was freed when
// the draw refreshed depths. The list keeps it alive and drawn this frame; the next advance
// lets it go.
TEST_F(RWorldNodeTest, ARemovedNodeLivesUntilTheNextAdvance) {
    add("stays", 1);
    RRef<RecordingNode> leaving = add("leaving", 1);
    RRef<RecordingNode> below = makeRef<RecordingNode>("below");
    below->setVisible(true);
    leaving->addChild(below);
    frame();
    g_draws.clear();
    const RWeakRef<RecordingNode> watch(leaving);
    const RWeakRef<RecordingNode> watchBelow(below);
    world_->removeChild(leaving);
    // With the tree and both local references gone, the draw list is what keeps the two nodes
    // alive.
    leaving = nullptr;
    below = nullptr;
    ASSERT_TRUE(watch.lock());
    world_->draw();
    EXPECT_EQ(g_draws.size(), 3u);
    world_->advance(1.0f);
    EXPECT_FALSE(watch.lock());
    EXPECT_FALSE(watchBelow.lock());
    g_draws.clear();
    world_->draw();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"stays"}));
}

TEST_F(RWorldNodeTest, LayerMaskWithoutTheCollectBitHidesTheSubtree) {
    RRef<RecordingNode> masked = add("masked", 1);
    // The child keeps its default mask, which would let it be collected as "shown" is; it stays
    // out because collection does not go below a masked node.
    masked->setLayerMask(2);
    RRef<RecordingNode> below = makeRef<RecordingNode>("below");
    below->setVisible(true);
    masked->addChild(below);
    add("shown", 1);
    frame();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(world_->drawListCount(), 1);
}

TEST_F(RWorldNodeTest, WithoutACameraNothingIsDrawn) {
    add("node", 1);
    camera_ = nullptr;  // the world held it weakly
    frame();
    EXPECT_TRUE(g_draws.empty());
    EXPECT_EQ(world_->drawnCount(), 0);
    EXPECT_FALSE(world_->camera());
}

// Fault: a list of 4,096 raw pointers must drop the surplus instead of writing past its end.
TEST_F(RWorldNodeTest, AFullDrawListDropsFurtherNodes) {
    // Five nodes beyond the capacity, so exactly five must be counted as dropped.
    for (int i = 0; i < RWorldNode::kDrawListCapacity + 5; ++i) add("n", 1);
    frame();
    EXPECT_EQ(world_->drawListCount(), RWorldNode::kDrawListCapacity);
    EXPECT_EQ(world_->droppedCount(), 5);
    EXPECT_EQ(world_->drawnCount(), RWorldNode::kDrawListCapacity);
    // The world itself is never an entry, even when made visible with its tree.
    world_->setVisibleTree(true);
    // Asks for a fresh collection, so the loop below checks a list built while the world itself
    // was visible.
    world_->markRebuild();
    frame();
    for (int i = 0; i < world_->drawListCount(); ++i) {
        EXPECT_NE(world_->drawListEntry(i), world_.get());
    }
}

class FollowCountingCamera : public RCameraNode {
public:
    int follows = 0;
    void followTarget() override { ++follows; }
};

TEST_F(RWorldNodeTest, UpdateFollowsTheTargetEvenWhenTheStepMaskSkipsTheTree) {
    RRef<FollowCountingCamera> camera = makeRef<FollowCountingCamera>();
    world_->setCamera(camera);
    // The mask keeps the step from the tree, and the camera is not added as a child here, so the
    // one follow must come from the world's own update.
    world_->stepMask = 0;
    world_->update();
    EXPECT_EQ(camera->follows, 1);
}

}  // namespace
