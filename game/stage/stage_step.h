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

#include "game/events/event_message_window.h"
#include "game/objects/step_input.h"

class LStageWorld;
class LStageSlotTable;

// The keys every player shares in a step (the event message window's): the held and the newly
// pressed keys of each used slot whose device drives it, together. Empty slots and slots the
// computer or nobody drives add nothing, whatever their pad holds.
LMenuKeys sharedStepKeys(const LStepInput& input, const LStageSlotTable& slots);
// Whether a player confirmed in a step: KEY_A or KEY_B newly pressed among the shared keys.
bool stepConfirmed(const LStepInput& input, const LStageSlotTable& slots);

// Keeps the record in the world's stage part (until the next step) and runs the world's stage
// mode one step, with the world current for the step's length; 1 once the mode has finished, 0
// otherwise or without a running mode. Worlds stepped in turn stay apart: each steps with its own
// generator, player-slot characters, stage part and mode.
int stepStage(LStageWorld& world, const LStepInput& input);
