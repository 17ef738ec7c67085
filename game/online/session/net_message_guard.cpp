/*
 * Limits how fast each sender's messages are taken and counts those refused. admit looks for a
 * stall, refills the sender's bucket, then takes one token or hands the sender to refuse, which
 * counts by reason and sender. Buckets, stall marks and counts share one lock, and the time of the
 * last read is common to all senders.
 */
#include "game/online/session/net_message_guard.h"

#include <algorithm>
#include <cstdio>

const char* netRefusalName(NetRefusal reason) {
    static constexpr const char* kNames[] = {
        "flood",        "oversize",         "bad input message", "input from no slot",
        "inflated ack", "bad room message", "bad state kind",    "not from the host",
        "bad record",   "bad drop notice"};
    const auto i = std::size_t(reason);
    return i < std::size(kNames) ? kNames[i] : "unknown";
}

bool NetMessageGuard::admit(std::uint64_t sender, std::uint64_t nowMs, bool inGame) {
    {
        std::lock_guard guard(lock_);
        if (inGame && read_ && nowMs > lastReadMs_) {
            const double allowance =
                double(std::min(nowMs - lastReadMs_, kStallSpanMs)) * kPerSecond / 1000.0;
            // Only a gap over one second earns more than the burst: 4000 ms gives 2000 tokens, and
            // 30000 ms or longer gives 15000.
            if (allowance > kBurst) {
                gapSeenMs_ = nowMs;
                gapAllowance_ = allowance;
            }
        }
        read_ = true;
        lastReadMs_ = std::max(lastReadMs_, nowMs);
        auto [it, fresh] = buckets_.try_emplace(sender);
        Bucket& b = it->second;
        // Starting at nowMs keeps a new sender from claiming an earlier stall's allowance.
        if (fresh) b.lastMs = nowMs;
        if (nowMs > b.lastMs) {
            // The refill below moves lastMs up to the stall's end or past it, so a bucket gets the
            // larger cap once per stall.
            const double cap = b.lastMs < gapSeenMs_ ? std::max(kBurst, gapAllowance_) : kBurst;
            const double refilled = b.tokens + double(nowMs - b.lastMs) * kPerSecond / 1000.0;
            // The outer max keeps stall tokens above the burst: 1900 tokens are still 1900 after
            // 10 ms, not cut to 500.
            b.tokens = std::max(b.tokens, std::min(cap, refilled));
            b.lastMs = nowMs;
        }
        if (b.tokens >= 1.0) {
            b.tokens -= 1.0;
            return true;
        }
    }
    // Outside the block above because refuse takes the same non-recursive lock.
    refuse(NetRefusal::kFlood, sender);
    return false;
}

void NetMessageGuard::refuse(NetRefusal reason, std::uint64_t sender) {
    std::lock_guard guard(lock_);
    ++counts_[{reason, sender}];
    bool& logged = logged_[std::size_t(reason)];
    if (logged) return;
    logged = true;
    std::fprintf(stderr, "session: refused a message from %llu: %s\n",
                 static_cast<unsigned long long>(sender), netRefusalName(reason));
}

std::uint64_t NetMessageGuard::refusals(NetRefusal reason, std::uint64_t sender) const {
    std::lock_guard guard(lock_);
    const auto it = counts_.find({reason, sender});
    return it == counts_.end() ? 0 : it->second;
}

std::uint64_t NetMessageGuard::totalRefusals() const {
    std::lock_guard guard(lock_);
    std::uint64_t total = 0;
    for (const auto& [key, count] : counts_) total += count;
    return total;
}

// logged_ is kept, so a reason already printed stays silent after a clear.
void NetMessageGuard::clear() {
    std::lock_guard guard(lock_);
    buckets_.clear();
    counts_.clear();
    read_ = false;
    lastReadMs_ = gapSeenMs_ = 0;
    gapAllowance_ = 0.0;
}
