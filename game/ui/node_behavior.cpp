/*
 * Keeps the node behaviours in one global linked list that owns them, and steps or animates those
 * whose nodes are active. Adding a behaviour hands it to the list; its destructor takes it out
 * again, so deleting it is enough to remove it.
 */
#include "game/ui/node_behavior.h"

#include "engine/scene/mesh_node.h"
#include "game/ui/movie_frame_source.h"

class LNodeBehaviorList {
public:
    static void link(LNodeBehavior* b) {
        // New entries go in front of the head, so one added during a pass is not visited until the
        // next pass.
        b->prev_ = nullptr;
        b->next_ = head;
        (head ? head->prev_ : tail) = b;
        head = b;
        b->linked_ = true;
        ++count;
    }
    static void unlink(LNodeBehavior* b) {
        // The destructor also runs for behaviours that were never added; unlinking those would
        // overwrite head and tail.
        if (!b->linked_) return;
        (b->prev_ ? b->prev_->next_ : head) = b->next_;
        (b->next_ ? b->next_->prev_ : tail) = b->prev_;
        b->next_ = b->prev_ = nullptr;
        b->linked_ = false;
        --count;
    }
    static LNodeBehavior* next(const LNodeBehavior* b) { return b->next_; }

    static inline LNodeBehavior* head = nullptr;
    static inline LNodeBehavior* tail = nullptr;
    static inline std::size_t count = 0;
};

namespace {
// One ancestor without a shared bit stops the whole branch: with mask 2, a node of 3 under a
// parent of 1 is inactive.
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
    for (LNodeBehavior* b = LNodeBehaviorList::head; b;) {
        // Read before the delete, which frees b.
        LNodeBehavior* next = LNodeBehaviorList::next(b);
        if (b->node().get() == node) delete b;
        b = next;
    }
}

void deleteAllNodeBehaviors() {
    while (LNodeBehaviorList::head) delete LNodeBehaviorList::head;
}

std::size_t nodeBehaviorCount() {
    return LNodeBehaviorList::count;
}

void stepNodeBehaviors() {
    for (LNodeBehavior* b = LNodeBehaviorList::head; b;) {
        LNodeBehavior* next = LNodeBehaviorList::next(b);
        // This reference keeps the node alive while run works on it.
        const RRef<RNode> node = b->node();
        // A behaviour whose node has gone is deleted without running; one on an inactive node is
        // kept for later.
        if (!node || (isNodeActive(node) && b->run(node))) delete b;
        b = next;
    }
}

void animateNodeBehaviors() {
    // The next link is read after animate returns, so animate must not delete its own behaviour.
    for (LNodeBehavior* b = LNodeBehaviorList::head; b; b = LNodeBehaviorList::next(b)) {
        const RRef<RNode> node = b->node();
        if (node && isNodeActive(node)) b->animate(node);
    }
}

bool LNodeBehavior_movieTexture::run(const RRef<RNode>& node) {
    LMovieFrameSource* movie = movieFrameSource();
    if (!movie || !movie->isMoviePlaying()) return true;
    // On a node that is not a mesh the behaviour shows nothing, but still lasts until the movie
    // stops.
    if (RRef<RMeshNode> mesh = castToMeshNode(node)) {
        if (RRef<RTexture> frame = movie->movieTexture()) mesh->setTexture(frame);
    }
    return false;
}
