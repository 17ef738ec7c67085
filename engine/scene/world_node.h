// RWorldNode: the root of a drawable 3D world. It keeps a flat draw list of the nodes below it
// (rebuilt in advance only after the tree's shape changed) and draws the world once per frame
// with its camera: every visible node's sort depth is refreshed, the list is sorted by sort key
// and run in five passes that differ in depth testing (sortLayer 0 without, 1 with, 2 without,
// then the late pass with, then sortLayer 3 with).
//
//   RRef<RWorldNode> world = makeRef<RWorldNode>();
//   world->setCamera(camera);          // held weakly
//   world->addChild(node);
//   world->update();                   // each fixed step
//   world->advance(frames);            // each drawn frame: rebuilds the list when needed
//   world->draw();                     // on display 0
//
// The application owns the world. The list holds a counted reference to each entry until the
// next rebuild, so a node removed and released after an advance stays alive (and may still be
// drawn) until the next advance drops it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/camera_node.h"
#include "engine/scene/node.h"

class RWorldNode final : public RNode {
public:
    static constexpr int kDrawListCapacity = 4096;

    RWorldNode();
    ~RWorldNode() override;
    // From the "RWorldNode" pool; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // A world is never copied.
    RRef<RNode> clone() const override { return {}; }
    // Each fixed step: the camera follows its target, then the tree steps (step mask permitting).
    void update() override;
    // Each drawn frame: the tree and the camera advance, then the draw list is rebuilt when the
    // tree changed since the last rebuild.
    void advance(float frames) override;
    // Draws the list with the camera; false when nothing was drawn (or there is no camera).
    bool draw() override;
    // The tree below the world, layer masks permitting; the world itself takes no entry.
    void collect(RWorldNode& world) override;

    // Null when none was set or it has died.
    RRef<RCameraNode> camera() const { return camera_.lock(); }
    void setCamera(const RRef<RCameraNode>& camera);
    // 0 measures camera distance on all axes, 1 on y and z only.
    void setDepthMeasure(int measure) { depthMeasure_ = measure; }
    int depthMeasure() const { return depthMeasure_; }
    // Nodes whose draw answered true in the last draw.
    int drawnCount() const { return drawnCount_; }

    // The draw list, valid until the next advance; the world holds each entry.
    int drawListCount() const { return drawListCount_; }
    RNode* drawListEntry(int index) const { return drawList_[index]; }
    // Nodes left out of the last rebuild because the list was full.
    int droppedCount() const { return droppedCount_; }
    // Called by collect; a full list leaves the node out and answers false.
    bool appendToDrawList(RNode* node);
    // The tree below the world changed: the next advance rebuilds the list.
    void markRebuild() { rebuildFlag_ = true; }
    bool rebuildPending() const { return rebuildFlag_; }

    // Draw steps, public for measurement: refresh the depth codes of the visible entries, then
    // sort the list by key (equal keys by node address).
    void refreshSortDepths(RCameraNode& camera);
    void sortDrawList();

private:
    void rebuildDrawList();
    bool drawNode(RNode& node);
    void drawPasses();

    // Sorted in place each draw.
    std::unique_ptr<RNode*[]> drawList_;
    // One count on each entry of the last rebuild, in collection order, so that nodes leaving
    // the tree outlive the frame they were listed for.
    std::unique_ptr<RRef<RNode>[]> drawListHolds_;
    // Two halves of kDrawListCapacity entries (key and address of a node each).
    std::unique_ptr<unsigned __int128[]> sortScratch_;
    int drawListCount_ = 0;
    int droppedCount_ = 0;
    RWeakRef<RCameraNode> camera_;
    bool rebuildFlag_ = false;
    int drawnCount_ = 0;
    int depthMeasure_ = 0;
};
