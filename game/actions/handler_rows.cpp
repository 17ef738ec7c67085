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
        // The row acts (the command used, the turn) whether or not its start begins; it answers
        // whether an action began, so after a start the re-entry test refused the running update
        // goes on. A row's own operation may refuse too: beginAction moves the serial on.
        if (row.command != kNoCommand) c.commands[row.command].done = 0;
        if (row.face != kFaceKeep) setFacingLeft(c, row.face == kFaceLeft);
        const std::uint16_t serial = c.actionSerial;
        if (row.start) start(c, *row.start);
        if (row.action) row.action(c);
        return row.answersTrue || c.actionSerial != serial;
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
