/*
 * Lets a whole model tree be handled as one node. The root is held twice, by model_ and as an
 * internal child, and attach sets up both. Draw-state setters go through forward to the root and
 * its children's subtrees, while colour, user value, material and picking use visit and act on
 * mesh nodes only. The setters that override RNode also call its version, so this node's own state
 * is kept even without a model.
 */
#include "engine/scene/model_node.h"

#include "engine/core/memory/object_pool.h"
#include "engine/scene/mesh_node.h"

namespace {

RObjectPool modelNodePool("RModelNode", sizeof(RModelNode));

RRef<RMeshNode> asMeshNode(const RRef<RNode>& node) {
    return castNode<RMeshNode>(node, RNodeType::Mesh);
}

}  // namespace

// Being noexcept, a null from the pool makes the new expression yield null without running the
// constructor; clone tests for that.
void* RModelNode::operator new(std::size_t size) noexcept {
    return modelNodePool.allocObject(size);
}

void RModelNode::operator delete(void* object) {
    modelNodePool.freeObject(object);
}

// The model is attached first so that setVisible reaches its nodes too.
RModelNode::RModelNode(RRef<RNode> model) : RNode(RNodeType::Model) {
    attach(std::move(model));
    setVisible(true);
}

RRef<RModelNode> castToModelNode(const RRef<RNode>& node) {
    return castNode<RModelNode>(node, RNodeType::Model);
}

void RModelNode::attach(RRef<RNode> model) {
    model_ = std::move(model);
    if (!model_) return;
    // Without this flag cloneTree would copy the model as an ordinary child, in addition to the
    // copy that clone attaches.
    model_->setFlags(NODE_INTERNAL);
    addChild(model_);
}

RRef<RNode> RModelNode::clone() const {
    RRef<RModelNode> copy(new RModelNode);
    if (!copy) return {};
    copy->copyNodeFrom(*this);
    // When the tree cannot be copied, attach receives null and the copy is returned without a
    // model.
    if (model_) copy->attach(model_->cloneTree());
    return copy;
}

template <class Fn, class TreeFn>
void RModelNode::forward(Fn&& fn, TreeFn&& treeFn, bool allChildren) {
    if (!model_) return;
    fn(*model_);
    for (RRef<RNode> child = model_->firstChild(); child; child = child->nextSibling())
        if (allChildren || !(child->flags() & NODE_INTERNAL)) treeFn(*child);
}

void RModelNode::setVisible(bool visible) {
    forward([=](RNode& n) { n.setVisible(visible); }, [=](RNode& n) { n.setVisibleTree(visible); },
            false);
    RNode::setVisible(visible);
}

void RModelNode::setBlendMode(int mode, int baseMode) {
    forward([=](RNode& n) { n.setBlendMode(mode, baseMode); },
            [=](RNode& n) { n.setBlendModeTree(mode, baseMode); }, false);
    RNode::setBlendMode(mode, baseMode);
}

void RModelNode::setSortLayer(int layer) {
    forward([=](RNode& n) { n.setSortLayer(layer); }, [=](RNode& n) { n.setSortLayerTree(layer); },
            false);
    RNode::setSortLayer(layer);
}

void RModelNode::setSortGroup(int group) {
    forward([=](RNode& n) { n.setSortGroup(group); }, [=](RNode& n) { n.setSortGroupTree(group); },
            false);
    RNode::setSortGroup(group);
}

void RModelNode::setSortBias(int bias) {
    forward([=](RNode& n) { n.setSortBias(bias); }, [=](RNode& n) { n.setSortBiasTree(bias); },
            false);
    RNode::setSortBias(bias);
}

void RModelNode::setDrawMode(int mode) {
    forward([=](RNode& n) { n.setDrawMode(mode); }, [=](RNode& n) { n.setDrawModeTree(mode); },
            false);
    RNode::setDrawMode(mode);
}

// Passing true includes the root's internal children. A lock on this node does not hold back the
// forwarding; each node below goes by its own lock.
void RModelNode::setSortPriority(int priority) {
    forward([=](RNode& n) { n.setSortPriority(priority); },
            [=](RNode& n) { n.setSortPriorityTree(priority); }, true);
    RNode::setSortPriority(priority);  // ignored while locked
}

void RModelNode::setPriorityLocked(bool locked) {
    forward([=](RNode& n) { n.setPriorityLocked(locked); },
            [=](RNode& n) { n.setPriorityLockedTree(locked); }, true);
    RNode::setPriorityLocked(locked);
}

void RModelNode::setUserValue(std::uint32_t value) {
    RNode::setUserValue(value);
    if (!model_) return;
    // visit starts with the root itself, whose internal flag only hides it from walks that begin
    // above it.
    model_->visit([=](const RRef<RNode>& node) {
        if (RRef<RMeshNode> mesh = asMeshNode(node)) mesh->setUserValue(value);
    });
}

void RModelNode::setColor(float r, float g, float b, float a) {
    RNode::setColor(r, g, b, a);
    if (!model_) return;
    model_->visit([=](const RRef<RNode>& node) {
        if (RRef<RMeshNode> mesh = asMeshNode(node)) mesh->setColor(r, g, b, a);
    });
}

// Nothing is stored here, so a mesh added to the model later does not get this material.
void RModelNode::setMaterial(const RRef<RMaterial>& material) {
    if (!model_) return;
    model_->visit([&](const RRef<RNode>& node) {
        if (RRef<RMeshNode> mesh = asMeshNode(node)) mesh->setMaterial(material);
    });
}

bool RModelNode::hitTest(float& t, const RVec3& origin, const RVec3& end) {
    // Starts above the range of t, which is [0, 1], so hits at 0.7 and 0.3 leave 0.3. The caller's
    // t is written only on a hit, and this node's own box is not tested.
    float nearest = 99999.9f;
    bool hit = false;
    if (model_) {
        model_->visit([&](const RRef<RNode>& node) {
            RRef<RMeshNode> mesh = asMeshNode(node);
            float meshT = 0.0f;
            if (!mesh || !mesh->hitTest(meshT, origin, end)) return;
            hit = true;
            if (meshT < nearest) nearest = meshT;
        });
    }
    if (hit) t = nearest;
    return hit;
}
