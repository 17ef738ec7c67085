/*
 * Splits a displayed object's work between the fixed step and the drawn frame. The move callbacks
 * write the node transform fields, evaluate the animation and pass the look to the node; syncNode
 * later pushes the transform and image. Node pointers may be null, without a presentation or after
 * a kill, so code here tests them before use.
 */
#include "game/objects/display_object.h"

#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr std::uint16_t kAnimFlagsMask = 0x0FFF;
// The shadow searches for ground from a little above the feet.
constexpr float kDisplayShadowProbeLift = 0.2f;

bool frozen() {
    return stageWorld().view().lockState() == kStageLockFrozen;
}

// The draw offsets shift only the picture; the object's own position stays as it is. With x 10 and
// offsets 0.5 and 0.25 the node stands at 10.75.
void placeNode(LDisplay& object) {
    object.nodeScale = object.scale;
    object.nodeRotation = object.rotation;
    const LVec3& p = object.position;
    object.nodePosition = {p.x + object.drawOffsetX1 + object.drawOffsetX2,
                           p.y + object.drawOffsetY, p.z};
}

// The node draws with the object's blend mode, colour and draw mode.
void showLook(LDisplay& object) {
    if (!object.meshNode) return;
    object.meshNode->setBlend(object.blendMode, object.colour);
    object.meshNode->setDrawMode(object.drawMode);
}

}  // namespace

void playFrameSoundCue(const LDisplay& object) {
    const LFrameInfo& info = object.frameInfo;
    if (info.soundCueId == 0) return;
    if (info.soundCueKind == 0 || info.soundCueKind == 2)
        objectPresentation().playFrameSoundCue(object, info.soundCueKind, info.soundCueId);
}

void displayMove(LDisplay& object) {
    // A zero scale ends the move early: the animation does not advance, no cue plays and the
    // shadow is not updated. The zero scale is still stored, so syncNode draws the body with no
    // size.
    if (object.scale.x == 0 || object.scale.y == 0) {
        object.nodeScale = object.scale;
        object.nodeRotation = object.rotation;
        return;
    }
    placeNode(object);
    // Bits above the low 12 are dropped, so the facing comes from the velocity and not from a
    // stored flag.
    std::uint16_t flags = object.animFlags & kAnimFlagsMask;
    if (object.velocity.x <= 0) flags |= kAnimMirrorX;
    const float speed = frozen() ? 0 : object.animSpeed;
    evalAnimation(object.animePlayer, object.animId, flags, object.scale, speed, false,
                  &object.frameInfo);
    // While the stage is frozen the animation is still evaluated, at speed 0, but the held frame
    // must not sound its cue at every step.
    if (!frozen()) playFrameSoundCue(object);
    showLook(object);
    if (object.shadowNode && object.shadow.rate != 0) {
        const LVec3& p = object.position;
        updateShadow(*object.shadowNode, object.shadowHeight, object.shadow, p.x,
                     p.y + kDisplayShadowProbeLift, p.z);
    }
}

// Unlike displayMove it has no early exit for a zero scale, plays no cue and updates no shadow.
void displayMoveSimple(LDisplay& object) {
    placeNode(object);
    const float speed = frozen() ? 0 : object.animSpeed;
    evalAnimation(object.animePlayer, object.animId, object.animFlags, object.scale, speed, false,
                  &object.frameInfo);
    showLook(object);
}

LDisplay::~LDisplay() {
    animePlayer.release();
    shadowNode.reset();
    meshNode.reset();
}

void LDisplay::onCreate() {
    meshNode = objectPresentation().createMeshNode();
}

// The nodes go at once, though the object itself may be destroyed later; the null tests let a move
// or sync in between pass.
void LDisplay::onKill() {
    dead = true;
    shadowNode.reset();
    meshNode.reset();
}

void LDisplay::move() {
    if (moveCallback) moveCallback(*this);
}

void LDisplay::storePrevious() {
    LMove::storePrevious();
    prevAnimId = animId;
}

void LDisplay::syncNode() {
    if (!meshNode) return;
    if (animePlayer.updateFrame()) meshNode->showPlayerImage(animePlayer);
    // Works on a copy, so the factor and the mirroring never build up in nodeScale. A scale x of 2
    // with factor 0.5, mirrored, is drawn at -1.
    LVec3 shownScale = nodeScale;
    shownScale.x *= shownScaleFactor, shownScale.y *= shownScaleFactor;
    shownScale.z *= shownScaleFactor;
    if (animePlayer.flags() & kAnimMirrorX) shownScale.x = -shownScale.x;
    if (animePlayer.flags() & kAnimMirrorY) shownScale.y = -shownScale.y;
    meshNode->setTransform(nodePosition, nodeRotation, shownScale);
    // Copied after the body has its new image, so the silhouette matches this frame; a round
    // shadow keeps its own picture.
    if (shadowNode && !(shadow.flags & kShadowRound)) shadowNode->copyImageOf(*meshNode);
}

void LDisplay::setUpShadow(float size) {
    shadowNode = objectPresentation().createShadowNode();
    if (shadowNode) setupShadowNode(*shadowNode, shadow, size);
}
