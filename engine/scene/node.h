// RNode: the base of the 3D scene graph. A reference-counted tree node with a local transform
// (position, offset, Euler rotation, scale, pivot), a lazily cached world transform, a world box,
// a colour, the 64-bit draw sort key and a flags word. A plain RNode groups and draws nothing;
// drawing, looking and loading subclasses override the virtual operations.
//
// Ownership: a node owns its first child and each child its next sibling through counted
// references; parent and previous-sibling links are raw. A subtree lives while it hangs below a
// living parent or is referenced elsewhere; the owner of a root holds an RRef. Releasing a tree
// of any depth or width never recurses per node.
//
//   RRef<RNode> group = makeRef<RNode>();
//   group->position = {1, 0, 0};
//   group->markDirty();           // whoever changes the transform fields says so
//   group->setVisible(true);      // a new node is hidden
//   world->addChild(group);       // drawn from the world's next advance on
//
// Main thread only (reference counts themselves may change anywhere).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/shader_uniform_server.h"
#include "engine/scene/box.h"
#include "engine/scene/matrix34.h"
#include "engine/scene/vector3.h"

class RCameraNode;
class RNode;
class RWorldNode;

// The class of a node; the scene format names them.
enum class RNodeType : std::uint8_t {
    Null = 1,
    Mesh = 2,
    Model = 3,
    BoneModel = 4,  // named by the scene format; no node class implements it
    ParticleEmitter = 5,
    Camera = 6,
    Light = 7,
    Scene = 8,
    World = 9,
};

// Flag bits of RNode::flags().
enum RNodeFlag : std::uint32_t {
    NODE_INTERNAL = 0x2,  // inner child: skipped by cloneTree, visit and most subtree setters
    NODE_DIRTY = 0x4,     // the world transform must be recomputed
    NODE_NO_PARENT_SCALE = 0x8,  // the parent's scale is not inherited
    NODE_CULL_BOUNDS = 0x10,     // bounds follow the transform; drawing skips boxes out of view
    NODE_PICKABLE = 0x20,        // bounds follow the transform; hitTest answers
    NODE_BILLBOARD_X = 0x100,    // turn toward the camera about the x angle
    NODE_BILLBOARD_Y = 0x200,
    NODE_BILLBOARD_Z = 0x400,
    NODE_PRIORITY_LOCKED = 0x800,  // setSortPriority is ignored
};
constexpr std::uint32_t kNodeBillboardFlags =
    NODE_BILLBOARD_X | NODE_BILLBOARD_Y | NODE_BILLBOARD_Z;
constexpr int kNodeLayerMaskShift = 24;  // 4 bits
constexpr int kNodeDrawModeShift = 29;   // 3 bits

// Fields of the sort key; drawing order is ascending key, equal keys by node address.
namespace node_key {
constexpr std::uint64_t kHidden = 1ull << 63;
constexpr int kLayerShift = 61;     // 2 bits: sortLayer, the draw pass
constexpr int kPriorityShift = 57;  // 4 bits
constexpr std::uint64_t kAlphaTested = 1ull << 55;
constexpr std::uint64_t kTranslucent = 1ull << 56;
constexpr int kGroupShift = 46;  // 9 bits: sortGroup + 256
constexpr int kDepthShift = 12;  // 32 bits: camera distance code
constexpr std::uint64_t kDepthMask = 0xFFFFFFFFull << kDepthShift;
constexpr std::uint64_t kTranslucentTie = 1ull << 11;
constexpr int kBiasShift = 2;  // 9 bits: sortBias + 256
constexpr std::uint64_t kLatePassMask = 3;
// A new node: hidden, sortLayer 1, sortPriority 7, group 0, bias 0.
constexpr std::uint64_t kInitial = 0xAE40000000000400ull;
}  // namespace node_key

// Pairs of source and copy nodes filled by RNode::cloneTree: each source node found in oldNodes
// gets its copy in the newNodes entry of the same index (borrowed; the copy tree owns it).
struct RNodeMap {
    std::vector<RNode*> oldNodes;
    std::vector<RNode*> newNodes;
};

class RNode : public RRefCounted, public RShaderUniformServer {
public:
    RNode();
    // From the "RNode" pool; null when a fixed pool is full. Every subclass has its own pool.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Refreshes the depth code of the sort key (the world calls it before sorting).
    // depthMeasure 0 measures all axes, 1 y and z only. depthRange is for subclasses.
    virtual void updateSortDepth(RCameraNode* camera, const RVec3& cameraPosition, float depthRange,
                                 float depthScale, int depthMeasure);
    // True when something was drawn.
    virtual bool draw() { return false; }
    virtual void afterDraw() {}
    // A shallow copy (no parent, siblings or children); null when the pool is full.
    virtual RRef<RNode> clone() const;
    virtual void setVisible(bool visible);
    // mode 0-32 (anything else is 0); a translucent mode keeps the tie bit unless baseMode is a
    // mode of another class.
    virtual void setBlendMode(int mode, int baseMode);
    // 0 normal, 1 late pass only, 2 normal and late pass; other values store 0.
    virtual void setLatePass(int latePass);
    virtual void setSortLayer(int layer);        // clamped to 0-3
    virtual void setSortPriority(int priority);  // clamped to 0-15; ignored while locked
    virtual void setSortGroup(int group);        // clamped to -256..255
    virtual void setSortBias(int bias);          // clamped to -256..255
    virtual void setDrawMode(int mode);          // low 3 bits
    virtual void setLayerMask(int mask);         // low 4 bits
    virtual void setUserValue(std::uint32_t value) { userValue_ = value; }
    virtual std::uint32_t userValue() const { return userValue_; }
    virtual void setColor(float r, float g, float b, float a);  // each clamped to [0, 1]
    virtual RColour color() const { return color_; }
    virtual void setPriorityLocked(bool locked);
    // Picking: with NODE_PICKABLE, whether the segment origin..end meets the world box, and
    // where (t in [0, 1] along it).
    virtual bool hitTest(float& t, const RVec3& origin, const RVec3& end);
    // Scene nodes copy their animation for cloneTree, filling localMap with the animated nodes;
    // false when there is none (the clone then fails). Plain nodes have none.
    virtual bool cloneAnimation(RRef<RRefCounted>& animation, RNodeMap& localMap) { return false; }
    virtual void retargetAnimation(RNodeMap& localMap, const RRef<RRefCounted>& animation,
                                   RNode& copy) {}
    // Per fixed step, through updateTree.
    virtual void update() {}
    // Per drawn frame, through advanceTree; frames in 1/59.94 s units times the game speed.
    virtual void advance(float frames) {}
    // Appends this node and its subtree to the world's draw list (layer mask permitting).
    virtual void collect(RWorldNode& world);
    // Recomputes the world matrix (parents first when dirty); camera aims billboards.
    virtual void updateWorldTransform(bool withBounds, RCameraNode* camera);
    // The world box: side 1 around the world position.
    virtual void updateBounds();
    virtual int indexCount() const { return 0; }
    virtual int triangleCount() const { return 0; }
    virtual int drawCallCount() const { return 0; }

    // Tree. addChild puts child at the front of this node's list (moving it from another parent);
    // removeChild detaches it when this node is its parent.
    void addChild(const RRef<RNode>& child);
    void removeChild(const RRef<RNode>& child);
    void removeAllChildren();
    RRef<RNode> parent() const { return RRef<RNode>(parent_); }
    RRef<RNode> firstChild() const { return firstChild_; }
    RRef<RNode> nextSibling() const { return nextSibling_; }
    // Borrowed links for walks that hold the tree alive themselves.
    RNode* parentNode() const { return parent_; }
    RNode* firstChildNode() const { return firstChild_.get(); }
    RNode* nextSiblingNode() const { return nextSibling_.get(); }
    int childCount() const { return childCount_; }
    // Deep copy of the subtree without internal children; a copy's children come in reverse
    // order. A node that cannot be copied is left out (null for this node itself).
    RRef<RNode> cloneTree(RNodeMap* nodeMap = nullptr);
    // fn on this node, then depth first on every descendant reached through non-internal
    // children, in child-list order.
    void visit(const std::function<void(const RRef<RNode>&)>& fn);
    // update() / advance() on this node and its subtree while stepMask shares a bit with the
    // current step mask (a node that does not skips its whole subtree).
    void updateTree();
    void advanceTree(float frames);

    // Subtree setters: this node, then the non-internal children (all children for priority and
    // priority lock).
    void setVisibleTree(bool visible);
    void setBlendModeTree(int mode, int baseMode);
    void setDrawModeTree(int mode);
    void setSortLayerTree(int layer);
    void setSortGroupTree(int group);
    void setSortBiasTree(int bias);
    void setSortPriorityTree(int priority);
    void setPriorityLockedTree(bool locked);

    // Transform. The accessors bring the world transform up to date first.
    const RMatrix34& worldMatrix();
    RVec3 worldPosition();
    RVec3 worldScale();
    // Sets NODE_DIRTY; call after changing position, offset, rotation, scale or pivot.
    void markDirty() { flags_ |= NODE_DIRTY; }
    // Whether this node or one of its ancestors has NODE_DIRTY.
    bool isDirtyChain() const;
    void setBounds(const RVec3& min, const RVec3& max) { bounds_ = {min, max}; }
    const RBox& bounds() const { return bounds_; }

    RNodeType type() const { return type_; }
    std::uint64_t sortKey() const { return sortKey_; }
    std::uint32_t flags() const { return flags_; }
    void setFlags(std::uint32_t set) { flags_ |= set; }
    void clearFlags(std::uint32_t clear) { flags_ &= ~clear; }
    int blendMode() const { return blendMode_; }
    int layerMask() const { return (flags_ >> kNodeLayerMaskShift) & 0xF; }
    int drawMode() const { return (flags_ >> kNodeDrawModeShift) & 0x7; }
    int latePass() const { return int(sortKey_ & node_key::kLatePassMask); }
    int sortLayer() const { return int(sortKey_ >> node_key::kLayerShift) & 3; }
    bool isVisible() const { return (sortKey_ & node_key::kHidden) == 0; }
    std::uint32_t stepMask = 1;  // step channels that update this node

    RVec3 position;
    RVec3 offset;    // a second translation, added to position
    RVec3 rotation;  // Euler angles, radians
    RVec3 scale{1.0f, 1.0f, 1.0f};
    RVec3 pivot;  // centre of rotation and scale

protected:
    ~RNode() override;
    explicit RNode(RNodeType type);
    // Copies the node part of source (not links, count or pool) into this node.
    void copyNodeFrom(const RNode& source);
    void setSortKeyBits(std::uint64_t mask, std::uint64_t bits) {
        sortKey_ = (sortKey_ & ~mask) | (bits & mask);
    }
    // The world matrix without the refresh; valid once the node is clean.
    const RMatrix34& cachedWorldMatrix() const { return worldMatrix_; }
    void setWorldMatrix(const RMatrix34& m) { worldMatrix_ = m; }

private:
    friend struct RNodeRelease;
    // Marks the root's world for a draw-list rebuild when the root is a world.
    void markWorldRebuild();
    void computeWorldMatrix(RCameraNode* camera);
    void applyBillboard(RMatrix34& w, RCameraNode& camera) const;

    std::uint64_t sortKey_ = node_key::kInitial;
    std::uint32_t flags_ = 0x01000000u | NODE_DIRTY;
    int childCount_ = 0;
    RNodeType type_ = RNodeType::Null;
    std::uint8_t blendMode_ = 0;
    RNode* parent_ = nullptr;
    RNode* previousSibling_ = nullptr;
    RRef<RNode> nextSibling_;
    RRef<RNode> firstChild_;
    RNode* pendingRelease_ = nullptr;  // link of the release queue
    RMatrix34 worldMatrix_;
    RBox bounds_;
    RColour color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t userValue_ = 0;
};

// node as the subclass T when its type byte is type, else null; the typed downcasts of the
// subclasses (castToMeshNode and the like) are written with it.
template <class T>
RRef<T> castNode(RRef<RNode> node, RNodeType type) {
    if (!node || node->type() != type) return {};
    return RRef<T>::adopt(static_cast<T*>(node.detach()));
}

// The one step mask of the process: scene nodes and the user interface's layers compare their
// stepMask with the current mask, the override mask when it is not zero, else the default mask
// (all bits at start). A modal owner saves the default mask, narrows it while it is open and
// restores it when it closes:
//   pushDefaultStepMask(); setDefaultStepMask(currentStepMask() & ~bit); ... popDefaultStepMask();
std::uint32_t currentStepMask();
std::uint32_t defaultStepMask();
void setDefaultStepMask(std::uint32_t mask);
void setOverrideStepMask(std::uint32_t mask);
void pushDefaultStepMask();
// Restores the default mask saved last; false (and nothing changed) when none is saved.
bool popDefaultStepMask();
