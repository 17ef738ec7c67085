#include "game/actions/action_table.h"

#include "game/actions/common_actions.h"
#include "game/objects/character.h"

const LActionRow* findActionRow(LActionTable table, std::uint16_t action) {
    for (const LActionRow& row : table)
        if (row.action == action) return &row;
    return nullptr;
}

bool dispatchAction(LCharacter& c, LActionTable table) {
    const std::uint16_t serial = c.actionSerial;
    if (const LActionRow* row = findActionRow(table, c.actionNumber); row && row->update)
        row->update(c);
    else
        commonActionHandler(c);
    if (c.actionSerial == serial) {
        c.seenActionFrame = c.actionFrame;
        // At action frame 0 the frame is still the previous animation's: it counts as unseen.
        if (c.actionFrame > 0) c.seenAnimFrame = c.frameInfo.frameIndex;
    }
    return false;
}

// Reached means at or past n: below time rate 1 the action frame counter moves on in steps that
// run no update. The counter is the action's own from its start (beginAction clears it).
bool atActionFrame(const LCharacter& c, int n) {
    return c.actionFrame >= n && c.seenActionFrame < n;
}

bool atAnimFrame(const LCharacter& c, int n) {
    return c.actionFrame > 0 && c.frameInfo.frameIndex == n && c.seenAnimFrame != n;
}

bool reachedAnimFrame(const LCharacter& c, int n) {
    return c.actionFrame > 0 && c.frameInfo.frameIndex >= n && c.seenAnimFrame < n;
}

void forgetSeenFrames(LCharacter& c) {
    ++c.actionSerial;
    c.seenActionFrame = -1;
    c.seenAnimFrame = -1;
}
