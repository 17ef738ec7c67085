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
        c.seenAnimFrame = c.frameInfo.frameIndex;
    }
    return false;
}

bool atActionFrame(const LCharacter& c, int n) {
    return c.actionFrame == n && c.seenActionFrame != n;
}

bool atAnimFrame(const LCharacter& c, int n) {
    return c.frameInfo.frameIndex == n && c.seenAnimFrame != n;
}

bool reachedAnimFrame(const LCharacter& c, int n) {
    return c.actionFrame > 0 && c.frameInfo.frameIndex >= n && c.seenAnimFrame < n;
}

void forgetSeenFrames(LCharacter& c) {
    ++c.actionSerial;
    c.seenActionFrame = -1;
    c.seenAnimFrame = -1;
}
