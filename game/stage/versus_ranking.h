// The versus ranking of the running stage: teams in the order they were eliminated, then the
// survivors. The stage state (stage_state.h) keeps it. Main thread only.
#pragma once

#include <array>

inline constexpr int kNoTeam = 4;

struct LVersusRanking {
    std::array<int, 4> teams{kNoTeam, kNoTeam, kNoTeam, kNoTeam};
    int count = 0;
    void append(int team);
};

// The current stage world's ranking.
LVersusRanking& versusRanking();
