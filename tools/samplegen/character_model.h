// What the character producer needs of a character's art: the poses it can draw and the
// animations of the common actions and reactions, each a list of poses held for some frames.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/samplegen/rgba_image.h"

enum class Pose : std::uint8_t {
    Stand,
    Breathe,
    Turn,
    Walk1,
    Walk2,
    Walk3,
    Walk4,
    Run1,
    Run2,
    Hop,
    Crouch,
    Rise,
    Apex,
    Fall,
    Appeal,
    WindUp,
    Slash,
    FollowThrough,
    Thrust,
    Spin,
    AirSlash,
    Guard,
    Flinch,
    KnockBack,
    Blown,
    LieUp,
    LieDown,
    Kneel,
    Count
};

struct AnimStep {
    Pose pose;
    std::uint16_t frames;  // 1/60 s
};

struct CharacterAnimation {
    std::uint16_t id;
    std::vector<AnimStep> steps;
    bool loop = false;
    bool attack = false;           // the step after the first one hits
    bool guard = false;            // a kind-2 box in front catches blows (counter stances)
    bool permits = false;          // the three button handlers may act (idle, walk)
    std::uint16_t permitFrom = 0;  // the frame from which they may (0: from the start)
};

// Every animation id the common actions and reactions start, ascending.
const std::vector<CharacterAnimation>& commonCharacterAnimations();

// A character's drawing: canvas size and the feet's point in it, the palette (entry 0 clear)
// and a function drawing a pose with exactly the palette's colours.
struct CharacterArt {
    int canvasWidth = 0, canvasHeight = 0;
    int originX = 0, originY = 0;  // px
    std::vector<Rgba> palette;
    std::function<void(RgbaImage&, Pose)> draw;
    // Boxes in world units around the feet (x forward, y up).
    float bodyHalfWidth = 0, bodyHeight = 0;
    float reach = 0, attackHeight = 0;  // the attack box's far edge and centre height
    std::uint8_t attackAttribute = 0;   // 0 blow, 1 slash
};

// The boxes of a drawing, as CharacterArt holds them (in this order).
struct ArtBoxes {
    float bodyHalfWidth = 0, bodyHeight = 0;
    float reach = 0, attackHeight = 0;
    std::uint8_t attackAttribute = 0;
};
// A hand-posed drawing on a fixed canvas: paint draws a pose with its feet at the origin given.
CharacterArt paintedArt(int canvasWidth, int canvasHeight, int originX, int originY,
                        std::vector<Rgba> palette,
                        void (*paint)(RgbaImage& image, Pose pose, int originX, int originY),
                        const ArtBoxes& boxes);

CharacterArt fighterArt();
// The fighter's palette in one of his colours 0-3 (0 is fighterArt's; any other
// number gets 0's).
std::vector<Rgba> fighterPalette(int colour);
CharacterArt slimeArt();
