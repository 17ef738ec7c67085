/*
 * Lays a shadow node flat, then keeps it on the ground beneath an object. The node stays hidden
 * until updateShadow() finds ground. That method adds to a counter on each call, at a pace set by
 * rate and the last height, and searches once it reaches 8.
 */
#include "game/objects/shadow.h"

#include <algorithm>
#include <cmath>

#include "game/objects/angle_ops.h"
#include "game/objects/display_node.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr float kProbeStep = 0.24f;
// A stage whose ground cannot be found this far down gets no shadow.
constexpr int kMaxProbes = 4096;
constexpr float kSilhouetteTilt = 35 * kPi / 180;

// With a rate of 0 or less the loop ends before its first probe. Otherwise the last probe lies
// 4095 * 0.24 = 982.8 below y.
bool findGround(float x, float y, float& z, float rate, float& groundY) {
    float probe = y;
    for (int i = 0; i < kMaxProbes && probe < y + rate; ++i, probe -= kProbeStep)
        if (stageWorld().view().probeGround(x, probe, z, groundY)) return true;
    return false;
}

}  // namespace

void setupShadowNode(LDisplayNode& node, const LShadowRecord& shadow, float size) {
    if (shadow.flags & kShadowRound) {
        node.showRoundShadow();
        node.setTransform({}, {-kPi / 2, 0, 0}, {1.2f * size, 1.2f * size, 1});
    } else {
        node.setTransform({}, {-kPi / 2, kSilhouetteTilt, 0}, {1.2f * size, 1.8f * size, 1});
        node.setBlend(4, {0, 0, 0, 0.5f});
    }
    node.setVisible(false);
}

void updateShadow(LDisplayNode& node, float& height, LShadowRecord& shadow, float x, float y,
                  float z) {
    float c = shadow.rate / 4;
    // Keeps the divisor away from zero while preserving its sign.
    if (std::fabs(c) < 0.02f) c = c < 0 ? -0.02f : 0.02f;
    float advance = 4 - height / c;
    // The cap comes before the conversion to int, which could not hold a huge quotient. At height
    // 0 the advance is 4, so every second call searches.
    advance = advance >= 1 ? std::min(advance, 255.0f) : 1;
    const int counter = std::min(255, shadow.stepCounter + int(advance));
    if (counter < 8) {
        shadow.stepCounter = std::uint8_t(counter);
        return;
    }
    // The excess carries over: a count of 14 leaves 6.
    shadow.stepCounter = std::uint8_t(counter - 8);
    const bool keep = (shadow.flags & (kShadowKeepGround | kShadowGroundFound)) ==
                      (kShadowKeepGround | kShadowGroundFound);
    float groundY = shadow.groundY;
    // A failed search hides the node but leaves height and the stored ground as they were.
    if (!keep && !findGround(x, y, z, shadow.rate, groundY)) {
        node.setVisible(false);
        return;
    }
    shadow.groundY = groundY;
    shadow.flags |= kShadowGroundFound;
    node.setVisible(true);
    const float shadowZ = shadow.flags & kShadowRound ? z : z - 0.01f;
    node.setPosition({x, groundY * 0.03f, shadowZ});
    height = groundY - y;
}
