// The script marker and the skill aura, which event sequences switch on and off.
#include "game/actions/action_local.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/effect_cues.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr int kSeSkillStart = 8, kSeSkillEnd = 9;
constexpr int kRingsOff = 26, kRingsOn = 33;

// Kills the effect of the handle when it still resolves; true when it did.
bool removeEffect(ObjectHandle& handle) {
    LObject* effect = lookupObject(handle);
    if (!effect) return false;
    killObject(effect);
    handle = 0;
    return true;
}

}  // namespace

void toggleScriptMarker(LCharacter& c) {
    if (removeEffect(c.scriptMarker)) return;
    spawnScriptLockOnEffect(&c.scriptMarker, &c);
}

void toggleSkillAura(LCharacter& c) {
    if (removeEffect(c.skillAura)) {
        playSound(kSeSkillEnd);
        showExpandingRings(c, kRingsOff);
        return;
    }
    spawnSkillEffect(&c.skillAura, &c);
    playSound(kSeSkillStart);
    showExpandingRings(c, kRingsOn);
    c.rearmHitHistory();
    AttackEntry e;
    e.owner = c.handle;
    e.centre = {c.position.x + c.bodyOffset.x, c.position.y + c.bodyOffset.y,
                c.position.z + c.bodyOffset.z};
    e.half = {1.5f, 1.5f, 1.5f};
    hitPools().currentAttacks().add(e);
}
