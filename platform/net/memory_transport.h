// The peer transport over an in-memory network on a virtual clock, for running two to four peers
// in one process. Nothing here sleeps or reads a clock: time moves only by advance(), which
// delivers, in time order, what is due. Each packet takes kLatencyMs; the receiving side's fault
// injector drops datagrams as it would on ENet, and a dropped reliable packet is sent again after
// kRetransmitMs, holding back the reliable packets behind it; after kRetransmitsMax losses in a
// row the link ends, as ENet's time-out ends it. The same seeds and calls give the
// same deliveries, summed up by traceHash(). One thread drives a network and its transports.
#pragma once

#include "platform/net/fault_injector.h"
#include "platform/net/linked_transport.h"
#include "platform/net/peer_links.h"
#include "platform/net/peer_transport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <queue>
#include <vector>

namespace platform::net {
class MemoryTransport;

class MemoryNetwork {
public:
    static constexpr std::uint64_t kLatencyMs = 1;
    static constexpr std::uint64_t kRetransmitMs = 50;
    static constexpr int kRetransmitsMax = 16;
    // A connect to an endpoint where nobody listens ends after this long.
    static constexpr std::uint64_t kConnectTimeoutMs = 8000;

    std::uint64_t nowMs() const { return nowMs_; }
    // Moves the clock forward by that many ms, delivering and ticking on the way.
    void advance(std::uint64_t ms);
    // FNV-1a over every delivery: time, receiver, link, type and bytes.
    std::uint64_t traceHash() const { return trace_; }

private:
    friend class MemoryTransport;
    enum class Event : std::uint8_t { Incoming, Connected, Data, Ended };
    struct Pending {
        std::uint64_t atMs;
        std::uint64_t order;
        Event event;
        MemoryTransport* to;
        LinkId link;
        SendType type = SendType::Unreliable;
        std::vector<std::uint8_t> bytes;
        bool operator>(const Pending& o) const {
            return atMs != o.atMs ? atMs > o.atMs : order > o.order;
        }
    };
    // One end of a link: where its packets go.
    struct End {
        MemoryTransport* owner;
        MemoryTransport* peer;
        LinkId peerLink;
        // When the last reliable packet sent from this end arrives.
        std::uint64_t reliableArrivalMs = 0;
    };

    void attach(MemoryTransport* transport);
    void detach(MemoryTransport* transport);
    LinkId open(MemoryTransport* from, const PeerEndpoint& to);
    void transmit(LinkId link, SendType type, std::span<const std::uint8_t> bytes);
    void close(LinkId link);
    void post(std::uint64_t atMs, Event event, MemoryTransport* to, LinkId link,
              SendType type = SendType::Unreliable, std::vector<std::uint8_t> bytes = {});
    void deliver(Pending& pending);
    void record(const Pending& pending);

    std::uint64_t nowMs_ = 0;
    std::uint64_t order_ = 0;
    LinkId nextLink_ = 1;
    std::uint64_t trace_ = 0xcbf29ce484222325ull;
    std::vector<MemoryTransport*> transports_;
    std::map<LinkId, End> ends_;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending_;
};

class MemoryTransport : public LinkedTransport, private LinkWire {
public:
    // Listens at the identity's own endpoint in the membership.
    MemoryTransport(MemoryNetwork& network, PeerIdentity self, const PeerMembership& members,
                    SessionRequestHandler onRequest = {}, FaultSettings faults = {});
    ~MemoryTransport() override;

    bool send(UserId to, const void* bytes, std::size_t size, SendType type, int channel) override;
    bool accept(UserId user) override;
    bool close(UserId user) override;

    // Ends every link and refuses further sends.
    void shutdown();
    const PeerEndpoint& endpoint() const { return endpoint_; }
    FaultInjector& faults() { return faults_; }
    PeerCounts counts() const { return links_.counts(); }

private:
    friend class MemoryNetwork;
    PeerLinks& links() override { return links_; }
    LinkId openLink(const PeerEndpoint& to) override;
    void transmit(LinkId link, SendType type, std::span<const std::uint8_t> bytes) override;
    void closeLink(LinkId link) override;

    MemoryNetwork& network_;
    PeerEndpoint endpoint_;
    FaultInjector faults_;
    PeerLinks links_;
    bool closed_ = false;
};
}  // namespace platform::net
