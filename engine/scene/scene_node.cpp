/*
 * Keeps the nodes of a built scene findable by name without owning them. Names and weak node links
 * sit in two parallel lists, and a block of hash and position pairs sorted by hash serves lookups.
 * Whatever replaces the lists must rebuild that index afterwards. Cloning passes the node list
 * through the node map by position, then shares the names and gives the copy its own index.
 */
#include "engine/scene/scene_node.h"

#include <algorithm>

#include "engine/core/codec/crc16.h"
#include "engine/core/memory/heap.h"
#include "engine/core/memory/object_pool.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/xscene_desc.h"

namespace {

RObjectPool scenePool("RSceneNode", sizeof(RSceneNode));

}  // namespace

// The alias names of the described nodes, in description order; clones share them.
struct RSceneNode::Names : RRefCounted {
    // Entry i names the node at nodes_[i]; the two lists must keep the same length and order.
    std::vector<std::u16string> names;
};

void* RSceneNode::operator new(std::size_t size) noexcept {
    return scenePool.allocObject(size);
}

void RSceneNode::operator delete(void* object) {
    scenePool.freeObject(object);
}

RSceneNode::RSceneNode() : RNode(RNodeType::Scene) {}

RRef<RSceneNode> castToSceneNode(const RRef<RNode>& node) {
    return castNode<RSceneNode>(node, RNodeType::Scene);
}

// Splitting units by hand makes the hash independent of the machine's byte order: "A" is hashed as
// the bytes 41 00 in hex.
std::uint16_t RSceneNode::nameHash(std::u16string_view name) {
    std::string bytes;
    bytes.reserve(name.size() * 2);
    for (char16_t unit : name) {
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    return crc16(bytes.data(), bytes.size());
}

void RSceneNode::setDescription(const RXSceneNodeDesc& root) {
    RRef<Names> names = makeRef<Names>();
    nodes_.clear();
    // Depth first, parents before children, without recursion.
    std::vector<const RXSceneNodeDesc*> pending{&root};
    while (!pending.empty()) {
        const RXSceneNodeDesc* desc = pending.back();
        pending.pop_back();
        names->names.push_back(desc->aliasName);
        nodes_.push_back(desc->builtNode);
        // Children are pushed last to first so that the first is popped next. A root with children
        // A and B, where A has child C, is listed as root, A, C, B.
        for (auto child = desc->children.rbegin(); child != desc->children.rend(); ++child)
            if (*child) pending.push_back(child->get());
    }
    names_ = std::move(names);
    buildIndex();
}

// The count is zeroed first and set again only after sorting, so findNode cannot read a missing or
// half-filled block.
void RSceneNode::buildIndex() {
    indexBlock_ = nullptr;
    indexCount_ = 0;
    const std::size_t count = names_ ? names_->names.size() : 0;
    if (count == 0) return;
    indexBlock_ =
        RMemBlock_heap::create(count * sizeof(IndexEntry), alignof(IndexEntry), HEAP_MAIN);
    if (!indexBlock_) return;  // no index: findNode finds nothing
    auto* entries = reinterpret_cast<IndexEntry*>(indexBlock_->data());
    for (std::size_t i = 0; i < count; ++i)
        entries[i] = {nameHash(names_->names[i]), std::uint32_t(i)};
    // A stable sort keeps nodes of equal hash in description order, so among duplicate names the
    // earliest described comes first.
    std::stable_sort(entries, entries + count,
                     [](const IndexEntry& a, const IndexEntry& b) { return a.hash < b.hash; });
    indexCount_ = int(count);
}

const std::u16string& RSceneNode::nameAt(std::size_t i) const {
    return names_->names[i];
}

// A binary search finds the first entry with the hash, then the run of equal hashes is walked.
// Different names can share a 16-bit hash, so the text is compared too, and a dead node is passed
// over in favour of a later one with the same name.
RRef<RNode> RSceneNode::findNode(std::u16string_view name) const {
    if (indexCount_ == 0) return {};
    const auto* entries = reinterpret_cast<const IndexEntry*>(indexBlock_->data());
    const std::uint16_t hash = nameHash(name);
    const IndexEntry* it =
        std::lower_bound(entries, entries + indexCount_, hash,
                         [](const IndexEntry& e, std::uint16_t h) { return e.hash < h; });
    for (; it != entries + indexCount_ && it->hash == hash; ++it) {
        if (names_->names[it->position] != name) continue;
        if (RRef<RNode> node = nodes_[it->position].lock()) return node;
    }
    return {};
}

void RSceneNode::restart() {
    for (const RWeakRef<RNode>& entry : nodes_) {
        if (RRef<RParticleEmitterNode> emitter = castToParticleEmitterNode(entry.lock())) {
            emitter->killAllParticles();
            emitter->restartEmission();
        }
    }
}

RRef<RNode> RSceneNode::clone() const {
    RRef<RSceneNode> copy(new RSceneNode);
    // The allocation can yield null, hence the test. The copy's names and node list are filled in
    // by retargetAnimation.
    if (copy) copy->copyNodeFrom(*this);
    return copy;
}

// Lists the original nodes by position and reserves as many empty slots for their copies. A dead
// node leaves null in its slot, so later positions still match the names.
bool RSceneNode::cloneAnimation(RRef<RRefCounted>&, RNodeMap& localMap) {
    localMap.oldNodes.assign(nodes_.size(), nullptr);
    localMap.newNodes.assign(nodes_.size(), nullptr);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // The source tree holds the node for the whole clone operation.
        if (RRef<RNode> node = nodes_[i].lock()) localMap.oldNodes[i] = node.get();
    }
    return true;
}

void RSceneNode::retargetAnimation(RNodeMap& localMap, const RRef<RRefCounted>&, RNode& copy) {
    // The type test is what makes the static cast below valid.
    if (copy.type() != RNodeType::Scene) return;
    auto& scene = static_cast<RSceneNode&>(copy);
    scene.nodes_.clear();
    for (std::size_t i = 0; i < localMap.newNodes.size(); ++i) {
        // The scene node is no node of its children's map: its copy stands for it.
        RNode* node = localMap.oldNodes[i] == this ? &copy : localMap.newNodes[i];
        // A node without a copy still gets an empty entry; skipping it would shift later nodes
        // onto the wrong names.
        scene.nodes_.push_back(RWeakRef<RNode>(RRef<RNode>(node)));
    }
    // The names are shared, but the index block is built anew for the copy.
    scene.names_ = names_;
    scene.buildIndex();
}
