// What a quest's outcome writes into the save data and the play state. A clear pays out its
// experience and gold (scaled by the local character's health outside play type 4) and found
// items, records the clear, unlocks achievements and the next quest, counts the clear by play
// kind and sets the milestones; a failure is counted beside it; a versus result is kept for the
// result screen and counted. All go through the installed LStageRecordHost; a clear does nothing
// without a stage mode. Main thread only.
#pragma once

#include <cstdint>

#include "game/stage/stage_tables.h"

void recordStageClear();
// Opens a quest marked new and puts it into the first free entry of the new-quest list.
void openQuestMarkedNew(int quest);
void recordStageFailure();
// A versus result: a win with the winner's HP ratio, a loss or a draw.
void recordVersusWin(float hpRatio);
void recordVersusLoss();
void recordVersusDraw();

// Experience and gold of a clear. Outside play type 4 they scale with the local character: by its
// HP ratio (0.5 without a character or maximum), halved when it is down.
struct LClearRewards {
    int experience = 0, gold = 0;
};
struct LClearCharacter {
    bool exists = false;
    int hp = 0, lowerHp = 0, maxHp = 0;
};
LClearRewards stageClearRewards(const LStageRow& stage, int playType, const LClearCharacter& c);

// Counters stop at this value.
inline constexpr std::int32_t kRecordCounterLimit = 9'999'999;
