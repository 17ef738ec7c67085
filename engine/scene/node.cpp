/*
 * Maintains the links of the scene tree, copies subtrees and frees them. A listed node is owned by
 * the one link that leads to it, from its parent or its previous sibling, so relinking moves
 * counts as well as pointers. Destruction and removeAllChildren pass those counts to a queue per
 * thread. Adding or removing children also climbs to the root and, if that is a world, marks it
 * for a rebuild.
 */
#include "engine/scene/node.h"

#include <utility>

#include "engine/core/memory/object_pool.h"
#include "engine/scene/world_node.h"

namespace {

RObjectPool nodePool("RNode", sizeof(RNode));

}  // namespace

// Nodes whose last owner link has gone, each holding the count of that link. A dying node
// queues its children here instead of releasing them, and the outermost release on the thread
// drains the queue: a tree of any depth or width dies in a loop, never in nested destructors.
struct RNodeRelease {
    static thread_local RNode* head;
    static thread_local bool draining;

    static void push(RNode* node) {
        node->pendingRelease_ = head;
        head = node;
    }
    static void drain() {
        // A release in the loop below can run ~RNode, which calls drain again. Destroying A with
        // child B and grandchild C: A's drain releases B, B queues C and its own drain returns
        // here, then A's loop releases C.
        if (draining) return;
        draining = true;
        while (RNode* node = head) {
            // The queue moves on before release, which may delete the node or push others. The
            // link is cleared because a node with another owner lives on and can be queued again.
            head = node->pendingRelease_;
            node->pendingRelease_ = nullptr;
            node->release();
        }
        draining = false;
    }
    // Unlinks every child of node (parent and sibling links cleared) and queues the counts
    // that node's list held.
    static void queueChildren(RNode& node) {
        // detach empties the link without lowering the count, and push hands that count to the
        // queue.
        RNode* child = node.firstChild_.detach();
        while (child) {
            child->parent_ = nullptr;
            child->previousSibling_ = nullptr;
            RNode* next = child->nextSibling_.detach();
            push(child);
            child = next;
        }
        node.childCount_ = 0;
    }
};

thread_local RNode* RNodeRelease::head = nullptr;
thread_local bool RNodeRelease::draining = false;

void* RNode::operator new(std::size_t size) noexcept {
    return nodePool.allocObject(size);
}

void RNode::operator delete(void* object) {
    nodePool.freeObject(object);
}

RNode::RNode() = default;

RNode::RNode(RNodeType type) : type_(type) {}

RNode::~RNode() {
    RNodeRelease::queueChildren(*this);
    // removeChild and queueChildren empty this link beforehand. One still set is queued, since
    // releasing it from the member's destructor would recurse along the siblings.
    if (RNode* next = nextSibling_.detach()) {
        next->previousSibling_ = nullptr;
        RNodeRelease::push(next);
    }
    RNodeRelease::drain();
}

void RNode::markWorldRebuild() {
    RNode* root = this;
    while (root->parent_) root = root->parent_;
    if (root->type_ == RNodeType::World) static_cast<RWorldNode*>(root)->markRebuild();
}

void RNode::addChild(const RRef<RNode>& child) {
    if (!child) return;
    RNode* c = child.get();
    if (c->parent_ == this) return;
    if (c->parent_) c->parent_->removeChild(child);
    // Must come before the move, which empties firstChild_. Adding A, B, C gives the list C, B, A.
    if (firstChild_) firstChild_->previousSibling_ = c;
    c->nextSibling_ = std::move(firstChild_);
    firstChild_ = child;
    c->flags_ |= NODE_DIRTY;
    c->parent_ = this;
    ++childCount_;
    markWorldRebuild();
}

void RNode::removeChild(const RRef<RNode>& child) {
    if (!child || child->parent_ != this) return;
    RNode* c = child.get();  // the caller's reference keeps it alive
    c->parent_ = nullptr;
    RRef<RNode> next = std::move(c->nextSibling_);
    if (next) next->previousSibling_ = c->previousSibling_;
    // Picks the link that owns c, so previousSibling_ may be cleared only afterwards. Assigning to
    // the link drops the list's count on c.
    RRef<RNode>& link = c->previousSibling_ ? c->previousSibling_->nextSibling_ : firstChild_;
    c->previousSibling_ = nullptr;
    link = std::move(next);
    --childCount_;
    markWorldRebuild();
}

void RNode::removeAllChildren() {
    RNodeRelease::queueChildren(*this);
    RNodeRelease::drain();
    markWorldRebuild();
}

// The cached matrix and NODE_DIRTY are taken as they stand: a clean source gives a clean copy
// until addChild marks it dirty.
void RNode::copyNodeFrom(const RNode& source) {
    flags_ = source.flags_;
    blendMode_ = source.blendMode_;
    type_ = source.type_;
    stepMask = source.stepMask;
    position = source.position;
    offset = source.offset;
    rotation = source.rotation;
    scale = source.scale;
    pivot = source.pivot;
    bounds_ = source.bounds_;
    worldMatrix_ = source.worldMatrix_;
    color_ = source.color_;
    userValue_ = source.userValue_;
    sortKey_ = source.sortKey_;
}

RRef<RNode> RNode::clone() const {
    RRef<RNode> copy(new RNode);
    if (copy) copy->copyNodeFrom(*this);
    return copy;
}

RRef<RNode> RNode::cloneTree(RNodeMap* nodeMap) {
    RRef<RNode> copy = clone();
    if (!copy) return {};
    if (nodeMap) {
        for (std::size_t i = 0; i < nodeMap->oldNodes.size(); ++i) {
            if (nodeMap->oldNodes[i] != this) continue;
            if (i < nodeMap->newNodes.size()) nodeMap->newNodes[i] = copy.get();
            break;
        }
    }
    const bool animated = type_ == RNodeType::Scene;
    RRef<RRefCounted> animation;
    RNodeMap localMap;
    RNodeMap* childMap = nodeMap;
    if (animated) {
        // Below a scene node the local map replaces the caller's, which gets no entries from that
        // subtree.
        if (!cloneAnimation(animation, localMap)) return {};
        childMap = &localMap;
    }
    for (RNode* child = firstChildNode(); child; child = child->nextSiblingNode()) {
        // Internal children are left to their owner's clone, as RModelNode does with its model.
        if (child->flags_ & NODE_INTERNAL) continue;
        if (RRef<RNode> childCopy = child->cloneTree(childMap)) copy->addChild(childCopy);
    }
    // Waits until the children are copied, because their cloneTree calls fill in newNodes.
    if (animated) retargetAnimation(localMap, animation, *copy);
    return copy;
}
