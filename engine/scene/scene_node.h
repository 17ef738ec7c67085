// RSceneNode: the root of a scene built from an exchange scene document. It remembers the nodes
// its description produced, in description order (depth first, parents first), with their alias
// names behind a hash index: it finds nodes by name, restarts the scene's particle emitters and
// carries this bookkeeping into a clone made by cloneTree.
//
//   RRef<RSceneNode> map = loadScene(u"/map/stage1.rscn", ...);
//   map->restart();                               // every emitter from its start
//   RRef<RNode> door = map->findNode(u"door01");  // null when no node has that name
//
// The node holds weak references: a described node that dies is skipped. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/scene/node.h"

struct RXSceneNodeDesc;

class RSceneNode : public RNode {
public:
    RSceneNode();
    // From the "RSceneNode" pool; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Takes the names and built-node links of the description tree (depth first, parents
    // before children) and indexes the names; replaces what an earlier call took.
    void setDescription(const RXSceneNodeDesc& root);
    // Removes every particle of each described particle emitter and restarts its emission.
    void restart();
    // The first living described node of that name in hash order; null when none.
    RRef<RNode> findNode(std::u16string_view name) const;

    std::size_t nodeCount() const { return nodes_.size(); }
    // Null when the node was never built or has died.
    RRef<RNode> nodeAt(std::size_t i) const { return nodes_[i].lock(); }
    const std::u16string& nameAt(std::size_t i) const;
    // Entries of the name index (0 when its storage could not be had).
    int nameIndexCount() const { return indexCount_; }

    // CRC-16/CCITT-FALSE of the name's UTF-16 units, low byte first.
    static std::uint16_t nameHash(std::u16string_view name);

    // RNode
    RRef<RNode> clone() const override;
    bool cloneAnimation(RRef<RRefCounted>& animation, RNodeMap& localMap) override;
    void retargetAnimation(RNodeMap& localMap, const RRef<RRefCounted>& animation,
                           RNode& copy) override;

protected:
    ~RSceneNode() override = default;

private:
    struct IndexEntry {
        std::uint16_t hash;
        std::uint32_t position;  // in nodes_
    };
    struct Names;
    void buildIndex();

    RRef<Names> names_;  // shared with clones
    std::vector<RWeakRef<RNode>> nodes_;
    RRef<RMemBlock> indexBlock_;  // indexCount_ entries sorted by hash, from heap 0
    int indexCount_ = 0;
};

// node as a scene node when it is one, else null.
RRef<RSceneNode> castToSceneNode(const RRef<RNode>& node);
