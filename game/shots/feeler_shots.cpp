// The boss feeler and the tree's root: animated shots of the shared animation sets that stand on
// the ground under their target and live only as long as their owner.
#include "engine/core/util/float_math.h"
#include "game/objects/character.h"
#include "game/objects/shared_animation.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/owner_bound_shots.h"
#include "game/shots/shot_ground.h"
#include "game/shots/shot_pool_boxes.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

// Shared animation sets: the second of each pair shows the owner's other colour sets.
constexpr int kRootSet = 1, kRootSetOtherColours = 2;
constexpr int kFeelerSet = 3, kFeelerSetOtherColours = 4;
// Both kinds start in kRising. Only the feeler's update moves on to kSwinging, so the root plays
// kRising for its whole life.
constexpr std::uint16_t kRising = 100, kSwinging = 110;
constexpr std::uint16_t kFeelerTeam = 9, kRootTeam = 9;
constexpr std::int16_t kFeelerDamage = 30, kRootDamage = 5;
constexpr std::uint16_t kGrippingAction = 187;

constexpr int kSwingFrame = 27;                   // the rise hands over to the swing here
constexpr int kHitFrom = 10, kHitTo = 19;         // swing frames that hurt
constexpr int kDustEvery = 4, kRegripEvery = 10;  // steps
constexpr float kStandOff = 2.5f;                 // from the target, units

constexpr LShotAttack kSwingAttack{0x40100, {0, 1, 0}, 0.5f, 30, 1};
constexpr LShotAttack kGripAttack{0, {0, 0, 0}, 0.01f, 0, 1};

void finish(LShot& s) {
    s.state = kShotFinished;
}

// The character the shot stands on, or null.
const LCharacter* standingOn(ObjectHandle target) {
    return asCharacter(lookupObject(target));
}

// Shared set-up of both kinds. Returns null, with 0 stored in out, when the owner is not a live
// character, before any shot is made. Position, damage and team are left to the caller.
LShot* makeFeeler(ObjectHandle* out, ShotCallback update, ObjectHandle owner, ObjectHandle target,
                  int set, int otherSet) {
    const LCharacter* o = asCharacter(lookupObject(owner));
    if (!o) {
        storeHandle(out, 0);
        return nullptr;
    }
    ObjectHandle handle = 0;
    LShot* s = newShot("Feeler", handle);
    storeHandle(out, handle);
    if (!s) return nullptr;
    setUpShot(*s, update, shotIgnoreHits, finish);
    s->moveCallback = displayMoveSimple;
    setSharedAnimation(*s, o->colourSet != 0 ? otherSet : set);
    s->typeId = kShotTypeId;
    s->animId = kRising;
    s->animFlags = 0;
    s->blendMode = 1;
    s->drawMode = 4;
    s->owner = owner;
    s->target = target;
    return s;
}

// A dust puff at the foot of a rising feeler.
void raiseDust(const LShot& s) {
    // The draws are named one by one because C++ leaves the order of evaluating call arguments
    // open; this keeps the random sequence fixed.
    const float rx = randomClosed(), rv = randomClosed(), rr = randomClosed(), rs = randomClosed();
    const float x = s.position.x + 0.5f * rx - 0.25f, z = s.position.z + 0.1f;
    spawnFadingZoomEffect(nullptr, x, shotGroundHeight(0, x, z), 0, z, {0, 0.05f + 0.05f * rv, 0},
                          {}, {4, 4, 1}, {8, 8, 1}, {0, 0, kTwoPi * rr},
                          {0, 0, 0.20943952f * rs - 0.10471976f}, 1, kTexSmokeFrame, 30,
                          {0.8f, 0.65f, 0.55f, 1});
}

// Toward the target: +1 for a feeler standing left of it (side flag set), else -1.
float swingSide(const LShot& s) {
    return s.directionFlag ? 1.0f : -1.0f;
}

void updateFeelerShot(LShot& s) {
    // Checked first, so the step that ends the feeler adds neither an attack nor a push box.
    if (!asCharacter(lookupObject(s.owner)) || s.frameInfo.animFinished) {
        endShot(s);
        return;
    }
    // Read once, before the switch below: on the step that changes to kSwinging it is still 27 or
    // more, past kHitTo, so the swing cannot hurt yet.
    const int frame = s.frameInfo.frameIndex;
    if (s.animId == kRising) {
        if (frame >= kSwingFrame)
            s.animId = kSwinging;
        else if (s.framesAlive % kDustEvery == 0)
            raiseDust(s);
    }
    const float side = swingSide(s);
    if (s.animId == kSwinging && frame >= kHitFrom && frame <= kHitTo) {
        AttackEntry e = shotAttackEntry(s, kSwingAttack);
        // The box reaches from 0.5 to 2.5 units in front of the feeler. With the target at x = 10
        // and the feeler at 7.5, it covers 8 to 10, just up to where the target stood at launch.
        e.centre = {s.position.x + 1.5f * side, s.position.y + 1, s.position.z};
        e.half = {1, 1, 0.5f};
        // Integer division drops the half: damage 31 gives 15.
        e.realPower = std::int16_t(s.damage / 2);
        addShotAttackEntry(e);
    }
    // Added while rising as well as swinging. It spans one unit from the feeler's x toward the
    // target and three units up from its foot.
    addShotPushBox(s, {s.position.x + 0.5f * side, s.position.y + 1.5f, s.position.z},
                   {0.5f, 1.5f, 0.5f}, kPushFixed);
}

void updateRootFeelerShot(LShot& s) {
    // Lets the grip hurt the same target again every 10 steps; the swing above has no such
    // rearming.
    if (s.framesAlive % kRegripEvery == 0) s.rearmHitHistory();
    AttackEntry e = shotAttackEntry(s, kGripAttack);
    e.centre = {s.position.x, s.position.y + 1, s.position.z + 0.5f};
    // The box grows with the spawn size, but its centre stays 1 unit up. Size 2 gives hitRadius
    // 0.6 and half extents 0.9, 0.9, 0.6.
    e.half = {s.hitRadius * 1.5f, s.hitRadius * 1.5f, s.hitRadius};
    addShotAttackEntry(e);
    // Tested after the attack is added, so the step on which the owner leaves the gripping action
    // or is gone still carries an attack.
    const LCharacter* owner = asCharacter(lookupObject(s.owner));
    if (!owner || owner->actionNumber != kGrippingAction) endShot(s);
}

}  // namespace

void spawnFeelerShot(ObjectHandle* out, std::uint8_t side, float x, ObjectHandle owner,
                     ObjectHandle target, float y, float z) {
    LShot* s = makeFeeler(out, updateFeelerShot, owner, target, kFeelerSet, kFeelerSetOtherColours);
    if (!s) return;
    // A nonzero side stands the feeler at smaller x than the target, and swingSide then points it
    // to +x.
    const float offset = side != 0 ? -kStandOff : kStandOff;
    // The target's place is read only here; the update does not follow it, so a target that walks
    // off can leave the swing's reach.
    if (const LCharacter* t = standingOn(target)) {
        const float fx = t->position.x + offset, fz = t->position.z;
        s->position = {fx, shotGroundHeight(0, fx, fz), fz};
    } else {
        // Without a live target the given x still gets the stand-off, but y is used as it is, with
        // no ground lookup.
        s->position = {x + offset, y, z};
    }
    if (side == 1) s->animFlags |= kAnimMirrorX;
    s->directionFlag = side;
    applyOwnerRule(*s, kFeelerDamage, kFeelerTeam, kStatAttack);
}

void spawnRootFeelerShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                         float y, float z, float size) {
    LShot* s = makeFeeler(out, updateRootFeelerShot, owner, target, kRootSet, kRootSetOtherColours);
    if (!s) return;
    // Size 2 draws at scale 1.
    s->scale.x = s->scale.y = size * 0.5f;
    s->hitRadius = size * 0.3f;
    if (const LCharacter* t = standingOn(target))
        s->position = {t->position.x, shotGroundHeight(0, t->position.x, t->position.z),
                       t->position.z};
    else
        s->position = {x, y, z};
    applyOwnerRule(*s, kRootDamage, kRootTeam, kStatAttack);
    // Must come after makeFeeler, which clears animFlags. The facing is taken once, so an owner
    // turning later does not flip the root.
    if (const LCharacter* o = asCharacter(lookupObject(owner)); o && o->facingLeft())
        s->animFlags |= kAnimMirrorX;
}
