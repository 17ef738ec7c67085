/*
 * Steps through a list of handles with wrap-around, in the direction the pressed keys ask for.
 */
#include "game/app/watched_player.h"

#include <algorithm>

std::optional<std::size_t> chooseSpectatorTarget(std::span<const std::uint32_t> handles,
                                                 std::uint32_t current, KeyBits pressed) {
    const bool next = (pressed & (KEY_L | KEY_LEFT)) != 0;
    const bool previous = (pressed & (KEY_R | KEY_RIGHT)) != 0;
    if (handles.empty() || (!next && !previous)) return std::nullopt;
    const auto found = std::find(handles.begin(), handles.end(), current);
    if (found == handles.end()) return 0;
    const std::size_t at = static_cast<std::size_t>(found - handles.begin());
    const std::size_t n = handles.size();
    // Adding n first keeps the unsigned index from wrapping below zero: for n = 3, at = 0 gives 2.
    return next ? (at + 1) % n : (at + n - 1) % n;
}
