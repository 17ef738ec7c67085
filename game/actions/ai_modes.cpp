// The mode routines of the computer control: 0 search or wander, 1 and 2 the standard enemy's
// fight with its leash and its pursuit, 3 the engaging fight, 4 the ranged fight that keeps a
// distance of 6 to 12, 5 fleeing, 6 hovering, 7 the party member's search.
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/ai_control.h"
#include "game/actions/ai_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

// While this animation plays, aiModeRanged holds the facing direction now and then instead of
// ordering a dash.
constexpr std::uint16_t kAnimTurning = 310;
// Step that fight() stores when the leash breaks; aiModeFight acts on it at the next think, so
// leaving the range costs one think before the mode changes.
constexpr std::uint8_t kStepEnd = 4;

// Only x counts, and the edge is inside: with home at 10 and rangeX 8, x from 2 to 18 passes
// whatever the height or lane.
bool insideLeash(const LCharacter& c) {
    return std::fabs(c.position.x - c.ai.homePoint.x) <= c.ai.rangeX;
}

// The step goes back to 0 with every change because each mode numbers its own steps. Step 4
// carried into mode 3, for example, would skip the engaging step and go straight to close
// fighting.
void toMode(LCharacter& c, std::uint8_t mode) {
    c.ai.aiMode = mode;
    c.ai.aiStep = 0;
}

// Holds toward the target when at least `near` away in x, sometimes with UP as well.
void closeIn(LCharacter& c, const LCharacter& t, float near) {
    // Stops short of the target so that the two don't walk into each other; callers pass the gap
    // that suits their mode.
    if (std::fabs(t.position.x - c.position.x) < near) return;
    holdToward(c, t.position.x);
    if (aiChance(1)) c.pad.held |= KEY_UP;
}

// Step 0 of modes 1 and 2: a living target of another side, else back to searching (a target
// of the own side is dropped).
void checkTarget(LCharacter& c) {
    // A dead or missing target leaves its old handle in aiTarget, which does no harm to the
    // search, since a new find overwrites it.
    const LCharacter* t = aiTargetIfAlive(c.ai.aiTarget);
    if (t && opposedTeams(t->team, c.team)) {
        c.ai.aiStep = 1;
        return;
    }
    if (t) c.ai.aiTarget = 0;
    toMode(c, 0);
}

// Step 1 of modes 1 and 2. Under 5 it hands over to fight(); otherwise it runs, changes lane or
// walks up to 2 apart in x. At a distance of 8.3 the pursuit (runBeyond 8.1) runs while the
// ordinary fight (8.5) still walks.
void approach(LCharacter& c, const LCharacter& t, float runBeyond) {
    const float d = aiDistance(c, t);
    if (d < 5) {
        c.ai.aiStep = 2;
        return;
    }
    // Comes before the movement because runToward may clear pad.held, which would wipe out keys
    // the type's routine has just held.
    if (typeThink(c)) return;
    if (d > runBeyond)
        runToward(c, t);
    else if (aiChance(1))
        laneToward(c, t);
    else if (std::fabs(t.position.x - c.position.x) >= 2)
        holdToward(c, t.position.x);
}

// Step 2 of modes 1 and 2. The leash is tested first, so a character outside its range ends the
// fight however close the target is. Below that, 16 or more drops the target, 5 up to 16 returns
// to the approach, and under 5 it stays and fights.
void fight(LCharacter& c, const LCharacter& t, bool leashed) {
    const float d = aiDistance(c, t);
    if (leashed && !insideLeash(c)) {
        c.ai.aiStep = kStepEnd;
        return;
    }
    // A target 16 or more away is dropped before the approach takes over (the pursuit too).
    if (d >= 16) return toMode(c, 0);
    if (d >= 5) {
        c.ai.aiStep = 1;
        return;
    }
    if (aiChance(5)) laneToward(c, t);
    if (typeThink(c)) return;
    faceTarget(c, t);
    closeIn(c, t, 2);
}

// Step 0 of modes 3 and 4; false when the mode ended.
bool engageTarget(LCharacter& c) {
    // A live target of the own side is dropped and ends the mode. A dead or missing one is
    // replaced by the first live player character in slot order, not by the nearest.
    const LCharacter* t = aiTargetIfAlive(c.ai.aiTarget);
    if (t && !opposedTeams(t->team, c.team)) {
        c.ai.aiTarget = 0;
        return false;
    }
    if (!t) {
        for (int slot = 0; slot < 4 && !t; ++slot)
            t = aiTargetIfAlive(stageWorld().view().playerSlotCharacter(slot));
        if (!t) return false;
        c.ai.aiTarget = t->handle;
    }
    c.ai.aiStep = 1;
    return true;
}

// A party member goes back to mode 7, its search without wandering; the other kinds go to mode 0.
void endFight(LCharacter& c) {
    toMode(c, aiKind(c) == kAiPartyMember ? 7 : 0);
}

// The target modes 3 and 4 fight at this step: none at step 0, which engages one, nor when the
// fight ended for want of a live one.
const LCharacter* fightTarget(LCharacter& c) {
    // Engaging takes a whole think: null comes back even on success, and the fight itself starts
    // at step 1 on the next think. Callers must simply return on null, as the mode may already
    // have changed.
    if (c.ai.aiStep == 0) {
        if (!engageTarget(c)) endFight(c);
        return nullptr;
    }
    const LCharacter* t = aiTargetIfAlive(c.ai.aiTarget);
    if (!t) endFight(c);
    return t;
}

}  // namespace

void aiModeSearch(LCharacter& c) {
    LAiBlock& ai = c.ai;
    const bool leashed = aiKind(c) == kAiStandard;
    // A search distance of 0 turns the search off. A standard enemy outside its leash does not
    // look for targets either; it only wanders, and since wander goals lie around home, that
    // brings it back.
    if (ai.searchDistance != 0 && (!leashed || insideLeash(c))) {
        if (const ObjectHandle found = searchCone(c, ai.searchAngle, ai.searchDistance)) {
            ai.aiTarget = found;
            // With modeAge 0 the fight has no time limit for a standard enemy: opening() calls one
            // off only when modeAge is set and modeTimer has run out.
            ai.modeAge = 0;
            switch (aiKind(c)) {
                case kAiEngaging:
                    showAlert(c);
                    toMode(c, 3), ai.modeTimer = 0;
                    return;
                case kAiRanged:
                    showAlert(c);
                    toMode(c, 4), ai.modeTimer = 0;
                    return;
                case kAiFollower:
                    // The follower's fight is timed: thinkFollower lowers this timer by the turn
                    // count and returns to mode 0 once it is below 1.
                    toMode(c, 1), ai.modeTimer = std::int16_t(randomInt(600) + 300);
                    return;
                default:
                    showAlert(c);
                    toMode(c, 1), ai.modeTimer = 1;
                    return;
            }
        }
    }
    wanderStep(c);
}

// One step runs per think: 0 checks the target, 1 approaches, 2 fights and 4 ends the fight. A
// step changed here takes effect at the next think.
void aiModeFight(LCharacter& c) {
    const bool pursuit = c.ai.aiMode == 2;
    if (c.ai.aiStep == 0) return checkTarget(c);
    if (c.ai.aiStep == kStepEnd) {
        // A standard enemy that breaks its leash in mode 1 gets a pursuit, which ignores the
        // leash. Other kinds search again.
        if (aiKind(c) == kAiStandard && !pursuit) {
            toMode(c, 2);
            // countDown lowers this by one per think in mode 2, and the nonzero modeAge lets
            // opening() end the pursuit when it falls below 1. Without modeAge set the pursuit
            // would never time out.
            c.ai.modeTimer = std::int16_t(randomInt(300) + 300);
            c.ai.modeAge = 1;
        } else {
            toMode(c, 0);
        }
        return;
    }
    const LCharacter* t = aiTargetIfAlive(c.ai.aiTarget);
    // checkTarget finds no live target either, so this leads back to mode 0.
    if (!t) return checkTarget(c);
    if (c.ai.aiStep == 1)
        approach(c, *t, pursuit ? 8.1f : 8.5f);
    else
        fight(c, *t, !pursuit);
}

// Same approach and fight split at distance 5 as modes 1 and 2, but with no leash and no distance
// at which the target is dropped.
void aiModeEngage(LCharacter& c) {
    LAiBlock& ai = c.ai;
    const LCharacter* t = fightTarget(c);
    if (!t) return;
    const float d = aiDistance(c, *t);
    const bool party = aiKind(c) == kAiPartyMember;
    if (ai.aiStep == 1) {
        if (d < 5) {
            ai.aiStep = 2;
            return;
        }
        if (typeThink(c)) return;
        if (aiChance(1)) return randomLaneChange(c);
        if (std::fabs(t->position.x - c.position.x) >= 1.5f) runToward(c, *t);
        // Reached only on thinks that neither pressed a button nor changed lane.
        if (party) c.statusGuards |= 0x01;
        return;
    }
    if (d >= 5) {
        ai.aiStep = 1;
        return;
    }
    if (aiChance(party ? 50 : 10)) laneToward(c, *t);
    if (typeThink(c)) return;
    faceTarget(c, *t);
    closeIn(c, *t, 1.5f);
}

// Step 1 looks for a good distance and step 2 fights from it. The limits differ on purpose of
// stability: step 2 starts above 6 but is left only at 4 or less, so a target closing from 7 to 5
// is still fought, and after backing off at 4 the distance must pass 6 again.
void aiModeRanged(LCharacter& c) {
    LAiBlock& ai = c.ai;
    const LCharacter* t = fightTarget(c);
    if (!t) return;
    const float d = aiDistance(c, *t);
    const float adx = std::fabs(t->position.x - c.position.x);
    if (ai.aiStep == 1) {
        if (typeThink(c)) return;
        // Against a side wall there is no room left to back off, so it fights from there at
        // whatever distance.
        if (onSideWall(c) || (d > 6 && d < 12)) {
            ai.aiStep = 2;
            return;
        }
        if (d < 6 && aiChance(1)) return randomLaneChange(c);
        if (d >= 12 || d == 6) laneToward(c, *t);
        // The gap in x alone decides between running in and dashing away.
        if (adx > 12) {
            runToward(c, *t);
        } else if (c.animId == kAnimTurning) {
            if (aiChance(5)) c.pad.held |= c.facingLeft() ? KEY_LEFT : KEY_RIGHT;
        } else {
            dashAway(c, *t);
        }
        return;
    }
    if (d >= 12 || (d <= 4 && !onSideWall(c))) {
        ai.aiStep = 1;
        return;
    }
    if (aiChance(5)) laneToward(c, *t);
    if (typeThink(c)) return;
    faceTarget(c, *t);
    // Walks in only when 6 or more apart in x, so closing in does not by itself give up the
    // distance kept.
    closeIn(c, *t, 6);
}

// Step 0 tests the target, 1 waits for the idle action, 2 runs away and 3 ends the flight. The
// mode is not changed here; a finished flight zeroes modeTimer, and the kind's think routine then
// picks the next mode.
void aiModeFlee(LCharacter& c) {
    LAiBlock& ai = c.ai;
    const LCharacter* t = aiTargetIfAlive(ai.aiTarget);
    switch (ai.aiStep) {
        case 0:
            if (t && opposedTeams(t->team, c.team)) {
                ai.aiStep = 1;
                ai.aiPause = 0;
            } else {
                ai.aiStep = 3;
            }
            break;
        case 1:
            if (c.actionNumber != kActIdle) break;
            // The pause counts up from a negative value. Step 0 sets it to 0, so then the first
            // idle think already moves on.
            if (ai.aiPause < 0)
                ai.aiPause += aiTurns();
            else
                ai.aiStep = 2;
            break;
        case 2:
            if (onSideWall(c)) {
                // Cornered, it holds away from the wall and changes lane, up or down by the parity
                // of the action frame.
                c.pad.held |= (c.contactFlags & kContactRightWall) ? KEY_LEFT : KEY_RIGHT;
                c.pad.held |= (c.actionFrame % 2 == 0 ? KEY_DOWN : KEY_UP) | KEY_R;
            } else if (c.actionNumber == kActDash) {
                c.pad.held |= c.facingLeft() ? KEY_LEFT : KEY_RIGHT;
            } else if (t) {
                dashAway(c, *t);
            }
            if (!t) ai.aiStep = 3;
            break;
        default:
            // A timer below 1 makes thinkFleeing and thinkGroundOrAir choose a mode anew at the
            // next think.
            ai.modeTimer = 0;
            ai.aiTarget = 0;
            clearDoubleTaps(c);
            break;
    }
}

// Flies to a random point around home, pauses there, then picks another.
void aiModeHover(LCharacter& c) {
    LAiBlock& ai = c.ai;
    switch (ai.aiStep) {
        case 0:
            ai.goalPoint = {ai.homePoint.x + randomSpread(ai.rangeX),
                            ai.homePoint.y + randomSpread(ai.rangeY),
                            ai.homePoint.z + randomSpread(ai.rangeZ)};
            ai.aiStep = 1;
            break;
        case 1: {
            if (flyToward(c, ai.goalPoint, 0.24f) == 1) {
                ai.aiPause = randomInt(240);
                ai.aiStep = 2;
            } else if (c.contactFlags & kContactWall) {
                ai.aiStep = 0;
            } else {
                typeThink(c);
            }
            break;
        }
        default: {
            const LCharacter* t = aiTargetIfAlive(ai.aiTarget);
            // A box of 1.92 on each axis, not a sphere. A target inside it cuts the pause short.
            const bool near = t && std::fabs(t->position.x - c.position.x) <= 1.92f &&
                              std::fabs(t->position.y - c.position.y) <= 1.92f &&
                              std::fabs(t->position.z - c.position.z) <= 1.92f;
            if (near || ai.aiPause <= 0) {
                ai.aiStep = 0;
            } else {
                // Lowered by the turn count because a think comes only once per round: with 4
                // computer characters a pause of 120 lasts 30 thinks.
                ai.aiPause -= aiTurns();
                typeThink(c);
            }
            break;
        }
    }
}

// Looks all around and turns to the engaging fight on a find; otherwise it presses nothing.
void aiModeParty(LCharacter& c) {
    ObjectHandle found = searchCone(c, kTwoPi, c.ai.searchDistance);
    // During these actions a failed search is repeated with a reach of 30, so a far opponent can
    // be picked up as well.
    if (!found && c.actionNumber >= 43 && c.actionNumber <= 61) found = searchCone(c, kTwoPi, 30);
    if (!found) return;
    c.ai.aiTarget = found;
    toMode(c, 3);
}

void runAiMode(LCharacter& c) {
    switch (c.ai.aiMode) {
        case 0:
            return aiModeSearch(c);
        case 1:
        case 2:
            return aiModeFight(c);
        case 3:
            return aiModeEngage(c);
        case 4:
            return aiModeRanged(c);
        case 5:
            return aiModeFlee(c);
        case 6:
            return aiModeHover(c);
        case 7:
            return aiModeParty(c);
        default:
            return;
    }
}
