// Checks shared by the character types' tests: which update each action of a type's table runs,
// and what the button and command handlers start for a pad word. They report through GoogleTest.
// Main thread only.
#pragma once

#include <functional>
#include <span>

#include "engine/core/input/key_bits.h"
#include "game/actions/action_table.h"
#include "game/actions/chara_type_registry.h"
#include "game/objects/chara_type_ops.h"

class LCharacter;

struct ActionUpdateCase {
    int action;
    LActionUpdate update;  // null: no row of its own (the common handler)
};

struct TypeActionUpdateCase {
    int type;
    int action;
    LActionUpdate update;  // null: no row of its own (the common handler)
};

// Each action has a row running its update, or none where the update is null.
void expectActionUpdates(LActionTable table, std::span<const ActionUpdateCase> cases);
// The same, and the table has no rows beyond the listed ones.
void expectOnlyActionUpdates(LActionTable table, std::span<const ActionUpdateCase> cases);
// Each row has an update and a number no other row has (of two rows of one number, the dispatcher
// runs only the first).
void expectEachActionOnce(LActionTable table);
// The same as the first for the rows of several types.
void expectActionUpdates(const LCharaTypeTable& types, std::span<const TypeActionUpdateCase> cases);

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
