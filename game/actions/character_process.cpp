// The hit intake of every character: guard contacts, damage, statuses and the reaction.
#include <algorithm>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/ai_control.h"
#include "game/actions/common_actions.h"
#include "game/actions/effect_cues.h"
#include "game/objects/angle_ops.h"
#include "game/objects/damage.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr float kBlowAwayForce = 1.92f;

int damageOf(const LCharacter& c, const LReceivedHit& r, int power) {
    // Attribute 3 is resisted by the mind stat, every other attribute by defence.
    const int defence = r.attribute == 3 ? c.stats[kStatMind] : c.stats[kStatDefence];
    return computeDamage(power, r.statusKind, c.stats.affinity, r.attribute, c.stats.cls, defence);
}

// The statusGuards bit that wards off a status kind (0: none).
std::uint8_t statusGuardBit(int kind) {
    switch (kind) {
        case 2:
            return 0x40;
        case 3:
            return 0x10;
        case 4:
            return 0x20;
        case 6:
            return 0x80;
        case 7:
            return 0x08;
        default:
            return 0;
    }
}

bool guardedAgainst(const LCharacter& c, int kind) {
    // A kind without a bit gives 0 here, so it can never be guarded, whatever statusGuards holds.
    return (c.statusGuards & statusGuardBit(kind)) != 0;
}

bool inReaction(const LCharacter& c) {
    return c.actionNumber >= kFirstReaction && c.actionNumber <= kLastReaction;
}

void countHit(LCharacter& c) {
    // Must run before the reaction starts: the old action number tells whether this hit continues
    // a chain or opens a new one at 1.
    if (!inReaction(c)) {
        c.hitCount = 1;
        return;
    }
    ++c.hitCount;
    if (c.hitCountShown >= 8) {
        showHitCount(c, c.hitCount);
        c.hitCountShown = 0;
    }
}

bool slayerDoubles(const LCharacter& c, const LHit& attacker, const LCharacter* ac) {
    // Any one match is enough. The stage and level rules need a character as the attacker, so a
    // shot cannot meet them, and equal levels satisfy neither level rule.
    const std::uint8_t bits = attacker.slayerBits;
    const int cls = c.stats.cls;
    if ((bits & 0x01) && cls == 8) return true;
    if (ac && (bits & 0x02) && (c.stageKinds & 0x18)) return true;
    if (ac && (bits & 0x04) && ac->level < c.level) return true;
    if (ac && (bits & 0x08) && ac->level > c.level) return true;
    return (bits & 0x10) && cls == 6;
}

void hitDamages(const LCharacter& c, const LReceivedHit& r, const LHit& attacker,
                const LCharacter* ac, int& red, int& real) {
    red = damageOf(c, r, r.redSum);
    real = damageOf(c, r, r.realSum);
    const bool doubled = slayerDoubles(c, attacker, ac);
    // Several matching slayer bits still double only once. Doubling comes before the halving
    // below, so 15 goes to 30 and back to 15, while an undoubled 15 drops to 7.
    if (doubled) red *= 2, real *= 2;
    const bool tankSlayer = (attacker.slayerBits & 0x20) != 0;
    // Class 7 halves attributes 0 and 1 unless the attacker carries bit 0x20. That bit only
    // prevents the halving; it does not double.
    if (c.stats.cls == 7 && !tankSlayer && r.attribute <= 1) {
        red /= 2;
        real /= 2;
        spawnMetalImpactEffect(r.hitPoint.x, r.hitPoint.y, r.hitPoint.z, 1);
    }
    const bool spark = doubled || (tankSlayer && c.stats.cls == 7);
    if (spark && !(c.typeId >= 62 && c.typeId <= 79)) showCriticalSpark(r.hitPoint);
}

void takeHp(LCharacter& c, LHit& attacker, int red, int real) {
    // Each damage counts as at least 1, even where the class halving gave 0.
    const int r = std::max(red, 1), d = std::max(real, 1);
    int lower = std::min<int>(std::int16_t(c.lowerHp - r), c.hp);
    // Red damage beyond lowerHp comes out of hp. With hp 50, lowerHp 10, red 30 and real 5, lower
    // is -20, hp falls to 30 and lowerHp to 0, and the real damage then leaves 25.
    if (lower < 0) {
        c.hp = std::int16_t(std::max(std::min<int>(c.hp + lower, c.maxHp), lower));
        lower = 0;
    }
    c.lowerHp = std::int16_t(lower);
    // lowerHp is the floor for real damage: hp 50, lowerHp 38 and real 30 give 38, not 20. So hp
    // reaches 0 only once lowerHp is 0.
    c.hp = std::int16_t(std::max<int>(std::min<int>(c.hp - d, c.maxHp), c.lowerHp));
    // Both sides gain a fifth of the red damage in whole numbers: 12 gives 2, anything under 5
    // gives nothing.
    c.mp = std::int16_t(std::min<int>(c.maxMp, c.mp + r / 5));
    attacker.mp = std::int16_t(std::min<int>(attacker.maxMp, attacker.mp + r / 5));
}

void restartStatuses(LCharacter& c, std::int16_t LCharacter::*kept) {
    c.statusTick = 0;
    for (std::int16_t LCharacter::*t :
         {&LCharacter::burnTimer, &LCharacter::shockTimer, &LCharacter::petrifyTimer,
          &LCharacter::darknessTimer, &LCharacter::poisonTimer})
        if (t != kept && c.*t > 0) c.*t = 1;
}

// False when the step ends here: a new petrification, or any hit that starts no other status
// while the character is petrified (a reaction would end the petrify action while its timer runs).
bool takeStatus(LCharacter& c, const LReceivedHit& r) {
    const int kind = r.statusKind;
    const bool petrified = c.actionNumber == kActPetrified;
    // A guarded status still lets the hit cause its reaction, except on a petrified character.
    if (guardedAgainst(c, kind)) return !petrified;
    switch (kind) {
        case 2:
            playSound(kSeBonfire);
            // The timer is the hit's duration plus 60, so 40 gives 100. The team of 15 lasts until
            // something such as setIdleAction restores it.
            c.burnTimer = std::int16_t(r.duration + 60);
            c.currentTeam = 15;
            restartStatuses(c, &LCharacter::burnTimer);
            return true;
        case 3:
            // A second petrification neither lengthens nor restarts the running one.
            if (petrified) return false;
            c.petrifyTimer = std::int16_t(r.duration * 10);
            restartStatuses(c, &LCharacter::petrifyTimer);
            // Action and timer get the same length, duration 12 giving 120 for both. The false
            // result below keeps react from replacing this action.
            setPetrifyAction(c, r.duration * 10);
            return false;
        case 4:
            c.shockTimer = std::int16_t(r.duration + 30);
            c.currentTeam = 15;
            // The character is held for exactly as long as the shock timer is set.
            c.hitStop = float(r.duration + 30);
            restartStatuses(c, &LCharacter::shockTimer);
            return true;
        case 6:
            c.darknessTimer = 600;
            // This goes to the character that the darkened one has locked on to, not to the
            // darkened one itself.
            if (LCharacter* target = asCharacter(lookupObject(c.lockOnTarget)))
                releaseLockers(*target);
            restartStatuses(c, &LCharacter::darknessTimer);
            return true;
        case 7:
            c.poisonTimer = 600;
            restartStatuses(c, &LCharacter::poisonTimer);
            return true;
        default:
            return !petrified;
    }
}

bool nearlyLevel(const LVec3& push) {
    // Level means within one degree of either horizontal direction. Angles just below 0 appear
    // near 360, so that side needs its own test.
    const float a = angleOfVector(push.x, push.y);
    return a < 1 * kDegree || a > 359 * kDegree || (a > 179 * kDegree && a < 181 * kDegree);
}

void knockOrBlow(LCharacter& c, const LReceivedHit& r, LVec3 push, float force, bool high,
                 std::uint16_t side) {
    // A force of exactly kBlowAwayForce already blows away; only less than that knocks back.
    if (force < kBlowAwayForce)
        setKnockBackAction(c, r.duration, push.x, push.y, push.z, force);
    else if (high)
        setBlownAwayBAction(c, r.duration, push.x, push.y, push.z, force, side);
    else
        setBlownAwayAAction(c, r.duration, push.x, push.y, push.z, force, side);
}

void pulledReaction(LCharacter& c, const LReceivedHit& r, LHit& attacker, bool high) {
    LCharacter* puller = asCharacter(&attacker);
    // For a shot the pull goes to its owner. If neither resolves to a character, the hit's own
    // direction and force are used.
    if (!puller) puller = asCharacter(lookupObject(attacker.owner));
    LVec3 push = r.pushDir;
    float force = r.force;
    if (puller) {
        const float dx = puller->position.x - c.position.x;
        // The pull is no stronger than the distance to the puller. With force 3 and a gap of 2, 2
        // * 0.64 = 1.28 is left, which knocks back instead of blowing away.
        force = std::min(force, std::fabs(dx));
        push = {dx >= 0 ? 1.0f : -1.0f, 0, r.pushDir.z};
    }
    knockOrBlow(c, r, push, force * 0.64f, high, attacker.currentTeam);
}

void reactByKind(LCharacter& c, const LReceivedHit& r, LHit& attacker, bool high) {
    const LVec3& p = r.pushDir;
    switch (r.reactionKind) {
        case 0:
        case 1:
        case 2:
        case 8:
            // Flinching needs both the ground and a level push; in the air, or with a slanted
            // push, the same kinds go by force.
            if (onGround(c) && nearlyLevel(p)) {
                if (high)
                    setFlinchHighAction(c, r.duration, p.x, p.z, r.force);
                else
                    setFlinchLowAction(c, r.duration, p.x, p.z, r.force);
            } else {
                knockOrBlow(c, r, p, r.force, high, attacker.currentTeam);
            }
            break;
        case 3:
            setLaunchAction(c);
            break;
        case 4:
            // An airborne character is launched instead, and one already collapsing is not started
            // over.
            if (!onGround(c))
                setLaunchAction(c);
            else if (c.actionNumber != kActCollapse)
                setCollapseAction(c);
            break;
        case 9: {
            const LCharacter* ac = asCharacter(&attacker);
            // The throw is given the character the attacker has locked on to, or 0 when the
            // attacker is not a character.
            setThrownAction(c, r.duration, p.x, p.y, p.z, ac ? ac->lockOnTarget : 0, r.force,
                            attacker.currentTeam);
            break;
        }
        case 12:
        case 15:
            setDizzyAction(c, r.duration);
            break;
        case 14:
            // Pose B only from strictly below the top of the body.
            if (r.sourceCentre.y < c.position.y + c.typeParam->bodyHeight)
                setBlownAwayBAction(c, r.duration, p.x, p.y, p.z, r.force, attacker.currentTeam);
            else
                setBlownAwayAAction(c, r.duration, p.x, p.y, p.z, r.force, attacker.currentTeam);
            break;
        case 16:
            pulledReaction(c, r, attacker, high);
            break;
        default:
            break;
    }
}

void react(LCharacter& c, const LReceivedHit& r, LHit& attacker) {
    c.moveFlags |= kMoveStreamStop;
    const bool high = r.sourceCentre.y > c.position.y + c.typeParam->bodyHeight;
    // Type 17 ignores the reaction kind: it flinches on the ground and is knocked back in the air,
    // even by a force that would blow others away.
    if (c.typeId == 17) {
        const LVec3& p = r.pushDir;
        if (!onGround(c))
            setKnockBackAction(c, r.duration, p.x, p.y, p.z, r.force);
        else if (high)
            setFlinchHighAction(c, r.duration, p.x, p.z, r.force);
        else
            setFlinchLowAction(c, r.duration, p.x, p.z, r.force);
    } else {
        reactByKind(c, r, attacker, high);
    }
    // Death is tested after the reaction has been set, so killCharacter has the last word on the
    // action.
    if (c.hp < 1) killCharacter(c);
}

// Steps 3 to 11 of the intake for a resolved attacker.
void takeHit(LCharacter& c, LReceivedHit& r, LHit& attacker) {
    LCharacter* ac = asCharacter(&attacker);
    // Only a direct hit by a player's character reports its attacker; a shot has no character
    // here.
    if (ac && c.controller >= 5 && c.controller <= 8 && ac->controller <= kControllerLastPlayer)
        aiTakeAttacker(c, *ac);
    countHit(c);
    int red = 0, real = 0;
    hitDamages(c, r, attacker, ac, red, real);
    // A hit of attribute 4 whose status is guarded costs no hp and causes no reaction, though it
    // has been counted and its effects shown.
    const bool statusOnlyGuarded = r.attribute == 4 && guardedAgainst(c, r.statusKind);
    if (stageWorld().view().lockState() == 0 && c.colourSet != 7 && !statusOnlyGuarded)
        takeHp(c, attacker, red, real);
    // A victim against a wall sends the recoil to the attacker, away from that wall. The force is
    // capped at 3, so the recoil is at most 0.3; force 2 gives 0.2.
    if (c.contactFlags & kContactRightWall) attacker.recoilX = -std::min(r.force, 3.0f) / 10;
    if (c.contactFlags & kContactLeftWall) attacker.recoilX = std::min(r.force, 3.0f) / 10;
    // Status kind 1 strips the guard bit before it is tested below, so such a hit still brings its
    // reaction.
    if (r.statusKind == 1) c.statusGuards &= ~0x01;
    // Objects of another class lose hp but take no status and no reaction. A false result also
    // leaves lastHp as it was.
    if (c.objectClass == 0 && !takeStatus(c, r)) return;
    // This bit holds off only the reaction; damage and status have already been applied.
    if (c.statusGuards & 0x01) return;
    if (c.typeId == 67) actionServices().firePoisonShots(c);
    if (statusOnlyGuarded) return;
    if (c.objectClass == 0) react(c, r, attacker);
    c.lastHp = c.hp;
}

}  // namespace

void takeGuardContact(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    constexpr std::uint8_t kGuardContact = kContactClash | kContactMetGuard | kContactGuarded;
    if (!(r.contactBits & kGuardContact)) return;
    r.contactBits &= ~kGuardContact;
    // A guarded hit always takes at least 1, whatever its attribute (the body hit's intake does
    // not raise 0).
    const int red = std::max(damageOf(c, r, r.redSum), 1);
    const int real = std::max(damageOf(c, r, r.realSum), 1);
    if (r.reactionKind == kReactionGuarded) {
        if (r.chipFlag) {
            // As in takeHp, what lowerHp cannot cover comes out of hp: lowerHp 10 and red 12 take
            // 2 from hp, and the real damage follows. Without chipFlag the block costs nothing.
            const int lower = std::min<int>(c.lowerHp - red, c.hp);
            c.lowerHp = std::int16_t(lower);
            if (lower < 0) {
                c.addHp(lower);
                c.lowerHp = 0;
            }
            c.addHp(-real);
        }
        setGuardBlockAction(c, r.duration, r.pushDir.x, r.pushDir.y, r.force);
    } else if (r.reactionKind == kReactionStaggered) {
        // A crushed guard costs no hp here; the damages worked out above serve only the chip case.
        setGuardCrushAction(c, r.duration, r.pushDir.x, r.pushDir.y, r.force);
    }
}

bool commonCharacterProcess(LCharacter& c) {
    // Guard contacts come first, so when a body hit lands in the same step its reaction replaces
    // the block.
    takeGuardContact(c);
    LReceivedHit& r = c.records[0];
    if (r.contactBits & kContactWasHit) {
        // Cleared before the lookup, so a hit whose attacker is gone is dropped rather than tried
        // again.
        r.contactBits &= ~kContactWasHit;
        if (LHit* attacker = asHit(lookupObject(r.hitBy))) takeHit(c, r, *attacker);
    }
    // The bit lasts for one intake, so whatever grants it must set it again for the next.
    c.statusGuards &= ~0x01;
    return false;
}
