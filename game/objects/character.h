// Characters: fighters, enemies, townsfolk and stage objects, by character type id 1..78. This
// holds what the object core and the target searches read of a character; its actions, stats
// and type tables build on it. Main thread only.
#pragma once

#include <cstdint>

#include "game/objects/hit_object.h"
#include "game/objects/stat_block.h"

// Teams that pushes never move.
inline constexpr std::uint16_t kTeamUnpushable = 14;
// Controller bytes up to this are players and their stand-ins; above it the computer drives.
inline constexpr std::uint8_t kControllerLastPlayer = 3;

class LCharacter : public LHit {
public:
    LCharacter();

    ObjectKind kind() const override { return ObjectKind::Character; }

    std::uint8_t controller = 0;   // who drives the character (see kControllerLastPlayer)
    std::uint16_t guardGauge = 0;  // guard damage taken; the guard breaks beyond 99
    StatBlock stats;               // current, with modifiers
    StatBlock baseStats;           // as set up
};

// The object as a character, or null when it is none.
LCharacter* asCharacter(LObject* object);
