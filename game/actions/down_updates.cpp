// Updates of the collapse, the down poses, getting up, reviving, dizziness, petrification, the
// air recovery and the defeat, with the defeat check of every step.
#include <algorithm>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_updates_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/effect_cues.h"
#include "game/actions/generic_updates.h"
#include "game/actions/summon_state.h"
#include "game/objects/game_random.h"
#include "game/objects/item.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

// Tells which types rise into a guard: numbers up to 51 except 18. Getting up also needs L or R
// held for it, while a revive guards without asking for a key.
bool guardsAfterRising(const LCharacter& c) {
    return c.typeId <= 51 && c.typeId != 18;
}

void fallOrIdle(LCharacter& c) {
    if (onGround(c))
        setIdleAction(c);
    else
        setFallAction(c);
}

// Type 28 rolls on through three more down frames before it rises.
void rollOn(LCharacter& c) {
    // Ids run base, base + 10, + 11, + 12, so down A shows 5850, 5860, 5861, 5862, and the end of
    // 5862 starts get-up B. Down B does the same from 5950.
    const int base = c.actionNumber == kActDownA ? 5850 : 5950;
    if (!animationFinished(c)) return;
    if (c.animId == base + 12) return setGetUpBAction(c);
    c.animId = std::uint16_t(c.animId == base ? base + 10 : c.animId + 1);
    // The flag still belongs to the animation that just ended; left set, it could pass for the end
    // of the new one.
    c.frameInfo.animFinished = 0;
}

// Colour rises as alpha falls: t 30 gives 0.5 and 0.5, t 60 gives 1 and 0.
void fadeBody(LCharacter& c, int t) {
    if (t == 30) actionServices().fadeBodyNode(c);
    const float f = float(t) / 60;
    c.fadeRate = 0;
    c.blendMode = 2;
    c.colour = {f, f, f, 1 - f};
}

void breakingSound(const LCharacter& c) {
    switch (c.typeId) {
        case 62:
        case 64:
            return playSound(kSeBreakWoodBox);
        case 63:
        case 66:
            return playSound(kSeBreakWoodFence);
        case 67:
            return playSound(kSeBuryGround);
        case 68:
            return playSound(kSeLiftRock);
        default:
            return;
    }
}

void drop(LCharacter& c) {
    LActionServices& services = actionServices();
    const int kind = services.dropKind(c);
    if (kind == 0) return;
    // Kinds 7 to 12 are bombs; other non-zero kinds are used directly as the item number, placed
    // at the lane's depth rather than the body's own z.
    if (kind < 7 || kind >= 13) {
        const float z = stageWorld().view().laneDepth(c.laneIndex);
        spawnItem(std::uint16_t(kind), c.position.x, c.position.y, z);
        return;
    }
    // Even kinds are big, and kinds pair up by variant: 7 and 8 give 2, 9 and 10 give 4, 11 and 12
    // give 7. So kind 9 is a small bomb of variant 4.
    const bool big = kind % 2 == 0;
    const int variant = kind <= 8 ? 2 : kind <= 10 ? 4 : 7;
    const float side = c.facingLeft() ? -1.0f : 1.0f;
    const LVec3 from{c.position.x + side * (big ? 0.2f : 0.1f), c.position.y + 0.5f, c.position.z};
    // Without a lock-on target the aim is a point 0.1 ahead at the same height, which still gives
    // the throw a direction.
    LVec3 aim{from.x + side * 0.1f, from.y, from.z};
    if (const LCharacter* target = asCharacter(lookupObject(c.lockOnTarget)))
        aim = target->position;
    services.dropBomb(c, big, variant, from, aim);
}

}  // namespace

void updateCollapse(LCharacter& c) {
    c.position.y -= kProbeStep;
    // The animation's end is tested before the ground, so a body that loses both on one step still
    // takes its down pose, and updateDown can start the fall from there.
    if (animationFinished(c)) {
        const int t = c.typeId;
        if (t == 25 || t == 29 || t == 39 || t == 43 || t == 48)
            setDownBAction(c);
        else
            setDownAAction(c);
    } else if (!onGround(c)) {
        setFallAction(c);
    }
}

void updateDown(LCharacter& c) {
    c.position.y -= kProbeStep;
    // Without hp the body neither rises nor falls: it waits for the pose to end and is then
    // defeated. This comes before the type 28 branch, so that type cannot roll on to its feet when
    // dead.
    if (c.hp <= 0) {
        if (animationFinished(c)) setDefeatedAction(c);
        return;
    }
    if (c.typeId == 28) return rollOn(c);
    ++c.work.word;
    // A recover button gets up at once; otherwise the count must pass 120, which from 0 is the
    // 121st step. The get-up matches the pose, A to A and B to B.
    if (c.work.word > 120 || pressed(c, kRecoverButtons)) {
        if (c.actionNumber == kActDownA)
            setGetUpAAction(c);
        else
            setGetUpBAction(c);
    } else if (!onGround(c)) {
        setFallAction(c);
    }
}

void updateGetUp(LCharacter& c) {
    c.position.y -= kProbeStep;
    if (animationFinished(c)) {
        if (!guardsAfterRising(c) || !held(c, KEY_L | KEY_R)) return setIdleAction(c);
        // Double taps made while rising are dropped, since updateGuardStart would turn a completed
        // one into an evade.
        clearDoubleTaps(c);
        return setGuardStartAction(c);
    }
    if (!onGround(c)) setFallAction(c);
}

void updateRevive(LCharacter& c) {
    c.position.y -= kProbeStep;
    if (c.actionFrame == 1) {
        playSound(kSeHealAura);
        showReviveRings(c);
    }
    // The brightness climbs from 0 to 31/32 and starts over every 32 frames, so frame 48 gives
    // 0.5.
    const float g = float(c.actionFrame % 32) / 32;
    c.fadeRate = 0;
    c.blendMode = 2;
    c.colour = {g, g, g, 1};
    if (!animationFinished(c)) return;
    // The end puts back the character's own team and the scripted box kinds that updateDefeated
    // takes away, and resets the blend and colour so that the pulse does not stay on the body.
    c.currentTeam = c.team;
    c.boxKinds |= kScriptedBoxKinds;
    c.blendMode = 0;
    c.colour = {1, 1, 1, 1};
    clearDoubleTaps(c);
    if (guardsAfterRising(c))
        onGround(c) ? setGuardStartAction(c) : setAirGuardAction(c);
    else
        fallOrIdle(c);
}

// The work word is the time left. It drops by 1 a step and by 5 on a step with a press, so 100
// goes to 99 or to 95; a press that brings it to 0 or below ends the state on that step. The
// animation runs at quarter speed except on steps with a press.
void updateDizzy(LCharacter& c) {
    c.animSpeed = 0.25f;
    if (onGround(c)) c.position.y -= kProbeStep;
    if (c.pad.pressed) {
        c.work.word -= 4;
        c.animSpeed = 1.0f;
    }
    if (c.work.word > 0)
        --c.work.word;
    else
        fallOrIdle(c);
}

void updatePetrified(LCharacter& c) {
    // Drains on steps where the time left is a multiple of 30. Presses can jump over one: 32 with
    // a press becomes 27, and the drain at 30 is missed.
    if (c.work.word % 30 == 0) {
        // Integer division: a mind of 5 gives 80 / 8 = 10, affinity 2 or 6 makes it 5, affinity 4
        // makes it 20, and class 8 doubles the result again.
        int drain = 80 / (c.stats[kStatMind] + 3);
        const int affinity = c.stats.affinity;
        if (affinity == 2 || affinity == 6) drain /= 2;
        if (affinity == 4) drain *= 2;
        if (c.stats.cls == 8) drain *= 2;
        // The drain lowers lowerHp, not hp, and the result is kept from exceeding hp.
        c.lowerHp = std::int16_t(std::min<int>(c.lowerHp - drain, c.hp));
    }
    c.animSpeed = 0;
    if (c.pad.pressed) {
        c.work.word -= 4;
        c.position.x += randomSpread(0.3f);
    }
    // Petrified bodies fall with their own fixed gravity instead of c.gravity, and the 0.9 factors
    // leave about a third of the sideways speed after ten steps.
    c.velocity.y = std::max(kFallFloor, c.velocity.y - 0.00375f);
    c.velocity.x *= 0.9f;
    c.velocity.z *= 0.9f;
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
    c.position.z += c.velocity.z;
    if (c.work.word > 0 && c.hp > 0) {
        --c.work.word;
        return;
    }
    c.petrifyTimer = 1;
    fallOrIdle(c);
}

void updateAirRecover(LCharacter& c) {
    // From a count of 0 the character hangs for nine steps, without moving or taking input, before
    // the fall begins.
    if (c.work.word < 9) {
        ++c.work.word;
        return;
    }
    if (offerInput(c)) return;
    fallVelocity(c, c.gravity, true);
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
    c.position.z += c.velocity.z;
    // Landing needs a downward or zero speed, so a character still rising from the ground is not
    // landed at once.
    if (c.velocity.y <= 0 && onGround(c)) setLandingAction(c);
}

void updateDefeated(LCharacter& c) {
    if (onGround(c)) c.position.y -= kProbeStep;
    c.boxKinds &= ~kScriptedBoxKinds;
    if (c.work.word == 0) c.work.float2 = 1;  // the first step
    // A kept body returns before the counter moves, so it does not fade, drop anything or leave
    // while the flag is set.
    if (c.charaFlags & kCharaKeepBody) return;
    if (c.objectClass == 0 && !c.keepBody) fadeBody(c, c.work.word);
    ++c.work.word2;
    // The counter passes 1 on a single step, so the sound and the drop happen once; the body
    // leaves when the counter has reached 61.
    if (c.work.word == 1) {
        breakingSound(c);
        drop(c);
    }
    if (c.work.word < 61) {
        ++c.work.word;
        return;
    }
    c.state = kCharaLeaving;  // the ring's count goes down as it leaves (countOutSummon)
}

void countOutSummon(LCharacter& c) {
    if (c.typeId != kSummonedRingTypeId) return;
    LCharacter* owner = asCharacter(lookupObject(c.owner));
    // The owner's handle may no longer lead to a character, or lead to one of another type;
    // neither has a count to lower.
    if (owner && owner->typeId == kSummonerTypeId) lowerSummonCount(*owner);
}

void checkDefeat(LCharacter& c) {
    const int a = c.actionNumber;
    // Defeat waits while a reaction or action 63 is running, so that the action can play out; the
    // check is repeated on later steps.
    if (c.hp < 1 && !(a >= kFirstReaction && a <= kLastReaction) && a != 63) {
        if (c.objectClass != 0)
            setDefeatedAction(c);
        else
            killCharacter(c);
    }
    // Cleared whether or not the character was defeated, so a completed command 0 does not outlast
    // this check.
    c.commands[0].done = 0;
}
