// Input handlers as decision tables: a handler (slots 3 to 6) tries its rows in order and the
// first that matches turns the character if the row says so, clears the command it used and
// starts the row's action. A row matches on where the character is (ground, air or either),
// a command's done byte, the buttons pressed, an exact held direction or a direction held among
// others, and the combo step. Rows are constant data; a type derives a relative's rows with
// deriveRows (table_delta.h). Main thread only.
//
//   constexpr LHandlerRow kButtonA[] = {
//       {1, kOnGround, kNoCommand, KEY_A, 0, kFaceKeep, kAnyStep, &startAction162Anim2210TurnStop},
//       {2, kOnGround, kNoCommand, KEY_Y, 0, kFaceKeep, kAnyStep, nullptr, setLockOnAction}};
//   bool iruda_handleButtonA(LCharacter& c) { return runHandlerRows(c, kButtonA); }
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/input/key_bits.h"
#include "game/actions/start_descriptor.h"

class LCharacter;

enum LWhere : std::uint8_t { kOnGround = 1, kInAir = 2, kAnywhere = 3 };
enum LFace : std::int8_t { kFaceLeft = -1, kFaceKeep = 0, kFaceRight = 1 };
inline constexpr std::int8_t kNoCommand = -1;
inline constexpr std::uint8_t kAnyStep = 0xff;

struct LHandlerRow {
    std::uint8_t id = 0;  // the row's name within its table (the key of deltas)
    std::uint8_t where = kAnywhere;
    std::int8_t command = kNoCommand;  // a command record whose done byte must be set
    KeyBits pressed = 0;               // any of these pressed (0: no button needed)
    KeyBits exactHeld = 0;             // the held directions must equal this (0: not tested)
    std::int8_t face = kFaceKeep;
    std::uint8_t step = kAnyStep;  // the combo step required
    const LStart* start = nullptr;
    void (*action)(LCharacter& c) = nullptr;  // when there is no start descriptor
    KeyBits heldAny = 0;                      // one of these must be held (0: not tested)
    bool answersTrue = false;  // the row's action answers true even when it began no action

    constexpr std::uint8_t key() const { return id; }
};
using LHandlerRows = std::span<const LHandlerRow>;

bool handlerRowMatches(const LCharacter& c, const LHandlerRow& row);
// The first matching row acts (clears its command, turns, starts); true when an action began. A
// matching row whose start the re-entry test refuses still ends the search, answering false.
bool runHandlerRows(LCharacter& c, LHandlerRows rows);

template <const auto& Rows>
bool handleRows(LCharacter& c) {
    return runHandlerRows(c, Rows);
}

// The lock-on drop alone: with a live lock-on target, down-down done and Y pressed, the lock is
// dropped and down-down's done byte cleared; true when it dropped.
bool dropLockOn(LCharacter& c);
// Slot 3 of most types: with a live lock-on target, down-down done and Y pressed, the lock is
// dropped (down-down's done byte cleared) and true answered; otherwise the common move input.
bool checkLockOnDrop(LCharacter& c);
// Slot 3 of the cane and the ghost: the common move input, never dropping the lock.
bool cane_checkMoveInput(LCharacter& c);
