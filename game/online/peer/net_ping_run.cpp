/*
 * Times rounds of pings to a set of peers and works out each one's mean round trip and loss.
 * begin() arms a run, and the caller repeats step() at the time it returns until it returns
 * nothing. onReply() adds samples under lock_, while atomics carry the run's progress between the
 * two. Reports are built from a copy of the samples.
 */
#include "game/online/peer/net_ping_run.h"

#include <algorithm>

void LNetPingRun::begin(std::vector<LNetPingTarget> peers, std::uint64_t nowMs) {
    {
        std::lock_guard guard(lock_);
        sampleCount_ = 0;
        // One reply per peer and round: three peers and four rounds give 12.
        expected_ = peers.size() * kRounds;
    }
    peers_ = std::move(peers);
    roundsSent_.store(0, std::memory_order_release);
    nextMs_ = nowMs;
    waitedMs_ = 0;
    allReplied_.store(false, std::memory_order_release);
    running_.store(true, std::memory_order_release);
    // Opened last, after the counters are reset, so a reply that sees it set does not meet the
    // previous run's counts.
    collecting_.store(!peers_.empty(), std::memory_order_release);
}

std::optional<std::uint64_t> LNetPingRun::step(std::uint64_t nowMs, const Send& send,
                                               const Report& report) {
    if (!running()) {
        collecting_.store(false, std::memory_order_release);
        return std::nullopt;
    }
    if (peers_.empty()) {
        // With nobody to ping, one report marked last still tells the receiver that the run is
        // over.
        report(LNetPingReport{.last = true});
        running_.store(false, std::memory_order_release);
        return std::nullopt;
    }
    // An early call changes nothing and gets the same due time back.
    if (nowMs < nextMs_) return nextMs_;
    const int sent = roundsSent_.load(std::memory_order_acquire);
    if (sent < kRounds) {
        // Rounds count down: with none sent this is 4, with three sent it is 1.
        const auto round = static_cast<std::uint16_t>(kRounds - sent);
        const auto packet = controlPacket(LNetControlKind::Ping, round, nowMs & 0xffffffffu);
        for (const LNetPingTarget& peer : peers_) send(peer.id, packet);
        roundsSent_.store(sent + 1, std::memory_order_release);
        nextMs_ = nowMs + kRoundGapMs;
        return nextMs_;
    }
    if (allReplied() && waitedMs_ >= kWaitMs) {
        collecting_.store(false, std::memory_order_release);
        reportAll(report);
        running_.store(false, std::memory_order_release);
        return std::nullopt;
    }
    // Adds up scheduled steps, not measured time; a late call still counts as one step.
    waitedMs_ += kWaitStepMs;
    nextMs_ = nowMs + kWaitStepMs;
    return nextMs_;
}

void LNetPingRun::onReply(platform::net::UserId sender, std::uint16_t round, std::uint64_t sentMs,
                          std::uint64_t nowMs) {
    // Only rounds this run has sent: round r goes out as the (5 - r)th.
    const int sent = roundsSent_.load(std::memory_order_acquire);
    // After two rounds the lowest round accepted is 4 + 1 - 2 = 3, so 4 and 3 pass and 2 does not.
    // The range test also keeps round within the seen array of reportOf().
    if (!collecting() || round < 1 || round > kRounds || round < kRounds + 1 - sent) return;
    // Times travel as the low 32 bits of the clock; the difference is taken in that width.
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(nowMs) -
                                                   static_cast<std::uint32_t>(sentMs));
    // The 32-bit difference survives a wrap: sent at 0xfffffff0 and back at 0x10 gives 32 ms. A
    // negative difference becomes 0.
    const Sample sample{sender, round, std::clamp<std::int64_t>(elapsed, 0, kRoundTripMaxMs)};
    std::lock_guard guard(lock_);
    // A full ring keeps its newest sample in its last slot.
    samples_[sampleCount_ < kSamplesMax ? sampleCount_++ : kSamplesMax - 1] = sample;
    if (sampleCount_ == expected_) allReplied_.store(true, std::memory_order_release);
}

void LNetPingRun::reportAll(const Report& report) {
    std::vector<Sample> samples;
    {
        // The lock covers only the copy, so the report callback runs without it.
        std::lock_guard guard(lock_);
        samples.assign(samples_.begin(), samples_.begin() + sampleCount_);
    }
    // Clearing running_ ends the loop between peers, in which case no report marked last is sent.
    for (std::size_t i = 0; i < peers_.size() && running(); ++i) {
        LNetPingReport one = reportOf(peers_[i], samples);
        one.last = i + 1 == peers_.size();
        report(one);
    }
}

LNetPingReport LNetPingRun::reportOf(const LNetPingTarget& peer,
                                     const std::vector<Sample>& samples) const {
    // Each round counts once per peer: a doubled reply neither lowers the loss below zero nor
    // weighs twice in the mean.
    std::array<bool, kRounds + 1> seen{};
    std::int64_t total = 0;
    int matched = 0;
    for (const Sample& s : samples) {
        if (s.peer != peer.id || seen[s.round]) continue;
        seen[s.round] = true;
        total += s.roundTripMs;
        ++matched;
    }
    LNetPingReport out;
    out.peer = peer.id;
    // Round trips of 30, 50 and 41 ms give 121 / 3 = 40 with one lost. With no reply the mean is
    // -1, which also avoids dividing by zero.
    out.meanMs = matched ? total / matched : -1;
    out.sent = kRounds;
    out.lost = static_cast<std::uint8_t>(kRounds - matched);
    out.relay = peer.relay;
    return out;
}
