#include "game/actions/handler_rows.h"

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"

namespace {

constexpr KeyBits kDirectionMask = KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT;

bool placeMatches(const LCharacter& c, std::uint8_t where) {
    return (where & (onGround(c) ? kOnGround : kInAir)) != 0;
}

}  // namespace

bool handlerRowMatches(const LCharacter& c, const LHandlerRow& row) {
    if (!placeMatches(c, row.where)) return false;
    if (row.command != kNoCommand && !commandDone(c, row.command)) return false;
    if (row.pressed && !pressed(c, row.pressed)) return false;
    if (row.exactHeld && (c.pad.held & kDirectionMask) != row.exactHeld) return false;
    if (row.heldAny && !held(c, row.heldAny)) return false;
    return row.step == kAnyStep || c.comboStep == row.step;
}

bool runHandlerRows(LCharacter& c, LHandlerRows rows) {
    for (const LHandlerRow& row : rows) {
        if (!handlerRowMatches(c, row)) continue;
        if (row.command != kNoCommand) c.commands[row.command].done = 0;
        if (row.face != kFaceKeep) setFacingLeft(c, row.face == kFaceLeft);
        if (row.start) start(c, *row.start);
        if (row.action) row.action(c);
        return true;
    }
    return false;
}

bool dropLockOn(LCharacter& c) {
    if (!asCharacter(lookupObject(c.lockOnTarget)) || !commandDone(c, kCmdDownDown) ||
        !pressed(c, KEY_Y))
        return false;
    c.commands[kCmdDownDown].done = 0;
    c.lockOnTarget = 0;
    return true;
}

bool checkLockOnDrop(LCharacter& c) {
    return dropLockOn(c) || checkCommonMoveInput(c);
}

bool cane_checkMoveInput(LCharacter& c) {
    return checkCommonMoveInput(c);
}
