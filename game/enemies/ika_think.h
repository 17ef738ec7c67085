// The squid bosses' think (both forms): rule tables on the ground and in the air. A rule may
// hold the facing direction or use the facing diagonal (down-left facing left, else
// down-right), which the shared rule rows cannot name; those two are the type's own row fields.
// Constant data; main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "game/actions/think_rules.h"

class LCharacter;

enum class LIkaFacing : std::uint8_t { None, HeldFacing, DiagonalCommand };

struct LIkaThinkRule {
    LThinkRule rule;
    LIkaFacing facing = LIkaFacing::None;
};

std::span<const LIkaThinkRule> ikaThinkRules();
// Tries the rules in order; true when one wrote the pad.
bool runIkaThink(LCharacter& c);
