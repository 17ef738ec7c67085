// One fixed step of a stage as a function of its world and one input record. The record holds
// all that a step reads from outside the world: the step's number and the four player slots'
// pads. Offline the stage mode fills it from the local ports (or its scripted pad source) before
// each step; online the lock-step fills it from the peers' words. Inside the step nothing reads an
// input port, a clock or a local setting: the characters read their slot's pad from the world's
// copy of the record, and the event message window and a stage message waiting for a button read
// the shared keys, which the step takes from the players' pads of the same record, so every peer
// sees the same presses. Main thread only.
//
//   LStepInput input;
//   input.frame = n;
//   input.pads[0].held = KEY_RIGHT;
//   if (stepStage(world, input)) ...  // the mode has finished
#pragma once

#include <array>
#include <cstdint>

#include "game/events/event_message_window.h"
#include "game/objects/command_input.h"

class LStageWorld;
class LStageSlotTable;

inline constexpr int kStepSlotCount = 4;

struct LStepInput {
    std::uint32_t frame = 0;  // fixed steps the stage mode ran before this one
    std::array<CharaPad, kStepSlotCount> pads{};
};

// The keys every player shares in a step (the event message window's): the held and the newly
// pressed keys of each used slot whose device drives it, together. Empty slots and slots the
// computer or nobody drives add nothing, whatever their pad holds.
LMenuKeys sharedStepKeys(const LStepInput& input, const LStageSlotTable& slots);
// Whether a player confirmed in a step: KEY_A or KEY_B newly pressed among the shared keys.
bool stepConfirmed(const LStepInput& input, const LStageSlotTable& slots);

// Keeps the record in the world's stage part (until the next step) and runs the world's stage
// mode one step; 1 once the mode has finished, 0 otherwise or without a running mode. The world
// must be the current one.
int stepStage(LStageWorld& world, const LStepInput& input);
