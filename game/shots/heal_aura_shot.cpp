// The heal aura: a glowing ring that grows around its caster, pulses while it hurts and blocks
// around it, and shrinks away; it rides on its caster and ends when the caster is gone.
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/shot_pool_boxes.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"
#include "game/shots/standing_shots.h"

namespace {

// Spawns a single shot and drives it through three phases kept in s.phase. The spawner stores
// size, duration and the offset from the owner in the shot; each step updateHealAuraShot first
// puts the shot back at its owner, then runs grow, pulse or shrink. The phases share framesAlive
// as their clock, and each change of phase sets it to 0 so that the next phase counts from its own
// start. Following comes first because pulse places its push box at the shot's position.
constexpr int kSeAuraStart = 72, kSeAuraLoop = 73;
constexpr std::uint16_t kTexAuraRing = 33;
constexpr std::uint16_t kAuraTeam = 6;
constexpr std::uint16_t kSparkAnimation = 4;
// The spawner does not set the phase, so kGrowing has to stay the value a new shot starts with.
constexpr std::uint8_t kGrowing = 0, kActive = 1, kShrinking = 2;
constexpr std::int16_t kGrowSteps = 10, kShrinkSteps = 9;
constexpr int kHurtEvery = 8, kSoundEvery = 20, kSparkChance = 21;

constexpr LShotAttack kAuraAttack{0x10300, {1, 0.5f, 0}, 5.0f, 30, 1};

// The aura's values in the shot's kind fields; its offset from the owner is the knock-back
// direction of the moving object.
std::int16_t duration(const LShot& s) {
    // A float holds any 16-bit integer exactly, so the duration survives its stay in topSpeed.
    return std::int16_t(s.topSpeed);
}
float size(const LShot& s) {
    return s.range;
}

void setScale(LShot& s, float k) {
    s.scale = {k, k, k};
}

void followAuraOwner(LShot& s) {
    // An aura without an owner keeps the position its spawner gave it.
    if (s.owner == 0) return;
    LObject* o = lookupObject(s.owner);
    if (!o || !o->isKindOf(ObjectKind::Move)) {
        s.state = kShotFinished;
        return;
    }
    const LVec3& p = static_cast<LMove*>(o)->position;
    s.position = {p.x + s.knockBackDir.x, p.y + s.knockBackDir.y, p.z + s.knockBackDir.z};
}

void grow(LShot& s) {
    // Closes a fifth of the remaining gap, which alone never arrives: ten steps from 0 reach about
    // 0.89 of the size, so the end of the phase sets it exactly.
    setScale(s, s.scale.x + (size(s) - s.scale.x) / 5);
    if (s.framesAlive < kGrowSteps) return;
    setScale(s, size(s));
    s.phase = kActive;
    s.framesAlive = 0;
}

void spark(const LShot& s) {
    if (int(float(kSparkChance) * randomOpen()) != 0) return;
    spawnScaleEffect(nullptr, 0, 0, s.handle, 0.1f, {}, {}, s.scale.x * 0.25f, s.scale.y * 0.25f,
                     kTwoPi * randomClosed(), kSparkAnimation, 2.0f, {1, 1, 1, 1});
}

void pulse(LShot& s) {
    const int f = s.framesAlive;
    // Counts 0 and 1 of each four show the plain size, 2 and 3 the larger one. The boxes below
    // follow, as they read this scale: size 10 gives half extents of 1.5, then 1.65.
    setScale(s, f % 4 <= 1 ? size(s) : size(s) * 1.1f);
    if (f % kSoundEvery == 0) objectPresentation().playSoundEffect(kSeAuraLoop);
    AttackEntry e = shotAttackEntry(s, kAuraAttack);
    const float h = 0.15f * s.scale.x;
    e.half = {h, h, h};
    // Only the attack waits for its turn; the guard entry and push box are added on each step of
    // the phase.
    if (f % kHurtEvery == 0) {
        s.rearmHitHistory();
        addShotAttackEntry(e);
    }
    addShotGuardEntry(e);
    addShotPushBox(s, s.position, e.half, kPushFixed);
    spark(s);
    // Tested last, so even a duration of 0 gets one pulse step.
    if (f >= duration(s)) {
        s.phase = kShrinking;
        s.framesAlive = 0;
    }
}

void shrink(LShot& s) {
    setScale(s, s.scale.x - s.scale.x / 5);
    if (s.framesAlive > kShrinkSteps) s.state = kShotFinished;
}

void updateHealAuraShot(LShot& s) {
    followAuraOwner(s);
    if (s.phase == kGrowing)
        grow(s);
    else if (s.phase == kActive)
        pulse(s);
    else
        shrink(s);
}

}  // namespace

void spawnHealAuraShot(ObjectHandle* out, std::int16_t damage, float xOffset, ObjectHandle owner,
                       ObjectHandle target, float yOffset, float zOffset, float size,
                       std::int16_t duration) {
    LShot* s = newSpriteShot(out, nullptr, updateHealAuraShot, shotEndOnHit, shotDoNothing,
                             kTexAuraRing, 2);
    if (!s) return;
    s->colour = {1, 1, 1, 1};
    s->owner = owner;
    s->target = target;
    s->topSpeed = float(duration);
    s->range = size;
    setScale(*s, 0);
    const LVec3 offset{xOffset, yOffset, zOffset};
    if (const LCharacter* o = asCharacter(lookupObject(owner))) {
        s->knockBackDir = offset;
        applyOwnerRule(*s, damage, kAuraTeam, kStatMind);
        s->position = {o->position.x + xOffset, o->position.y + yOffset, o->position.z + zOffset};
    } else {
        s->currentTeam = kAuraTeam;
        s->damage = damage;
        s->position = offset;
    }
    if (const LCharacter* t = asCharacter(lookupObject(target))) {
        s->position.x = t->position.x;
        s->position.z = t->position.z;
    }
    objectPresentation().playSoundEffect(kSeAuraStart);
}
