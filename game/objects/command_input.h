// The character's virtual pad and the matcher of short command inputs (double taps, direction
// then button). A command record follows one sequence of up to three steps; each step waits for a
// button pressed, held or released within a number of steps, and a cancel button restarts it.
// Pure functions over plain data; main thread only in practice.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/input/key_bits.h"

struct CharaPad {
    KeyBits held = 0;
    KeyBits pressed = 0;   // went down this step
    KeyBits released = 0;  // went up this step

    bool operator==(const CharaPad&) const = default;
};

struct CommandRecord {
    std::uint8_t step = 0;    // the next step of the sequence
    std::uint8_t frames = 0;  // steps since the last matched step
    std::uint8_t done = 0;    // 1 after the sequence completed
};

struct CommandStep {
    std::uint8_t kind = 0;  // 0 end, 1 pressed, 2 held, 3 not held
    std::uint8_t frameLimit = 0;
    std::uint16_t button =
        0;  // index into the button words (0 none, 1-4 arrows, 5 B, 6 A, 7 X, 8 Y)
    std::uint16_t cancel = 0;
};

using CommandSequence = std::array<CommandStep, 3>;

inline constexpr int kCommandSequenceCount = 11;
inline constexpr int kCommandRecordCount = 12;

// Sequence 0: B, B. 1: X let go then held. 5-10: the direction pairs of the common moves.
const std::array<CommandSequence, kCommandSequenceCount>& commandSequences();
// The button word of an index; 0 beyond the table.
KeyBits commandButton(int index);
// Advances a record by one step of pad input; sequences outside the table do nothing.
void matchCommandInput(const CharaPad& pad, CommandRecord& record, int sequence);
