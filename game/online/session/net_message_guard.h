// What the session record does before it reads a peer's message: a per-peer token bucket that
// drops a flood before any lock-step lock is taken, and the count of refused messages by reason
// and peer (each reason logged once). Any thread; its own lock, taken alone.
//
// The bucket: 500 messages of burst, refilled at 500 a second. An honest peer sends at most one
// input message per scene tick (every 5 ms in a game: 200 a second) and a few room messages.
// In a game every peer sends all the time, so a stretch in which this machine read nothing from
// anyone means it stood still (a stalled process on a loaded machine) while every peer's
// messages waited, to come together once it reads again: the first read after such a gap lets
// each bucket take the gap's whole allowance, beyond the burst, up to the stretch the lock-step
// waits for a silent peer. A flood stays held to the rate over any stretch.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

enum class NetRefusal : std::uint8_t {
    kFlood,           // over the peer's rate
    kOversize,        // longer than 1,324 bytes
    kBadInput,        // an input message of the wrong size or header
    kNotMember,       // an input message from no slot, or from this machine
    kInflatedAck,     // an acknowledgement of frames this machine never sent (clamped)
    kBadRoomMessage,  // a reliable message of unknown type or wrong length
    kBadKind,         // a state kind outside 1..17
    kNotHost,         // a host-only kind or a room table from someone else
    kBadRecord,       // a record out of bounds, unterminated, or naming duplicate ids
    kBadDrop,         // a drop notice not from the host, malformed, or one this machine can't keep
    kCount
};

const char* netRefusalName(NetRefusal reason);

class NetMessageGuard {
public:
    static constexpr double kBurst = 500.0;
    static constexpr double kPerSecond = 500.0;
    static constexpr std::uint64_t kStallSpanMs = 30000;

    // Takes a token from the sender's bucket at nowMs; false (and counted) when empty. inGame:
    // the game runs, so a gap in reading is this machine's own stall.
    bool admit(std::uint64_t sender, std::uint64_t nowMs, bool inGame);
    void refuse(NetRefusal reason, std::uint64_t sender);
    std::uint64_t refusals(NetRefusal reason, std::uint64_t sender) const;
    std::uint64_t totalRefusals() const;
    void clear();

private:
    struct Bucket {
        double tokens = kBurst;
        std::uint64_t lastMs = 0;
    };
    mutable std::mutex lock_;
    std::map<std::uint64_t, Bucket> buckets_;
    bool read_ = false;             // a message was read since the last clear
    std::uint64_t lastReadMs_ = 0;  // when, the last from anyone
    std::uint64_t gapSeenMs_ = 0;   // when the last stall in a game ended
    double gapAllowance_ = 0.0;     // that stall's allowance, for buckets not refilled since
    std::map<std::pair<NetRefusal, std::uint64_t>, std::uint64_t> counts_;
    std::array<bool, std::size_t(NetRefusal::kCount)> logged_{};
};
