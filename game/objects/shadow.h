// Object shadows: a round shadow (the effect texture laid flat) or a silhouette of the body's
// current image, placed on the ground found under the object every few steps. Main thread only.
#pragma once

#include <cstdint>

class LDisplayNode;

// shadowFlags bits.
inline constexpr std::uint8_t kShadowKeepGround =
    0x1;  // with kShadowGroundFound: keep the last ground
inline constexpr std::uint8_t kShadowGroundFound = 0x2;
inline constexpr std::uint8_t kShadowRound = 0x4;

struct LShadowRecord {
    float groundY = 0;
    float rate = 0;    // 0: no shadow; characters use 4; negative rates never find ground
    float scale = 32;  // characters take their type's body width
    std::uint8_t stepCounter = 0;
    std::uint8_t flags = 0;
};

// Makes node a shadow of the given size (hidden until the ground is found).
void setupShadowNode(LDisplayNode& node, const LShadowRecord& shadow, float size);
// Counts toward the next ground search (sooner the nearer the object is to the ground it found
// last), searches from height y downward and places the node. height is the object's height
// above the shadow's ground, read and written back.
void updateShadow(LDisplayNode& node, float& height, LShadowRecord& shadow, float x, float y,
                  float z);
