// The handler rows' answer: true exactly when the matching row started an action. A row whose
// start the re-entry test refuses still uses its command and turns, but answers false, so the
// running update goes on (a true answer stops it for the step).
#include <gtest/gtest.h>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/handler_rows.h"
#include "game/actions/shared_starts.h"
#include "support/fight_harness.h"

namespace handler_rows_test {

void doNothing(LCharacter&) {}

// One row of each kind: a start, an operation that starts (or refuses) on its own, an operation
// that starts nothing but answers true, and a row that needs the down-left command.
constexpr LHandlerRow kStartRow[] = {
    {1, kAnywhere, kCmdDownLeft, KEY_A, 0, kFaceLeft, kAnyStep, &startAction132Anim2310TurnStop}};
constexpr LHandlerRow kOperationRow[] = {
    {1, kAnywhere, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction}};
constexpr LHandlerRow kAnswerRow[] = {
    {1, kAnywhere, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, doNothing, 0, true}};
constexpr LHandlerRow kQuietRow[] = {
    {1, kAnywhere, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, nullptr, doNothing}};

struct Case {
    const char* name;
    LHandlerRows rows;
    std::uint16_t running;  // the action running when the button comes
    bool reentry;
    KeyBits pressed;
    bool answer;
    std::uint16_t after;  // the action running afterwards
    bool commandKept;     // down-left's done byte still set
    bool facingLeft;
};

const Case kCases[] = {
    {"a start begins", kStartRow, kActIdle, false, KEY_A, true, 132, false, true},
    {"a refused start answers false", kStartRow, 132, false, KEY_A, false, 132, false, true},
    {"re-entry lets the start restart", kStartRow, 132, true, KEY_A, true, 132, false, true},
    {"no match answers false", kStartRow, kActIdle, false, KEY_B, false, kActIdle, true, false},
    {"an operation that starts", kOperationRow, kActIdle, false, KEY_Y, true, kActLockOn, true,
     false},
    {"an operation that refuses", kOperationRow, kActLockOn, false, KEY_Y, false, kActLockOn, true,
     false},
    {"a row that answers true", kAnswerRow, kActIdle, false, KEY_A, true, kActIdle, true, false},
    {"an operation that starts nothing", kQuietRow, kActIdle, false, KEY_A, false, kActIdle, true,
     false},
};

class HandlerRows : public ::testing::Test {
protected:
    FightHarness h{{}};
    LCharacter& c = h.spawn(1, kControllerNone, 1, 0, 1, false);
};

TEST_F(HandlerRows, AnswerTrueExactlyWhenTheRowStartedAnAction) {
    for (const Case& t : kCases) {
        SCOPED_TRACE(t.name);
        setIdleAction(c);
        setFacingLeft(c, false);
        c.contactFlags = kContactCollision | kContactOnGround;
        c.actionNumber = t.running;
        c.charaFlags =
            std::uint8_t((c.charaFlags & ~kCharaReentry) | (t.reentry ? kCharaReentry : 0));
        c.commands[kCmdDownLeft].done = 1;
        c.pad = {0, t.pressed, 0};
        const std::uint16_t serial = c.actionSerial;
        EXPECT_EQ(runHandlerRows(c, t.rows), t.answer);
        EXPECT_EQ(c.actionSerial != serial, t.answer && t.after != kActIdle);
        EXPECT_EQ(c.actionNumber, t.after);
        EXPECT_EQ(c.commands[kCmdDownLeft].done != 0, t.commandKept);
        EXPECT_EQ(c.facingLeft(), t.facingLeft);
    }
}

}  // namespace handler_rows_test
