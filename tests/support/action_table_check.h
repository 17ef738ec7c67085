// Checks shared by the character types' tests: that a type's table gives each action one row, and
// what the button and command handlers start for a pad word. They report through GoogleTest.
// Main thread only.
#pragma once

#include <functional>
#include <span>

#include "engine/core/input/key_bits.h"
#include "game/actions/action_table.h"
#include "game/objects/chara_type_ops.h"

class LCharacter;

// Each row has an update and a number no other row has (of two rows of one number, the dispatcher
// runs only the first).
void expectEachActionOnce(LActionTable table);

struct HandlerCase {
    LCharaOpSlot slot;
    KeyBits held, pressed;
    bool air;
    int command;  // a done command record, or -1
    int action;   // 0: nothing started
    bool facingLeft;
};

// Each case on a character from `ready` (idle, facing right): on the ground or in the air, with
// the pad word and the done command, the slot's handler starts the case's action facing its way
// and uses the command, or starts nothing.
void expectHandlerCases(std::span<const HandlerCase> cases,
                        const std::function<LCharacter&()>& ready);
