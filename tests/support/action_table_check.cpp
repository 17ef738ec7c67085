/*
 * Runs table rows and slot handlers directly and reports mismatches through GoogleTest. Handler
 * cases share whatever character `ready` returns, so facing, contact flags and pad are set again
 * before each one.
 */
#include "support/action_table_check.h"

#include <gtest/gtest.h>

#include "game/actions/action_local.h"
#include "game/objects/character.h"

void expectEachActionOnce(LActionTable table) {
    for (const LActionRow& row : table) {
        EXPECT_NE(row.update, nullptr) << "action " << row.action;
        // Compares addresses, not contents: of two rows with one number the lookup returns a
        // single one, so the other row fails here.
        EXPECT_EQ(findActionRow(table, row.action), &row) << "action " << row.action << " twice";
    }
}

void expectHandlerCases(std::span<const HandlerCase> cases,
                        const std::function<LCharacter&()>& ready) {
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "slot " << t.slot << " held " << t.held << " pressed " << t.pressed
                     << " command " << t.command << (t.air ? " air" : ""));
        LCharacter& c = ready();
        setFacingLeft(c, false);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.pad = {t.held, t.pressed, 0};
        if (t.command >= 0) c.commands[t.command].done = 1;
        EXPECT_EQ(c.typeOps->run(t.slot, c), t.action != 0);
        // A case that starts nothing ends here; its action number, facing and command record are
        // not looked at.
        if (t.action == 0) continue;
        EXPECT_EQ(c.actionNumber, t.action);
        EXPECT_EQ(c.facingLeft(), t.facingLeft);
        if (t.command >= 0) {
            EXPECT_EQ(c.commands[t.command].done, 0) << "the command is used";
        }
    }
}
