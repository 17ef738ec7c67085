/*
 * Keeps a drawable's 64-bit sort key and a 2D object's ties to its screen. The key setters each
 * clamp their value and rewrite one bit field, so the other ordering criteria survive. Joining a
 * screen links the object into the chain, then takes a vertex slot if it is a quad; leaving gives
 * both back while the screen pointer is still set. Changes that affect vertices only raise
 * R2D_DIRTY here.
 */
#include "engine/graphics/render_object.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/screen.h"

namespace {
std::uint16_t g_default2dFlags = 0;

// The value is not masked, so one wider than the field would spill into the fields above; callers
// clamp first.
std::uint64_t withField(std::uint64_t key, int shift, std::uint64_t mask, std::uint64_t value) {
    return (key & ~(mask << shift)) | (value << shift);
}

// Geometry flags: changing one of them changes the quad.
constexpr std::uint16_t kGeometryFlags =
    R2D_FLIP_X | R2D_FLIP_Y | R2D_CENTRED_QUAD | R2D_CENTRE_COORDINATES;
}  // namespace

std::uint16_t default2dFlags() {
    return g_default2dFlags;
}
void setDefault2dFlags(std::uint16_t flags) {
    g_default2dFlags = flags;
}

void RRenderObject::setVisible(bool visible) {
    if (visible)
        sortKey_ &= ~sort_key::kHidden;
    else
        sortKey_ |= sort_key::kHidden;
}

void RRenderObject::setPriority(std::int32_t priority) {
    // Inverted because smaller keys draw first: priority 500 stores 11, priority 511 stores 0.
    const std::int32_t field = 511 - std::clamp(priority, 0, 511);
    sortKey_ =
        withField(sortKey_, sort_key::kPriorityShift, sort_key::kFieldMask9, std::uint64_t(field));
}

void RRenderObject::setSortGroup(std::int32_t group) {
    sortKey_ = withField(sortKey_, sort_key::kGroupShift, sort_key::kFieldMask9,
                         std::uint64_t(std::clamp(group, 0, 511)));
}

void RRenderObject::setSortPriority(std::int32_t sortPriority) {
    sortKey_ = withField(sortKey_, sort_key::kSortPriorityShift, 0xF,
                         std::uint64_t(std::clamp(sortPriority, 0, 15)));
}

void RRenderObject::setSortPass(std::int32_t pass) {
    sortKey_ =
        withField(sortKey_, sort_key::kPassShift, 0x3, std::uint64_t(std::clamp(pass, 0, 3)));
}

R2dRenderObject::R2dRenderObject(std::int16_t tag)
    : RRenderObject(sort_key::kInitial2d), flags_(default2dFlags()), tag_(tag) {
    // The stored depth starts unlike 0 so that depth 0 is written into the key.
    depth_ = -1.0f;
    setDepth(0.0f);
}

// The virtual hooks are not called here, since the derived part of the object is already gone.
R2dRenderObject::~R2dRenderObject() {
    if (!screen_) return;
    releaseSlot();
    screen_->chain().unlink(this);
    screen_ = nullptr;
}

void R2dRenderObject::releaseSlot() {
    if (slot_ == kNoSlot) return;
    if (screen_) screen_->releaseSlot(slot_);
    slot_ = kNoSlot;
}

// Does not give back a slot already held, so callers release first.
void R2dRenderObject::takeSlot() {
    if (kind() != R2D_KIND_QUAD || !screen_) return;
    slot_ = screen_->allocateSlot((flags_ & R2D_FROM_TOP) != 0);
    onSlotAssigned();
}

void R2dRenderObject::setScreen(R2dScreen* screen) {
    if (screen == screen_) return;
    if (screen_) {
        screen_->chain().unlink(this);
        releaseSlot();
        // Lets the derived class see kNoSlot before a slot of the new screen arrives.
        onSlotAssigned();
    }
    // A screen that is not set up counts as null, leaving the object detached.
    screen_ = screen && screen->isSetUp() ? screen : nullptr;
    if (screen_) {
        screen_->chain().pushFront(this);
        takeSlot();
    }
    onScreenChanged();
}

void R2dRenderObject::detach() {
    if (!screen_) return;
    screen_->chain().unlink(this);
    releaseSlot();
    onSlotAssigned();
    screen_ = nullptr;
    onScreenChanged();
}

void R2dRenderObject::useTopSlots() {
    if (flags_ & R2D_FROM_TOP) return;
    // Set before takeSlot, which reads it to choose the end of the batch.
    flags_ |= R2D_FROM_TOP;
    if (kind() != R2D_KIND_QUAD || !screen_) return;
    releaseSlot();
    takeSlot();
}

void R2dRenderObject::setDepth(float z) {
    // NaN has no place in the order (and no integer depth value): it changes nothing.
    if (z == depth_ || std::isnan(z)) return;
    z = std::clamp(z, kMinDepth, kMaxDepth);
    depth_ = z;
    flags_ |= R2D_DIRTY;
    // Without depth sorting the key keeps its old depth bits.
    if (!(flags_ & R2D_DEPTH_SORT)) return;
    // 0 at the far end (208), 65536 at the near end (-48).
    const auto value = std::uint32_t((256.0f - (z - kMinDepth)) * 256.0f);
    sortKey_ = (sortKey_ & ~sort_key::kDepthMask) | (std::uint64_t(value) << sort_key::kDepthShift);
}

void R2dRenderObject::setSortFlags(std::uint32_t blendMode) {
    const std::uint32_t old = this->blendMode();
    blendMode &= 0x3F;
    flags_ = std::uint16_t((flags_ & ~R2D_BLEND_MASK) | (blendMode << kBlendModeShift));
    // Only a switch of the low three bits between zero and non-zero counts: at depth 5, mode 0 to
    // 1 marks dirty, 1 to 2 does not.
    if (((old & 7) == 0) != ((blendMode & 7) == 0) && depth_ != 0.0f) flags_ |= R2D_DIRTY;
}

void R2dRenderObject::setFlags(std::uint16_t mask, bool on) {
    const std::uint16_t old = flags_;
    flags_ = on ? std::uint16_t(flags_ | mask) : std::uint16_t(flags_ & ~mask);
    // The XOR leaves only bits that really changed, so setting R2D_FLIP_X twice dirties once.
    if ((old ^ flags_) & kGeometryFlags) flags_ |= R2D_DIRTY;
}
