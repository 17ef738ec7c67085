// What a cleared quest leaves for the quest result screen: the experience and completion gold to
// credit and the items found and rewarded, in the order they came. The stage fills it; the result
// screen turns it into the character's progress and empties it. Never stored. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct LQuestOutcome {
    std::uint32_t experience = 0;
    std::int32_t completionGold = 0;
    std::vector<std::int32_t> foundItems;
    std::vector<std::int32_t> rewardItems;
};
