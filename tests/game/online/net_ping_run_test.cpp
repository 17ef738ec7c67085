// A ping run on a virtual clock: its rounds, its wait, its reports, and the replies it refuses.
#include "game/online/peer/net_ping_run.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {
struct Sent {
    std::uint64_t to;
    LNetControlPacket packet;
};

// Steps a run at every due time, answering each ping through `answer`, until it ends or
// stepsMax steps have run.
struct Driver {
    // The clock moves only to the time the run asks for next, so seconds of waiting pass at once
    // and each send time is exact.
    LNetPingRun run;
    std::uint64_t nowMs = 10000;
    std::vector<Sent> sent;
    std::vector<LNetPingReport> reports;
    // Counts over all calls of drive(), so stepsMax is a total: after drive(answer, 400) has used
    // its steps, drive(answer, 401) makes just one more.
    int steps = 0;

    template <class Answer>
    bool drive(const Answer& answer, int stepsMax = 200) {
        auto send = [&](std::uint64_t to, const LNetControlPacket& p) { sent.push_back({to, p}); };
        auto report = [&](const LNetPingReport& r) { reports.push_back(r); };
        for (; steps < stepsMax; ++steps) {
            const std::size_t before = sent.size();
            auto next = run.step(nowMs, send, report);
            // Only the pings of this step are answered, after step() has returned and before the
            // clock moves on.
            for (std::size_t i = before; i < sent.size(); ++i) answer(sent[i]);
            // No next time means that the run has ended.
            if (!next) return true;
            nowMs = *next;
        }
        return false;
    }
};
}  // namespace

TEST(PeerSessionPingRun, FourRoundsHalfASecondApartThenAWaitOfFourSeconds) {
    Driver d;
    d.run.begin({{7, 0}, {8, 255}}, d.nowMs);
    const std::uint64_t start = d.nowMs;
    ASSERT_TRUE(d.drive([&](const Sent& s) {
        // The arrival time is passed in, so a reply can come 30 or 90 ms after its ping without
        // moving the clock.
        d.run.onReply(s.to, s.packet.round, s.packet.sentMs, d.nowMs + (s.to == 7 ? 30 : 90));
    }));
    ASSERT_EQ(d.sent.size(), 8u);
    for (std::size_t i = 0; i < d.sent.size(); ++i) {
        EXPECT_EQ(d.sent[i].packet.kind, static_cast<std::uint16_t>(LNetControlKind::Ping));
        // Rounds count down from 4, with two pings in each, one per peer. Ping 5 has i / 2 = 2, so
        // it belongs to round 2 and left 1000 ms after the start.
        EXPECT_EQ(d.sent[i].packet.round, 4 - i / 2);
        EXPECT_EQ(d.sent[i].packet.sentMs, start + 500 * (i / 2));
    }
    // The last round leaves at 1500 ms; another 500 ms and the wait of 4000 ms follow, so the run
    // ends 6000 ms after its start.
    EXPECT_EQ(d.nowMs, start + 1500 + 500 + 4000);
    ASSERT_EQ(d.reports.size(), 2u);
    EXPECT_EQ(d.reports[0].peer, 7u);
    EXPECT_EQ(d.reports[0].meanMs, 30);
    EXPECT_EQ(d.reports[0].relay, 0);
    EXPECT_FALSE(d.reports[0].last);
    EXPECT_EQ(d.reports[1].meanMs, 90);
    EXPECT_EQ(d.reports[1].relay, 255);
    EXPECT_TRUE(d.reports[1].last);
    for (const auto& r : d.reports) {
        EXPECT_EQ(r.sent, 4);
        EXPECT_EQ(r.lost, 0);
    }
    EXPECT_FALSE(d.run.collecting());
}

TEST(PeerSessionPingRun, AMissingReplyKeepsTheRunWaitingUntilItIsStopped) {
    Driver d;
    d.run.begin({{7, 0}, {8, 0}}, d.nowMs);
    auto answerAllButOne = [&](const Sent& s) {
        // Seven of the eight expected replies arrive, one short of what the run waits for.
        if (!(s.to == 8 && s.packet.round == 2)) {
            d.run.onReply(s.to, s.packet.round, s.packet.sentMs, d.nowMs + 5);
        }
    };
    EXPECT_FALSE(d.drive(answerAllButOne, 400)) << "the run never ends on its own";
    EXPECT_TRUE(d.reports.empty());
    d.run.stop();
    // One more step is allowed after the stop. Whether or not the run then counts as ended, it
    // must not have reported.
    EXPECT_FALSE(d.drive(answerAllButOne, 401) && !d.reports.empty());
    EXPECT_TRUE(d.reports.empty());
}

TEST(PeerSessionPingRun, DoubledRepliesFillTheCountAndAPeerWithNoMatchReportsMinusOne) {
    Driver d;
    d.run.begin({{7, 1}, {8, 1}}, d.nowMs);
    // Peer 7 answers every ping twice; peer 8 never answers. The eight samples fill the count.
    ASSERT_TRUE(d.drive([&](const Sent& s) {
        // Two peers with four rounds make eight expected replies, and peer 7 alone delivers eight.
        if (s.to != 7) return;
        for (int twice = 0; twice < 2; ++twice) {
            d.run.onReply(7, s.packet.round, s.packet.sentMs, d.nowMs + 20 + 10 * twice);
        }
    }));
    ASSERT_EQ(d.reports.size(), 2u);
    // Each second reply comes at 30 ms. Were it counted, the mean would be 25.
    EXPECT_EQ(d.reports[0].meanMs, 20) << "each round counts once, at its first reply";
    EXPECT_EQ(d.reports[0].lost, 0);
    EXPECT_EQ(d.reports[1].meanMs, -1);
    EXPECT_EQ(d.reports[1].lost, 4);
    EXPECT_EQ(d.reports[1].relay, 1);
}

TEST(PeerSessionPingRun, RepliesOutsideTheRunOrItsRoundsAndOddTimesAreKeptInBounds) {
    LNetPingRun idle;
    // begin() was not called, so this reply has no run to belong to.
    idle.onReply(7, 4, 0, 100);
    EXPECT_FALSE(idle.allReplied()) << "no run collects";

    Driver d;
    d.run.begin({{7, 0}}, d.nowMs);
    struct Case {
        const char* what;
        std::uint16_t round;
        std::int64_t sentOffsetMs;  // the reply's send time against the clock
    };
    // Round 4 goes out at the first step; replies come at once.
    auto packets = [&](const Sent& s) {
        if (s.packet.round != 4) return;
        const Case cases[] = {
            {"a round not yet sent", 3, 0},
            {"round 0", 0, 0},
            {"round 9", 9, 0},
        };
        // None of these may count as a sample, though all name the right peer and a plausible
        // time.
        for (const Case& c : cases) d.run.onReply(7, c.round, d.nowMs + c.sentOffsetMs, d.nowMs);
        // A time from the future counts 0 ms, one long past counts at most a minute.
        d.run.onReply(7, 4, d.nowMs + 5000, d.nowMs);
    };
    auto others = [&](const Sent& s) {
        // The send time is moved back 15 minutes, so this round trip is cut to kRoundTripMaxMs.
        if (s.packet.round == 3) d.run.onReply(7, 3, s.packet.sentMs - 900000, d.nowMs);
        if (s.packet.round <= 2) d.run.onReply(7, s.packet.round, s.packet.sentMs, d.nowMs);
    };
    ASSERT_TRUE(d.drive([&](const Sent& s) {
        packets(s);
        others(s);
    }));
    ASSERT_EQ(d.reports.size(), 1u);
    EXPECT_EQ(d.reports[0].lost, 0);
    // Rounds 4 to 1 in order: the future time counts 0, the old one the maximum, and the last two
    // were answered at once. With a maximum of a minute that is 60000 / 4 = 15000 ms.
    EXPECT_EQ(d.reports[0].meanMs, (0 + LNetPingRun::kRoundTripMaxMs + 0 + 0) / 4);
}

TEST(PeerSessionPingRun, ARunWithoutPeersReportsOnceAndEnds) {
    Driver d;
    d.run.begin({}, d.nowMs);
    ASSERT_TRUE(d.drive([](const Sent&) {}));
    // Even with nobody to ping, one report for peer 0 marked as last tells the receiver that the
    // run is over.
    ASSERT_EQ(d.reports.size(), 1u);
    EXPECT_EQ(d.reports[0].peer, 0u);
    EXPECT_TRUE(d.reports[0].last);
    EXPECT_TRUE(d.sent.empty());
}
