// The game's save data in memory: the save record, the play state, and what the progress
// operations consult beside them (the achievements, the quest catalogue, the shared random
// generator). The application owns one; screens reach it through their hosts. Main thread only.
#pragma once

#include <span>

#include "game/save/play_state.h"
#include "game/save/quest_outcome.h"
#include "game/save/save_record.h"

class LAchievements;
class RRandom32;

// What the progress operations read of one stage row.
struct LQuestRow {
    std::uint8_t kind = 0;  // 0 campaign, 1 bonus, 2 free play, 3 tutorial, 4 map test, 5 test,
                            // 7-10 online quests, 12 versus, 13 always offered
    std::uint8_t hero = 0;  // 0 any character
    bool listed = false;
};
inline constexpr std::uint8_t kQuestKindAlwaysOffered = 13;

struct LGameData {
    SaveRecord record;
    PlayState play;
    LAchievements* achievements = nullptr;  // borrowed; none: unlocks are dropped
    // By stage number (at most 427 rows); rows beyond it read as unlisted kind 0.
    std::span<const LQuestRow> quests;
    RRandom32* random = nullptr;  // none: the engine's general generator
    LQuestOutcome questOutcome;   // the last cleared quest's, until the result screen credits it

    LQuestRow quest(int stage) const {
        if (stage < 0 || std::size_t(stage) >= quests.size()) return {};
        return quests[std::size_t(stage)];
    }
};
