// The ranked players' titles by rank title grade (0 Peasant .. 6 Goddess), in the game's two
// languages; any grade outside 0..6 (a value read from a leaderboard row, say) is a Peasant.
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string_view>

std::u16string_view getRankTitle(std::int32_t grade, bool japanese);
