/*
 * Decides what happens when two pool entries meet: attack against attack, attack against guard
 * box, attack against body, and push box against push box. Each rule first rejects the pair by
 * owners, sides, history and overlap, then writes the outcome into the owners' records, hit-stop
 * and shake. The three attack rules share the attacker's hit history: a clash or a guard clears
 * the bit for that opponent, so the same record index cannot also hit its body until the history
 * is rearmed. Powers are added to the records' sums here; hit points are not touched.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/character.h"
#include "game/objects/hit_object.h"
#include "game/objects/hit_pairs_local.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/object_classes.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr std::uint8_t kReactionNoClash = 15;
constexpr std::uint8_t kAttributeMagic = 3;
constexpr float kHitShake = 0.06f;

// The slot part of a handle counts from one. Handle 0 would give -1, which is no index into the
// history, so owners must be registered.
int slotOf(const LHit& object) {
    return int(object.handle & kHandleSlotMask) - 1;
}

// Asked for clashes and guard boxes only; bodyPair does not ask, so an attack refused here can
// still hit a body.
bool takesPart(const AttackEntry& e) {
    return e.reactionKind != kReactionNoClash && e.attribute != 2 && e.attribute != 4;
}

bool intangible(const LHit& o) {
    return (o.boxKinds & kIntangible) != 0;
}

// A shot on a side of its own (the large bomb hurts every side) still never strikes the one who
// threw it: it is made inside its thrower's body.
bool thrownBy(const LHit& attacker, const LHit& target) {
    return attacker.isKindOf(ObjectKind::Shot) &&
           static_cast<const LShot&>(attacker).owner == target.handle;
}

// Wraps at 65536, and a negative b subtracts: 10 and -3 give 7.
std::uint16_t add16(std::uint16_t a, int b) {
    return std::uint16_t(a + std::uint16_t(b));
}

std::int16_t double16(std::int16_t v) {
    return std::int16_t(std::uint16_t(v) + std::uint16_t(v));
}

// Reads hitStop, so that must be set first. A stop of 12 gives a step of 0.005, which uses up the
// shake just as the stop ends; below 1 the step is the whole shake, which also avoids dividing by
// zero.
void setShake(LHit& o) {
    o.hitShake = kHitShake;
    o.hitShakeStep = o.hitStop < 1 ? kHitShake : kHitShake / o.hitStop;
}

// The push direction of a target's record from the attack that met it.
LVec3 knockDirection(const AttackEntry& attack, const LVec3& targetCentre) {
    // The offsets run from the attack to the target, so kinds 1, 2 and 8 push away from the
    // attack's centre; other kinds use the attack's own direction.
    const float dx = targetCentre.x - attack.centre.x;
    const float dy = targetCentre.y - attack.centre.y;
    const float dz = targetCentre.z - attack.centre.z;
    switch (attack.reactionKind) {
        case 1: {
            // The depth offset lengthens the divisor but is dropped from the result: dx 3 and dz 4
            // give an x push of 0.6. Equal centres give 0 instead of a division by zero.
            const float d = sqrtFloat(dx * dx + dz * dz);
            return {d != 0 ? dx / d : 0, attack.dir.y, 0};
        }
        case 2:
            return {dx, dy, 0};
        case 8:
            // The upward part is at least the attack box's half width, even for a target below its
            // centre.
            return {dx, std::max(dy, attack.half.x), 0};
        default:
            return attack.dir;
    }
}

// What an exchange of blows (a clash, or an attack on a guard box that does not guard) writes
// into one side's record.
void exchangeInto(LReceivedHit& r, const AttackEntry& other, const LVec3& ownCentre,
                  const LVec3& hitPoint) {
    // Leaves reactionKind and duration to the caller, but sets the force that stagger computes its
    // duration from, so it has to run before settleExchange.
    r.pushDir = knockDirection(other, ownCentre);
    r.sourceCentre = other.centre;
    r.hitPoint = hitPoint;
    // A red power of 1000 gives force 1.
    r.force = float(other.redPower) / 2000 + 0.5f;
}

// Force 1 gives 20 steps.
void stagger(LReceivedHit& r) {
    r.reactionKind = kReactionStaggered;
    r.duration = std::uint16_t(int(r.force / 0.1f * 2));
}

// Stronger by more than twice: 17 for the stronger, 11 (staggered) for the weaker; else both 11.
void settleExchange(LReceivedHit& ra, int redA, LReceivedHit& rb, int redB) {
    // Exactly double is not enough: 100 against 200 staggers both, 100 against 201 staggers only
    // the weaker.
    if (redA * 2 < redB) {
        stagger(ra);
        rb.reactionKind = kReactionUnaffected;
    } else if (redB * 2 < redA) {
        ra.reactionKind = kReactionUnaffected;
        stagger(rb);
    } else {
        stagger(ra);
        stagger(rb);
    }
}

void shareHitStop(LHit& a, LHit& b, int framesA, int framesB) {
    // One side that takes hit-stop is enough to stop both, for the mean of the two frame counts: 6
    // and 9 give 7.5.
    const bool takes = (a.boxKinds & kTakesHitStop) || (b.boxKinds & kTakesHitStop);
    a.hitStop = b.hitStop = takes ? float(framesA + framesB) / 2 : 0;
    setShake(a);
    setShake(b);
}

bool onGround(const LHit& o) {
    return (o.contactFlags & kContactOnGround) != 0;
}

// Guard damage of a blocked attack; true when the guard broke.
bool chargeGuardGauge(LHit& guardOwner, const AttackEntry& attack) {
    // Only characters have a gauge; the guard of any other object never breaks.
    LCharacter* c = asCharacter(&guardOwner);
    if (!c) return false;
    const int defence = c->stats[kStatDefence];
    // Real power 80 against defence 8 adds 640 / 16 = 40. Even the weakest blow adds 1.
    const int gain = std::max(1, attack.realPower * 8 / (defence + 8));
    const int gauge = c->guardGauge + gain;
    if (gauge <= 99) {
        c->guardGauge = std::uint16_t(gauge);
        return false;
    }
    // In the air the gauge waits at 99, so the next blow taken on the ground breaks the guard.
    if (!onGround(guardOwner)) {
        c->guardGauge = 99;
        return false;
    }
    c->guardGauge = 0;
    return true;
}

void chargeGuardSkill(LHit& guardOwner, LReceivedHit& r, const AttackEntry& attack) {
    // A power of 0 counts as 1 here.
    const int red = attack.redPower ? attack.redPower : 1;
    const int real = attack.realPower ? attack.realPower : 1;
    int mp = guardOwner.mp;
    // Magic goes partly through the guard: powers of 100 and 100 add 20 red and 10 real to the
    // sums and give 12 mp. Any other attribute with real power 100 adds no damage here and gives
    // 25 mp.
    if (attack.attribute == kAttributeMagic) {
        r.redSum = add16(r.redSum, std::max(10, red / 5));
        r.realSum = add16(r.realSum, real / 10);
        mp += std::max(1, real / 4) / 2;
    } else {
        mp += real / 4;
    }
    guardOwner.mp = std::int16_t(std::min<int>(mp, guardOwner.maxMp));
}

void raiseShakeForHit(int red, int strength) {
    // A hit of strength 0 with red below 50 leaves the camera still.
    if (strength != 0 && red < 50)
        stageWorld().view().raiseCameraShake(0.1f, 0.1f / 30);
    else if (strength != 0)
        stageWorld().view().raiseCameraShake(0.2f, 0.2f / 30);
    else if (red >= 50)
        stageWorld().view().raiseCameraShake(0.05f, 0.05f / 30);
}

}  // namespace

// In versus, teams 10 to 13 belong to teams 0 to 3, so 12 sides with 2. Otherwise team 9 sides
// with each of 0 to 3, while those four stay apart from one another unless their numbers are
// equal.
bool sameSide(int t, int u, bool versus) {
    if (t == u) return true;
    if (versus) return (t >= 10 && t <= 13 && u == t - 10) || (u >= 10 && u <= 13 && t == u - 10);
    return (t <= 3 && t >= 0 && u == 9) || (u <= 3 && u >= 0 && t == 9);
}

bool HitPassContext::oneSide(int t, int u) const {
    // Only teams 0 to 3 are mapped; others keep their number. With slotSides {0, 0, 1, 1}, teams 0
    // and 1 become one side.
    const auto side = [this](int team) {
        return team >= 0 && team < int(slotSides.size()) ? slotSides[std::size_t(team)] : team;
    };
    return sameSide(side(t), side(u), versus);
}

void clashPair(AttackEntry& a, AttackEntry& b, LHit* oa, LHit* ob, const HitPassContext& context) {
    if (!oa || !ob || oa == ob || context.oneSide(oa->currentTeam, ob->currentTeam)) return;
    if (!takesPart(a) || !takesPart(b) || intangible(*oa) || intangible(*ob)) return;
    const int slotA = slotOf(*oa), slotB = slotOf(*ob);
    // Both attacks must still be armed against the other's owner; if either is spent, there is no
    // clash at all.
    if (!oa->hitHistoryTest(a.recordIndex, slotB) || !ob->hitHistoryTest(b.recordIndex, slotA))
        return;
    if (boxesSeparated(a, b)) return;
    // Spent only after the overlap is confirmed, so a near miss leaves both attacks armed.
    oa->hitHistoryClear(a.recordIndex, slotB);
    ob->hitHistoryClear(b.recordIndex, slotA);
    ++oa->hitsDealt;
    ++ob->hitsDealt;
    LReceivedHit& ra = oa->records[a.recordIndex & 3];
    LReceivedHit& rb = ob->records[b.recordIndex & 3];
    ra.clashPartner = ob->handle;
    rb.clashPartner = oa->handle;
    ra.contactBits |= kContactClash;
    rb.contactBits |= kContactClash;
    shareHitStop(*oa, *ob, a.hitStopFrames, b.hitStopFrames);
    const LVec3 point = overlapCentre(a.centre, a.half, b.centre, b.half);
    exchangeInto(ra, b, a.centre, point);
    exchangeInto(rb, a, b.centre, point);
    // settleExchange sets a duration only for a staggered side, so the unaffected one must start
    // from 0 or it would keep an older value.
    ra.duration = rb.duration = 0;
    // Doubled after shareHitStop has set the shake step from the single value, so the shake fades
    // in about half the stop.
    oa->hitStop *= 2;
    ob->hitStop *= 2;
    settleExchange(ra, a.redPower, rb, b.redPower);
    // Each side takes an eighth of the other's power: 100 adds 12.
    ra.redSum = add16(ra.redSum, b.redPower >> 3);
    ra.realSum = add16(ra.realSum, b.realPower >> 3);
    rb.redSum = add16(rb.redSum, a.redPower >> 3);
    rb.realSum = add16(rb.realSum, a.realPower >> 3);
    stageWorld().effects().swordImpact(point, float((a.redPower + b.redPower) / 2) / 600 + 0.2f);
    // Changes the pool entry itself, so later pairs that read b see one frame. The order in which
    // a resolver passes a and b therefore matters.
    b.hitStopFrames = 1;
}

// A guard box works in two ways: with guardState set it blocks the attack, otherwise the meeting
// is settled like a clash. The common part runs first and the branches then overwrite some of its
// results.
void guardPair(const AttackEntry& attack, const AttackEntry& guard, LHit* attacker,
               LHit* guardOwner, const HitPassContext& context) {
    if (!attacker || !guardOwner || attacker == guardOwner) return;
    if (context.oneSide(attacker->currentTeam, guardOwner->currentTeam) || !takesPart(attack))
        return;
    const bool guarding = guardOwner->guardState != 0;
    // An intangible owner can still be met while it is guarding.
    if (intangible(*attacker) || (intangible(*guardOwner) && !guarding)) return;
    const int guardSlot = slotOf(*guardOwner);
    if (!attacker->hitHistoryTest(attack.recordIndex, guardSlot) || boxesSeparated(attack, guard))
        return;
    // Only the attacker's history is spent; the guard box stays ready for other attacks.
    attacker->hitHistoryClear(attack.recordIndex, guardSlot);
    ++attacker->hitsDealt;
    LReceivedHit& ra = attacker->records[attack.recordIndex & 3];
    LReceivedHit& rg = guardOwner->records[guard.recordIndex & 3];
    ra.guardMet = guardOwner->handle;
    ra.contactBits |= kContactMetGuard;
    rg.guardedFrom = attacker->handle;
    rg.contactBits |= kContactGuarded;
    shareHitStop(*attacker, *guardOwner, attack.hitStopFrames, guard.hitStopFrames);
    const LVec3 point = overlapCentre(attack.centre, attack.half, guard.centre, guard.half);
    exchangeInto(ra, guard, attack.centre, point);
    exchangeInto(rg, attack, guard.centre, point);
    if (guarding) {
        ra.reactionKind = kReactionUnaffected;
        rg.reactionKind = kReactionGuarded;
        // Replaces the force exchangeInto derived from red power with the attack's own.
        rg.force = attack.force;
        rg.duration = attack.duration;
        attacker->hitStop = guardOwner->hitStop = attack.hitStopFrames;
        // The attribute test comes first because chargeGuardGauge changes the gauge: magic must
        // not fill it. A broken guard staggers for at least 60 steps.
        if (attack.attribute != kAttributeMagic && chargeGuardGauge(*guardOwner, attack)) {
            rg.reactionKind = kReactionStaggered;
            rg.duration = std::max<std::uint16_t>(rg.duration, 60);
        }
        stageWorld().effects().guardMark(point, attacker->position.x < guardOwner->position.x,
                                         attack.redPower);
    } else {
        settleExchange(ra, attack.redPower, rg, guard.redPower);
        attacker->hitStop *= 2;
        guardOwner->hitStop *= 2;
        stageWorld().effects().swordImpact(point, float(attack.redPower) / 600 + 0.2f);
    }
    rg.chipFlag = attack.chipFlag;
    ra.redSum = add16(ra.redSum, guard.redPower >> 3);
    ra.realSum = add16(ra.realSum, guard.realPower >> 3);
    // Runs for both branches, so an object that meets an attack with its guard box gains mp even
    // when it is not guarding.
    chargeGuardSkill(*guardOwner, rg, attack);
    rg.statusKind = attack.statusKind;
    rg.attribute = attack.attribute;
}

void bodyPair(const AttackEntry& attack, const BodyEntry& body, LHit* attacker, LHit* target,
              const HitPassContext& context) {
    // An intangible target is reached only through its guard boxes (pass 2).
    if (!attacker || !target || attacker == target || target->currentTeam == kTeamUntouchable ||
        intangible(*target))
        return;
    // The thrower test is separate because a shot can be on another side than its owner.
    if (context.oneSide(attacker->currentTeam, target->currentTeam) || thrownBy(*attacker, *target))
        return;
    const int targetSlot = slotOf(*target);
    // The bit may already have been cleared by a clash or guard between the same two objects.
    if (!attacker->hitHistoryTest(attack.recordIndex, targetSlot) || boxesSeparated(attack, body))
        return;
    attacker->hitHistoryClear(attack.recordIndex, targetSlot);
    ++attacker->hitsDealt;
    ++target->hitsTaken;
    LReceivedHit& ra = attacker->records[attack.recordIndex & 3];
    LReceivedHit& rt = target->records[body.recordIndex & 3];
    ra.hitTarget = target->handle;
    ra.contactBits |= kContactHit;
    rt.hitBy = attacker->handle;
    rt.contactBits |= kContactWasHit;

    std::int16_t red = attack.redPower, real = attack.realPower;
    const bool doubles = (attacker->boxKinds & kDealsDouble) != 0;
    int strength = doubles ? 2 : 0;
    if (doubles) red = double16(red), real = double16(real);
    // The steps run in order and truncate: red 75 with both boxKinds bits becomes 150, then 75,
    // and a lock-on makes it 150 again.
    if (target->boxKinds & kTakesHalf) red = std::int16_t(red / 2), real = std::int16_t(real / 2);
    if (attacker->lockOnTarget == target->handle) {
        red = double16(red), real = double16(real);
        // Lock-on alone gives strength 1; a double dealer stays at 2.
        strength = doubles ? 2 : 1;
    }

    // Here the target alone decides whether both stop, and only the target shakes.
    attacker->hitStop = target->hitStop =
        (target->boxKinds & kTakesHitStop) ? attack.hitStopFrames : 0;
    setShake(*target);
    const LVec3 point = overlapCentre(attack.centre, attack.half, body.centre, body.half);
    rt.pushDir = knockDirection(attack, body.centre);
    rt.sourceCentre = attack.centre;
    rt.hitPoint = point;
    rt.force = attack.force;
    rt.duration = attack.duration;
    rt.reactionKind = attack.reactionKind;
    rt.chipFlag = attack.chipFlag;
    rt.statusKind = attack.statusKind;
    rt.attribute = attack.attribute;
    rt.redSum = add16(rt.redSum, red);
    rt.realSum = add16(rt.realSum, real);
    // The record is complete by now, so a hit without red power still causes its reaction; it only
    // lacks camera shake and burst.
    if (red < 1) return;
    raiseShakeForHit(red, strength);
    if (attack.attribute <= 1)
        stageWorld().effects().hitBurst(attack.attribute, strength, point,
                                        std::clamp(float(red) / 300 + 0.2f, 0.5f, 5.0f));
}

namespace {

// The bits are added, so a character squeezed from both sides carries 0x40 and 0x80 together.
void markPushed(LHit& o, bool rightOfOther) {
    if (!asCharacter(&o)) return;
    o.contactFlags |= 0x08;
    o.contactFlags |= rightOfOther ? 0x80 : 0x40;
}

// Apart along x or z, whichever overlap is smaller, by the overlap + 0.001, shared by the sides
// that may move.
void pushApart(const PushEntry& a, const PushEntry& b, LHit& oa, LHit& ob) {
    const float overlapX = a.half.x + b.half.x - std::fabs(a.centre.x - b.centre.x);
    const float overlapZ = a.half.z + b.half.z - std::fabs(a.centre.z - b.centre.z);
    const bool alongX = overlapX <= overlapZ;
    // Boxes that merely touch still count as meeting, so the extra 0.001 is needed to part them.
    // Half widths 1 and 1 with centres 1.5 apart overlap by 0.5, and two movable sides go 0.2505
    // each.
    const float distance = (alongX ? overlapX : overlapZ) + 0.001f;
    const bool moveA = !(a.pushFlags & kPushFixed), moveB = !(b.pushFlags & kPushFixed);
    if (!moveA && !moveB) return;
    const float shareA = moveA && moveB ? distance / 2 : moveA ? distance : 0;
    const float shareB = distance - shareA;
    // On equal centres a counts as first, so the two still part in opposite directions.
    const bool aFirst = alongX ? a.centre.x <= b.centre.x : a.centre.z <= b.centre.z;
    const float sign = aFirst ? -1.0f : 1.0f;
    // Only the objects' positions move; the entries keep their centres, so later pairs in the pass
    // measure from the boxes as they were entered.
    float& pa = alongX ? oa.position.x : oa.position.z;
    float& pb = alongX ? ob.position.x : ob.position.z;
    if (moveA) {
        pa += sign * shareA;
        markPushed(oa, a.centre.x > b.centre.x);
    }
    if (moveB) {
        pb -= sign * shareB;
        markPushed(ob, b.centre.x > a.centre.x);
    }
}

// Each side that may move goes a quarter of the remaining x overlap away from the other.
void pushApartX(const PushEntry& a, const PushEntry& b, LHit& oa, LHit& ob) {
    // Half widths 1 and 1 at distance 1 overlap by 1: each side goes 0.25, leaving half the
    // overlap for later steps.
    const float distance = std::max(std::fabs(a.centre.x - b.centre.x), 0.001f);
    const float step = (a.half.x + b.half.x - distance) / 4;
    const float sign = a.centre.x <= b.centre.x ? -1.0f : 1.0f;
    if (!(a.pushFlags & kPushFixed)) oa.position.x += sign * step;
    if (!(b.pushFlags & kPushFixed)) ob.position.x -= sign * step;
}

// Such a pair is dropped before any record is written, so neither side learns of the contact.
bool itemMeetsComputer(LHit& a, LHit& b) {
    auto computer = [](LHit& o) {
        const LCharacter* c = asCharacter(&o);
        return c && c->controller > kControllerLastPlayer;
    };
    return (a.kind() == ObjectKind::Item && computer(b)) ||
           (b.kind() == ObjectKind::Item && computer(a));
}

}  // namespace

void pushPair(const PushEntry& a, const PushEntry& b, LHit* oa, LHit* ob,
              const HitPassContext& context) {
    // Compares the teams directly instead of asking oneSide, so allies with different team numbers
    // still push each other. No history is involved, and the contact repeats in each resolution
    // while the boxes meet.
    if (!oa || !ob || oa->currentTeam == ob->currentTeam || boxesSeparated(a, b)) return;
    if (itemMeetsComputer(*oa, *ob)) return;
    LReceivedHit& ra = oa->records[a.recordIndex & 3];
    LReceivedHit& rb = ob->records[b.recordIndex & 3];
    ra.pushPartner = ob->handle;
    rb.pushPartner = oa->handle;
    ra.contactBits |= kContactPush;
    rb.contactBits |= kContactPush;
    // Tested after the records are written: the contact is reported even when nobody may move.
    if (((a.pushFlags | b.pushFlags) & kPushNone) || context.frozen) return;
    if ((a.pushFlags | b.pushFlags) & kPushSmallerAxis)
        pushApart(a, b, *oa, *ob);
    else
        pushApartX(a, b, *oa, *ob);
}
