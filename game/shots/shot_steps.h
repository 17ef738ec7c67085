// The steps every shot kind is built from: making the shot and giving it its callbacks and
// picture, the owner rule for team and damage, the heading and the homing turn, motion along the
// heading, the trail's pace, the attack entry and the field test. A kind's spawner and update
// are these steps in the order its kind needs. Main thread only, from the fixed step.
//
//   LShot* s = newShot("KunaiShot", handle);
//   if (!s) return storeHandle(out, handle);
//   setUpShot(*s, updateKunaiShot, shotEndOnHit, endKunaiShot);
//   ...
//   homeOnTarget(s); moveAlongHeading(s); addShotAttack(s, kKunaiAttack);
//   if (shotLeftField(s)) endShot(s);
#pragma once

#include <cstdint>

#include "game/objects/hit_pools.h"
#include "game/objects/object_classes.h"

inline constexpr std::uint16_t kShotTypeId = 100;
// Within this distance of the aim point on every axis a homing shot stops homing.
inline constexpr float kHomingArrival = 0.2f;

// A new shot with shotThink and the label (null: none); null when refused or not a shot (handle
// then holds what the factory answered, 0 when it refused).
LShot* newShot(const char* label, ObjectHandle& handle);
// What every kind's set-up does: its three callbacks, type id 100, no shadow, and a hit history
// that lets the new shot hit everything once.
void setUpShot(LShot& s, ShotCallback update, ShotCallback hitCheck, ShotCallback end);
// What kinds drawn by an animation of the shared effect set add: the animation on the unit quad,
// moved by displayMove, no hit-stop from contacts, top speed and range 0, draw mode 4, the colour
// and blend mode 2.
void setUpAnimatedShot(LShot& s, std::uint16_t animationId, const LColour& colour);
// Sprite kinds: the effect texture on a plane of its pixel size x 0.005, moved by
// displayMoveSimple, draw mode 4; false (the shot killed, handle 0) when the texture is missing.
bool dressShotSprite(LShot& s, ObjectHandle& handle, std::uint16_t textureId,
                     std::uint32_t blendMode);
// A sprite kind's making: newShot, setUpShot and dressShotSprite in turn, the handle stored in out
// (0 when refused or the texture is missing); null when no shot stands.
LShot* newSpriteShot(ObjectHandle* out, const char* label, ShotCallback update,
                     ShotCallback hitCheck, ShotCallback end, std::uint16_t textureId,
                     std::uint32_t blendMode);

// base x (stat + 3) / 8, worked out in 32 bits, truncated toward zero and kept within the 16-bit
// range.
std::int16_t scaledShotDamage(std::int16_t base, int stat);
// With a live character owner: its current team and the base damage scaled by its stat
// (kStatMind or kStatAttack); otherwise the default team and the base damage.
void applyOwnerRule(LShot& s, std::int16_t baseDamage, std::uint16_t defaultTeam, int statIndex);

// The heading of a direction (a zero one heads along +x).
void setShotHeading(LShot& s, float dx, float dy, float dz);
// Turns the heading toward aim at the speed as rate (at most 1), by at most pi per angle; true
// when the shot is now within kHomingArrival of aim on every axis.
bool turnShotToward(LShot& s, const LVec3& aim);
// Homes on the target's body centre while the target resolves to a character; the target is
// dropped for good once the shot arrives there.
void homeOnTarget(LShot& s);
// (speed, side speed, 0) turned by pitch about z, then by yaw about y.
LVec3 headingVelocity(const LShot& s);
// velocity := the heading velocity; position += velocity; range -= speed; speed += top speed /
// divisor, at most top speed.
void moveAlongHeading(LShot& s, float divisor = 100);
// True when the trail counter is a multiple of step; the counter then goes up by 1 either way.
bool trailDue(LShot& s, int step);

// The attack values of a kind: attribute, damage kind, reaction kind and hit-stop frames as one
// word from the lowest byte up (0x4080302: attribute 2, damage kind 3, reaction kind 8, four
// hit-stop frames).
struct LShotAttack {
    std::uint32_t word = 0;
    LVec3 knockDir{0, 1, 0};
    float strength = 3.0f;
    std::uint16_t reactionFrames = 0;
    std::uint8_t shotFlag = 1;
};
// The shot's attack entry: centred on the shot, half size the hit radius on each axis, the
// shot's damage as both powers, entry id -1. Kinds that place or size their box otherwise change
// it before adding it.
AttackEntry shotAttackEntry(const LShot& s, const LShotAttack& attack);
// Adds the shot's attack entry (dropped when the step's attack buffer is full).
void addShotAttack(const LShot& s, const LShotAttack& attack);
// Adds the shot's attack entry centred at centre and carrying damage as both powers (dropped when
// the step's attack buffer is full).
void addShotAttackAt(const LShot& s, const LShotAttack& attack, const LVec3& centre,
                     std::int16_t damage);
// Whether the shot's position has left the field or lies inside a stage block.
bool shotLeftField(const LShot& s);
