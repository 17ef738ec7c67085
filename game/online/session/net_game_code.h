// The matchmaking game code of a play type and back. Pure functions, any thread.
#pragma once

#include <cstdint>

namespace net_game_code {
// By the play types that host them: online quest 6, the party quests 7-11 (and the invited
// guest's search, 16), free versus 12, ranked versus 13, ultimate versus 14, the leaderboards 15.
inline constexpr std::uint8_t kCoop = 18, kParty = 34, kVersusFree = 52, kRanked = 53,
                              kVersusUltimate = 54, kSpecial = 241, kNone = 255;
}  // namespace net_game_code

// 6 -> 18; 7-11 and 16 -> 34; 12 -> 52; 13 -> 53; 14 -> 54; 15 -> 241; any other -> 255.
std::uint8_t gameCodeOf(std::uint32_t playType);
// 34 gives 7, 9 or 10 for a match size of 2, 3 or 4 and 11 otherwise; an unknown code gives 0.
std::uint32_t gameCodeToPlayType(std::uint8_t code, int matchSize);
// Whether a stage of this kind (the stage table's kind byte) can be the stage of a room of this
// game code: kind 6 for 18, the online quests 7-10 for 34, versus stages (12) for 52-54; the
// always-offered kind 13 for any code but 241; nothing for 241 and 255.
bool stageKindFitsGameCode(std::uint8_t kind, std::uint8_t code);
