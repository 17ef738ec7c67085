// The links of one transport with the other members of its lobby, whatever carries them
// (LinkWire): the identity handshake, one link per user, the outgoing schedule the fault
// injector sets, the hold of packets from members not yet accepted, and the inbox.
//
// A link opens with a connect record each way (connect_record.h). The side that connects sends
// its record first; the accepting side checks it against the membership (lobby, member, token,
// and that the link comes from the member's endpoint) and answers with its own, which the
// connecting side checks in turn; either side ends the link on a bad record. Packets count only
// once both records passed, and are attributed to the user the link is bound to. When two
// members connect to each other at once, the link opened by the lower user id is kept.
//
// Everything but the inbox, sessionState and counts runs on the one thread that owns the wire.
#pragma once

#include "platform/net/fault_injector.h"
#include "platform/net/peer_inbox.h"
#include "platform/net/peer_membership.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <set>
#include <span>
#include <vector>

namespace platform::net {
using LinkId = std::uint64_t;  // 0 names no link

// A way of carrying packets between two endpoints (ENet, or the in-memory network).
class LinkWire {
public:
    virtual ~LinkWire() = default;
    // Starts a link; 0 when it cannot (the wire then reports nothing of it).
    virtual LinkId openLink(const PeerEndpoint& to) = 0;
    virtual void transmit(LinkId link, SendType type, std::span<const std::uint8_t> bytes) = 0;
    // Ends a link; the wire reports nothing more of it.
    virtual void closeLink(LinkId link) = 0;
};

// Packets from members not yet accepted are held at most this long, this many and this many
// bytes; the session request is raised again at this period while they wait.
inline constexpr std::uint64_t kHoldTimeMs = 10000;
inline constexpr std::size_t kHoldPacketsMax = 256;
inline constexpr std::size_t kHoldBytesMax = 128 * 1024;
inline constexpr std::uint64_t kRequestRepeatMs = 1000;
// Links from one address that may wait for their connect record at once.
inline constexpr int kPendingLinksPerAddress = 8;
// A link that has not shown a valid connect record by then is ended.
inline constexpr std::uint64_t kHandshakeTimeMs = 5000;
// A connect that failed or was refused while packets wait is tried again after this long, this
// many times; then the waiting packets are dropped.
inline constexpr std::uint64_t kReconnectMs = 1000;
inline constexpr int kReconnectsMax = 10;
// Packets kept for a user while its link opens or is blackholed.
inline constexpr std::size_t kWaitingPacketsMax = 32768;

struct PeerCounts {
    std::uint64_t refused = 0;      // links ended for a bad or surplus connect
    std::uint64_t tooLong = 0;      // received packets above the read buffer
    std::uint64_t held = 0;         // packets held for a member not yet accepted
    std::uint64_t holdDropped = 0;  // beyond the hold's bounds, or from a member gone
    std::uint64_t holdExpired = 0;  // held past the hold time
    std::uint64_t unsent = 0;       // beyond the waiting bound, or with no way to the user
    std::uint64_t linksEnded = 0;   // active links the wire ended
};

class PeerLinks {
public:
    PeerLinks(PeerIdentity self, const PeerMembership& members, LinkWire& wire,
              FaultInjector& faults, SessionRequestHandler onRequest);

    const PeerIdentity& self() const { return self_; }
    // Wire thread: the transport's calls, with the time in ms of the transport's clock.
    void send(UserId to, SendType type, std::vector<std::uint8_t> bytes, std::uint64_t nowMs);
    void accept(UserId user);
    void close(UserId user);
    void tick(std::uint64_t nowMs);
    // When tick has work next; none while nothing waits for a time.
    std::optional<std::uint64_t> nextDueMs() const;
    // Wire thread: what the wire reports.
    void incomingLink(LinkId link, const PeerEndpoint& from, std::uint64_t nowMs);
    void outgoingConnected(LinkId link);
    void received(LinkId link, SendType type, std::span<const std::uint8_t> bytes,
                  std::uint64_t nowMs);
    void linkEnded(LinkId link);
    // The user a link is bound to; 0 while unknown.
    UserId userOf(LinkId link) const;

    // Any thread.
    // Whether send may take the packet: not oversize, for a member of the lobby or a user whose
    // link is up.
    bool sendable(UserId to, std::size_t size, SendType type) const;
    PeerInbox& inbox() { return inbox_; }
    bool sessionState(UserId user, PeerSessionState* state) const;
    PeerCounts counts() const;

private:
    struct Waiting {
        SendType type;
        std::vector<std::uint8_t> bytes;
    };
    struct UserLink {
        LinkId link = 0;
        bool active = false;
        std::deque<Waiting> waiting;
        std::uint64_t lastReliableDueMs = 0;
        std::uint64_t reconnectAtMs = 0;
        int reconnects = 0;
        // A link with the user failed or ended: from then on only reconnect opens the next, at
        // reconnectAtMs and within kReconnectsMax tries, however often packets come.
        bool lost = false;
    };
    struct LinkInfo {
        UserId user = 0;
        bool outgoing = false;
        bool verified = false;
        PeerEndpoint from;
        std::uint64_t openedMs = 0;
    };
    struct Scheduled {
        std::uint64_t dueMs;
        std::uint64_t order;
        UserId to;
        SendType type;
        std::vector<std::uint8_t> bytes;
        bool operator>(const Scheduled& o) const {
            return dueMs != o.dueMs ? dueMs > o.dueMs : order > o.order;
        }
    };
    struct Hold {
        std::uint64_t firstMs = 0;
        std::uint64_t raisedMs = 0;
        std::size_t bytes = 0;
        std::deque<std::vector<std::uint8_t>> packets;
    };

    void openTo(UserId to, UserLink& link);
    // Opens the first link with the user; after a lost one, leaves it to reconnect.
    void openFirst(UserId to, UserLink& link);
    // The link with the user is gone: forget it, and try again later while packets wait.
    void unbind(UserId user, UserLink& link);
    void reconnect(std::uint64_t nowMs);
    void release(Scheduled& packet);
    void flush(UserId user, UserLink& link);
    void verify(LinkId link, LinkInfo& info, SendType type, std::span<const std::uint8_t> bytes);
    bool recordValid(const LinkInfo& info, const std::optional<PeerIdentity>& record) const;
    void refuse(LinkId link);
    void hold(UserId from, std::span<const std::uint8_t> bytes, std::uint64_t nowMs);
    void tickHolds(std::uint64_t nowMs);
    void endStalledHandshakes(std::uint64_t nowMs);
    void setState(UserId user, const PeerSessionState* state);
    void count(std::uint64_t PeerCounts::*counter, std::uint64_t amount = 1);

    PeerIdentity self_;
    const PeerMembership& members_;
    LinkWire& wire_;
    FaultInjector& faults_;
    SessionRequestHandler onRequest_;
    std::map<UserId, UserLink> users_;
    std::map<LinkId, LinkInfo> links_;
    std::priority_queue<Scheduled, std::vector<Scheduled>, std::greater<>> schedule_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t lastTickMs_ = 0;
    std::set<UserId> accepted_;
    std::map<UserId, Hold> holds_;
    PeerInbox inbox_;
    mutable std::mutex stateMutex_;
    std::map<UserId, PeerSessionState> states_;
    PeerCounts counts_;
};
}  // namespace platform::net
