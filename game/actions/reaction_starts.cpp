// Starts of the reactions to hits, the down poses, getting up and the defeat.
#include <algorithm>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/objects/angle_ops.h"
#include "game/objects/display_node.h"
#include "game/objects/landing_sounds.h"
#include "game/shots/effect_spawners.h"

namespace {

int framesOf(int frames, float distance) {
    return pushFrameCount(frames, distance);
}

// A push toward where the character faces comes from behind (x of exactly 0 included).
bool pushFromBehind(const LCharacter& c, float x) {
    return c.facingLeft() ? x <= 0 : x >= 0;
}

void startFlinch(LCharacter& c, int frames, float x, float z, float force, bool high) {
    const float distance = c.knockFactor * force;
    beginAction(c, true);
    c.actionNumber = kActFlinch;
    // The band picks a stronger animation for a longer push: a distance of 1.5 is band 1, giving
    // 5510 for a high flinch and 5210 for a low one. A push from behind uses 5710 for every
    // strength.
    const int band = distance <= 0.5f ? 0 : distance <= 2 ? 1 : 2;
    if (pushFromBehind(c, x))
        c.animId = 5710;
    else
        c.animId = std::uint16_t((high ? 5410 : 5110) + 100 * band);
    c.knockBackDir = normalised({x, 0, z});
    int n = framesOf(frames, distance);
    // Only the high flinch is held to 1 to 120 frames; the low one keeps the computed count.
    if (high) n = std::clamp(n, 1, 120);
    storePush(c, n, distance);
}

// Pose values: 1 A, 3 A upward, 0 B, 2 B upward.
void startFlight(LCharacter& c, std::uint16_t action, int frames, LVec3 dir, float distance,
                 std::uint16_t side, bool poseA) {
    beginAction(c, true);
    c.actionNumber = action;
    const float elevation = angleOfVector(dir.x, dir.y);
    // A direction within 30 degrees of straight up counts as upward and takes the upward pose of
    // its kind: pose A then shows 7210 instead of 5810, pose B 7310 instead of 5910.
    const bool upward = elevation >= 60 * kDegree && elevation <= 120 * kDegree;
    const int pose = poseA ? (upward ? 3 : 1) : (upward ? 2 : 0);
    static constexpr std::uint16_t kAnims[4] = {5910, 5810, 7310, 7210};
    c.animId = kAnims[pose];
    c.work.pose = pose;
    c.knockBackDir = normalised(dir);
    storePush(c, framesOf(frames, distance), distance);
    c.work.count = 0;
    c.work.side = side;
    // The flying-body flag is set, and the hit history rearmed, only when no hit stop is running;
    // during a hit stop the flag is taken off.
    if (c.hitStop <= 0) {
        c.charaFlags |= kCharaFlyingBody;
        c.rearmHitHistory();
    } else {
        c.charaFlags &= ~kCharaFlyingBody;
    }
}

// Picks the cry by type: listed types share a scream by group, five types stay silent, and the
// rest play a sound cue of their own through the presentation.
void defeatCry(LCharacter& c) {
    switch (c.typeId) {
        case 21:
        case 23:
        case 39:
        case 44:
        case 48:
        case 49:
            return playSound(kSeScreamLarge);
        case 20:
        case 25:
        case 41:
        case 42:
        case 45:
        case 46:
        case 47:
            return playSound(kSeScreamMiddle);
        case 24:
        case 26:
        case 40:
            return playSound(kSeScreamSmall);
        case 19:
        case 29:
        case 43:
            return playSound(kSeScreamBee);
        case 22:
        case 28:
            return playSound(kSeScreamSlime);
        case 30:
        case 31:
        case 33:
        case 37:
        case 38:
            return;
        default:
            objectPresentation().playFrameSoundCue(c, 2, 30);
    }
}

}  // namespace

void setFlinchHighAction(LCharacter& c, int frames, float pushX, float pushZ, float force) {
    startFlinch(c, frames, pushX, pushZ, force, true);
}

void setFlinchLowAction(LCharacter& c, int frames, float pushX, float pushZ, float force) {
    startFlinch(c, frames, pushX, pushZ, force, false);
}

void setFlinchRecoverAction(LCharacter& c) {
    // The animation is carried over from the flinch, so it has to be read before the new action
    // begins.
    const std::uint16_t anim = c.animId;
    beginActionAs(c, kActFlinchRecover, anim);
    // A flinch animation ending in 10 moves to its recovery, ten higher: 5410 becomes 5420.
    // Numbers outside 5110 to 5710 stay as they are.
    if (anim % 100 == 10 && anim >= 5110 && anim <= 5710) c.animId = std::uint16_t(anim + 10);
}

void setKnockBackAction(LCharacter& c, int frames, float x, float y, float z, float force) {
    const float distance = c.knockFactor * force;
    beginAction(c, true);
    c.actionNumber = kActKnockBack;
    c.animId = 7110;
    c.knockBackDir = normalised({x, y, z});
    storePush(c, framesOf(frames, distance), distance);
}

void setBlownAwayAAction(LCharacter& c, int frames, float x, float y, float z, float force,
                         std::uint16_t side) {
    startFlight(c, kActBlownAway, frames, {x, y, z}, c.knockFactor * force, side, true);
}

void setBlownAwayBAction(LCharacter& c, int frames, float x, float y, float z, float force,
                         std::uint16_t side) {
    startFlight(c, kActBlownAway, frames, {x, y, z}, c.knockFactor * force, side, false);
}

void setThrownAction(LCharacter& c, int frames, float x, float y, float z, ObjectHandle target,
                     float force, std::uint16_t side) {
    LVec3 dir{x, y, z};
    LCharacter* t = asCharacter(lookupObject(target));
    // A live target other than the character itself replaces the given push: the flight goes
    // toward it for 90 frames with force 15. Without one the caller's values are used, and here
    // force is not scaled by knockFactor as it is for the blown-away actions.
    if (t && t != &c) {
        dir = {t->position.x - c.position.x, t->position.y - c.position.y,
               t->position.z - c.position.z};
        frames = 90;
        force = 15;
    }
    startFlight(c, kActThrown, frames, dir, force, side, true);
    // Overrides the pose startFlight chose, so a throw upward also shows the plain pose A; animId
    // and work.pose must change together.
    c.animId = 5810;
    c.work.pose = 1;
    // Contact marks left in the first record from before the throw are dropped.
    c.records[0].contactBits &= ~(kContactClash | kContactMetGuard | kContactHit);
}

void setLaunchAction(LCharacter& c) {
    beginActionAs(c, kActLaunch, 5820);
    c.velocity = {0, 0.09f, 0};
}

void setBounceAction(LCharacter& c) {
    playBounceSound(c);
    // Both are saved before the new action begins, because the pose and the rebound below depend
    // on how the character was flying.
    const std::uint16_t anim = c.animId;
    const LVec3 v = c.velocity;
    beginAction(c, true);
    c.actionNumber = kActBounce;
    // Of the two flight kinds, these four animations belong to pose A; any other number bounces as
    // pose B.
    const bool poseA = anim == 5810 || anim == 5820 || anim == 7210 || anim == 7230;
    c.animId = poseA ? 5830 : 5930;
    c.work.pose = poseA ? 1 : 0;
    c.work.word = 0;
    c.work.word2 = 1;
    const std::uint8_t f = c.contactFlags;
    // The floor and ceiling are tested first, so in a corner they win over the walls. They halve
    // the speed and reverse y: (0.2, -0.4, 0) becomes (0.1, 0.2, 0). The side walls only stop x.
    if (f & (kContactOnGround | kContactCeiling)) {
        c.velocity = {v.x / 2, -v.y / 2, v.z / 2};
    } else if (f & (kContactRightWall | kContactLeftWall)) {
        c.velocity = {0, v.y, v.z};
    } else if (f & kContactFrontWall) {
        // The sign is fixed instead of reversed, so the front wall sends the body toward negative
        // z and the back wall toward positive z, whichever way it was moving.
        c.velocity = {v.x, v.y, -0.5f * std::fabs(v.z)};
    } else if (f & kContactBackWall) {
        c.velocity = {v.x, v.y, 0.5f * std::fabs(v.z)};
        spawnSmokeRingEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth);
    } else {
        // With no contact flag set, the body goes back the way it came at half speed.
        c.velocity = {-v.x / 2, -v.y / 2, -v.z / 2};
    }
}

void setCollapseAction(LCharacter& c) {
    beginActionAs(c, kActCollapse, c.typeId == 17 ? 6020 : 6010);
    c.work.word = 0;
}

void setDownAAction(LCharacter& c) {
    playBounceSound(c);
    spawnSmokeRingEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth);
    beginActionAs(c, kActDownA, 5850);
    c.work.word = 0;
}

void setDownBAction(LCharacter& c) {
    if (c.typeId != 28) playBounceSound(c);
    spawnSmokeRingEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth);
    beginActionAs(c, kActDownB, 5950);
    c.work.word = 0;
}

void killCharacter(LCharacter& c) {
    // Objects of another class skip the collapse and the flight and are defeated at once.
    if (c.objectClass != 0) return setDefeatedAction(c);
    countDefeat(c);
    if (c.hp > 0) {
        // The lower limit is moved down first, otherwise the clamp below would hold hp up. With hp
        // 1000 and lowerHp 0, lowerHp becomes -15000 and hp -14000.
        c.lowerHp = std::int16_t(std::min<int>(std::int16_t(c.lowerHp - 15000), c.hp));
        const int hp = std::int16_t(c.hp - 15000);
        c.hp = std::int16_t(std::max<int>(std::min<int>(hp, c.maxHp), c.lowerHp));
        setCollapseAction(c);
    } else if (c.actionNumber != kActBlownAway) {
        // A character whose hp has already run out is thrown straight up instead of collapsing,
        // unless it is already being blown away.
        setBlownAwayBAction(c, 0, 0, 0.03f, 0, 1.92f, c.currentTeam);
    }
    c.boxKinds &= ~kScriptedBoxKinds;
    c.lockOnTarget = 0;
}

void setDefeatedAction(LCharacter& c) {
    countDefeat(c);
    const std::uint16_t anim = c.animId;
    // The two down poses change to their defeated form, 5850 to 5860 and 5950 to 5960; any other
    // animation carries on.
    beginActionAs(c, kActDefeated, anim == 5850 ? 5860 : anim == 5950 ? 5960 : anim);
    c.boxKinds &= ~kScriptedBoxKinds;
    c.work.word = 0;
    c.work.word2 = 0;
    c.work.float2 = 0;
    c.lockOnTarget = 0;
    setWordFloat(c.work.float1, c.animePlayer.frameRect[3]);
    // Objects of another class show animation 20 and give no cry.
    if (c.objectClass != 0)
        c.animId = 20;
    else
        defeatCry(c);
}

void setRecoverAction(LCharacter& c) {
    // Shares its animation with setGetUpAAction; the action number alone tells them apart.
    beginActionAs(c, kActRecover, 5870);
}

void setGetUpAAction(LCharacter& c) {
    beginActionAs(c, kActGetUp, 5870);
}

void setGetUpBAction(LCharacter& c) {
    beginActionAs(c, kActGetUp, 5970);
}

void setDizzyAction(LCharacter& c, int frames) {
    // A character that is already dizzy keeps its first count, so repeated hits do not restart or
    // lengthen it.
    if (c.actionNumber == kActDizzy) return;
    beginActionAs(c, kActDizzy, 5610);
    c.work.word = frames;
}

void setPetrifyAction(LCharacter& c, int frames) {
    // The action is switched by hand without beginAction, so animId stays on the pose the
    // character was caught in; the hit history and the frame count are therefore reset here.
    c.rearmHitHistory();
    c.work.word = frames;
    c.actionNumber = kActPetrified;
    c.actionFrame = 0;
}

void setAirRecoverAction(LCharacter& c) {
    beginAction(c, true);
    c.actionNumber = kActAirRecover;
    c.animId = 7120;
    c.work.word = 0;
}

LVec3 normalised(LVec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back unchanged instead of being divided by zero; (3, 4, 0) becomes (0.6,
    // 0.8, 0).
    if (length != 0) v = {v.x / length, v.y / length, v.z / length};
    return v;
}

void storePush(LCharacter& c, int frames, float distance) {
    // The frame count goes into both words and the distance into float1 as a float, so a caller
    // that needs these fields for something else must write them after this call.
    c.work.word2 = frames;
    c.work.word = frames;
    setWordFloat(c.work.float1, distance);
}
