// The voice and spell beams: a stretched animation that reaches out from its caster, latches onto
// the first character it touches and then stays stretched between caster and victim, weakening
// and draining the victim every step while the caster keeps casting.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/util/float_math.h"
#include "game/objects/character.h"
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

constexpr std::uint16_t kBeamAnimation = 13;
constexpr std::uint16_t kTexThunder = 43;
constexpr float kTexturePixelLength = 0.02f;  // units per pixel of the thunder texture's height
// kReaching turns into kLatched in takeContacts and nothing here turns it back, so a beam holds at
// most one victim in its life.
constexpr std::uint8_t kReaching = 0, kLatched = 1;
constexpr std::int32_t kCasterStop = 2;  // the caster's per-action word: the beam is done
constexpr int kRingEvery = 30;           // steps
constexpr float kHalfPi = kPi / 2;

// Reaching, the beam only looks for its victim: no damage, no reaction.
constexpr LShotAttack kSeekAttack{0x4110300, {0, 1, 0}, 3.0f, 0, 0};

// The caster types and the casting actions that keep their beams alive.
struct CastingAction {
    std::uint16_t typeId;
    // A type with one casting action repeats it in both fields; type 46 keeps its beam alive in
    // 188 and in 206.
    std::uint16_t action, otherAction;
};
using CastingActions = std::array<CastingAction, 2>;
constexpr CastingActions kVoiceCasts{{{19, 157, 157}, {60, 66, 66}}};
constexpr CastingActions kSpellCasts{{{28, 186, 186}, {46, 188, 206}}};

struct BeamKind {
    const char* label;
    LColour colour;
    // Floor for the texture length, which is the divisor of every stretch; it must stay above 0.
    float leastTextureLength;
    CastingActions casts;
    // Picks the drain (lower hit points or MP), the halved stat, and whether the tilt is measured
    // from the ground.
    bool voice;
};
constexpr BeamKind kVoiceBeam{"VoiceBeam", {1, 0.9f, 0.25f, 1}, 0.0001f, kVoiceCasts, true};
constexpr BeamKind kSpellBeam{"SpellBeam", {1, 0.25f, 1, 1}, 0.005f, kSpellCasts, false};

// The beam's values in the shot's kind fields.
float& step(LShot& s) {
    // These accessors lend general shot fields to the beam. That works because updateBeam sets the
    // position itself and calls no shared mover that would read speed, range or top speed in their
    // usual sense.
    return s.speed;
}
float& extent(LShot& s) {
    return s.range;
}
float& finalExtent(LShot& s) {
    return s.topSpeed;
}
LVec3& offset(LShot& s) {
    return s.homingPoint;
}
float& textureLength(LShot& s) {
    return s.spare[0];
}
float& length(LShot& s) {
    return s.spare[1];
}

// A height measured from the ground under the point.
float overGround(const LVec3& p) {
    return p.y - shotGroundHeight(0, p.x, p.z);
}

// Ends the beam only for a listed type in a wrong action. Type 46 in action 190 fails the second
// entry and gives false; a type not in the list matches no entry and gives true.
bool stillCasting(const LCharacter& o, const BeamKind& kind) {
    for (const CastingAction& c : kind.casts) {
        if (o.typeId == c.typeId && o.actionNumber != c.action && o.actionNumber != c.otherAction)
            return false;
    }
    return true;
}

// Only leaves a word for the caster. The beam itself lives on until the caster's action changes
// and stillCasting notices.
void tellCasterToStop(LCharacter& o) {
    o.work.word = kCasterStop;
}

// Reads what the last resolution found: a character (not a stage prop) hit becomes the victim;
// a clash or a guard ends the beam. False when the beam ended.
bool takeContacts(LShot& s, LCharacter& o) {
    // Fields are cleared once read, so a contact counts once. The victim is kept as a handle,
    // which hold looks up again each step. If a hit and a clash arrive together, the clash wins:
    // the victim is stored but the shot is finished.
    LReceivedHit& r = s.records[0];
    if (r.hitTarget != 0) {
        if (const LCharacter* v = asCharacter(lookupObject(r.hitTarget));
            v && v->objectClass == 0) {
            s.lockOnTarget = v->handle;
            s.phase = kLatched;
        }
        r.hitTarget = 0;
    }
    if (r.clashPartner != 0 || r.guardMet != 0) {
        s.state = kShotFinished;
        tellCasterToStop(o);
        r.clashPartner = r.guardMet = 0;
        return false;
    }
    return true;
}

// The caster's end stays fixed at the offset point while the far end runs out. Contacts are read
// before a new entry is added, so they come from an earlier step's entry, and a beam that has just
// latched or ended adds none.
void reach(LShot& s, LCharacter& o, const BeamKind& kind) {
    const LVec3& off = offset(s);
    const float nx = o.position.x + off.x, ny = o.position.y + off.y;
    // Half of the length set in the previous step, because scale.y is renewed only below. A length
    // of 4 puts the centre 2 units in front of the caster's point.
    const float half = s.scale.y * textureLength(s) * 0.5f;
    s.position = {o.facingLeft() ? nx - half : nx + half, ny, o.position.z};
    length(s) = sqrtFloat(extent(s) * extent(s) + off.y * off.y);
    s.scale.y = length(s) / textureLength(s);
    s.rotation.z = atan2Float(kind.voice ? overGround(o.position) : 0, extent(s)) + kHalfPi;
    extent(s) += step(s);
    // A negative start extent gives a negative step, so the extent may run either way; hence both
    // signs are tested against a positive final extent.
    if (extent(s) >= finalExtent(s) || extent(s) <= -finalExtent(s)) tellCasterToStop(o);
    if (!takeContacts(s, o) || s.phase != kReaching) return;
    AttackEntry e = shotAttackEntry(s, kSeekAttack);
    e.half = {s.scale.y * 1.2f, s.hitRadius * 0.5f, s.hitRadius};
    // The seeking entry takes no power from the shot, so touching a character only reports the
    // contact.
    e.redPower = e.realPower = 0;
    addShotAttackEntry(e);
}

// The voice beam lowers the lower hit points; they stop at the lowest value they can hold.
void lowerRedHp(LCharacter& v, const LCharacter& o) {
    if (v.hp <= 0) return;
    // Integer division drops the fraction towards zero. A caster's Mind of 20 gives (-3 - 10) * 2
    // / 8 = -26 / 8 = -3 a step, while Mind 0 gives -6 / 8 = 0.
    const int amount = ((-3 - o.stats[kStatMind] / 2) * 2) / 8;
    // The limit keeps lowerHp + amount at or above -32768: with lowerHp at -32767 a loss of 3 is
    // cut to 1.
    v.recoverRedHp(std::max(amount, std::numeric_limits<std::int16_t>::min() - int(v.lowerHp)));
}

// The spell beam drains MP down to an empty gauge, never below.
void drainMp(LCharacter& v, const LCharacter& o) {
    // Mind 20 gives 23 / 8 = 2 a step, but only 1 if the victim has 1 MP left. Negative results on
    // either side count as 0, so the drain cannot turn into a gift.
    const int drain = std::min(std::max((o.stats[kStatMind] + 3) / 8, 0), std::max<int>(v.mp, 0));
    if (drain > 0) v.addMp(-drain);
}

void ringVictim(const LCharacter& v) {
    const float y = shotGroundHeight(v.typeParam->bodyHeight, v.position.x, v.position.z);
    spawnSpinningZoomEffect(nullptr, 4, v.position.x, y, 0, v.position.z, {0, -0.01f, 0}, {},
                            {6, 6, 6}, {6, 6, 6}, {kLyingFlat, 0, 0}, {}, 2, kTexShockRing, 30,
                            {1, 0.25f, 1, 1});
}

// Sets the centre, length and turns from both characters' current positions, so the beam follows
// either of them. The Y offset is added at both ends: heights 0 and 2 with an offset of 1 give (1
// + 2 + 1) / 2 = 2.
void stretchBeam(LShot& s, const LCharacter& o, const LCharacter& v, const BeamKind& kind) {
    const LVec3& off = offset(s);
    const float nx = o.position.x + off.x, ny = o.position.y + off.y;
    s.position.x = (nx + v.position.x) / 2;
    // Type 60's beam is shifted by 0.1 against its facing, back towards the caster.
    if (kind.voice && o.typeId == 60) s.position.x += o.facingLeft() ? 0.1f : -0.1f;
    s.position.y = (ny + v.position.y + off.y) / 2;
    s.position.z = (v.position.z + o.position.z) / 2;
    const float vh = overGround(v.position), dx = v.position.x - nx,
                dz = o.position.z - v.position.z;
    length(s) = sqrtFloat(vh * vh + dx * dx + dz * dz);
    // The picture is stretched to the distance: a length of 5 over a texture length of 2.5 gives a
    // scale of 2.
    s.scale.y = length(s) / textureLength(s);
    const float rise = kind.voice ? vh : v.position.y - o.position.y;
    s.rotation.z = -(atan2Float(rise, dx) + kHalfPi);
    s.rotation.y = -atan2Float(v.position.z - o.position.z, dx);
    // A full turn leaves the picture as it is and a half turn flips it, so the side the victim
    // stands on decides which way up it is drawn.
    s.rotation.x = v.position.x <= nx ? kTwoPi : -kPi;
}

// Runs instead of reach once latched. It reads no contacts and adds no entry, so the victim cannot
// change and a clash no longer ends the beam. Both drains use the caster's Mind, so halving the
// victim's Mind first does not alter them.
void hold(LShot& s, const LCharacter& o, const BeamKind& kind) {
    LCharacter* v = asCharacter(lookupObject(s.lockOnTarget));
    if (!v) {
        s.state = kShotFinished;
        return;
    }
    if (s.framesAlive % kRingEvery == 0) ringVictim(*v);
    if (kind.voice) {
        v->applyStatModifier(4);  // Defence halved
        lowerRedHp(*v, o);
    } else {
        v->applyStatModifier(6);  // Mind halved
        drainMp(*v, o);
    }
    stretchBeam(s, o, *v, kind);
}

// The casting test comes last, so the step in which the caster leaves its action still reaches or
// drains once more. A beam that latches in reach starts to drain in the next step, through hold.
void updateBeam(LShot& s, const BeamKind& kind) {
    LCharacter* o = asCharacter(lookupObject(s.owner));
    if (!o) {
        s.state = kShotFinished;
        return;
    }
    textureLength(s) = std::max(textureLength(s), kind.leastTextureLength);
    if (s.phase == kReaching)
        reach(s, *o, kind);
    else
        hold(s, *o, kind);
    if (!stillCasting(*o, kind)) s.state = kShotFinished;
}

// The shot callback takes only the shot, so each kind needs its own function to bring its
// constants along.
void updateVoiceBeamShot(LShot& s) {
    updateBeam(s, kVoiceBeam);
}

void updateSpellBeamShot(LShot& s) {
    updateBeam(s, kSpellBeam);
}

// A texture of 100 pixels gives 2 units. With no texture, or a height of 0, the result is one
// pixel's length, which keeps the later divisions valid.
float thunderLength() {
    const RRef<RTexture> t = effectTexture(kTexThunder);
    const float pixels = t ? float(t->usedHeight()) : 0;
    return std::max(pixels * kTexturePixelLength, kTexturePixelLength);
}

void spawnBeam(ObjectHandle* out, const BeamKind& kind, ShotCallback update, float xOffset,
               ObjectHandle owner, ObjectHandle target, float yOffset, float zOffset,
               float startExtent, float finalExtentArg, float size) {
    const LCharacter* o = asCharacter(lookupObject(owner));
    ObjectHandle handle = 0;
    LShot* s = o ? newShot(kind.label, handle) : nullptr;
    // Stored before the null test, so the caller's handle is 0 when the owner is gone.
    storeHandle(out, handle);
    if (!s) return;
    setUpShot(*s, update, shotEndOnHit, shotDoNothing);
    s->moveCallback = displayMove;
    dressAnimation(*s, kBeamAnimation);
    s->typeId = kShotTypeId;
    // Only the X scale, the beam's width, stays; scale.y is replaced below by length over texture
    // length.
    s->scale.x = s->scale.y = size * 0.5f;
    s->hitRadius = size * 0.3f;
    textureLength(*s) = thunderLength();
    s->blendMode = 2;
    s->colour = kind.colour;
    s->drawMode = 4;
    s->owner = owner;
    s->target = target;
    // A starting pose only: reach works out the centre anew from the caster.
    s->position = {o->position.x + xOffset + startExtent / 2, (o->position.y + yOffset) / 2,
                   o->position.z + zOffset + startExtent / 2};
    // The sign of startExtent carries the direction. A start of 0.5 steps by 1, so the extent runs
    // 0.5, 1.5, 2.5.
    step(*s) = 2 * startExtent;
    const float reachX = xOffset + startExtent;
    length(*s) = sqrtFloat(reachX * reachX + yOffset * yOffset + zOffset * zOffset);
    s->phase = kReaching;
    s->scale.y = length(*s) / textureLength(*s);
    extent(*s) = startExtent;
    offset(*s) = {xOffset, yOffset, zOffset};
    finalExtent(*s) = finalExtentArg;
    s->currentTeam = o->currentTeam;
    s->damage = 0;
}

}  // namespace

// finalExtent must be positive, since reach compares it with both directions. zOffset only shapes
// the starting length and position; later steps use the caster's own Z.
void spawnVoiceBeamShot(ObjectHandle* out, float xOffset, ObjectHandle owner, ObjectHandle target,
                        float yOffset, float zOffset, float startExtent, float finalExtent,
                        float size) {
    spawnBeam(out, kVoiceBeam, updateVoiceBeamShot, xOffset, owner, target, yOffset, zOffset,
              startExtent, finalExtent, size);
}

void spawnSpellBeamShot(ObjectHandle* out, float xOffset, ObjectHandle owner, ObjectHandle target,
                        float yOffset, float zOffset, float startExtent, float finalExtent,
                        float size) {
    spawnBeam(out, kSpellBeam, updateSpellBeamShot, xOffset, owner, target, yOffset, zOffset,
              startExtent, finalExtent, size);
}
