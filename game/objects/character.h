// Characters: fighters, enemies, townsfolk and stage objects, by character type id 1..78. This
// holds what the object core and the target searches read of a character; its actions, stats
// and type tables build on it. Main thread only.
#pragma once

#include <cstdint>

#include "game/objects/display_object.h"

// Teams that pushes never move.
inline constexpr std::uint8_t kTeamUnpushable = 14;
// Controller bytes up to this are players and their stand-ins; above it the computer drives.
inline constexpr std::uint8_t kControllerLastPlayer = 3;

class LCharacter : public LHit {
public:
    LCharacter();

    ObjectKind kind() const override { return ObjectKind::Character; }

    std::uint8_t team = 0;
    std::int32_t hp = 0;
    std::uint8_t controller = 0;   // who drives the character (see kControllerLastPlayer)
    std::uint8_t objectClass = 0;  // stage-object class: 0 for living characters, 1 or 2 for props
};

// The object as a character, or null when it is none.
LCharacter* asCharacter(LObject* object);
