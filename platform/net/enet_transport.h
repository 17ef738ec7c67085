// The peer transport over ENet: one ENet host per client, bound to 127.0.0.1 or the given
// address, owned by the transport's own thread (ENet is not thread-safe). Calls queue their work
// to that thread; received packets wait in the inbox for available/read. ENet channel 0 carries
// reliable packets in order, channel 1 unreliable ones unsequenced; both surface as channel 0.
// The fault injector drops received datagrams below ENet, in the host's intercept callback, so
// ENet's own retransmission is what carries reliable packets through loss. A link whose peer
// stops answering ends at the transport's link time-out (LinkTimeout).
#pragma once

#include "platform/net/fault_injector.h"
#include "platform/net/linked_transport.h"
#include "platform/net/peer_links.h"
#include "platform/net/peer_transport.h"
#include "platform/net/udp_port_reservation.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace platform::net {
// How long a silent peer's link lasts: ENet ends it once a packet went unanswered for minimumMs
// through the tries that `limit` asks (its resend wait grown `limit` times), or for maximumMs
// however few those were. ENet looks at a packet only when it is due again, so the link ends at
// the first resend past that time, which with waits doubled to tens of seconds comes well after
// it (the game's default ended a killed peer's link after about 85 s on 127.0.0.1).
//
// The default is the game's: 45 s, and 60 s however few the tries. ENet's retransmissions of a
// packet, doubling their wait, pass the limit's 9 tries well before 45 s. That outlasts the
// lock-step's own wait for a silent player (1,800 steps in a game, 2,400 as it starts, 40 s at
// most), so a machine stopped for a while (a swap, a loaded machine) comes back to its links, and
// the game, not the transport, decides when a player is gone. A live peer on a lossy way keeps its
// link while a packet is lost a few times in a row: with round trips swollen on a loaded machine,
// five tries already span more than 10 s, and ENet's default limit (6 tries) would end the link
// there.
struct LinkTimeout {
    std::uint32_t limit = 256;
    std::uint32_t minimumMs = 45000;  // ms
    std::uint32_t maximumMs = 60000;  // ms
};

class EnetTransport : public LinkedTransport, private LinkWire {
public:
    // Binds the address at the port (0: any free one); null, with the reason in *error, when the
    // address is refused or cannot be bound.
    static std::unique_ptr<EnetTransport> open(PeerIdentity self, const PeerMembership& members,
                                               const std::string& address, std::uint16_t port,
                                               SessionRequestHandler onRequest,
                                               FaultSettings faults, std::string* error,
                                               LinkTimeout timeout = {});
    // Runs over the reservation's socket itself, so the port it advertised is never let go: no
    // other process can take it between the two, and the reservation still holds it once the
    // transport ends (either may go first).
    static std::unique_ptr<EnetTransport> openOnHeld(PeerIdentity self,
                                                     const PeerMembership& members,
                                                     const UdpPortReservation& held,
                                                     SessionRequestHandler onRequest,
                                                     FaultSettings faults, std::string* error,
                                                     LinkTimeout timeout = {});
    ~EnetTransport() override;

    bool send(UserId to, const void* bytes, std::size_t size, SendType type, int channel) override;
    bool accept(UserId user) override;
    bool close(UserId user) override;

    // Ends every link, stops the thread and logs the fault counts; sends then fail.
    void shutdown();
    std::uint16_t port() const { return port_; }
    FaultInjector& faults() { return faults_; }
    PeerCounts counts() const { return links_.counts(); }

private:
    EnetTransport(PeerIdentity self, const PeerMembership& members, ENetHost* host,
                  SessionRequestHandler onRequest, FaultSettings faults, LinkTimeout timeout);
    static std::unique_ptr<EnetTransport> start(PeerIdentity self, const PeerMembership& members,
                                                ENetHost* host, SessionRequestHandler onRequest,
                                                FaultSettings faults, LinkTimeout timeout);
    void setTimeout(ENetPeer* peer) const;
    void run();
    void post(std::function<void()> work);
    void handle(const ENetEvent& event);
    UserId userAtReceivedAddress() const;
    static int intercept(ENetHost* host, ENetEvent* event);
    static std::uint64_t nowMs();

    PeerLinks& links() override { return links_; }
    LinkId openLink(const PeerEndpoint& to) override;
    void transmit(LinkId link, SendType type, std::span<const std::uint8_t> bytes) override;
    void closeLink(LinkId link) override;

    ENetHost* host_;
    const LinkTimeout timeout_;
    std::uint16_t port_ = 0;
    FaultInjector faults_;
    PeerLinks links_;
    std::map<LinkId, ENetPeer*> peers_;  // transport thread only
    LinkId nextLink_ = 1;
    std::mutex workMutex_;
    std::vector<std::function<void()>> work_;
    std::atomic<bool> running_{true};
    std::atomic<bool> closed_{false};
    std::thread thread_;
};
}  // namespace platform::net
