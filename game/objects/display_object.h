// Displayed game objects (LDisplay): an object with an animation player, a scene node that draws
// it and optionally a shadow. Each fixed step its move callback (displayMove by default) works
// out the node's transform and evaluates the animation into frameInfo; once per drawn frame
// syncNode copies the result into the node. Nodes come from the installed object presentation and
// are dropped when the object is killed. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/objects/anime_player.h"
#include "game/objects/display_node.h"
#include "game/objects/game_object.h"
#include "game/objects/shadow.h"

inline constexpr std::uint16_t kNoTypeId = 0xFFFF;

class LDisplay;
using ObjectMove = void (*)(LDisplay& object);

// The default move: hidden when scale x or y is 0, else node transform, animation (facing the
// way it moves: mirrored when the x velocity is 0 or below), frame sound, blend and draw modes and
// shadow.
void displayMove(LDisplay& object);
// The move of effects: node transform, animation with the flags as they are, blend and draw modes.
void displayMoveSimple(LDisplay& object);
// Plays the evaluated frame's sound cue: kind 0 an effect, kind 2 a voice of the object's type.
void playFrameSoundCue(const LDisplay& object);

class LDisplay : public LMove {
public:
    LDisplay() = default;
    ~LDisplay() override;

    ObjectKind kind() const override { return ObjectKind::Display; }
    void onCreate() override;
    void onKill() override;
    void move() override;
    void storePrevious() override;
    void syncNode() override;
    void hashState(LStateHasher& h) const override;

    // Gives the object a shadow node of the given size (no node without a presentation).
    void setUpShadow(float size);

    std::unique_ptr<LDisplayNode> meshNode;
    std::unique_ptr<LDisplayNode> shadowNode;
    ObjectMove moveCallback = displayMove;
    LAnimePlayer animePlayer;
    LFrameInfo frameInfo;
    LShadowRecord shadow;
    float animSpeed = 1.0f;  // frames per move
    std::uint16_t typeId = kNoTypeId;
    std::uint16_t animId = kNoAnimation;
    std::uint16_t animFlags = 0;  // low 12 bits: palette index and tint kind
    std::uint16_t prevAnimId = kNoAnimation;
    LVec3 scale{1, 1, 1};
    LVec3 rotation;
    float shadowHeight = 0;  // height above the shadow's ground found last
    float drawOffsetX1 = 0, drawOffsetX2 = 0, drawOffsetY = 0;
    LVec3 nodePosition, nodeRotation, nodeScale{1, 1, 1};
    // This machine's own factor on the drawn size (a marker shown smaller over another player's
    // character): presentation only, never hashed and never read by the step.
    float shownScaleFactor = 1;
    LColour colour;
    std::uint32_t blendMode = 0;
    std::uint32_t drawMode = 0;  // the node's draw-mode word (LDisplayNode::setDrawMode)
};
