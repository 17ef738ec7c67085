/*
 * Exercises the scene node through its public calls: the packed 64-bit sort key, the flags word,
 * child lists, tree walks, cloning and world transforms. The sort key tests compare one bit field
 * with an expected raw value, and several also compare the remaining bits with a snapshot. Tree
 * tests keep their own counted references to nodes, so a node can outlive its removal and still be
 * inspected. Transform tests write position, rotation or scale directly and then call markDirty,
 * since plain field writes announce nothing. World matrices are then computed when they are asked
 * for.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/scene/camera_node.h"

namespace {

using namespace node_key;

// Shifts before masking, so the mask is right-aligned and gives the field's width: 511 reads nine
// bits, 15 reads four.
std::uint64_t keyField(std::uint64_t key, int shift, std::uint64_t mask) {
    return (key >> shift) & mask;
}

// Returns raw pointers in sibling order. They hold no reference, so the result is good only while
// something else keeps the children alive.
std::vector<RNode*> childList(RNode& node) {
    std::vector<RNode*> list;
    for (RNode* c = node.firstChildNode(); c; c = c->nextSiblingNode()) list.push_back(c);
    return list;
}

// The two full keys differ only in bit 63 (0xAE against 0x2E in the top byte), so that bit is set
// while a node is hidden and making it visible touches nothing else.
TEST(RNode, NewNodeIsHiddenDirtyAndOnLayerOne) {
    RRef<RNode> node = makeRef<RNode>();
    EXPECT_EQ(node->sortKey(), 0xAE40000000000400ull);
    EXPECT_EQ(node->flags(), 0x01000004u);
    EXPECT_EQ(node->type(), RNodeType::Null);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->sortLayer(), 1);
    EXPECT_EQ(keyField(node->sortKey(), kPriorityShift, 15), 7u);
    EXPECT_EQ(node->stepMask, 1u);
    EXPECT_EQ(node->layerMask(), 1);
    EXPECT_TRUE(node->bounds().isEmpty());
    EXPECT_EQ(node->color().a, 1.0f);
    node->setVisible(true);
    EXPECT_EQ(node->sortKey(), 0x2E40000000000400ull);
}

// One setter call and the raw field value it should leave. The setter is a member pointer, so a
// single loop can drive setters for different fields; mask is right-aligned, as keyField expects.
struct ClampCase {
    const char* name;
    void (RNode::*setter)(int);
    int value;
    int shift;
    std::uint64_t mask;
    std::uint64_t stored;
};

// Group and bias take signed values and are stored with 256 added, then clamped to nine bits: bias
// 5 gives 261, group -1 gives 255, and group -300 would be -44 and becomes 0. The late pass
// differs: values outside its range fall back to 0 instead of the nearest limit, so 3 gives 0, not
// 2.
TEST(RNode, SortKeySettersClampTheirFields) {
    const ClampCase cases[] = {
        {"layer -1", &RNode::setSortLayer, -1, kLayerShift, 3, 0},
        {"layer 9", &RNode::setSortLayer, 9, kLayerShift, 3, 3},
        {"priority -5", &RNode::setSortPriority, -5, kPriorityShift, 15, 0},
        {"priority 40", &RNode::setSortPriority, 40, kPriorityShift, 15, 15},
        {"group -300", &RNode::setSortGroup, -300, kGroupShift, 511, 0},
        {"group 300", &RNode::setSortGroup, 300, kGroupShift, 511, 511},
        {"group -1", &RNode::setSortGroup, -1, kGroupShift, 511, 255},
        {"bias -257", &RNode::setSortBias, -257, kBiasShift, 511, 0},
        {"bias 1000", &RNode::setSortBias, 1000, kBiasShift, 511, 511},
        {"bias 5", &RNode::setSortBias, 5, kBiasShift, 511, 261},
        {"late 2", &RNode::setLatePass, 2, 0, 3, 2},
        {"late 3", &RNode::setLatePass, 3, 0, 3, 0},
        {"late -1", &RNode::setLatePass, -1, 0, 3, 0},
    };
    for (const ClampCase& c : cases) {
        RRef<RNode> node = makeRef<RNode>();
        // The late pass starts at 1 so that a rejected value, which must store 0, can be told from
        // a call that was simply ignored. It also puts a set bit beside the other fields for the
        // neighbour check.
        node->setLatePass(1);
        const std::uint64_t before = node->sortKey();
        (node.get()->*c.setter)(c.value);
        EXPECT_EQ(keyField(node->sortKey(), c.shift, c.mask), c.stored) << c.name;
        // Nothing outside the field moves.
        EXPECT_EQ(node->sortKey() & ~(c.mask << c.shift), before & ~(c.mask << c.shift)) << c.name;
    }
}

TEST(RNode, LockedPriorityIgnoresTheSetter) {
    RRef<RNode> node = makeRef<RNode>();
    node->setPriorityLocked(true);
    // Taken after locking, so the comparison covers the priority call alone, whatever locking
    // itself may do to the key. The priority is 7 at this point, so a stored 3 would show.
    const std::uint64_t key = node->sortKey();
    node->setSortPriority(3);
    EXPECT_EQ(node->sortKey(), key);
    node->setPriorityLocked(false);
    node->setSortPriority(3);
    EXPECT_EQ(keyField(node->sortKey(), kPriorityShift, 15), 3u);
}

// Oversized values lose their high bits instead of being clamped: 13 is binary 1101 and keeps 101,
// which is 5, and 0x36 keeps 6. The low 24 flag bits must still read 0x4, their value in a new
// node.
TEST(RNode, DrawModeAndLayerMaskKeepTheirLowBits) {
    RRef<RNode> node = makeRef<RNode>();
    node->setDrawMode(13);
    node->setLayerMask(0x36);
    EXPECT_EQ(node->drawMode(), 5);
    EXPECT_EQ(node->layerMask(), 6);
    EXPECT_EQ(node->flags() & 0x00FFFFFF, 0x4u);
    // Colour components are limited to 0..1 rather than cut to bits, so 2 becomes 1, -1 becomes 0
    // and 0.25 passes through.
    node->setColor(2.0f, -1.0f, 0.25f, 0.5f);
    EXPECT_EQ(node->color().r, 1.0f);
    EXPECT_EQ(node->color().g, 0.0f);
    EXPECT_EQ(node->color().b, 0.25f);
}

// storedMode is what blendMode() must return, which differs from mode when the mode is refused.
// bits is compared with the key in place, without shifting.
struct BlendCase {
    int mode, base;
    int storedMode;
    std::uint64_t bits;  // key bits 11, 55 and 56
};

// A mode with any of bits 0, 1, 2 or 5 set lands in the translucent class, and bit 3 counts as
// alpha tested only without them: 8 and 24 are tested, 9 is translucent. Modes 40 and -3 are
// refused and stored as 0. For translucent modes the tie bit appears with bases 1, 3, 33 and 255
// and stays clear with 0, 8 and 16.
TEST(RNode, BlendModesSetTheirClassBits) {
    const std::uint64_t tie = kTranslucentTie, tested = kAlphaTested, trans = kTranslucent;
    const BlendCase cases[] = {
        {0, -1, 0, 0},
        {16, -1, 16, 0},
        {8, -1, 8, tested},
        {24, 0, 24, tested},
        {1, 1, 1, trans | tie},
        {1, 255, 1, trans | tie},
        {1, 0, 1, trans},
        {2, 8, 2, trans},
        {32, 3, 32, trans | tie},
        {9, 16, 9, trans},
        {40, 1, 0, 0},
        {-3, 0, 0, 0},
        {31, 33, 31, trans | tie},
    };
    const std::uint64_t classMask = tie | tested | trans;
    for (const BlendCase& c : cases) {
        RRef<RNode> node = makeRef<RNode>();
        node->setBlendMode(8, -1);  // a class to replace
        node->setBlendMode(c.mode, c.base);
        EXPECT_EQ(node->blendMode(), c.storedMode) << c.mode << "/" << c.base;
        EXPECT_EQ(node->sortKey() & classMask, c.bits) << c.mode << "/" << c.base;
        // Compares with the initial key rather than a snapshot, so neither of the two calls may
        // leave a trace outside the three class bits.
        EXPECT_EQ(node->sortKey() & ~classMask, kInitial & ~classMask);
    }
}

// A position, the distance measure to use and the 32-bit code expected in the key's depth field.
struct DepthCase {
    RVec3 position;
    int measure;
    bool translucent;
    std::uint32_t code;
};

// The camera sits at the origin and the depth range is 1000.
TEST(RNode, SortDepthCodesSaturateAndInvertForTranslucentNodes) {
    // The code is the distance as a fraction of the range, scaled to 32 bits: 500 of 1000 gives
    // 0x80000000, and 5000 saturates at all ones. Translucent nodes store the complement, so the
    // same 500 gives 0x7FFFFFFF and far nodes get the smaller codes. Measure 1 uses y and z alone:
    // 300 and -400 make 500, whatever x is.
    const DepthCase cases[] = {
        {{0, 0, 0}, 0, false, 0},
        {{0, 0, -500}, 0, false, 0x80000000u},
        {{0, 0, -1000}, 0, false, 0xFFFFFFFFu},
        {{0, 0, 5000}, 0, false, 0xFFFFFFFFu},
        {{0, 0, 5000}, 0, true, 0},
        {{0, 0, 0}, 0, true, 0xFFFFFFFFu},
        {{0, 0, -500}, 0, true, 0x7FFFFFFFu},
        {{2000, 0, 0}, 1, false, 0},  // x is ignored
        {{2000, 300, -400}, 1, false, 0x80000000u},
    };
    for (const DepthCase& c : cases) {
        RRef<RNode> node = makeRef<RNode>();
        node->setBlendMode(c.translucent ? 1 : 0, -1);
        // Puts a value other than the default in the bias field, so the last check can notice a
        // depth update that resets or spills into it.
        node->setSortBias(7);
        node->position = c.position;
        node->markDirty();
        const std::uint64_t before = node->sortKey();
        node->updateSortDepth(nullptr, {}, 1000.0f, 1.0f / 1000.0f, c.measure);
        EXPECT_EQ(keyField(node->sortKey(), kDepthShift, 0xFFFFFFFFu), c.code)
            << c.position.x << "," << c.position.y << "," << c.position.z;
        EXPECT_EQ(node->sortKey() & ~kDepthMask, before & ~kDepthMask);
    }
}

// Children are inserted at the front, so adding x, y, z lists z, y, x. Adding a node to another
// parent detaches it from the old one first, while adding it again to the same parent must not
// even move it to the front.
TEST(RNodeTree, AddChildPutsTheNewestFirstAndMovesBetweenParents) {
    RRef<RNode> a = makeRef<RNode>(), b = makeRef<RNode>();
    RRef<RNode> x = makeRef<RNode>(), y = makeRef<RNode>(), z = makeRef<RNode>();
    a->addChild(x);
    a->addChild(y);
    a->addChild(z);
    EXPECT_EQ(childList(*a), (std::vector<RNode*>{z.get(), y.get(), x.get()}));
    EXPECT_EQ(a->childCount(), 3);
    a->addChild(y);  // already a child: nothing changes
    EXPECT_EQ(childList(*a), (std::vector<RNode*>{z.get(), y.get(), x.get()}));
    // Gives b a child for y to go in front of; with an empty list, front() would return y
    // whichever end it was inserted at.
    b->addChild(makeRef<RNode>());
    b->addChild(y);  // moved to the front of b
    EXPECT_EQ(childList(*a), (std::vector<RNode*>{z.get(), x.get()}));
    EXPECT_EQ(childList(*b).front(), y.get());
    EXPECT_EQ(y->parent(), b);
    EXPECT_EQ(x->parentNode(), a.get());
    EXPECT_EQ(a->childCount(), 2);
    EXPECT_EQ(b->childCount(), 2);
    b->removeChild(x);  // not b's child
    EXPECT_EQ(x->parentNode(), a.get());
    a->removeChild(z);
    EXPECT_EQ(childList(*a), (std::vector<RNode*>{x.get()}));
    EXPECT_EQ(z->parentNode(), nullptr);
    // A removed node must not keep its old sibling link, or a later walk starting from it would
    // wander into a's list.
    EXPECT_EQ(z->nextSiblingNode(), nullptr);
    // Adding null is accepted and ignored, so the count stays at the one child left, x.
    a->addChild(nullptr);
    EXPECT_EQ(a->childCount(), 1);
}

// A parent owns its children through counted references, and removal gives up only the parent's
// own.
TEST(RNodeTree, RemovedChildrenDieUnlessHeldElsewhere) {
    RRef<RNode> root = makeRef<RNode>();
    RRef<RNode> kept = makeRef<RNode>();
    RWeakRef<RNode> dropped;
    {
        // The block ends the last local reference, so the lock() that succeeds after it proves
        // that root alone keeps the node alive.
        RRef<RNode> temporary = makeRef<RNode>();
        dropped = RWeakRef<RNode>(temporary);
        root->addChild(temporary);
    }
    root->addChild(kept);
    EXPECT_TRUE(dropped.lock());
    root->removeAllChildren();
    EXPECT_FALSE(dropped.lock());
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(kept->parentNode(), nullptr);
    // Only the local handle remains: the parent's reference is gone, and it was released exactly
    // once.
    EXPECT_EQ(kept->refCount(), 1);
}

// Records how far the stack has grown below the first destructor of a release.
class StackProbeNode : public RNode {
public:
    // Static because the nodes being destroyed share one measurement. All three must be reset
    // before each release, or top would still point at a frame of the previous run.
    static inline const char* top = nullptr;
    static inline std::ptrdiff_t deepest = 0;
    static inline int destroyed = 0;
    // A derived destructor body runs before its base destructor, so children released recursively
    // from the base would each get here with a deeper stack.
    ~StackProbeNode() override {
        char here;
        if (!top) top = &here;
        // Assumes a stack that grows toward lower addresses, where a deeper frame gives a larger
        // difference. The first call measures 0 against itself.
        deepest = std::max(deepest, top - &here);
        ++destroyed;
    }
};

// Fault: releasing a long chain recursed once per node and overflowed the stack.
TEST(RNodeTree, ReleasingWideAndDeepTreesUsesConstantStack) {
    constexpr int kCount = 100000;
    for (bool deep : {false, true}) {
        StackProbeNode::top = nullptr;
        StackProbeNode::deepest = 0;
        StackProbeNode::destroyed = 0;
        // Built from the top of each addChild's walk to the root, so building stays linear.
        RRef<RNode> root = makeRef<StackProbeNode>();
        for (int i = 0; i < kCount; ++i) {
            RRef<RNode> node = makeRef<StackProbeNode>();
            if (deep) {
                // Each new node becomes the parent of the tree so far, so the chain grows upward
                // and the old root stays owned while the handle moves on.
                node->addChild(root);
                root = node;
            } else {
                root->addChild(node);
            }
        }
        root = nullptr;
        // The extra one is the root made before the loop.
        EXPECT_EQ(StackProbeNode::destroyed, kCount + 1) << deep;
        // Recursion would need 100000 nested calls; even at 16 bytes each that is about 1.6 MB,
        // far beyond this limit.
        EXPECT_LT(StackProbeNode::deepest, 16 * 1024) << deep;
    }
}

// The child list is inner, a, b, so the walk meets the internal node first and must pass over it
// and its child, then finish a's subtree before going on to b.
TEST(RNodeTree, VisitSkipsInternalChildrenAndGoesDepthFirst) {
    RRef<RNode> root = makeRef<RNode>();
    RRef<RNode> a = makeRef<RNode>(), b = makeRef<RNode>(), a1 = makeRef<RNode>();
    RRef<RNode> inner = makeRef<RNode>();
    inner->setFlags(NODE_INTERNAL);
    inner->addChild(makeRef<RNode>());
    root->addChild(b);
    root->addChild(a);
    root->addChild(inner);
    a->addChild(a1);
    std::vector<RNode*> order;
    root->visit([&](const RRef<RNode>& n) { order.push_back(n.get()); });
    EXPECT_EQ(order, (std::vector<RNode*>{root.get(), a.get(), a1.get(), b.get()}));
}

class CountingNode : public RNode {
public:
    int updates = 0;
    float advanced = 0;
    void update() override { ++updates; }
    void advance(float frames) override { advanced += frames; }
};

// A node steps when its mask shares a bit with the active one; otherwise its whole subtree is cut
// off. So belowOff stays at 0 under mask 1 although its own mask would match. Internal nodes are
// stepped here, unlike in visit.
TEST(RNodeTree, StepWalksFollowTheStepMask) {
    RRef<CountingNode> root = makeRef<CountingNode>();
    RRef<CountingNode> on = makeRef<CountingNode>(), off = makeRef<CountingNode>();
    RRef<CountingNode> belowOff = makeRef<CountingNode>();
    RRef<CountingNode> internal = makeRef<CountingNode>();
    internal->setFlags(NODE_INTERNAL);
    root->addChild(on);
    root->addChild(off);
    root->addChild(internal);
    off->addChild(belowOff);
    off->stepMask = 2;
    setDefaultStepMask(1);
    root->updateTree();
    root->advanceTree(1.5f);
    EXPECT_EQ(root->updates, 1);
    EXPECT_EQ(on->updates, 1);
    EXPECT_EQ(internal->updates, 1);
    EXPECT_EQ(off->updates, 0);
    EXPECT_EQ(belowOff->updates, 0);
    EXPECT_EQ(on->advanced, 1.5f);
    // Now root itself fails the test and the walk ends there. Node off would match this mask, and
    // its count of exactly 1 further down shows it was not reached.
    setDefaultStepMask(~1u);
    root->updateTree();
    EXPECT_EQ(root->updates, 1);
    // A nonzero override takes the place of the default: 3 shares a bit with both 1 and 2, so the
    // full tree steps although the default still excludes root.
    setOverrideStepMask(3);
    root->updateTree();
    EXPECT_EQ(root->updates, 2);
    EXPECT_EQ(off->updates, 1);
    EXPECT_EQ(belowOff->updates, 1);
    // The masks belong to no node and would carry over into later tests, so both are set back to
    // values that hold nothing out.
    setOverrideStepMask(0);
    setDefaultStepMask(0xFFFFFFFFu);
}

// The inner node stays hidden and on its initial layer 1, yet takes priority 2 like the rest of
// the tree.
TEST(RNodeTree, SubtreeSettersSkipInternalChildrenExceptPriority) {
    RRef<RNode> root = makeRef<RNode>(), child = makeRef<RNode>(), inner = makeRef<RNode>();
    inner->setFlags(NODE_INTERNAL);
    root->addChild(child);
    root->addChild(inner);
    root->setVisibleTree(true);
    root->setSortLayerTree(3);
    root->setSortPriorityTree(2);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(inner->isVisible());
    EXPECT_EQ(child->sortLayer(), 3);
    EXPECT_EQ(inner->sortLayer(), 1);
    EXPECT_EQ(keyField(inner->sortKey(), kPriorityShift, 15), 2u);
}

// The copy lists 3, 2, 1 because walking a, b, c and adding each copy at the front turns the order
// round. A copied internal node would show up as a fourth value.
TEST(RNodeTree, CloneTreeReversesChildrenAndSkipsInternalOnes) {
    RRef<RNode> root = makeRef<RNode>();
    RRef<RNode> a = makeRef<RNode>(), b = makeRef<RNode>(), c = makeRef<RNode>();
    RRef<RNode> inner = makeRef<RNode>();
    a->setUserValue(1);
    b->setUserValue(2);
    c->setUserValue(3);
    inner->setFlags(NODE_INTERNAL);
    root->addChild(c);
    root->addChild(b);
    root->addChild(a);  // list a, b, c
    root->addChild(inner);
    root->position = {1, 2, 3};
    root->setSortGroup(12);
    RNodeMap map;
    // The caller names the originals it wants to follow, in any order, and provides a slot for
    // each; cloning writes the matching copy at the same index.
    map.oldNodes = {b.get(), root.get()};
    map.newNodes = {nullptr, nullptr};
    RRef<RNode> copy = root->cloneTree(&map);
    ASSERT_TRUE(copy);
    std::vector<std::uint32_t> values;
    for (RNode* n : childList(*copy)) values.push_back(n->userValue());
    EXPECT_EQ(values, (std::vector<std::uint32_t>{3, 2, 1}));
    EXPECT_EQ(copy->position, root->position);
    EXPECT_EQ(copy->sortKey(), root->sortKey());
    EXPECT_EQ(copy->parentNode(), nullptr);
    EXPECT_EQ(map.newNodes[1], copy.get());
    ASSERT_NE(map.newNodes[0], nullptr);
    EXPECT_EQ(map.newNodes[0]->userValue(), 2u);
    EXPECT_NE(map.newNodes[0], b.get());
}

RMatrix34 translation(const RVec3& t) {
    RMatrix34 m;
    m.setTranslation(t);
    return m;
}

// Sets only the diagonal of the row-major 3x4 matrix and relies on a new RMatrix34 being the
// identity. Elements 3, 7 and 11 hold the translation.
RMatrix34 scaling(const RVec3& s) {
    RMatrix34 m;
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
    return m;
}

// Multiplies from left to right, so the rightmost factor acts first on a point. The running result
// is both operand and destination of multiply.
RMatrix34 product(std::initializer_list<RMatrix34> factors) {
    RMatrix34 r;
    for (const RMatrix34& f : factors) r.multiply(r, f);
    return r;
}

void expectNear(const RMatrix34& a, const RMatrix34& b) {
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(a[i], b[i], 1e-5) << i;
}

TEST(RNodeTransform, WorldMatrixComposesPivotRotationAndScale) {
    RRef<RNode> parent = makeRef<RNode>(), child = makeRef<RNode>();
    parent->addChild(child);
    parent->position = {10, 0, 0};
    parent->scale = {2, 2, 2};
    parent->markDirty();
    child->position = {1, 2, 3};
    child->offset = {0.5f, 0, 0};
    child->rotation = {0.1f, 0.7f, -0.3f};
    child->scale = {1, 3, 1};
    child->pivot = {0, 1, 0};
    child->markDirty();
    const RMatrix34 parentWorld = product({translation({10, 0, 0}), scaling({2, 2, 2})});
    // The first translation is position + offset + pivot: 1 + 0.5 + 0, 2 + 0 + 1, 3. The pivot is
    // taken off again to the right of the rotation but left of the scale, so the node turns about
    // the pivot and the pivot itself is not scaled.
    const RMatrix34 expected =
        product({parentWorld, translation({1.5f, 3, 3}), rotationMatrix(child->rotation),
                 translation({0, -1, 0}), scaling({1, 3, 1})});
    expectNear(child->worldMatrix(), expected);
    const RVec3 s = child->worldScale();
    EXPECT_NEAR(s.y, 6.0f, 1e-5);

    // Moving the parent reaches the child lazily.
    parent->position = {0, 0, 0};
    parent->markDirty();
    EXPECT_TRUE(child->isDirtyChain());
    // The parent's translation lies outside its scale, so moving it from 10 to 0 shifts the child
    // by exactly 10.
    EXPECT_NEAR(child->worldPosition().x, expected[3] - 10.0f, 1e-5);

    child->setFlags(NODE_NO_PARENT_SCALE);
    child->markDirty();
    EXPECT_NEAR(child->worldScale().y, 3.0f, 1e-5);
    EXPECT_NEAR(child->worldScale().x, 1.0f, 1e-5);
}

// Bounds are refreshed as part of the world matrix update, and only for nodes with a flag that
// needs them. A plain node gets a unit box around its position, so x = 1 spans 0.5 to 1.5.
TEST(RNodeTransform, BoundsFollowOnlyCulledOrPickableNodes) {
    RRef<RNode> node = makeRef<RNode>();
    node->position = {1, 2, 3};
    node->markDirty();
    node->worldMatrix();
    EXPECT_TRUE(node->bounds().isEmpty());
    node->setFlags(NODE_PICKABLE);
    node->markDirty();
    node->worldMatrix();
    EXPECT_EQ(node->bounds(), (RBox{{0.5f, 1.5f, 2.5f}, {1.5f, 2.5f, 3.5f}}));
}

TEST(RNodeTransform, BillboardTurnsTowardTheCamera) {
    RRef<RCameraNode> camera = makeRef<RCameraNode>();
    camera->position = {0, 0, 10};
    camera->markDirty();
    RRef<RNode> node = makeRef<RNode>();
    node->rotation = {0.4f, 1.0f, 0.3f};
    node->setFlags(kNodeBillboardFlags);
    // The camera has to be passed here, since worldMatrix() has no parameter for it. The rotation
    // set above must have no effect on the result.
    node->updateWorldTransform(true, camera.get());
    // With all three flags the node takes the camera's orientation: identity here.
    const RMatrix34& w = node->worldMatrix();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(w[r * 4 + c], r == c ? 1.0f : 0.0f, 1e-5);
    }
}

}  // namespace
