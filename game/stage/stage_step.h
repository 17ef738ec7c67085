// One fixed step of a stage as a function of its world and one input record. The record holds
// all that a step reads from outside the world: the step's number, the four player slots' pads,
// and the keys that move the event message window and confirm a stage message that waits for a
// button. Offline the stage mode fills it from the local ports (or its scripted pad source)
// before each step; online the lock-step fills it from the peers' words. Inside the step nothing
// reads an input port, a clock or a local setting: the characters read their slot's pad from
// the world's copy of the record. Main thread only.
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

inline constexpr int kStepSlotCount = 4;

struct LStepInput {
    std::uint32_t frame = 0;  // fixed steps the stage mode ran before this one
    std::array<CharaPad, kStepSlotCount> pads{};
    LMenuKeys menu;        // the event message window's keys
    bool confirm = false;  // a stage message waiting for a button goes on
};

// Keeps the record in the world's stage part (until the next step) and runs the world's stage
// mode one step; 1 once the mode has finished, 0 otherwise or without a running mode. The world
// must be the current one.
int stepStage(LStageWorld& world, const LStepInput& input);
