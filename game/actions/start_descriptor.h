// Starts as data: a start is a constant descriptor (action number, animation id, what the start
// does beyond beginning the action) and one function, start(), runs any of them. Each descriptor
// carries the start's full name (shared_starts.h and the type rooms), so a type borrows another's
// start by naming it. Constant data; start() runs on the main thread.
//
//   start(c, startAction65Anim2010TurnStopCombo1);
//   inline constexpr LStart startAction162Anim2210TurnStop{162, 2210, kStartTurn | kStartStop};
#pragma once

#include <cstdint>

class LCharacter;

enum LStartFlag : std::uint16_t {
    kStartAlways = 0x001,      // no re-entry test: the start restarts its own running action
    kStartTurn = 0x002,        // face the held direction before beginAction (left wins)
    kStartTurnAfter = 0x004,   // face the held direction after the numbers (right wins)
    kStartStop = 0x008,        // velocity 0
    kStartStopZ = 0x010,       // vz 0
    kStartStopYZ = 0x020,      // vy and vz 0
    kStartCombo = 0x040,       // combo step := step, connect latch := 0
    kStartStep = 0x080,        // combo step := step, latch kept
    kStartComboIfHit = 0x100,  // combo step := step only while the connect latch is set
    kStartVariantBA = 0x200,   // variant byte 0 on B pressed, then 1 on A pressed (A wins)
    kStartVariantB = 0x400,    // variant byte 1 on B pressed, otherwise unchanged
    kStartCounted = 0x800,     // air counter 3 gains 1 while below 2
};

struct LStart {
    std::uint16_t action = 0;
    std::uint16_t anim = 0;
    std::uint16_t flags = 0;
    std::uint8_t step = 0;  // the k of Combo<k>, Step<k> and ComboIfHit<k>
};

// Runs a start: the re-entry test (unless Always), Turn, beginAction with the box reset, the
// action number and animation, TurnAfter, the velocity stops, the combo step and the extras.
// True when the action began (false only when the re-entry test refused it).
bool start(LCharacter& c, const LStart& s);
// Whether start would begin the action now: false only when the re-entry test would refuse it.
bool startWouldBegin(const LCharacter& c, const LStart& s);

// The variant byte of the Variant starts: the low byte of the per-action word.
std::uint8_t startVariant(const LCharacter& c);
