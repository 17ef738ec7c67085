/*
 * Runs effects one step per think call as a small state machine. A new effect starts its sound and
 * shadow and is updated in that same call; an ending one is killed by the next. In between, the
 * update callback moves the effect, its vectors are checked for finite numbers and the lifetime is
 * counted last. The callbacks combine shared steps that follow an owner or move freely, then scale
 * and spin by value words 0 to 6.
 */
#include "game/shots/effect_think.h"

#include <cmath>

#include "game/objects/display_node.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_handle.h"

namespace {

void add(LVec3& a, const LVec3& b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
}

constexpr std::uint8_t kStateNew = 0;
constexpr std::uint8_t kStateRunning = 1;

void startEffect(LEffect& e) {
    if (e.soundId != 0) objectPresentation().playSoundEffect(e.soundId);
    if (e.shadowSize != 0) {
        if (!e.shadowNode) e.shadowNode = objectPresentation().createShadowNode();
        e.shadow.scale = e.shadowSize;
        if (e.shadowNode) setupShadowNode(*e.shadowNode, e.shadow, e.shadowSize);
    }
    e.state = kStateRunning;
}

// A counted lifetime ends when it reaches 0 read as a signed 16-bit number, so 0x8001-0xFFFE
// (negative) end after one update.
void countLifetime(LEffect& e) {
    if (e.lifetime == kEffectForever) return;
    if (e.lifetime == kEffectUntilAnimationEnds) {
        if (e.frameInfo.animFinished) e.state = kEffectStateEnding;
        return;
    }
    // A lifetime of 2 gives two updates. Reaching 0 sets the ending state in the same call, so the
    // counted 0 is not taken for the wait for the animation on the next think.
    --e.lifetime;
    if (std::int16_t(e.lifetime) <= 0) e.state = kEffectStateEnding;
}

// False when the owner is gone (the effect then ends).
bool followOwner(LEffect& e) {
    if (e.owner == 0) return true;
    LObject* owner = lookupObject(e.owner);
    // The kind test must come before the cast below, because the position is read through LMove.
    if (!owner || !owner->isKindOf(ObjectKind::Move)) {
        e.state = kEffectStateEnding;
        return false;
    }
    // Velocity changes before it is applied: from rest with acceleration 1, the offset is 1 after
    // one step and 3 after two.
    add(e.velocity, e.acceleration);
    add(e.ownerOffset, e.velocity);
    // The position is rebuilt from the owner each step, so drift has to build up in ownerOffset.
    e.position = static_cast<LMove*>(owner)->position;
    add(e.position, e.ownerOffset);
    return true;
}

void moveFree(LEffect& e) {
    add(e.velocity, e.acceleration);
    add(e.position, e.velocity);
}

void scaleStep(LEffect& e) {
    e.scale.x += e.valueFloat(0);
    e.scale.y += e.valueFloat(1);
    e.scale.z += e.valueFloat(2);
}

void spinStep(LEffect& e) {
    scaleStep(e);
    e.rotation.x += e.valueFloat(3);
    e.rotation.y += e.valueFloat(4);
    e.rotation.z += e.valueFloat(5);
    e.colour.a -= e.valueFloat(6);
}

bool finite(const LVec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// An effect whose place, motion or size is no finite number (a spawner's argument or an owner's
// place) would show nowhere for as long as its lifetime allows, or for ever: it ends at once.
bool finiteEffect(const LEffect& e) {
    return finite(e.position) && finite(e.velocity) && finite(e.acceleration) &&
           finite(e.ownerOffset) && finite(e.scale);
}

}  // namespace

void effectThink(LObject& object) {
    if (!object.isKindOf(ObjectKind::Effect)) return;
    auto& e = static_cast<LEffect&>(object);
    switch (e.state) {
        case kStateNew:
            startEffect(e);
            break;
        case kStateRunning:
            break;
        case kEffectStateEnding:
            if (e.soundId != 0) objectPresentation().stopSoundEffect(e.soundId);
            killObject(&e);
            return;
        default:
            return;
    }
    if (e.update) e.update(e);
    // Tested after the update, because that is where an owner's position enters the effect.
    if (!finiteEffect(e)) e.state = kEffectStateEnding;
    if (e.state == kEffectStateEnding) return;
    countLifetime(e);
}

void updateEffectFollowOwner(LEffect& e) {
    followOwner(e);
}

void updateEffectFree(LEffect& e) {
    moveFree(e);
}

void updateEffectFollowOwnerScaling(LEffect& e) {
    // The result can be ignored: a lost owner has already set the ending state, and one more scale
    // step does not change that.
    followOwner(e);
    scaleStep(e);
}

void updateEffectFreeScaling(LEffect& e) {
    moveFree(e);
    scaleStep(e);
}

void updateSmokeEffect(LEffect& e) {
    moveFree(e);
    scaleStep(e);
}

void updateEffectFollowOwnerSpinning(LEffect& e) {
    followOwner(e);
    spinStep(e);
}

void updateEffectFreeSpinning(LEffect& e) {
    moveFree(e);
    spinStep(e);
}

void updateEffectNothing(LEffect&) {}
