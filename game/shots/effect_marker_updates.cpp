// The update callbacks with state of their own: rock fragments, the lock-on and script markers,
// the skill holder, the energy orb and the kunai markers.
#include <algorithm>
#include <cmath>

#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/effect_think.h"
#include "game/shots/spawner_local.h"

namespace {

// 128 steps make one full turn.
constexpr float kMarkerTurn = 0.049087387f;  // 2.8125 degrees per step
constexpr std::uint16_t kLiftAction = 59;

// Moves each channel toward the target by at most step.
void approach(LColour& c, const LColour& target, float step) {
    // The min and max stop a channel on the target: 0.97 moving to 1 by 0.0625 lands on 1, not
    // 1.0325. A channel already there stays put.
    auto toward = [step](float& v, float t) {
        v = v < t ? std::min(t, v + step) : std::max(t, v - step);
    };
    toward(c.r, target.r);
    toward(c.g, target.g);
    toward(c.b, target.b);
    toward(c.a, target.a);
}

LColour lockOnTint(int index) {
    switch (index) {
        case 0:
            return {1, 0.5f, 0.1f, 1};
        case 1:
            return {1, 0, 0, 1};
        case 2:
            return {0, 1, 0, 1};
        case 3:
            return {0, 0, 1, 1};
        // Any index outside 0..3, negative ones included, gets this tint.
        default:
            return {1, 0.25f, 1, 1};
    }
}

// Phases 0 (appear) and 1 (shrink into place) of both markers; true once settled (phase 2).
bool settleMarker(LEffect& e, const LColour& tint) {
    // Short 0 holds the phase and float 1 the size. The size falls from 3 by 0.1 a step, so the
    // marker settles after about twenty steps, while alpha climbs from 0 to 1 in sixteen steps of
    // 0.0625.
    const std::int16_t phase = e.valueShort(0);
    if (phase == 0) {
        e.setValueFloat(1, 3);
        e.scale = {3, 3, 3};
        e.colour = {tint.r, tint.g, tint.b, 0};
        e.setValueShort(0, 1);
        return false;
    }
    if (phase != 1) return phase == 2;
    float size = e.valueFloat(1) - 0.1f;
    e.scale = {size, size, size};
    // The scale was already set from the value just under 1, so callers set it to 1 once settled.
    // The colour jumps to white and then fades back to the tint.
    if (size < 1) {
        size = 1;
        e.setValueShort(0, 2);
        e.colour = {1, 1, 1, 1};
    }
    e.setValueFloat(1, size);
    // The lift shrinks with the size: 0.25 at size 2, nothing at size 1.
    e.drawOffsetY = (size - 1) * 0.25f;
    approach(e.colour, tint, 0.0625f);
    return false;
}

// Full size over the local player's character and computer characters, half over other players':
// what this machine shows, so it goes to the drawn size only and every peer's world stays alike.
float markedScale(const LEffect& e) {
    const LStageView& view = stageWorld().view();
    if (e.owner == view.playerSlotCharacter(view.localPlayerSlot())) return 1;
    // An owner that no longer exists counts as another player's and gives half size.
    const LCharacter* c = asCharacter(lookupObject(e.owner));
    return c && c->controller >= 4 ? 1 : 0.5f;
}

bool outsideStage(const LEffect& e) {
    return stageWorld().view().isPointBlocked(e.position);
}

}  // namespace

void updateRockDebrisEffect(LEffect& e) {
    // A fragment without an owner handle is left untouched; one whose owner has vanished is ended
    // below.
    if (e.owner == 0) return;
    LCharacter* owner = asCharacter(lookupObject(e.owner));
    if (!owner) {
        e.state = kEffectStateEnding;
        return;
    }
    // Int 0 is the state, 0 held and 1 falling; int 1 counts the falling steps.
    switch (e.valueInt(0)) {
        case 0:
            // While held, the velocity moves the offset and not the position, so the fragment
            // keeps its place on a moving owner.
            e.ownerOffset.x += e.velocity.x;
            e.ownerOffset.y += e.velocity.y;
            e.ownerOffset.z += e.velocity.z;
            e.position = {owner->position.x + e.ownerOffset.x, owner->position.y + e.ownerOffset.y,
                          owner->position.z + e.ownerOffset.z};
            // Once the owner leaves the action, the fragment falls from where it was last held.
            // Its random pull of 0.0001 to 0.003 a step makes fragments come down at different
            // rates.
            if (owner->actionNumber != kLiftAction) {
                e.setValueInt(0, 1);
                e.velocity = {};
                e.acceleration = {0, -(randomClosed() * 0.0029f + 0.0001f), 0};
            }
            break;
        case 1: {
            e.velocity.x += e.acceleration.x;
            e.velocity.y += e.acceleration.y;
            e.velocity.z += e.acceleration.z;
            // Tested at the position before this step's move. The pull is added again each step,
            // so the fall must be cancelled every step the point is blocked.
            if (outsideStage(e)) e.velocity.y = 0;
            e.position.x += e.velocity.x;
            e.position.y += e.velocity.y;
            e.position.z += e.velocity.z;
            const std::int32_t counter = e.valueInt(1);
            // From a count of 0 the fragment falls for 60 steps, and the 61st ends it.
            if (counter < 60)
                e.setValueInt(1, counter + 1);
            else
                e.state = kEffectStateEnding;
            break;
        }
        default:
            break;
    }
}

// Short 2 chooses the tint. The shown size is worked out again in each settled step, so it follows
// a change of local player or controller.
void updateLockOnEffect(LEffect& e) {
    const LColour tint = lockOnTint(e.valueShort(2));
    if (settleMarker(e, tint)) {
        e.scale = {1, 1, 1};
        e.shownScaleFactor = markedScale(e);
        e.drawOffsetY = 0;
        approach(e.colour, tint, 0.0625f);
    }
    e.rotation.y = wrapTurn(e.rotation.y + kMarkerTurn);
}

void updateScriptLockOnEffect(LEffect& e) {
    const LColour orange{1, 0.5f, 0.1f, 1};
    if (settleMarker(e, orange)) {
        e.scale = {1, 1, 1};
        e.drawOffsetY = 0;
        approach(e.colour, orange, 0.0625f);
    }
    // The marker follows the owner in X and Z only; its height is the draw offset, which is 0 once
    // settled, whatever the owner's height.
    if (const LCharacter* owner = asCharacter(lookupObject(e.owner)))
        e.position = {owner->position.x, e.drawOffsetY, owner->position.z};
    else
        e.state = kEffectStateEnding;
    e.rotation.y = wrapTurn(e.rotation.y + kMarkerTurn);
}

void updateSkillEffect(LEffect& e) {
    LCharacter* owner = asCharacter(lookupObject(e.owner));
    if (!owner) {
        e.state = kEffectStateEnding;
        return;
    }
    const LCharaTypeParam& type = charaTypeParam(owner->typeId);
    const float w = type.bodyWidth, h = type.bodyHeight;
    const LColour orange{1, 0.5f, 0.1f, 1};
    // Shown once, at count 10: two circles closing in on the body from 20 and 40, spinning in
    // opposite directions.
    if (e.frameCounter == 10) {
        spawnSpinningZoomEffect(nullptr, 4, 0, h * 0.5f, e.owner, 0.1f, {}, {}, {20, 20, 20},
                                {1.2f, 1.2f, 1.2f}, {}, {0, 0, -kMagicCircleSpin}, 2,
                                kTexMagicCircle, 20, orange);
        spawnSpinningZoomEffect(nullptr, 4, 0, h * 0.5f, e.owner, 0.1f, {}, {}, {40, 40, 40},
                                {2.5f, 2.5f, 2.5f}, {}, {0, 0, kMagicCircleSpin}, 2,
                                kTexMagicCircle, 20, orange);
    }
    // From count 30 on, every tenth step shows the next of three animations: 30, 40 and 50 give 7,
    // 8 and 9, and 60 starts again with 7.
    if (e.frameCounter >= 30 && e.frameCounter % 30 % 10 == 0) {
        const int step = e.frameCounter % 30 / 10;
        const float rise = step == 0 ? h * 2 / 3 : h * 0.5f;
        const LVec3& p = owner->position;
        spawnScaleEffect(nullptr, p.x, p.y + rise, 0, p.z + 0.01f, {}, {}, 2 * w, h, 0,
                         std::uint16_t(7 + step), 1, orange);
    }
    // Set again in every step that finds the owner; nothing in this callback clears the bit.
    owner->boxKinds |= 0x40;
}
