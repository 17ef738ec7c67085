// Breaks links on purpose, deterministically: each link and direction draws from its own
// generator, seeded from the settings' seed, the remote user and the direction, so what one link
// suffers does not depend on the traffic of another. A side applies a link's incoming settings to
// the datagrams it receives (loss) and its outgoing settings to the packets it sends (delay,
// jitter, and for unreliable packets reordering and duplication; a reliable packet is only late).
// A blackholed link carries nothing either way. Every fault is counted. Any thread may call.
#pragma once

#include "platform/net/fault_settings.h"
#include "platform/net/peer_transport.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace platform::net {
enum class Direction : std::uint8_t { Outgoing, Incoming };

struct FaultCounts {
    std::uint64_t lost = 0;
    std::uint64_t delayed = 0;
    std::uint64_t reordered = 0;
    std::uint64_t duplicated = 0;
    std::uint64_t blackholed = 0;
};

// When a sent packet leaves, as delays from the send (ms): one entry, or two for a duplicate.
struct FaultSchedule {
    std::uint32_t delayMs[2] = {0, 0};
    int copies = 1;
};

class FaultInjector {
public:
    // The settings of every link and direction not set otherwise.
    explicit FaultInjector(FaultSettings defaults = {});
    void setDefaults(FaultSettings settings);
    void setLink(UserId remote, Direction direction, FaultSettings settings);
    void setBlackhole(UserId remote, bool on);
    bool blackholed(UserId remote) const;
    // Counts a packet the blackhole swallowed.
    void countBlackholed();
    // Whether a datagram received from the user (0 while its link is not yet known) is dropped.
    bool dropReceived(UserId remote);
    FaultSchedule schedule(UserId remote, SendType type);
    FaultCounts counts() const;
    // "lost=.. delayed=.. reordered=.. duplicated=.. blackholed=..".
    std::string summary() const;

private:
    struct Stream {
        FaultSettings settings;
        std::uint64_t state = 0;
    };
    Stream& stream(UserId remote, Direction direction);
    static double draw(Stream& stream);

    mutable std::mutex mutex_;
    FaultSettings defaults_;
    std::map<std::pair<UserId, Direction>, FaultSettings> linkSettings_;
    std::map<std::pair<UserId, Direction>, Stream> streams_;
    std::set<UserId> blackholes_;
    FaultCounts counts_;
};
}  // namespace platform::net
