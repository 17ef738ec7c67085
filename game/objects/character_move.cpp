// A character's move: node transform, animation, hit boxes, frame sound, shadow and blend.
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

// Characters on one depth are drawn a little apart by slot so that they do not flicker.
constexpr float kSlotDepthStep = 0.0001f;
constexpr float kShadowProbeLift = 0.12f;

// Each channel is multiplied, then held to 0..1: 0.5 by 1.5 gives 0.75, while 0.8 by 1.5 gives 1.
LColour tinted(const LColour& colour, const LColour& tint) {
    auto channel = [](float a, float b) { return std::clamp(a * b, 0.0f, 1.0f); };
    return {channel(colour.r, tint.r), channel(colour.g, tint.g), channel(colour.b, tint.b),
            channel(colour.a, tint.a)};
}

}  // namespace

void characterMove(LDisplay& object) {
    LCharacter* c = asCharacter(&object);
    if (!c) return;
    // Corrects the character's own position, not just the drawn one, before the node and shadow
    // use it.
    if (c->position.z != 0 && !isNormalFloat(c->position.z)) c->position.z = 0;
    // The handle's slot bits count from 1, so slot value 11 gives 10 and a depth shift of 0.001.
    const int slot = int(c->handle & kHandleSlotMask) - 1;
    c->nodePosition = {c->position.x + c->drawOffsetX1, c->position.y,
                       c->position.z + float(slot) * kSlotDepthStep};
    c->nodeScale = c->scale;
    c->nodeRotation = c->rotation;
    const bool frozen = stageWorld().view().lockState() == kStageLockFrozen;
    // The mirror bit goes into a local copy, so animFlags never has to be undone when the
    // character turns.
    const std::uint16_t flags = c->animFlags | (c->facingLeft() ? kAnimMirrorX : 0);
    // A frozen stage still evaluates the pose, but at speed 0.
    evalAnimation(c->animePlayer, c->animId, flags, c->scale, frozen ? 0 : c->animSpeed,
                  c->hitStop > -1, &c->frameInfo);
    characterServices().registerCharacterBoxes(*c);
    if (!frozen) playFrameSoundCue(*c);
    if (c->shadow.rate != 0 && c->shadowNode)
        updateShadow(*c->shadowNode, c->shadowHeight, c->shadow, c->position.x,
                     c->position.y + kShadowProbeLift, c->position.z);
    // The shadow is updated before this return, so it does not depend on a mesh. A blend mode of
    // the character's own replaces the area's blend and tint altogether.
    if (!c->meshNode) return;
    if (c->blendMode != 0)
        c->meshNode->setBlend(c->blendMode, c->colour);
    else
        c->meshNode->setBlend(stageWorld().view().areaCharacterBlend(),
                              tinted(c->colour, stageWorld().view().areaCharacterTint()));
}
