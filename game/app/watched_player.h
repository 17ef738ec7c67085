// The spectator camera's choice of the player to watch once the local player is defeated.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/input/key_bits.h"

// With the newly pressed keys: KEY_L or KEY_LEFT the handle after the current target in the
// list, KEY_R or KEY_RIGHT the one before, wrapping (L/LEFT win over R/RIGHT); a target not
// in the list gives index 0. No index without one of these keys or for an empty list.
std::optional<std::size_t> chooseSpectatorTarget(std::span<const std::uint32_t> handles,
                                                 std::uint32_t current, KeyBits pressed);
