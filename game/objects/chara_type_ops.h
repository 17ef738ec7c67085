// The operation table of a character type: nine plain functions taking the character, shared
// by the types that behave alike. Slots that a type leaves empty hold a function that does
// nothing and answers false, so callers never test for null. Constant data; main thread only.
#pragma once

#include <array>

class LCharacter;

// Answers whether it started an action (where that matters).
using LCharaOp = bool (*)(LCharacter& character);

enum LCharaOpSlot : int {
    kOpCommonProcess = 0,   // first thing of each running step
    kOpDispatchAction = 1,  // once per action sub-step
    kOpMapInput = 2,        // after a player slot's pad is written
    kOpMoveInput = 3,
    kOpButtonB = 4,
    kOpButtonA = 5,
    kOpButtonY = 6,
    kOpSpare = 7,
    kOpComputerThink = 8,
    kCharaOpCount = 9,
};

struct LCharaTypeOps {
    std::array<LCharaOp, kCharaOpCount> ops{};

    bool run(LCharaOpSlot slot, LCharacter& character) const { return ops[slot](character); }
};

bool noCharaOp(LCharacter& character);

// Every slot noCharaOp: the table of a character before its type set-up installs its own.
constexpr LCharaTypeOps kNoCharaTypeOps = {{noCharaOp, noCharaOp, noCharaOp, noCharaOp, noCharaOp,
                                            noCharaOp, noCharaOp, noCharaOp, noCharaOp}};
static_assert(kNoCharaTypeOps.ops.size() == kCharaOpCount);
