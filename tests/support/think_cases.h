// The think tables of the character types' tests: where a target stands against the thinker, and
// what the think writes to the pad and the command records. Reports through GoogleTest. Main
// thread only.
#pragma once

#include <span>

#include "engine/core/input/key_bits.h"
#include "game/objects/chara_type_ops.h"
#include "game/objects/vec3.h"

struct ThinkCase {
    float forward, dy, dz;  // the target's place: ahead along the facing, above, nearer
    bool air, facingLeft;
    KeyBits held, pressed;  // held starts as KEY_UP, so a rule that keeps it shows KEY_UP
    int command;            // the record whose done byte is set, or -1
    int mp = -1;            // the thinker's MP, when 0 or more
};

// Each case: the thinker at `at` (in the air or on the ground, facing the case's way) and the
// target placed from there; the think writes exactly the case's held and pressed words and done
// byte.
void expectThinkCases(LCharacter& me, LCharacter& target, LCharaOp think, LVec3 at,
                      std::span<const ThinkCase> cases);
// At aggressiveness 0 no rule's chance passes: with the target at targetAt and the thinker on the
// ground, the think presses nothing. The thinker's aggressiveness stays 0.
void expectNoPressWithoutChance(LCharacter& me, LCharacter& target, LCharaOp think, LVec3 targetAt);
