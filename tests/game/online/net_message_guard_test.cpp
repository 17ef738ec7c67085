// The message guard's rate: peers read at the honest rate are let through, a flood is held to the
// rate, and in a game the messages that waited while this machine stood still are not taken for
// a flood.
#include <gtest/gtest.h>

#include "game/online/session/net_message_guard.h"

namespace {
constexpr std::uint64_t kHonest = 11, kOther = 12;

struct GapCase {
    const char* name;
    bool inGame;
    std::uint64_t gapMs;        // nothing read from anyone for this long
    int waiting;                // then this many from each of the two peers, read at once
    std::uint64_t refusedEach;  // refusals per peer
};

// Both peers send a second at 200 a second, read as they come (every 5 ms); then nothing is read
// for the gap, and what waited is read at once.
std::uint64_t refusedAfterGap(const GapCase& c, NetMessageGuard& guard) {
    std::uint64_t now = 0;
    for (int tick = 0; tick < 200; ++tick) {
        now = 1000 + 5 * std::uint64_t(tick);
        EXPECT_TRUE(guard.admit(kHonest, now, c.inGame));
        EXPECT_TRUE(guard.admit(kOther, now, c.inGame));
    }
    now += c.gapMs;
    for (int i = 0; i < c.waiting; ++i) {
        guard.admit(kHonest, now, c.inGame);
        guard.admit(kOther, now, c.inGame);
    }
    EXPECT_EQ(guard.refusals(NetRefusal::kFlood, kOther),
              guard.refusals(NetRefusal::kFlood, kHonest));
    return guard.refusals(NetRefusal::kFlood, kHonest);
}

class NetMessageGuardGap : public testing::TestWithParam<GapCase> {};

TEST_P(NetMessageGuardGap, RefusesOnlyWhatExceedsTheRate) {
    NetMessageGuard guard;
    EXPECT_EQ(refusedAfterGap(GetParam(), guard), GetParam().refusedEach);
}

// A gap's allowance is the rate over it (500 a second), at least the burst (500), at most the
// lock-step's wait for a silent peer (30 s: 15,000).
INSTANTIATE_TEST_SUITE_P(
    Cases, NetMessageGuardGap,
    testing::Values(GapCase{"BacklogOfAStallInAGame", true, 10000, 2000, 0},
                    GapCase{"FloodAfterAStallInAGame", true, 10000, 8000, 3000},
                    GapCase{"StallLongerThanTheLockStepWaits", true, 60000, 20000, 5000},
                    GapCase{"FloodAfterAQuietRoom", false, 10000, 2000, 1500},
                    GapCase{"ShortGapInAGame", true, 500, 900, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// After a stall's backlog, the next messages are held to the burst again: the allowance is the
// gap's, once.
TEST(NetMessageGuard, AStallsAllowanceIsTakenOnce) {
    NetMessageGuard guard;
    guard.admit(kHonest, 1000, true);
    for (int i = 0; i < 5000; ++i) guard.admit(kHonest, 11000, true);
    EXPECT_EQ(guard.refusals(NetRefusal::kFlood, kHonest), 0u);
    for (int i = 0; i < 1000; ++i) guard.admit(kHonest, 11010, true);
    EXPECT_EQ(guard.refusals(NetRefusal::kFlood, kHonest), 995u);
}
}  // namespace
