// Walks of RNode's subtree: visiting, stepping, the subtree setters and draw-list collection.
#include <vector>

#include "engine/graphics/render_context.h"
#include "engine/scene/node.h"
#include "engine/scene/world_node.h"

namespace {

std::uint32_t g_defaultStepMask = 0xFFFFFFFFu;
// Zero means that no override is set, so an override cannot be used to stop every node.
std::uint32_t g_overrideStepMask = 0;
std::vector<std::uint32_t> g_savedStepMasks;

// Calls fn on every child (or every non-internal one), holding each child while fn runs so a
// child may detach itself.
template <class Fn>
void forEachChild(RNode& node, bool skipInternal, Fn&& fn) {
    RRef<RNode> child = node.firstChild();
    while (child) {
        // The next sibling is taken before fn runs, since a child that detaches itself may lose
        // its link to it.
        RRef<RNode> next = child->nextSibling();
        if (!skipInternal || !(child->flags() & NODE_INTERNAL)) fn(*child);
        child = std::move(next);
    }
}

}  // namespace

std::uint32_t currentStepMask() {
    return g_overrideStepMask ? g_overrideStepMask : g_defaultStepMask;
}
std::uint32_t defaultStepMask() {
    return g_defaultStepMask;
}
void setDefaultStepMask(std::uint32_t mask) {
    g_defaultStepMask = mask;
}
void setOverrideStepMask(std::uint32_t mask) {
    g_overrideStepMask = mask;
}
void pushDefaultStepMask() {
    g_savedStepMasks.push_back(g_defaultStepMask);
}
// Restores the mask of the latest push; without one it answers false and leaves the mask alone.
// The override mask is not part of what is saved.
bool popDefaultStepMask() {
    if (g_savedStepMasks.empty()) return false;
    g_defaultStepMask = g_savedStepMasks.back();
    g_savedStepMasks.pop_back();
    return true;
}

// Visits the node before its children. Internal children are passed over with everything below
// them, but a node on which visit is called directly is visited even if it is internal.
void RNode::visit(const std::function<void(const RRef<RNode>&)>& fn) {
    fn(RRef<RNode>(this));
    forEachChild(*this, true, [&](RNode& child) { child.visit(fn); });
}

void RNode::updateTree() {
    // A node that shares no bit with the mask stops the walk for its whole subtree. The mask is
    // read again at each node, so a change made inside update already counts for the nodes that
    // follow.
    if (!(stepMask & currentStepMask())) return;
    update();
    forEachChild(*this, false, [](RNode& child) { child.updateTree(); });
}

void RNode::advanceTree(float frames) {
    // Tests the same mask as updateTree, so a subtree held there is held here as well unless the
    // mask changes between the two walks.
    if (!(stepMask & currentStepMask())) return;
    advance(frames);
    forEachChild(*this, false, [frames](RNode& child) { child.advanceTree(frames); });
}

void RNode::setVisibleTree(bool visible) {
    setVisible(visible);
    forEachChild(*this, true, [=](RNode& child) { child.setVisibleTree(visible); });
}

void RNode::setBlendModeTree(int mode, int baseMode) {
    setBlendMode(mode, baseMode);
    forEachChild(*this, true, [=](RNode& child) { child.setBlendModeTree(mode, baseMode); });
}

void RNode::setDrawModeTree(int mode) {
    setDrawMode(mode);
    forEachChild(*this, true, [=](RNode& child) { child.setDrawModeTree(mode); });
}

void RNode::setSortLayerTree(int layer) {
    setSortLayer(layer);
    forEachChild(*this, true, [=](RNode& child) { child.setSortLayerTree(layer); });
}

void RNode::setSortGroupTree(int group) {
    setSortGroup(group);
    forEachChild(*this, true, [=](RNode& child) { child.setSortGroupTree(group); });
}

void RNode::setSortBiasTree(int bias) {
    setSortBias(bias);
    forEachChild(*this, true, [=](RNode& child) { child.setSortBiasTree(bias); });
}

// Internal children are included, unlike in the other sort setters. A locked node keeps its own
// priority, yet the walk goes on to its children.
void RNode::setSortPriorityTree(int priority) {
    setSortPriority(priority);
    forEachChild(*this, false, [=](RNode& child) { child.setSortPriorityTree(priority); });
}

// To change a locked subtree, unlock it with this, call setSortPriorityTree and lock it again;
// both walks reach the same children.
void RNode::setPriorityLockedTree(bool locked) {
    setPriorityLocked(locked);
    forEachChild(*this, false, [=](RNode& child) { child.setPriorityLockedTree(locked); });
}

void RNode::collect(RWorldNode& world) {
    const RRenderContext* context = RRenderContext::instance();
    // Without a render context the mask is 1, so just nodes with layer bit 0 are collected.
    const std::uint32_t mask = context ? context->collectMask() : 1u;
    // Failing the test leaves out the children too, whatever their own layer masks are. Visibility
    // is not looked at here.
    if ((std::uint32_t(layerMask()) & mask) == 0) return;
    world.appendToDrawList(this);
    // Plain pointers are enough as long as the walk changes no child list; appendToDrawList must
    // not detach nodes.
    for (RNode* child = firstChildNode(); child; child = child->nextSiblingNode()) {
        child->collect(world);
    }
}
