// The drawing side of stage objects: every displayed object gets a mesh node under the world
// node (and one for its shadow) that shows its animation player's image. Installed by the stage
// wiring while a window and its world exist; objects made without it keep no nodes. Main thread
// only.
//
//   LStageObjectPresentation presentation(app.world());
//   setObjectPresentation(&presentation);
#pragma once

#include <memory>

#include "engine/core/memory/ref_counted.h"
#include "engine/scene/mesh_node.h"
#include "game/objects/display_node.h"

class RNode;

// A display node over one engine mesh node, which hangs under parent until this is destroyed.
class LMeshDisplayNode final : public LDisplayNode {
public:
    explicit LMeshDisplayNode(RNode& parent);
    ~LMeshDisplayNode() override;

    void setTransform(const LVec3& position, const LVec3& rotation, const LVec3& scale) override;
    void setPosition(const LVec3& position) override;
    void setVisible(bool visible) override;
    void setBlend(std::uint32_t blendMode, const LColour& colour) override;
    void showPlayerImage(const LAnimePlayer& player) override;
    void copyImageOf(const LDisplayNode& body) override;
    void showRoundShadow() override;

    RMeshNode& node() const { return *node_; }

private:
    RRef<RMeshNode> node_;
};

class LStageObjectPresentation : public LObjectPresentation {
public:
    // parent: the node the objects' nodes hang under (the world node); it must outlive them.
    explicit LStageObjectPresentation(RNode* parent) : parent_(parent) {}

    std::unique_ptr<LDisplayNode> createMeshNode() override;
    std::unique_ptr<LDisplayNode> createShadowNode() override;

private:
    RNode* parent_;
};
