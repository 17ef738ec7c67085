/*
 * Keeps the world's nodes in one flat array and does the frame's work on it. advance steps the
 * tree and the camera, then refills the array through collect if the tree was marked changed. draw
 * puts fresh depth codes into the keys, sorts the array in place and walks it by key range, so
 * those steps cannot be reordered. A second array holds the counted references in collection order
 * and is not sorted, so the two need not match index by index after a draw.
 */
#include "engine/scene/world_node.h"

#include <algorithm>
#include <utility>

#include "engine/core/memory/object_pool.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/render_presets.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/draw_list_sort_local.h"
#include "engine/scene/world_render_state_local.h"

namespace {

RObjectPool worldPool("RWorldNode", sizeof(RWorldNode));

using namespace node_key;

// Keys below each bound belong to sortLayers 0, 0-1 and 0-2.
constexpr std::uint64_t kLayer1 = 1ull << 61;
// Layer n starts at n << 61, so a sortLayer 1 key runs from 0x2000000000000000 to just below
// 0x4000000000000000.
constexpr std::uint64_t kLayer2 = 2ull << 61;
constexpr std::uint64_t kLayer3 = 3ull << 61;

}  // namespace

// Being noexcept, a null result makes the new expression yield null without running the
// constructor.
void* RWorldNode::operator new(std::size_t size) noexcept {
    return worldPool.allocObject(size);
}

void RWorldNode::operator delete(void* object) {
    worldPool.freeObject(object);
}

// The arrays are made once at full size. The raw pointers start uninitialised, so only entries
// below drawListCount_ may be read.
RWorldNode::RWorldNode()
    : RNode(RNodeType::World),
      drawList_(new RNode*[kDrawListCapacity]),
      drawListHolds_(new RRef<RNode>[kDrawListCapacity]),
      sortScratch_(new RDrawSortEntry[2 * kDrawListCapacity]) {}

RWorldNode::~RWorldNode() = default;

void RWorldNode::setCamera(const RRef<RCameraNode>& camera) {
    camera_ = camera ? RWeakRef<RCameraNode>(camera) : RWeakRef<RCameraNode>();
}

void RWorldNode::update() {
    // Comes before the step mask test, so the camera keeps following while the world's own steps
    // are masked off.
    if (RRef<RCameraNode> cam = camera()) cam->followTarget();
    if (!(stepMask & currentStepMask())) return;
    RNode::update();
    RRef<RNode> child = firstChild();
    while (child) {
        // Taken before the child runs, since its step may unlink it from the siblings.
        RRef<RNode> next = child->nextSibling();
        child->updateTree();
        child = std::move(next);
    }
}

void RWorldNode::advance(float frames) {
    if (stepMask & currentStepMask()) {
        RNode::advance(frames);
        RRef<RNode> child = firstChild();
        while (child) {
            RRef<RNode> next = child->nextSibling();
            child->advanceTree(frames);
            child = std::move(next);
        }
    }
    if (RRef<RCameraNode> cam = camera()) cam->advance(frames);
    // Comes last, so changes the tree made while advancing are in the list this frame draws.
    if (rebuildFlag_) rebuildDrawList();
}

// The world's own layer mask gates the whole tree, but the world never enters its own list:
// drawing it from there would draw the world again from inside its draw.
void RWorldNode::collect(RWorldNode& world) {
    const RRenderContext* context = RRenderContext::instance();
    const std::uint32_t mask = context ? context->collectMask() : 1u;
    if ((std::uint32_t(layerMask()) & mask) == 0) return;
    for (RNode* child = firstChildNode(); child; child = child->nextSiblingNode()) {
        child->collect(world);
    }
}

// A node let go here left the tree before this advance, so its destruction cannot disturb the
// walk; the new entries are all held by the tree meanwhile.
void RWorldNode::rebuildDrawList() {
    const int previousCount = drawListCount_;
    drawListCount_ = 0;
    droppedCount_ = 0;
    collect(*this);
    rebuildFlag_ = false;
    // Runs to the larger count so that stale holds are dropped: after 10 entries and now 7, slots
    // 0 to 6 take the new nodes and 7 to 9 become null.
    for (int i = 0; i < std::max(previousCount, drawListCount_); ++i) {
        drawListHolds_[i].assignRaw(i < drawListCount_ ? drawList_[i] : nullptr);
    }
}

bool RWorldNode::appendToDrawList(RNode* node) {
    if (drawListCount_ >= kDrawListCapacity) {
        ++droppedCount_;
        return false;
    }
    drawList_[drawListCount_++] = node;
    return true;
}

void RWorldNode::refreshSortDepths(RCameraNode& camera) {
    const RVec3 cameraPosition = camera.worldPosition();
    const float depthRange = camera.farDistance() - camera.nearDistance();
    const float depthScale = 1.0f / depthRange;
    for (int i = 0; i < drawListCount_; ++i) {
        RNode* node = drawList_[i];
        if (node->sortKey() & kHidden) continue;
        node->updateSortDepth(&camera, cameraPosition, depthRange, depthScale, depthMeasure_);
    }
}

void RWorldNode::sortDrawList() {
    sortNodesByKey(drawList_.get(), drawListCount_, sortScratch_.get());
}

bool RWorldNode::drawNode(RNode& node) {
    if (!node.draw()) return false;
    ++drawnCount_;
    return true;
}

void RWorldNode::drawPasses() {
    // The index i carries on from pass to pass, which needs ascending keys with the hidden ones
    // last.
    const int count = drawListCount_;
    int i = 0;
    setWorldDepthTest(false);
    for (; i < count && drawList_[i]->sortKey() < kLayer1; ++i) drawNode(*drawList_[i]);
    setWorldDepthTest(true);
    for (; i < count && drawList_[i]->sortKey() < kLayer2; ++i) {
        // In sortLayers 1 and 2 a latePass of 0 draws here only, 1 in the late loop only, and
        // another value in both.
        if (drawList_[i]->latePass() != 1) drawNode(*drawList_[i]);
    }
    setWorldDepthTest(false);
    for (; i < count && drawList_[i]->sortKey() < kLayer3; ++i) {
        if (drawList_[i]->latePass() != 1) drawNode(*drawList_[i]);
    }
    setWorldDepthTest(true);
    // Uses its own index from the front, leaving i at the first sortLayer 3 entry.
    for (int j = 0; j < count && drawList_[j]->sortKey() < kLayer3; ++j) {
        if (drawList_[j]->latePass() != 0) drawNode(*drawList_[j]);
    }
    resetState3d();
    for (; i < count && !(drawList_[i]->sortKey() & kHidden); ++i) drawNode(*drawList_[i]);
}

bool RWorldNode::draw() {
    drawnCount_ = 0;
    RRef<RCameraNode> cam = camera();
    if (!cam) return false;
    refreshSortDepths(*cam);
    sortDrawList();
    setCurrentCameraNode(cam);
    resetState3d();
    drawPasses();
    overlayState3d();
    for (int i = 0; i < drawListCount_; ++i) {
        // Called for visible entries even when their draw answered false, and while the camera is
        // still current.
        if (!(drawList_[i]->sortKey() & kHidden)) drawList_[i]->afterDraw();
    }
    setCurrentCameraNode(nullptr);
    return drawnCount_ > 0;
}
