// Drawable objects ordered by one 64-bit sort key, and the base of everything drawn on a 2D
// screen. RRenderObject holds the key (smaller draws first); R2dRenderObject adds the screen it
// belongs to, its links in that screen's chain, its vertex slot in the screen's quad batch, its
// depth and the 2D flags. Objects are counted (RRef); a screen holds its objects without
// counting them, and an object leaves its screen when it is destroyed. Main thread only.
//
//   RRef<RSprite> sprite = makeRef<RSprite>(tag);
//   sprite->setTexture(texture);
//   sprite->setScreen(findScreenById(SCREEN_UI_WORLD0));
//   sprite->setVisible(true);
#pragma once

#include <cstdint>

#include "engine/core/memory/ref_counted.h"

class R2dScreen;
class RPictureRecord;

// Fields of the sort key, from the top bit down.
namespace sort_key {
constexpr std::uint64_t kHidden = 1ull << 63;
constexpr int kPassShift = 61;          // 2 bits, the drawing pass
constexpr int kSortPriorityShift = 57;  // 4 bits; a game layer may write it
constexpr int kGroupShift = 46;         // 9 bits, sort group 0..511
constexpr int kPriorityShift = 37;      // 9 bits, 511 - priority
constexpr int kDepthShift = 3;          // 32 bits, depth value while depth sorting is on
constexpr std::uint64_t kFieldMask9 = 0x1FF;
constexpr std::uint64_t kDepthMask = 0xFFFFFFFFull << kDepthShift;
// A new 2D object: hidden, layer 1, sort priority 7, sort group 128, priority 511.
constexpr std::uint64_t kInitial2d = 0xAE20000000000000ull;
}  // namespace sort_key

class RRenderObject : public RRefCounted {
public:
    std::uint64_t sortKey() const { return sortKey_; }
    bool isVisible() const { return (sortKey_ & sort_key::kHidden) == 0; }
    // Clears (true) or sets (false) the hidden bit.
    virtual void setVisible(bool visible);
    // Priority p clamped to 0..511; a higher priority draws first (underneath).
    void setPriority(std::int32_t priority);
    // Group g clamped to 0..511; a lower group draws first.
    void setSortGroup(std::int32_t group);
    // The 4-bit field above the sort group (0..15), which outranks it.
    void setSortPriority(std::int32_t sortPriority);
    // The 2-bit pass field at the top of the order (0..3), which outranks everything below it.
    void setSortPass(std::int32_t pass);

protected:
    explicit RRenderObject(std::uint64_t sortKey = 0) : sortKey_(sortKey) {}

    std::uint64_t sortKey_;
};

// Flag bits of a 2D object.
enum R2dFlags : std::uint16_t {
    R2D_FROM_TOP = 0x0002,            // vertex slot and indices from the top of the quad batch
    R2D_NO_DEPTH_TEST = 0x0004,       // ends a batch where neighbours differ in it
    R2D_DEPTH_SORT = 0x0008,          // depth changes are written into the sort key
    R2D_DIRTY = 0x0010,               // geometry must be recomputed
    R2D_TEXTURE_CHANGED = 0x0020,     // source rectangle must be compared with the texture again
    R2D_BLEND_MASK = 0x0FC0,          // blend mode 0..63 (1 = alpha blending)
    R2D_FLIP_X = 0x1000,              // texture mirrored in u
    R2D_FLIP_Y = 0x2000,              // texture mirrored in v
    R2D_CENTRED_QUAD = 0x4000,        // quad centred on the position, anchor ignored
    R2D_CENTRE_COORDINATES = 0x8000,  // position relative to the screen centre (y down)
};
constexpr int kBlendModeShift = 6;

// What an object needs of its screen.
enum R2dKind : int {
    R2D_KIND_NONE = 0,      // takes no vertex slot
    R2D_KIND_QUAD = 1,      // one quad: four vertices in a slot of its own
    R2D_KIND_GUARDIAN = 4,  // a chain sentinel; never drawn nor sorted
};

constexpr std::uint16_t kNoSlot = 0xFFFF;
constexpr float kMinDepth = -48.0f;  // nearest
constexpr float kMaxDepth = 208.0f;  // furthest

// Flags every new 2D object starts with (0 at start; the application sets R2D_DEPTH_SORT).
std::uint16_t default2dFlags();
void setDefault2dFlags(std::uint16_t flags);

class R2dRenderObject : public RRenderObject {
public:
    explicit R2dRenderObject(std::int16_t tag);

    // Per-kind behaviour; a screen calls these during its update and draw.
    // Draws (or, when batchable, fills the screen's current draw state); true when drawn.
    virtual bool draw() { return false; }
    virtual int kind() const = 0;
    virtual bool isBatchable() const { return false; }
    // Whatever lies under it, its pixels come out black and it writes no depth.
    virtual bool drawsOnlyBlack() const { return false; }
    // Whatever lies under it, it changes no pixel (its alpha too) and writes no depth.
    virtual bool addsNothing() const { return false; }
    // Forgets the indices placed this frame.
    virtual void resetIndices() {}
    // Records everything draw() would draw now (see RPictureRecord); false when the object
    // cannot tell, and the frame is then drawn.
    virtual bool recordPicture(RPictureRecord& record) const { return false; }
    // Pass 1 writes vertices, pass 2 places indices; true when the object wants the screen
    // sorted (pass 1) or placed its indices (pass 2).
    virtual bool update(float dt, int pass) { return false; }
    virtual void onScreenChanged() {}
    virtual void onSlotAssigned() {}

    // Moves the object to the screen's chain (null detaches), taking a vertex slot when its
    // kind is R2D_KIND_QUAD.
    void setScreen(R2dScreen* screen);
    void detach();
    // Takes the slot and the index range from the top of the batch from now on.
    void useTopSlots();
    // z clamped to kMinDepth..kMaxDepth (greater = further back); marks the geometry dirty.
    void setDepth(float z);
    // The blend mode (flag bits 6-11), 0..63.
    void setSortFlags(std::uint32_t blendMode);
    std::uint32_t blendMode() const { return (flags_ & R2D_BLEND_MASK) >> kBlendModeShift; }
    // Sets or clears flag bits; a change of the flip and centring bits marks the geometry dirty.
    void setFlags(std::uint16_t mask, bool on);
    void markDirty() { flags_ |= R2D_DIRTY; }

    std::uint16_t flags() const { return flags_; }
    std::int16_t tag() const { return tag_; }
    void setTag(std::int16_t tag) { tag_ = tag; }
    std::uint16_t order() const { return order_; }
    std::uint16_t slot() const { return slot_; }
    float depth() const { return depth_; }
    R2dScreen* screen() const { return screen_; }

    // An RSprite (of any kind): its screen updates it without a virtual call.
    bool isSprite() const { return isSprite_; }

protected:
    ~R2dRenderObject() override;

    std::uint16_t flags_;
    bool isSprite_ = false;

private:
    friend class R2dChain;
    friend class R2dScreen;

    void releaseSlot();
    void takeSlot();

    R2dRenderObject* prev_ = nullptr;  // chain links; toward the head (newer) and the tail
    R2dRenderObject* next_ = nullptr;
    std::int16_t tag_;
    std::uint16_t order_ = 0;
    std::uint16_t slot_ = kNoSlot;
    float depth_ = 0.0f;
    R2dScreen* screen_ = nullptr;
};
