#include "game/ui/node_behavior.h"

#include "engine/scene/mesh_node.h"
#include "game/ui/movie_frame_source.h"

using LNodeBehaviorList = LBehaviorList<LNodeBehavior>;

namespace {
bool isNodeActive(const RRef<RNode>& node) {
    const std::uint32_t mask = currentStepMask();
    for (RRef<RNode> n = node; n; n = n->parent()) {
        if ((n->stepMask & mask) == 0) return false;
    }
    return true;
}
}  // namespace

LNodeBehavior::LNodeBehavior(const RRef<RNode>& node) : node_(node) {}

LNodeBehavior::~LNodeBehavior() {
    LNodeBehaviorList::unlink(this);
}

LNodeBehavior* addNodeBehavior(std::unique_ptr<LNodeBehavior> behavior) {
    LNodeBehavior* b = behavior.release();
    if (b) LNodeBehaviorList::link(b);
    return b;
}

void removeNodeBehaviors(const RNode* node) {
    LNodeBehaviorList::deleteIf([node](const LNodeBehavior& b) { return b.node().get() == node; });
}

void deleteAllNodeBehaviors() {
    LNodeBehaviorList::deleteAll();
}

std::size_t nodeBehaviorCount() {
    return LNodeBehaviorList::count;
}

void stepNodeBehaviors() {
    for (LNodeBehavior* b = LNodeBehaviorList::head; b;) {
        LNodeBehavior* next = LNodeBehaviorList::next(b);
        const RRef<RNode> node = b->node();
        if (!node || (isNodeActive(node) && b->run(node))) delete b;
        b = next;
    }
}

void animateNodeBehaviors() {
    for (LNodeBehavior* b = LNodeBehaviorList::head; b; b = LNodeBehaviorList::next(b)) {
        const RRef<RNode> node = b->node();
        if (node && isNodeActive(node)) b->animate(node);
    }
}

bool LNodeBehavior_movieTexture::run(const RRef<RNode>& node) {
    LMovieFrameSource* movie = movieFrameSource();
    if (!movie || !movie->isMoviePlaying()) return true;
    if (RRef<RMeshNode> mesh = castToMeshNode(node)) {
        if (RRef<RTexture> frame = movie->movieTexture()) mesh->setTexture(frame);
    }
    return false;
}
