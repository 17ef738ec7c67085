// RModelNode: one node standing for a loaded model tree. The model's root hangs below it as an
// internal child (generic walks leave it to the model node); visibility, blend mode, sort
// settings, draw mode, colour, user value and material given to the model node reach the
// model's nodes, and picking answers for the model's nearest mesh.
//
//   RRef<RNode> holder = makeRef<RNode>();
//   loadModel(*holder, u"/map/tree.rmdl", settings);
//   RRef<RModelNode> tree = makeRef<RModelNode>(holder);
//   tree->setColor(1, 0.5f, 0.5f, 1);  // every mesh of the model
//
// The model node holds the model root by counted reference. Main thread only.
#pragma once

#include "engine/scene/node.h"

class RMaterial;

class RModelNode : public RNode {
public:
    // Visible, with model (may be null) as its internal child.
    explicit RModelNode(RRef<RNode> model);
    // From the "RModelNode" pool; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    const RRef<RNode>& model() const { return model_; }
    // Every mesh node of the model takes the material.
    void setMaterial(const RRef<RMaterial>& material);

    // RNode. The setters act on the model root, its non-internal children's subtrees, then this
    // node; priority and its lock reach all children.
    RRef<RNode> clone() const override;
    void setVisible(bool visible) override;
    void setBlendMode(int mode, int baseMode) override;
    void setSortLayer(int layer) override;
    void setSortGroup(int group) override;
    void setSortBias(int bias) override;
    void setDrawMode(int mode) override;
    void setSortPriority(int priority) override;
    void setPriorityLocked(bool locked) override;
    // Stored here and given to every mesh node of the model.
    void setUserValue(std::uint32_t value) override;
    // Stored clamped here; the mesh nodes get the values as given (each clamps).
    void setColor(float r, float g, float b, float a) override;
    // The smallest t of the model's mesh nodes that were hit.
    bool hitTest(float& t, const RVec3& origin, const RVec3& end) override;

protected:
    ~RModelNode() override = default;

private:
    RModelNode() : RNode(RNodeType::Model) {}
    void attach(RRef<RNode> model);
    // fn on the model root, then fn's subtree form on the root's children (every child, or
    // only the non-internal ones).
    template <class Fn, class TreeFn>
    void forward(Fn&& fn, TreeFn&& treeFn, bool allChildren);

    RRef<RNode> model_;
};

// node as a model node when it is one, else null.
RRef<RModelNode> castToModelNode(const RRef<RNode>& node);
