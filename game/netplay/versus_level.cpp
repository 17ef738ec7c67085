#include "game/netplay/versus_level.h"

#include <array>

#include "game/save/play_state.h"

namespace versus_level {
constexpr std::array<int, kVersusLevelRows> kLevels{kVersusLevel};
}  // namespace versus_level

int versusLevelOf(std::int32_t choice) {
    using versus_level::kLevels;
    return choice >= 0 && choice < kVersusLevelRows ? kLevels[std::size_t(choice)] : kLevels[0];
}

bool fightsAtVersusLevel(std::int32_t playType) {
    return playType == kPlayVersusFree || playType == kPlayVersusRanked;
}
