/*
 * Keeps the online game ring with the rate derived from it, and answers level progress and rank
 * titles from numbers alone. A game is written as unfinished when it starts and cleared when it
 * ends, so one that breaks off stays counted. markOnlineGameStarted does not raise
 * onlineGamePending; the caller has to, or markOnlineGameFinished returns at once.
 */
#include <algorithm>

#include "game/save/progress.h"

namespace {
// Total experience at which each level begins; 0, 1 and 100 are 0, so 99 is the top level.
constexpr std::array<std::uint32_t, 101> kLevelExpTable{
    0,      0,      50,     125,    225,    350,    500,    675,    875,    1105,   1365,   1655,
    1975,   2325,   2705,   3115,   3555,   4030,   4540,   5085,   5665,   6280,   6930,   7615,
    8335,   9095,   9895,   10735,  11615,  12535,  13495,  14495,  15535,  16620,  17750,  18925,
    20145,  21410,  22720,  24075,  25475,  26925,  28425,  29975,  31575,  33225,  34925,  36675,
    38475,  40330,  42240,  44205,  46225,  48300,  50430,  52615,  54855,  57155,  59515,  61935,
    64415,  66955,  69555,  72215,  74935,  77720,  80570,  83485,  86465,  89510,  92620,  95795,
    99035,  102345, 105725, 109175, 112695, 116285, 119945, 123675, 127475, 131355, 135315, 139355,
    143475, 147675, 151955, 156315, 160755, 165275, 169875, 174575, 179375, 184275, 189275, 194375,
    199575, 204875, 210275, 215775, 0};
static_assert(kLevelExpTable.size() == 101);

int ringIndex(const SaveRecord& r) {
    // A stored index outside the ring is pulled to its nearest end before it is used as a
    // position.
    return std::clamp(r.ringIndex, 0, kOnlineRingBits - 1);
}
}  // namespace

void markOnlineGameStarted(LGameData& data) {
    SaveRecord& r = data.record;
    int index = ringIndex(r);
    r.onlineRing.set(index);
    r.ringIndex = (index + 1) % kOnlineRingBits;
    // The count stops at the ring's size; from then on new games overwrite the oldest ones.
    if (r.ringCount < std::uint32_t(kOnlineRingBits)) ++r.ringCount;
    updateDisconnectRate(r);
}

void markOnlineGameFinished(LGameData& data) {
    if (data.play.onlineGamePending == 0) return;
    data.play.onlineGamePending = 0;
    SaveRecord& r = data.record;
    // ringIndex already points past the started game, so its bit is one step back. Adding the size
    // first keeps the result from going negative: index 0 leads to the last bit.
    r.onlineRing.set((ringIndex(r) + kOnlineRingBits - 1) % kOnlineRingBits, false);
    updateDisconnectRate(r);
}

void updateDisconnectRate(SaveRecord& r) {
    int count = int(std::min<std::uint32_t>(r.ringCount, kOnlineRingBits));
    if (count == 0) {
        r.disconnectRate = 0.0f;  // no recorded game: nothing to divide by
        return;
    }
    // Until the ring is full, its games occupy the first count bits. Two unfinished games out of
    // eight give 25.
    float rate = float(r.onlineRing.countFirst(count)) * 100.0f / float(count);
    r.disconnectRate = std::clamp(rate, 0.0f, 100.0f);
}

std::uint32_t levelStartExperience(int level) {
    if (level < 0 || level > 100) return 0;
    return kLevelExpTable[std::size_t(level)];
}

float levelExpProgress(int level, std::int32_t experience) {
    if (level < 1 || level > 99) return 0.0f;
    std::uint32_t start = kLevelExpTable[std::size_t(level)];
    std::uint32_t span = kLevelExpTable[std::size_t(level) + 1] - start;
    if (span == 0) return 0.0f;
    // At level 2 the start is 50 and the span 75, so 80 experience gives 30 / 75 = 0.4.
    std::uint32_t done = std::uint32_t(experience) - start;  // below the start wraps: full
    if (done > span) return 1.0f;
    return std::clamp(float(done) / float(span), 0.0f, 1.0f);
}

int rankTitleGrade(std::uint32_t rank, std::uint32_t entries) {
    if (entries < 10) return 0;
    // Places are tested before shares, so rank 8 of 10 earns 4 although its share is 0.8. Rank 30
    // of 200 has a share of 0.15 and earns 2.
    if (rank == 1) return 6;
    if (rank <= 5) return 5;
    if (rank <= 10) return 4;
    float x = float(rank) / float(entries);
    if (x <= 0.05f) return 3;
    if (x <= 0.2f) return 2;
    if (x <= 0.5f) return 1;
    return 0;
}
