// The sort-key setters of RNode and the camera-distance code the world sorts by.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/node.h"

namespace {

using namespace node_key;

constexpr int kBlendModeCount = 33;
constexpr std::uint64_t kOpaque = 0;
constexpr std::uint64_t kTranslucentClass = kTranslucent | kTranslucentTie;

// Key bits of each blend mode (variant x 8 + base): "NONE", "DEPTH" opaque, "ATEST" and
// "ATEST_DEPTH" alpha-tested, every other mode translucent.
constexpr std::array<std::uint64_t, kBlendModeCount> kBlendClassBits = [] {
    std::array<std::uint64_t, kBlendModeCount> bits{};
    for (int mode = 0; mode < kBlendModeCount; ++mode) {
        if (mode == 0 || mode == 16) {
            bits[mode] = kOpaque;
        } else if (mode == 8 || mode == 24) {
            bits[mode] = kAlphaTested;
        } else {
            bits[mode] = kTranslucentClass;
        }
    }
    return bits;
}();
static_assert(kBlendClassBits.size() == kBlendModeCount);

// The value must not be negative: widening -1 to 64 bits would set the bits above the field too,
// so the callers clamp first.
constexpr std::uint64_t field(int value, int shift) {
    return std::uint64_t(value) << shift;
}

}  // namespace

void RNode::setVisible(bool visible) {
    setSortKeyBits(kHidden, visible ? 0 : kHidden);
}

// An out-of-range mode counts as mode 0. A translucent mode keeps the tie bit unless baseMode is a
// valid mode of another class: mode 1 over base 0 (opaque) gets kTranslucent alone, while mode 1
// with base 255, which is out of range, keeps both bits.
void RNode::setBlendMode(int mode, int baseMode) {
    if (mode < 0 || mode >= kBlendModeCount) mode = 0;
    std::uint64_t bits = kBlendClassBits[mode];
    if (bits == kTranslucentClass && baseMode >= 0 && baseMode < kBlendModeCount &&
        kBlendClassBits[baseMode] != bits) {
        bits = kTranslucent;
    }
    blendMode_ = std::uint8_t(mode);
    // The mask names all three class bits, so nothing of the previous mode's class stays in the
    // key.
    setSortKeyBits(kTranslucentTie | kAlphaTested | kTranslucent, bits);
}

void RNode::setLatePass(int latePass) {
    setSortKeyBits(kLatePassMask, latePass >= 0 && latePass <= 2 ? latePass : 0);
}

void RNode::setSortLayer(int layer) {
    setSortKeyBits(field(3, kLayerShift), field(std::clamp(layer, 0, 3), kLayerShift));
}

void RNode::setSortPriority(int priority) {
    // A locked node ignores the call without a sign to the caller; unlock it first to change its
    // priority.
    if (flags_ & NODE_PRIORITY_LOCKED) return;
    setSortKeyBits(field(15, kPriorityShift), field(std::clamp(priority, 0, 15), kPriorityShift));
}

void RNode::setSortGroup(int group) {
    // The signed group is stored with 256 added, so that nine unsigned bits keep its order: -256
    // becomes 0, 0 becomes 256 and 255 becomes 511.
    setSortKeyBits(field(511, kGroupShift), field(std::clamp(group, -256, 255) + 256, kGroupShift));
}

void RNode::setSortBias(int bias) {
    setSortKeyBits(field(511, kBiasShift), field(std::clamp(bias, -256, 255) + 256, kBiasShift));
}

void RNode::setPriorityLocked(bool locked) {
    if (locked) {
        flags_ |= NODE_PRIORITY_LOCKED;
    } else {
        flags_ &= ~std::uint32_t(NODE_PRIORITY_LOCKED);
    }
}

void RNode::setDrawMode(int mode) {
    // The mode is cut to its low three bits, not clamped: 9 becomes 1.
    flags_ =
        (flags_ & ~(7u << kNodeDrawModeShift)) | (std::uint32_t(mode & 7) << kNodeDrawModeShift);
}

void RNode::setLayerMask(int mask) {
    flags_ = (flags_ & ~(15u << kNodeLayerMaskShift)) |
             (std::uint32_t(mask & 15) << kNodeLayerMaskShift);
}

void RNode::setColor(float r, float g, float b, float a) {
    // A NaN component becomes 0 rather than reaching the drawing code.
    auto unit = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };
    color_ = {unit(r), unit(g), unit(b), unit(a)};
}

void RNode::updateSortDepth(RCameraNode* camera, const RVec3& cameraPosition, float depthRange,
                            float depthScale, int depthMeasure) {
    // A billboard's matrix depends on the camera, so it is rebuilt at each call; other nodes are
    // rebuilt just when they or an ancestor changed.
    if ((flags_ & kNodeBillboardFlags) || isDirtyChain()) updateWorldTransform(true, camera);
    const RVec3 p = worldMatrix_.translation();
    const float dy = p.y - cameraPosition.y, dz = p.z - cameraPosition.z;
    float squared = dy * dy + dz * dz;
    // Any measure but 0 leaves x out, so moving sideways along x does not change the depth.
    if (depthMeasure == 0) {
        const float dx = p.x - cameraPosition.x;
        squared = dx * dx + squared;
    }
    const float v = std::sqrt(squared) * depthScale;
    // Written so that NaN lands on 0: the code is always a valid 32-bit value.
    const float unit = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    const float scaled = unit * 4294967296.0f;
    // A unit of 1 scales to 2^32, one more than 32 bits hold, and converting that would be
    // undefined; 0.5 gives 2147483648.
    std::uint32_t code = scaled >= 4294967296.0f ? 0xFFFFFFFFu : std::uint32_t(scaled);
    // Translucent nodes run the opposite way to the others. The code is turned here and not in
    // setBlendMode, so after a change of class it stays in the old direction until the next call.
    if (sortKey_ & kTranslucent) code = 0xFFFFFFFFu - code;
    sortKey_ = (sortKey_ & ~kDepthMask) | (std::uint64_t(code) << kDepthShift);
}
