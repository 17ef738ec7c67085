// The input record of one fixed step of a stage: all that a step reads from outside its world.
// Offline the stage mode fills it from the local ports (or its scripted pad source); online the
// lock-step hands it over, the same on every machine. Plain values.
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/command_input.h"

inline constexpr int kStepSlotCount = 4;

struct LStepInput {
    // The step's number: offline the fixed steps the stage mode ran before this one, online the
    // lock-step frame whose words the record holds. Nothing in a step reads it.
    std::uint32_t frame = 0;
    std::array<CharaPad, kStepSlotCount> pads{};

    bool operator==(const LStepInput&) const = default;
};
