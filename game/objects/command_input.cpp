/*
 * Moves a caller's record through one sequence of a fixed table, at most one step per call. The
 * record holds all the progress, so it must stay with one sequence and be fed once per game step:
 * its time limits count calls.
 */
#include "game/objects/command_input.h"

namespace {

// The order must match the enum below, whose numbers index this table; index 0 is the empty word.
constexpr std::array<KeyBits, 9> kButtons = {0,     KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT,
                                             KEY_B, KEY_A,  KEY_X,    KEY_Y};
static_assert(kButtons.size() == 9);

enum : std::uint16_t { kUp = 1, kDown, kLeft, kRight, kB, kA, kX, kY };

// The cancel button counts only during the second step, and the empty third entry ends the
// sequence.
constexpr CommandSequence pair(std::uint16_t first, std::uint16_t second,
                               std::uint16_t cancel = 0) {
    return {{{1, 20, first, 0}, {1, 20, second, cancel}, {}}};
}

constexpr std::array<CommandSequence, kCommandSequenceCount> kSequences = {{
    pair(kB, kB),
    {{{3, 4, kX, 0}, {2, 4, kX, 0}, {}}},
    pair(kUp, kUp, kDown),
    pair(kLeft, kRight),
    pair(kRight, kLeft),
    pair(kDown, kLeft, kRight),
    pair(kDown, kUp),
    pair(kDown, kRight, kLeft),
    pair(kRight, kRight, kLeft),
    pair(kDown, kDown, kUp),
    pair(kLeft, kLeft, kRight),
}};
static_assert(kSequences.size() == kCommandSequenceCount);

bool stepMet(const CommandStep& step, const CharaPad& pad) {
    const KeyBits c = commandButton(step.button);
    switch (step.kind) {
        case 1:
            return (pad.pressed & c) == c;
        case 2:
            return (pad.held & c) == c;
        case 3:
            return (pad.held & c) == 0;
        default:
            return false;
    }
}

void restart(CommandRecord& record) {
    record.step = 0;
    record.frames = 0;
}

}  // namespace

const std::array<CommandSequence, kCommandSequenceCount>& commandSequences() {
    return kSequences;
}

KeyBits commandButton(int index) {
    return index >= 0 && index < int(kButtons.size()) ? kButtons[index] : 0;
}

void matchCommandInput(const CharaPad& pad, CommandRecord& record, int sequence) {
    if (sequence < 0 || sequence >= kCommandSequenceCount) return;
    const CommandSequence& steps = kSequences[sequence];
    if (record.step >= steps.size()) restart(record);
    const CommandStep& step = steps[record.step];
    const KeyBits cancel = commandButton(step.cancel);
    ++record.frames;
    if (stepMet(step, pad)) {
        ++record.step;
        record.frames = 0;
    }
    // Tested after the match, so a cancel in the same call wins over it. With a limit of 20, a
    // match on the 20th call has already set frames back to 0 and survives.
    if ((cancel != 0 && (pad.pressed & cancel) == cancel) || record.frames >= step.frameLimit) {
        record.done = 0;
        restart(record);
    } else if (record.step >= steps.size() || steps[record.step].kind == 0) {
        // The restart leaves done at 1; here only a later cancel or timeout clears it.
        record.done = 1;
        restart(record);
    }
}
