/*
 * Simulates links between transports in one process as a queue of timed events. A transport hands
 * its wire calls to the network, which posts events; advance takes them out in time order and
 * deliver passes each to the receiving transport's PeerLinks. A connected link has two ends in
 * ends_, each with its own id and a pointer to the other side. Transports attach on construction
 * and detach on destruction, so the network must outlive them.
 */
#include "platform/net/memory_transport.h"

#include "platform/net/loopback_guard.h"

#include <algorithm>

namespace platform::net {
namespace memory_transport {
// Takes the low bytes by shifting, least significant first, so the hash does not depend on the
// machine's byte order.
void mix(std::uint64_t& hash, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        hash = (hash ^ ((value >> (8 * i)) & 0xff)) * 0x100000001b3ull;
    }
}
}  // namespace memory_transport

void MemoryNetwork::attach(MemoryTransport* transport) {
    transports_.push_back(transport);
}

void MemoryNetwork::detach(MemoryTransport* transport) {
    std::erase(transports_, transport);
    // Ends that belong to the transport or lead to it go at once, so ends_ keeps no pointer to it.
    // Events still queued for it are skipped by deliver.
    for (auto it = ends_.begin(); it != ends_.end();) {
        it = it->second.owner == transport || it->second.peer == transport ? ends_.erase(it)
                                                                           : std::next(it);
    }
}

LinkId MemoryNetwork::open(MemoryTransport* from, const PeerEndpoint& to) {
    LinkId mine = nextLink_++;
    auto listener = std::find_if(transports_.begin(), transports_.end(),
                                 [&](auto* t) { return t->endpoint() == to && !t->closed_; });
    // With nobody listening the caller still gets a link id. Its end has no peer, so transmit
    // discards what is sent on it until the Ended event arrives.
    if (listener == transports_.end()) {
        ends_[mine] = End{from, nullptr, 0, 0};
        post(nowMs_ + kConnectTimeoutMs, Event::Ended, from, mine);
        return mine;
    }
    LinkId theirs = nextLink_++;
    ends_[mine] = End{from, *listener, theirs, 0};
    ends_[theirs] = End{*listener, from, mine, 0};
    // The listener hears of the link after one trip and the opener after a round trip: opened at
    // 100, the events fall due at 101 and 102.
    post(nowMs_ + kLatencyMs, Event::Incoming, *listener, theirs);
    post(nowMs_ + 2 * kLatencyMs, Event::Connected, from, mine);
    return mine;
}

void MemoryNetwork::transmit(LinkId link, SendType type, std::span<const std::uint8_t> bytes) {
    auto found = ends_.find(link);
    if (found == ends_.end() || !found->second.peer) {
        return;
    }
    End& end = found->second;
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    // An unreliable packet is tested for loss on arrival, in deliver, so no loss is drawn here.
    if (type == SendType::Unreliable) {
        post(nowMs_ + kLatencyMs, Event::Data, end.peer, end.peerLink, type, std::move(copy));
        return;
    }
    // The receiver's loss decides how many times the packet is sent; it is let through no
    // earlier than the reliable packet before it.
    FaultInjector& faults = end.peer->faults_;
    UserId from = end.peer->links_.userOf(end.peerLink);
    int losses = 0;
    while (faults.dropReceived(from)) {
        // The cap also ends the loop when each attempt is dropped, as for a blackholed sender or a
        // loss of 1. Both ends are then told that the link is over.
        if (++losses == kRetransmitsMax) {
            post(nowMs_ + kLatencyMs, Event::Ended, end.peer, end.peerLink);
            post(nowMs_ + kLatencyMs, Event::Ended, end.owner, link);
            return;
        }
    }
    // Sent at 100 with two losses, a packet arrives at 100 + 1 + 2 * 50 = 201. One sent at 110
    // without loss would be there at 111 but waits until 201, where posting order keeps it second.
    end.reliableArrivalMs =
        std::max(end.reliableArrivalMs, nowMs_ + kLatencyMs + losses * kRetransmitMs);
    post(end.reliableArrivalMs, Event::Data, end.peer, end.peerLink, type, std::move(copy));
}

void MemoryNetwork::close(LinkId link) {
    auto found = ends_.find(link);
    if (found == ends_.end()) {
        return;
    }
    // Only the other side gets an event. Packets due before it still arrive there, while a
    // reliable one held back beyond it finds the end gone and is discarded.
    if (found->second.peer) {
        post(nowMs_ + kLatencyMs, Event::Ended, found->second.peer, found->second.peerLink);
    }
    ends_.erase(found);
}

void MemoryNetwork::post(std::uint64_t atMs, Event event, MemoryTransport* to, LinkId link,
                         SendType type, std::vector<std::uint8_t> bytes) {
    // The rising order number breaks ties between events due at the same time, which a
    // priority_queue alone leaves in no promised order.
    pending_.push(Pending{atMs, order_++, event, to, link, type, std::move(bytes)});
}

void MemoryNetwork::record(const Pending& pending) {
    using memory_transport::mix;
    mix(trace_, nowMs_, 8);
    mix(trace_, pending.to->links_.self().user, 8);
    mix(trace_, pending.link, 8);
    // Event and send type share one byte: Data is 2, so it mixes in as 4 when unreliable and 5
    // when reliable.
    mix(trace_,
        static_cast<std::uint64_t>(pending.event) * 2 + (pending.type == SendType::Reliable), 1);
    for (std::uint8_t byte : pending.bytes) {
        mix(trace_, byte, 1);
    }
}

void MemoryNetwork::deliver(Pending& pending) {
    // Compares the pointer without following it, because the transport may have been destroyed
    // while the event was queued.
    if (std::find(transports_.begin(), transports_.end(), pending.to) == transports_.end()) {
        return;  // gone meanwhile
    }
    PeerLinks& links = pending.to->links_;
    switch (pending.event) {
        case Event::Incoming: {
            auto end = ends_.find(pending.link);
            if (end != ends_.end()) {
                record(pending);
                // The peer needs no null check: open sets it for an incoming end, and detach
                // erases the end when that peer goes.
                links.incomingLink(pending.link, end->second.peer->endpoint(), nowMs_);
            }
            break;
        }
        case Event::Connected:
            if (ends_.contains(pending.link)) {
                record(pending);
                links.outgoingConnected(pending.link);
            }
            break;
        case Event::Data:
            // Reliable data had its losses drawn in transmit; testing it again here would drop it
            // for good.
            if (!ends_.contains(pending.link) ||
                (pending.type == SendType::Unreliable &&
                 pending.to->faults_.dropReceived(links.userOf(pending.link)))) {
                break;
            }
            record(pending);
            links.received(pending.link, pending.type, pending.bytes, nowMs_);
            break;
        // Handled even when the end is already erased, as after detach removed it with the peer's
        // transport, so that PeerLinks still learns of the end.
        case Event::Ended:
            record(pending);
            ends_.erase(pending.link);
            links.linkEnded(pending.link);
            break;
    }
}

// Jumps from one due time to the next instead of stepping through each millisecond. A round ticks
// the transports, delivers what is due, ticking again after each delivery, and then picks the
// earliest next event or tick. Advancing by 0 still delivers what is due now.
void MemoryNetwork::advance(std::uint64_t ms) {
    const std::uint64_t until = nowMs_ + ms;
    for (;;) {
        // Walks a copy, since a transport attached during a tick would invalidate iterators into
        // transports_.
        for (MemoryTransport* transport : std::vector(transports_)) {
            transport->links_.tick(nowMs_);
        }
        while (!pending_.empty() && pending_.top().atMs <= nowMs_) {
            Pending next = pending_.top();
            pending_.pop();
            deliver(next);
            for (MemoryTransport* transport : std::vector(transports_)) {
                transport->links_.tick(nowMs_);
            }
        }
        std::uint64_t next = until + 1;
        if (!pending_.empty()) {
            next = std::min(next, pending_.top().atMs);
        }
        for (MemoryTransport* transport : transports_) {
            if (auto due = transport->links_.nextDueMs()) {
                // A due time already reached is moved to the next millisecond, so the clock
                // advances in each round and the loop cannot stick at one moment.
                next = std::min(next, std::max(*due, nowMs_ + 1));
            }
        }
        if (next > until) {
            nowMs_ = until;
            return;
        }
        nowMs_ = next;
    }
}

// Members are built in declaration order, which matters twice: endpoint_ reads self before links_
// moves it away, and links_ receives a faults_ that already exists.
MemoryTransport::MemoryTransport(MemoryNetwork& network, PeerIdentity self,
                                 const PeerMembership& members, SessionRequestHandler onRequest,
                                 FaultSettings faults)
    : network_(network),
      endpoint_(members.endpointOf(self.lobby, self.user).value_or(PeerEndpoint{})),
      faults_(faults),
      links_(std::move(self), members, *this, faults_, std::move(onRequest)) {
    network_.attach(this);
}

MemoryTransport::~MemoryTransport() {
    // Must come before detach, which erases the ends that shutdown needs to find the peers to
    // notify.
    shutdown();
    network_.detach(this);
}

void MemoryTransport::shutdown() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // Walks a copy because close erases from ends_.
    for (auto& [link, end] : std::map(network_.ends_)) {
        if (end.owner == this) {
            network_.close(link);
        }
    }
}

bool MemoryTransport::send(UserId to, const void* bytes, std::size_t size, SendType type,
                           int channel) {
    if (closed_ || !links_.sendable(to, size, type)) {
        return false;
    }
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    links_.send(to, type, std::vector<std::uint8_t>(data, data + size), network_.nowMs());
    return true;
}

bool MemoryTransport::accept(UserId user) {
    links_.accept(user);
    return links_.sessionState(user, nullptr);
}

bool MemoryTransport::close(UserId user) {
    // Asked before closing, so the result describes the session as it was.
    bool had = links_.sessionState(user, nullptr);
    links_.close(user);
    return had;
}

LinkId MemoryTransport::openLink(const PeerEndpoint& to) {
    // Link ids start at 1, so 0 can stand for a refused endpoint.
    return endpointAllowed(to.address) ? network_.open(this, to) : 0;
}

void MemoryTransport::transmit(LinkId link, SendType type, std::span<const std::uint8_t> bytes) {
    network_.transmit(link, type, bytes);
}

void MemoryTransport::closeLink(LinkId link) {
    network_.close(link);
}
}  // namespace platform::net
