// Node behaviours: the scene-node twin of layer behaviours (no delay). A behaviour runs once per
// fixed step while its node and every parent share a bit with the scene's step mask, and is
// deleted when it finishes or its node has gone. The one kind shows a playing movie's frames on
// a mesh node. Main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/scene/node.h"

class LNodeBehavior {
public:
    explicit LNodeBehavior(const RRef<RNode>& node);
    virtual ~LNodeBehavior();
    LNodeBehavior(const LNodeBehavior&) = delete;
    LNodeBehavior& operator=(const LNodeBehavior&) = delete;

    // One step on the live, active node: true when finished.
    virtual bool run(const RRef<RNode>& node) = 0;
    virtual void animate(const RRef<RNode>& node) {}

    RRef<RNode> node() const { return node_.lock(); }

private:
    friend class LNodeBehaviorList;
    LNodeBehavior* next_ = nullptr;
    LNodeBehavior* prev_ = nullptr;
    bool linked_ = false;
    RWeakRef<RNode> node_;
};

LNodeBehavior* addNodeBehavior(std::unique_ptr<LNodeBehavior> behavior);
// Deletes every behaviour of that node; with null, those whose node has gone.
void removeNodeBehaviors(const RNode* node);
void deleteAllNodeBehaviors();
std::size_t nodeBehaviorCount();
void stepNodeBehaviors();
void animateNodeBehaviors();

class LNodeBehavior_movieTexture final : public LNodeBehavior {
public:
    using LNodeBehavior::LNodeBehavior;
    bool run(const RRef<RNode>& node) override;
};
