/*
 * Decides, packet by packet, which faults a link suffers. The receiving side asks dropReceived
 * about a datagram and the sending side asks schedule about a packet; both look up the link's
 * Stream, built on first use from the link's own settings or the defaults, and step its generator
 * through draw. Settings, streams, blackholes and counts share one mutex, which the private
 * helpers stream and draw expect their caller to hold already.
 */
#include "platform/net/fault_injector.h"

#include <cstdio>

namespace platform::net {
namespace fault_injector {
// One SplitMix64 step: the state moves on by a fixed odd constant and a copy of it is scrambled,
// so a state of zero is as usable as any other.
std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace fault_injector

FaultInjector::FaultInjector(FaultSettings defaults) : defaults_(defaults) {}

void FaultInjector::setDefaults(FaultSettings settings) {
    std::lock_guard lock(mutex_);
    defaults_ = settings;
    // A stream carries a copy of its settings, so the streams must go for new defaults to take
    // effect. This also restarts the random sequences of links that have settings of their own.
    streams_.clear();
}

void FaultInjector::setLink(UserId remote, Direction direction, FaultSettings settings) {
    std::lock_guard lock(mutex_);
    linkSettings_[{remote, direction}] = settings;
    // Without this a stream already in use would keep its old settings.
    streams_.erase({remote, direction});
}

void FaultInjector::setBlackhole(UserId remote, bool on) {
    std::lock_guard lock(mutex_);
    if (on) {
        blackholes_.insert(remote);
    } else {
        blackholes_.erase(remote);
    }
}

bool FaultInjector::blackholed(UserId remote) const {
    std::lock_guard lock(mutex_);
    return blackholes_.contains(remote);
}

void FaultInjector::countBlackholed() {
    std::lock_guard lock(mutex_);
    ++counts_.blackholed;
}

FaultInjector::Stream& FaultInjector::stream(UserId remote, Direction direction) {
    auto key = std::make_pair(remote, direction);
    auto found = streams_.find(key);
    if (found != streams_.end()) {
        return found->second;
    }
    auto set = linkSettings_.find(key);
    Stream made;
    made.settings = set != linkSettings_.end() ? set->second : defaults_;
    // Mixing in the user and the direction gives links that share one seed different sequences.
    made.state = made.settings.seed ^ (remote * 0xD6E8FEB86659FD93ull) ^
                 (direction == Direction::Incoming ? 0xA0761D6478BD642Full : 0);
    return streams_.emplace(key, made).first->second;
}

double FaultInjector::draw(Stream& stream) {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them to 0 <= x < 1, so
    // a chance of 1 hits on every draw.
    return static_cast<double>(fault_injector::splitMix(stream.state) >> 11) * 0x1.0p-53;
}

bool FaultInjector::dropReceived(UserId remote) {
    std::lock_guard lock(mutex_);
    // Tested before the stream is touched, so a blackholed datagram uses up no draw.
    if (blackholes_.contains(remote)) {
        ++counts_.blackholed;
        return true;
    }
    Stream& s = stream(remote, Direction::Incoming);
    if (s.settings.loss > 0 && draw(s) < s.settings.loss) {
        ++counts_.lost;
        return true;
    }
    return false;
}

FaultSchedule FaultInjector::schedule(UserId remote, SendType type) {
    std::lock_guard lock(mutex_);
    Stream& s = stream(remote, Direction::Outgoing);
    const FaultSettings& f = s.settings;
    // With jitterMs 30, a draw of 0.5 gives 0.5 * 31 = 15.5, cut to 15; as a draw stays below 1,
    // the jitter never exceeds 30.
    auto late = [&]() {
        std::uint32_t jitter =
            f.jitterMs ? static_cast<std::uint32_t>(draw(s) * (f.jitterMs + 1)) : 0;
        return f.delayMs + jitter;
    };
    FaultSchedule schedule;
    schedule.delayMs[0] = late();
    if (type == SendType::Unreliable) {
        if (f.reorder > 0 && draw(s) < f.reorder) {
            // Held back past any packet sent within the longest delay after it.
            schedule.delayMs[0] += f.delayMs + f.jitterMs + 20;
            ++counts_.reordered;
        }
        if (f.dup > 0 && draw(s) < f.dup) {
            // The second copy draws its own jitter and is not held back with the first, so it may
            // leave earlier.
            schedule.delayMs[1] = late();
            schedule.copies = 2;
            ++counts_.duplicated;
        }
    }
    if (schedule.delayMs[0] > 0) {
        ++counts_.delayed;
    }
    return schedule;
}

FaultCounts FaultInjector::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

std::string FaultInjector::summary() const {
    FaultCounts c = counts();
    // The labels take 49 characters and five numbers of 20 digits take 100, so the longest text
    // needs 150 with its terminator.
    char text[160];
    std::snprintf(
        text, sizeof text, "lost=%llu delayed=%llu reordered=%llu duplicated=%llu blackholed=%llu",
        static_cast<unsigned long long>(c.lost), static_cast<unsigned long long>(c.delayed),
        static_cast<unsigned long long>(c.reordered), static_cast<unsigned long long>(c.duplicated),
        static_cast<unsigned long long>(c.blackholed));
    return text;
}
}  // namespace platform::net
