// The computer control's think: the round robin that lets one computer character think per step,
// the opening shared by the fighting kinds (retargeting, reflex guard, escape) and the routines
// of the other kinds.
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/ai_control.h"
#include "game/actions/ai_local.h"
#include "game/actions/summon_state.h"
#include "game/objects/angle_ops.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_pools.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/object_handle.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"

namespace {

// Counted in steps: with 5 computer characters the guard lasts 30 thinks.
constexpr std::int16_t kReflexGuardSteps = 150;

bool isPlayerCharacter(ObjectHandle h) {
    // The handle test keeps a zero handle from matching an empty slot.
    for (int slot = 0; slot < 4; ++slot)
        if (h && stageWorld().view().playerSlotCharacter(slot) == h) return true;
    return false;
}

// A hit restarts the fight of kinds 5, 7 and 8 at its first step; a touch keeps the step.
void turnOn(LCharacter& c, const LCharacter& other, bool alert, bool byHit) {
    LAiBlock& ai = c.ai;
    // Read before the target is overwritten; the alert shows only when the character had no target
    // until now.
    const bool hadTarget = ai.aiTarget != 0;
    ai.aiTarget = other.handle;
    if (alert && !hadTarget && aiKind(c) != kAiPartyMember) showAlert(c);
    switch (aiKind(c)) {
        case kAiStandard:
            // opening() ends a standard enemy's fight when modeTimer is below 1 and modeAge is
            // set. The 1 prevents that if a pursuit had set modeAge, and countDown does not lower
            // it in mode 1.
            ai.aiMode = 1, ai.modeTimer = 1;
            break;
        case kAiPartyMember:
        case kAiEngaging:
            ai.aiMode = 3;
            if (byHit) ai.aiStep = 0;
            break;
        case kAiRanged:
            ai.aiMode = 4;
            if (byHit) ai.aiStep = 0;
            break;
        case kAiFollower:
            ai.aiMode = 1, ai.modeTimer = std::int16_t(randomInt(600) + 300), ai.modeAge = 0;
            break;
        // The remaining kinds only take the new target; their own routines decide the mode.
        default:
            break;
    }
}

// A character of another side whose push box touched this one turns it (kind 9: anyone).
void retargetByTouch(LCharacter& c) {
    LCharacter* other = asCharacter(lookupObject(c.records[0].pushPartner));
    // The present target is skipped, since turning to it again would restart the follower's timer
    // or put the mode back for nothing.
    if (!other || !opposedTeams(other->currentTeam, c.currentTeam) || other->currentTeam == 7 ||
        other->handle == c.ai.aiTarget)
        return;
    if (aiKind(c) == kAiFollower)
        turnOn(c, *other, false, false);
    else if (isPlayerCharacter(other->handle))
        turnOn(c, *other, true, false);
}

// True when the think ends in the guard.
bool reflexGuard(LCharacter& c) {
    LAiBlock& ai = c.ai;
    if (ai.aiFlags & kAiReflexGuard) {
        // A larger crowd means fewer thinks for each character, so the chance grows with the turn
        // count to stay about even per step. With guardChance 50, aggressiveness 0.25 and 10
        // computer characters it is 50 * 0.25 * 0.2 = 2.5 percent per think; from 50 characters on
        // it stays at 12.5.
        const float chance =
            float(ai.guardChance) * ai.aggressiveness * std::min(1.0f, float(aiTurns()) / 50);
        const LCharaTypeParam& p = *c.typeParam;
        // The chance is drawn first, so the search for an attack runs only when it succeeds.
        if (aiChance(chance) &&
            findThreateningAttack(c.handle, 1.5f * p.bodyWidth, 0.5f, p.bodyHeight))
            ai.guardTimer = kReflexGuardSteps;
    }
    if (ai.guardTimer < 1) return false;
    // Replaces the held keys instead of adding to them, so no direction mixes into the guard.
    c.pad.held = KEY_R;
    c.pad.pressed = 0;
    ai.guardTimer = std::int16_t(std::max(0, ai.guardTimer - aiTurns()));
    return true;
}

// True when the think ends in an escape from a reaction.
bool escape(LCharacter& c) {
    if (!aiChance(c.ai.aggressiveness * 50)) return false;
    if (c.actionNumber < 44 || c.actionNumber > 60) return false;
    c.pad.pressed |= aiKind(c) == kAiPartyMember ? KEY_B : KEY_R;
    return true;
}

bool guardOrEscape(LCharacter& c) {
    // A guard wins over an escape: the second is not tried once the first holds.
    return reflexGuard(c) || escape(c);
}

// Steps 1 to 5 of the fighting kinds; false when the think ends.
bool opening(LCharacter& c) {
    // Dash orders mark these commands as done. They are taken back before the mode routine runs,
    // so an order from the last think does not repeat and a new one is not wiped.
    for (int record :
         {kCmdDownLeft, kCmdDownUp, kCmdDownRight, kCmdRightRight, kCmdDownDown, kCmdLeftLeft})
        c.commands[record].done = 0;
    retargetByTouch(c);
    LAiBlock& ai = c.ai;
    // Ends a pursuit whose time is up. Only the step 4 branch of aiModeFight sets modeAge for this
    // kind, so an ordinary fight is not affected.
    if (aiKind(c) == kAiStandard && ai.modeTimer < 1 && ai.modeAge != 0) {
        ai.aiMode = 0;
        ai.modeTimer = ai.modeAge = 0;
    }
    return !guardOrEscape(c);
}

// Lowers by one per think, not by the turn count, so a pursuit of 300 lasts 300 thinks of this
// character.
void countDown(LCharacter& c) {
    LAiBlock& ai = c.ai;
    if (ai.aiPause >= 1) --ai.aiPause;
    if (aiKind(c) == kAiStandard && ai.aiMode == 2) --ai.modeTimer;
    if (ai.thinkCooldown >= 1) --ai.thinkCooldown;
}

void decay(std::int16_t& v) {
    if (v > 0) --v;
}

// Timers of kinds 9, 11, 12 and 13: the age rises and the timer falls by the turn count.
void stepTimers(LAiBlock& ai) {
    ai.modeAge = std::int16_t(ai.modeAge + aiTurns());
    ai.modeTimer = std::int16_t(ai.modeTimer - aiTurns());
}

void thinkStandard(LCharacter& c) {
    // A think that ends in a guard or an escape skips the countdown as well, so the pursuit timer
    // stands still meanwhile.
    if (!opening(c)) return;
    runAiMode(c);
    countDown(c);
}

// Unlike the other kinds, modeAge serves here as a countdown that spaces out the presses of X.
void thinkPartyMember(LCharacter& c) {
    LAiBlock& ai = c.ai;
    c.guardGauge = 0;
    if (opening(c)) {
        // Any mode but the two fights becomes the search, so a party member does not wander.
        if (ai.aiMode != 3 && ai.aiMode != 4) ai.aiMode = 7;
        runAiMode(c);
        if (c.typeId != 17) {
            // Starts above 6 hits: a hitCount of 10 gives 4 percent per think. It also needs 500
            // mp and no active skill.
            if (aiChance(float(c.hitCount) - 6) && c.skillActive == 0 && c.mp > 499) {
                c.pad.pressed |= KEY_X;
                ai.modeAge = std::int16_t(randomInt(120) + 120);
            } else if (ai.modeAge < 1 && c.skillActive != 0) {
                c.pad.pressed |= KEY_X;
            }
        }
        if ((c.typeId == 12 || c.typeId == 17) && ai.modeTimer < 1 &&
            (ai.aiMode == 3 || ai.aiMode == 4)) {
            const bool held = c.typeId == 17 && summonerPhase(c) == 0;
            // Swaps between the engaging and the ranged fight each time the timer runs out. Type
            // 17 in phase 0 is kept in mode 3.
            ai.aiMode = held || ai.aiMode == 4 ? 3 : 4;
            ai.modeTimer = std::int16_t(randomInt(600) + 600);
        }
    }
    // Outside the opening test, so these run down even while the character guards or escapes.
    decay(ai.thinkCooldown);
    decay(ai.modeAge);
    decay(ai.modeTimer);
}

void thinkFollower(LCharacter& c) {
    LAiBlock& ai = c.ai;
    // When the fight's time is up it returns to searching, with a fresh timer before the next such
    // reset.
    if (ai.modeTimer < 1 && aiChance(100)) {
        ai.aiMode = 0;
        ai.modeTimer = std::int16_t(randomInt(600));
        ai.modeAge = 0;
    }
    stepTimers(ai);
    if (opening(c)) {
        // The follower has no timed pursuit, so mode 2 is turned back into the leashed fight.
        if (ai.aiMode == 2) ai.aiMode = 1;
        runAiMode(c);
        countDown(c);
    }
    const ObjectHandle lead = findPlayerInConeByController(c.position, {0, kTwoPi, 0, 1024});
    // Home moves along with the player found, which keeps both the wandering and the leash centred
    // on that player. It is updated even when the think ended in a guard.
    if (const LCharacter* p = aiTargetIfAlive(lead)) ai.homePoint.x = p->position.x;
}

// Any mode but 0 runs the flight. In mode 0 it searches and wanders, and a find starts the flight
// at step 0 on the next think.
void thinkFleeing(LCharacter& c) {
    LAiBlock& ai = c.ai;
    if (ai.modeTimer < 1 && aiChance(100)) {
        ai.aiMode = 0;
        ai.modeTimer = std::int16_t(randomInt(150));
        ai.modeAge = 0;
    }
    stepTimers(ai);
    if (guardOrEscape(c)) return;
    if (ai.aiMode != 0) return aiModeFlee(c);
    // A flinching character looks all around.
    const float halfAngle = c.actionNumber == kActFlinch ? kTwoPi : ai.searchAngle;
    const ObjectHandle found =
        ai.searchDistance != 0 ? searchCone(c, halfAngle, ai.searchDistance) : 0;
    if (!found) return wanderStep(c);
    ai.aiTarget = found;
    ai.aiMode = 5, ai.aiStep = 0;
    ai.modeTimer = std::int16_t(randomInt(300));
    showAlert(c);
}

void thinkGroundOrAir(LCharacter& c) {
    LAiBlock& ai = c.ai;
    const bool grounded = onGround(c);
    // The step is reset because the flight and the hovering number their steps differently.
    auto enter = [&](std::uint8_t mode) { ai.aiMode = mode, ai.aiStep = 0, ai.modeAge = 0; };
    if (ai.modeTimer < 1 && aiChance(100)) {
        enter(grounded ? 5 : 6);
        // Leaving or touching the ground switches the mode at once, without waiting for the timer.
        ai.modeTimer = std::int16_t(randomInt(600));
    } else if ((ai.aiMode == 5 && !grounded) || (ai.aiMode == 6 && grounded)) {
        enter(grounded ? 5 : 6);
        ai.modeTimer = std::int16_t(randomInt(600));
    }
    stepTimers(ai);
    if (guardOrEscape(c)) return;
    // A live target is kept; the search runs only when there is none.
    if (!aiTargetIfAlive(ai.aiTarget))
        if (const ObjectHandle found = searchCone(c, ai.searchAngle, ai.searchDistance))
            ai.aiTarget = found;
    if (ai.aiMode == 5) aiModeFlee(c);
    if (ai.aiMode == 6) aiModeHover(c);
}

void thinkStanding(LCharacter& c) {
    LAiBlock& ai = c.ai;
    if (ai.modeTimer < 1 && aiChance(100)) {
        // The mode is only recorded: no mode routine runs for this kind, so it stands still except
        // to guard or escape.
        ai.aiMode = 7;
        ai.modeTimer = ai.modeAge = 0;
    }
    stepTimers(ai);
    guardOrEscape(c);
}

// Wandering goes on at each think, while attacks and lane changes come only on odd action frames.
// An aggressiveness of 1 gives 20 percent for the attack, and 5 percent of the remaining cases for
// a lane change.
void thinkGuardPoint(LCharacter& c) {
    wanderStep(c);
    if (c.actionFrame % 2 == 0) return;
    if (aiChance(c.ai.aggressiveness * 20)) {
        c.pad.pressed |= KEY_B;
        // Turns the attack toward the first live player character in slot order, not the nearest.
        for (int slot = 0; slot < 4; ++slot)
            if (const LCharacter* p =
                    aiTargetIfAlive(stageWorld().view().playerSlotCharacter(slot))) {
                c.pad.held |= p->position.x < c.position.x ? KEY_LEFT : KEY_RIGHT;
                break;
            }
    } else if (aiChance(c.ai.aggressiveness * 5)) {
        randomLaneChange(c);
    }
}

// Alternates between standing, mode 0, and a random move. The modes are this routine's own numbers
// and have nothing to do with runAiMode.
void thinkRandomWalker(LCharacter& c) {
    LAiBlock& ai = c.ai;
    if (ai.modeTimer < 1) {
        if (ai.aiMode != 0) {
            ai.aiMode = 0;
            ai.modeTimer = std::int16_t(randomInt(180));
        } else {
            ai.aiMode = std::uint8_t(1 + randomInt(3));
            ai.modeTimer = std::int16_t(randomInt(300));
        }
    }
    switch (ai.aiMode) {
        case 1:
            c.pad.held |= KEY_LEFT;
            break;
        case 2:
            c.pad.held |= KEY_RIGHT;
            break;
        case 3:
            c.pad.held |= KEY_UP | KEY_R;
            // A lane change lasts one think: the timer goes to -1 below, and the next think
            // returns to standing.
            ai.modeTimer = 0;
            break;
        case 4:
            c.pad.held |= KEY_DOWN | KEY_R;
            ai.modeTimer = 0;
            break;
        default:
            break;
    }
    --ai.modeTimer;
}

void thinkByKind(LCharacter& c) {
    switch (aiKind(c)) {
        case kAiPartyMember:
            return thinkPartyMember(c);
        case kAiFollower:
            return thinkFollower(c);
        case kAiFleeing:
            return thinkFleeing(c);
        case kAiGroundOrAir:
            return thinkGroundOrAir(c);
        case kAiStanding:
            return thinkStanding(c);
        case kAiGuardPoint:
            return thinkGuardPoint(c);
        case kAiRandomWalker:
            return thinkRandomWalker(c);
        // The standard, engaging and ranged kinds share this routine; their aiMode makes the
        // difference.
        default:
            return thinkStandard(c);
    }
}

}  // namespace

// Called for each computer character in a step. computerRunning numbers the calls, and only the
// one that matches computerTurn thinks. The count must rise for the others too, or the turn would
// not reach them.
void characterAiThink(LCharacter& c) {
    // Presses are cleared on every call so that a button acts for one step. Held keys stay until
    // the next own think, which keeps a character walking in between.
    c.pad.pressed = 0;
    ObjectHandleTable& table = stageWorld().objects;
    if (table.computerRunning == table.computerTurn) {
        c.pad.held = 0;
        thinkByKind(c);
    }
    ++table.computerRunning;
}

// Only a hit by a player character of another side counts, for the follower as well. A hit by the
// present target is ignored, so it does not restart a fight already under way.
void aiTakeAttacker(LCharacter& c, LCharacter& attacker) {
    if (!opposedTeams(attacker.currentTeam, c.currentTeam) || attacker.currentTeam == 7 ||
        attacker.handle == c.ai.aiTarget || !isPlayerCharacter(attacker.handle))
        return;
    turnOn(c, attacker, true, true);
}
