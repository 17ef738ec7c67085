// One run of round-trip measurements to the connected peers: four rounds of pings 500 ms apart,
// then a wait in steps of 250 ms that ends once every reply has arrived and at least 4,000 ms
// have passed since the last round. While a reply is missing the run waits until it is stopped
// and reports nothing. Then each peer is reported in turn.
//
// The run reads no clock: its owner (the pinger thread, or a test on a virtual clock) calls step
// with the time, and step answers when it wants to be called next. onReply may come from any
// thread.
#pragma once

#include "game/online/peer/net_control_packet.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::net {
using UserId = std::uint64_t;
}

struct LNetPingReport {
    platform::net::UserId peer = 0;
    // Mean round trip of the peer's answered rounds in ms; -1 when none was answered.
    std::int64_t meanMs = 0;
    std::uint8_t sent = 0;
    std::uint8_t lost = 0;
    std::uint8_t relay = 0;  // 0 direct, 1 relayed, 255 not known
    bool last = false;
};

// A peer to measure: its id and its relay byte for the report.
struct LNetPingTarget {
    platform::net::UserId id = 0;
    std::uint8_t relay = 255;
};

class LNetPingRun {
public:
    static constexpr int kRounds = 4;
    static constexpr std::uint64_t kRoundGapMs = 500;
    static constexpr std::uint64_t kWaitStepMs = 250;
    static constexpr std::uint64_t kWaitMs = 4000;
    static constexpr std::size_t kSamplesMax = 256;
    // A round trip counts at most this long (ms); a reply dated in the future counts 0.
    static constexpr std::int64_t kRoundTripMaxMs = 60000;

    using Send = std::function<void(platform::net::UserId, const LNetControlPacket&)>;
    using Report = std::function<void(const LNetPingReport&)>;

    // Starts a run over the peers at nowMs; with none, the first step reports once and ends.
    void begin(std::vector<LNetPingTarget> peers, std::uint64_t nowMs);
    // Does what is due by nowMs: a round's pings, the wait's check, the reports. Answers when
    // to call again; nothing once the run is over.
    std::optional<std::uint64_t> step(std::uint64_t nowMs, const Send& send, const Report& report);
    // A ping reply: kept only while the run collects and only for a round it sent.
    void onReply(platform::net::UserId sender, std::uint16_t round, std::uint64_t sentMs,
                 std::uint64_t nowMs);
    // Ends the run at its next step, which reports nothing.
    void stop() {
        running_.store(false, std::memory_order_release);
        collecting_.store(false, std::memory_order_release);
    }
    bool running() const { return running_.load(std::memory_order_acquire); }
    bool collecting() const { return collecting_.load(std::memory_order_acquire); }
    bool allReplied() const { return allReplied_.load(std::memory_order_acquire); }

private:
    struct Sample {
        platform::net::UserId peer = 0;
        std::uint16_t round = 0;
        std::int64_t roundTripMs = 0;
    };
    void reportAll(const Report& report);
    LNetPingReport reportOf(const LNetPingTarget& peer, const std::vector<Sample>& samples) const;

    std::vector<LNetPingTarget> peers_;  // the owner's thread only
    std::atomic<int> roundsSent_{0};
    std::uint64_t nextMs_ = 0;
    std::uint64_t waitedMs_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<bool> collecting_{false};
    std::atomic<bool> allReplied_{false};
    std::mutex lock_;  // guards the samples and the expected count
    std::array<Sample, kSamplesMax> samples_{};
    std::size_t sampleCount_ = 0;
    std::size_t expected_ = 0;
};
