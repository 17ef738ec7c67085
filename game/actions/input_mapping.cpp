// The pad's commands and the common move-input check.
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/objects/angle_ops.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

// Types 18 and 52 upward are left out: on the ground they start no guard here, and neither
// walkInput nor idleInput gives them a double-tap dash.
bool guardsFor(const LCharacter& c) {
    return c.typeId < 52 && c.typeId != 18;
}

// UP or DOWN held with a guard button: a lane change. True when a combination was held.
bool laneCombination(LCharacter& c) {
    const bool guard = held(c, KEY_R | KEY_L);
    if (guard && held(c, KEY_UP)) {
        if (laneBehind(c)) setLaneBackAction(c);
    } else if (guard && held(c, KEY_DOWN)) {
        if (laneInFront(c)) setLaneFrontAction(c);
    } else {
        return false;
    }
    // Reached even when there is no lane on that side, so the combination still uses up the double
    // taps and counts as handled.
    clearDoubleTaps(c);
    return true;
}

bool oppositeHeld(const LCharacter& c) {
    return held(c, c.facingLeft() ? KEY_RIGHT : KEY_LEFT);
}

bool doubleTapDash(LCharacter& c) {
    if (commandDone(c, kCmdLeftLeft)) {
        setDashAction(c, kPi);
        return true;
    }
    if (commandDone(c, kCmdRightRight)) {
        setDashAction(c, 0);
        return true;
    }
    return false;
}

bool idleInput(LCharacter& c) {
    if (oppositeHeld(c)) {
        setTurnAction(c);
        return true;
    }
    if (laneCombination(c)) return true;
    if (c.typeId <= 51 && c.typeId != 18 && doubleTapDash(c)) return true;
    // Does not return: the facing direction held in the same step starts the walk right after it.
    if (pressed(c, KEY_DEBUG)) setAppealAction(c);
    if (held(c, KEY_LEFT | KEY_RIGHT)) {
        setWalkAction(c);
        return true;
    }
    return false;
}

bool walkInput(LCharacter& c) {
    if (oppositeHeld(c)) {
        setTurnAction(c);
        return true;
    }
    if (!held(c, KEY_LEFT | KEY_RIGHT)) {
        setIdleAction(c);
        return true;
    }
    // A lane change from the walk needs R, not L, and leaves the answer to the dash test below.
    if (held(c, KEY_UP) && held(c, KEY_R))
        setLaneBackAction(c);
    else if (held(c, KEY_DOWN) && held(c, KEY_R))
        setLaneFrontAction(c);
    return guardsFor(c) && doubleTapDash(c);
}

bool groundInput(LCharacter& c) {
    // Read once, so the tests below go by the action at entry even if a helper has started another
    // one.
    const int a = c.actionNumber;
    // Controller 5 gets the lane combination ahead of the guard, which would otherwise take the
    // held R or L on the next line.
    if (c.controller == 5 && laneCombination(c)) return true;
    if ((a < 26 || a > 29) && guardsFor(c) && held(c, KEY_R | KEY_L)) {
        clearDoubleTaps(c);
        setGuardStartAction(c);
        return true;
    }
    if ((a == kActIdle || a == kActGuardEnd) && idleInput(c)) return true;
    if (a == kActWalk && walkInput(c)) return true;
    // These three actions may go into a guard above but not into a jump.
    if (a == 12 || a == 13 || a == 15) return false;
    const int type = c.typeId;
    // Types 0, 17, 18 and 51 upward do not jump from UP.
    if (((type >= 1 && type <= 16) || (type >= 19 && type <= 50)) && held(c, KEY_UP)) {
        setJumpAction(c);
        return true;
    }
    return false;
}

}  // namespace

bool mapCharacterInput(LCharacter& c) {
    for (int record = kCmdDownLeft; record <= kCmdLeftLeft; ++record)
        matchCommandInput(c.pad, c.commands[record], record);
    if (c.selector == 0) c.selector = 1;
    // The selector runs from 1 to 5 and wraps: 4 becomes 5, 5 becomes 1. A selector of 0 was made
    // 1 just above, so X then gives 2.
    if (pressed(c, KEY_X)) c.selector = std::uint8_t(c.selector >= 5 ? 1 : c.selector + 1);
    return false;
}

bool checkCommonMoveInput(LCharacter& c) {
    if (onGround(c)) return groundInput(c);
    if ((c.actionNumber < 30 || c.actionNumber > 33) && held(c, KEY_R | KEY_L)) {
        clearDoubleTaps(c);
        setAirGuardAction(c);
        return true;
    }
    return false;
}

bool checkSpecialMoveInput(LCharacter& c) {
    // 0xe0 is the three permission bits tested below together, so re-entry opens all three buttons
    // whatever the frame allows. Y is tried before A and A before B; the first handler that
    // answers true ends the check.
    if (c.charaFlags & kCharaReentry) c.frameInfo.permission = 0xe0;
    const std::uint8_t permission = c.frameInfo.permission;
    if ((permission & 0x20) && c.typeOps->run(kOpButtonY, c)) return true;
    if ((permission & 0x40) && c.typeOps->run(kOpButtonA, c)) return true;
    return (permission & 0x80) && c.typeOps->run(kOpButtonB, c);
}

bool laneBehind(const LCharacter& c) {
    // Lane numbers grow toward the back: with 3 lanes, indexes 0 and 1 have a lane behind and
    // index 2 has none.
    return c.laneIndex < stageWorld().view().laneCount() - 1;
}

bool laneInFront(const LCharacter& c) {
    return c.laneIndex != 0;
}
