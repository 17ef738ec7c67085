// Starting an action, and the idle, turn and walk starts.
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"

void beginAction(LCharacter& c, bool resetAnimation) {
    // Most of the extra velocity lives on as drift, 2.0 adding 1.9 to x. This has to happen before
    // extraVelocity is cleared below.
    c.driftVelocity.x += 0.95f * c.extraVelocity.x;
    // actionNumber still names the action being left, so a start must set its new number after
    // this call, or the collision and boxes switched back on here would be missed.
    if (c.actionNumber >= kFirstScriptedAction) {
        c.contactFlags |= kContactCollision;
        c.boxKinds |= kScriptedBoxKinds;
    }
    if (resetAnimation) c.animePlayer.reset();
    const LCharaTypeParam& p = *c.typeParam;
    auto& rect = c.animePlayer.frameRect;
    // The margins are added to the rectangle in place, so they must follow the reset, not precede
    // it.
    rect[0] -= p.boxMarginX;
    rect[1] += p.boxMarginX;
    rect[2] -= p.boxMarginBottom;
    rect[3] += p.boxMarginTop;
    c.charaFlags &= ~kCharaBoxesRegistered;
    c.shadow.rate = 4.0f;
    c.frameInfo.animFinished = 0;
    c.clearContactPartners();
    c.actionPhase = 0;
    c.actionFrame = 0;
    c.actionTicks = 0;
    c.comboStep = 0;
    c.extraVelocity = {};
    forgetSeenFrames(c);
}

void beginActionAs(LCharacter& c, std::uint16_t action, std::uint16_t anim) {
    beginAction(c, true);
    c.actionNumber = action;
    c.animId = anim;
    c.velocity = {};
}

void setInitialAction(LCharacter& c) {
    beginActionAs(c, kActInitial, 2210);
}

void setIdleAction(LCharacter& c) {
    // Action number and velocity are both read before beginActionAs overwrites them.
    const bool fromDash = c.actionNumber == kActDash;
    const float vx = c.velocity.x;
    // Burn and shock set currentTeam to 15; going idle gives the character its own team back.
    c.currentTeam = c.team;
    beginActionAs(c, kActIdle, 110);
    // Replaces the whole drift, including what beginAction has just added, with the dash's x
    // speed.
    if (fromDash) c.driftVelocity = {vx, 0, 0};
}

void setTurnAction(LCharacter& c) {
    beginActionAs(c, kActTurn, 310);
    c.charaFlags ^= kCharaFacingLeft;
}

void setWalkAction(LCharacter& c) {
    beginActionAs(c, kActWalk, 420);
}

void setAppealAction(LCharacter& c) {
    if (c.actionNumber == kActAppeal && !(c.charaFlags & kCharaReentry)) return;
    beginAction(c, true);
    c.actionNumber = kActAppeal;
    c.animId = 1410;
}
