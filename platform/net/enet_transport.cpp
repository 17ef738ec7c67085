/*
 * Moves packets between peers over an ENet host that one thread services. open() and openOnHeld()
 * each prepare a bound host and hand it to start(), which launches run(); that loop alternates
 * queued work, the links' tick and ENet's events. send(), accept() and close() post closures to
 * it, and PeerLinks reaches the wire through openLink(), transmit() and closeLink(). Each ENet
 * peer's data field holds its link id, with 0 for a peer that has no link. The thread must be
 * joined before the host is destroyed, because it uses the host until its last step.
 */
#include "platform/net/enet_transport.h"

#include "platform/clock.h"
#include "platform/net/loopback_guard.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <fcntl.h>

#include <cstdio>
#include <mutex>

namespace platform::net {
namespace enet_transport {
// Incoming and outgoing links share these places; with none free, enet_host_connect returns null
// and openLink() gives 0.
constexpr std::size_t kPeersMax = 64;
constexpr std::size_t kChannels = 2;  // 0 reliable, 1 unsequenced
// The transport whose host the calling thread services: the intercept callback's way back.
thread_local EnetTransport* serviced = nullptr;

std::string dotted(const ENetAddress& address) {
    char text[INET_ADDRSTRLEN] = {};
    // ENet keeps the host in network byte order, as in_addr expects, so nothing is swapped; its
    // port is in host order.
    in_addr raw{address.host};
    inet_ntop(AF_INET, &raw, text, sizeof text);
    return text;
}

bool initialized() {
    static std::once_flag once;
    static bool ok = false;
    // Transports may be opened from several threads, yet ENet is started once. The result is kept,
    // so a failed start is not tried again.
    std::call_once(once, [] { ok = enet_initialize() == 0; });
    return ok;
}
}  // namespace enet_transport

std::unique_ptr<EnetTransport> EnetTransport::open(PeerIdentity self, const PeerMembership& members,
                                                   const std::string& address, std::uint16_t port,
                                                   SessionRequestHandler onRequest,
                                                   FaultSettings faults, std::string* error,
                                                   LinkTimeout timeout) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!endpointAllowed(address)) {
        return fail("address " + address + " refused by the loopback guard");
    }
    if (!enet_transport::initialized()) {
        return fail("ENet failed to start");
    }
    ENetAddress bind{};
    if (enet_address_set_host_ip(&bind, address.c_str()) != 0) {
        return fail("bad address " + address);
    }
    bind.port = port;
    // The two zeros leave incoming and outgoing bandwidth unlimited.
    ENetHost* host =
        enet_host_create(&bind, enet_transport::kPeersMax, enet_transport::kChannels, 0, 0);
    if (!host) {
        return fail("cannot bind " + address + ":" + std::to_string(port));
    }
    return start(std::move(self), members, host, std::move(onRequest), faults, timeout);
}

std::unique_ptr<EnetTransport> EnetTransport::openOnHeld(PeerIdentity self,
                                                         const PeerMembership& members,
                                                         const UdpPortReservation& held,
                                                         SessionRequestHandler onRequest,
                                                         FaultSettings faults, std::string* error,
                                                         LinkTimeout timeout) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!held.held()) {
        return fail("no port held on " + held.address());
    }
    if (!endpointAllowed(held.address())) {
        return fail("address " + held.address() + " refused by the loopback guard");
    }
    if (!enet_transport::initialized()) {
        return fail("ENet failed to start");
    }
    ENetAddress bound{};
    if (enet_address_set_host_ip(&bound, held.address().c_str()) != 0) {
        return fail("bad address " + held.address());
    }
    bound.port = held.port();
    // A host made without an address binds nothing; its socket is swapped for a second
    // descriptor of the held one, which the host closes when it ends while the reservation's
    // own keeps the port.
    ENetHost* host =
        enet_host_create(nullptr, enet_transport::kPeersMax, enet_transport::kChannels, 0, 0);
    const int socket = host ? ::fcntl(held.socket(), F_DUPFD_CLOEXEC, 0) : -1;
    // Covers both a host that could not be made and a descriptor that could not be duplicated,
    // hence the test before destroying the host.
    if (socket < 0) {
        if (host) enet_host_destroy(host);
        return fail("cannot take over the held port " + std::to_string(held.port()));
    }
    held.discardQueued();
    // The host's own socket is closed before its field is overwritten, or its descriptor would
    // leak.
    enet_socket_destroy(host->socket);
    host->socket = socket;
    host->address = bound;
    // enet_host_create gave these options to the socket just closed, so the new one needs them set
    // again. Without non-blocking mode, a receive with nothing waiting would hold up the
    // transport's thread.
    enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
    enet_socket_set_option(socket, ENET_SOCKOPT_RCVBUF, ENET_HOST_RECEIVE_BUFFER_SIZE);
    enet_socket_set_option(socket, ENET_SOCKOPT_SNDBUF, ENET_HOST_SEND_BUFFER_SIZE);
    return start(std::move(self), members, host, std::move(onRequest), faults, timeout);
}

std::unique_ptr<EnetTransport> EnetTransport::start(PeerIdentity self,
                                                    const PeerMembership& members, ENetHost* host,
                                                    SessionRequestHandler onRequest,
                                                    FaultSettings faults, LinkTimeout timeout) {
    // Nothing longer than a reliable packet may be sent is taken in.
    host->maximumPacketSize = kReliableBytesMax;
    ENetAddress bound{};
    // With port 0 the system picks the port, so the real number is read back from the socket.
    enet_socket_get_address(host->socket, &bound);
    auto transport = std::unique_ptr<EnetTransport>(
        new EnetTransport(std::move(self), members, host, std::move(onRequest), faults, timeout));
    transport->port_ = bound.port;
    // Started last, when the object is complete and port_ is set. The bare pointer holds because
    // the object stays at its heap address and its destructor joins the thread.
    transport->thread_ = std::thread([t = transport.get()] { t->run(); });
    return transport;
}

// links_ receives *this as its wire before peers_ and the work queue are constructed, so PeerLinks
// must not call the wire from its own constructor.
EnetTransport::EnetTransport(PeerIdentity self, const PeerMembership& members, ENetHost* host,
                             SessionRequestHandler onRequest, FaultSettings faults,
                             LinkTimeout timeout)
    : host_(host),
      timeout_(timeout),
      faults_(faults),
      links_(std::move(self), members, *this, faults_, std::move(onRequest)) {
    host_->intercept = &EnetTransport::intercept;
}

EnetTransport::~EnetTransport() {
    shutdown();
    enet_host_destroy(host_);
}

void EnetTransport::shutdown() {
    // Set before the thread is stopped, so that send() refuses packets that might never be
    // carried.
    closed_ = true;
    // A second call, such as the destructor's after an explicit shutdown(), ends here, and the
    // fault counts are logged only once.
    if (!thread_.joinable()) {
        return;
    }
    // The loop sees this after its current pass; work queued too late for that pass is not run.
    running_ = false;
    thread_.join();
    FaultCounts counts = faults_.counts();
    if (counts.lost || counts.delayed || counts.blackholed) {
        std::fprintf(stderr, "net: user %llu faults %s\n",
                     static_cast<unsigned long long>(links_.self().user),
                     faults_.summary().c_str());
    }
}

std::uint64_t EnetTransport::nowMs() {
    return platform::getTimeUs() / 1000;
}

void EnetTransport::post(std::function<void()> work) {
    std::lock_guard lock(workMutex_);
    work_.push_back(std::move(work));
}

void EnetTransport::run() {
    // Thread-local, so that several transports in one process each find themselves in the
    // intercept callback.
    enet_transport::serviced = this;
    std::vector<std::function<void()>> work;
    while (running_) {
        {
            std::lock_guard lock(workMutex_);
            // Taken in one swap and run after the lock is released: callers of post() do not wait
            // for the work, and an item that posts again does not deadlock but runs on the next
            // pass.
            work.swap(work_);
        }
        for (auto& item : work) {
            item();
        }
        work.clear();
        links_.tick(nowMs());
        ENetEvent event;
        // Waits up to 1 ms for a first event, then takes the rest without waiting. That wait
        // bounds how long an idle thread leaves posted work lying; an error, below 0, also ends
        // the draining.
        int got = enet_host_service(host_, &event, 1);
        while (got > 0) {
            handle(event);
            got = enet_host_service(host_, &event, 0);
        }
    }
    for (auto& [link, peer] : peers_) {
        peer->data = nullptr;
        // Sends the notice at once and raises no disconnect event, so PeerLinks is not told of
        // these ends.
        enet_peer_disconnect_now(peer, 0);
    }
    peers_.clear();
    enet_host_flush(host_);
    enet_transport::serviced = nullptr;
}

void EnetTransport::handle(const ENetEvent& event) {
    ENetPeer* peer = event.peer;
    LinkId link = reinterpret_cast<std::uintptr_t>(peer->data);
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // An incoming peer still has ENet's default limits at this point. openLink() has
            // already set them for outgoing ones, so that they cover the connection attempt too.
            setTimeout(peer);
            // ENet's throttle, made for bulk senders, drops unreliable packets while round trips
            // vary; a game's few small packets a frame are lost only where the way loses them.
            enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                         ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
            // openLink() stored an id before connecting, so a set link means our own attempt
            // succeeded; 0 means the other side connected and needs an id now.
            if (link) {
                links_.outgoingConnected(link);
            } else {
                link = nextLink_++;
                peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(link));
                // Entered before PeerLinks hears of the link, so that a transmit() or closeLink()
                // made during that call finds the peer.
                peers_[link] = peer;
                links_.incomingLink(
                    link, {enet_transport::dotted(peer->address), peer->address.port}, nowMs());
            }
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (link) {
                auto type = event.channelID == 0 ? SendType::Reliable : SendType::Unreliable;
                links_.received(link, type, {event.packet->data, event.packet->dataLength},
                                nowMs());
            }
            // A received packet belongs to the receiver and is freed even when its link is gone.
            // The span passed to received() ends with it, so anything kept must be copied.
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            // A link ended by closeLink() has had its id cleared and is skipped here.
            if (link) {
                std::fprintf(stderr, "net: user %llu: the link with user %llu ended\n",
                             static_cast<unsigned long long>(links_.self().user),
                             static_cast<unsigned long long>(links_.userOf(link)));
                peer->data = nullptr;
                // The user is looked up for the log before the link ends, and the peer is removed
                // first, so that a closeLink() from within linkEnded() finds nothing left to
                // close.
                peers_.erase(link);
                links_.linkEnded(link);
            }
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

void EnetTransport::setTimeout(ENetPeer* peer) const {
    enet_peer_timeout(peer, timeout_.limit, timeout_.minimumMs, timeout_.maximumMs);
}

UserId EnetTransport::userAtReceivedAddress() const {
    const ENetAddress& from = host_->receivedAddress;
    for (const auto& [link, peer] : peers_) {
        if (peer->address.host == from.host && peer->address.port == from.port) {
            return links_.userOf(link);
        }
    }
    return 0;
}

int EnetTransport::intercept(ENetHost* host, ENetEvent* event) {
    EnetTransport* self = enet_transport::serviced;
    if (!self || self->host_ != host) {
        return 0;
    }
    // To ENet, 1 means the datagram was dealt with and is not to be processed, which amounts to
    // losing it; 0 lets it through.
    return self->faults_.dropReceived(self->userAtReceivedAddress()) ? 1 : 0;
}

LinkId EnetTransport::openLink(const PeerEndpoint& to) {
    ENetAddress address{};
    if (!endpointAllowed(to.address) ||
        enet_address_set_host_ip(&address, to.address.c_str()) != 0) {
        return 0;
    }
    address.port = to.port;
    // Only begins the connection; handle() reports it to PeerLinks once the CONNECT event comes.
    ENetPeer* peer = enet_host_connect(host_, &address, enet_transport::kChannels, 0);
    if (!peer) {
        return 0;
    }
    setTimeout(peer);
    // Ids start at 1 and come from the one counter that incoming links use too, so 0 can mean "no
    // link" or a failed attempt.
    LinkId link = nextLink_++;
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(link));
    peers_[link] = peer;
    return link;
}

void EnetTransport::transmit(LinkId link, SendType type, std::span<const std::uint8_t> bytes) {
    auto found = peers_.find(link);
    if (found == peers_.end()) {
        return;
    }
    bool reliable = type == SendType::Reliable;
    // ENet copies the bytes here, so the span need not outlive the call.
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(),
                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    // A successful send hands the packet to ENet; after a failed one it is still ours to free.
    if (packet && enet_peer_send(found->second, reliable ? 0 : 1, packet) != 0) {
        enet_packet_destroy(packet);
    }
}

void EnetTransport::closeLink(LinkId link) {
    auto found = peers_.find(link);
    if (found == peers_.end()) {
        return;
    }
    // Cleared so that packets arriving before the disconnect completes, and the event that ends
    // it, are ignored by handle().
    found->second->data = nullptr;
    enet_peer_disconnect(found->second, 0);
    peers_.erase(found);
}

bool EnetTransport::send(UserId to, const void* bytes, std::size_t size, SendType type,
                         int channel) {
    if (closed_ || !links_.sendable(to, size, type)) {
        return false;
    }
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    // The caller's buffer may be gone by the time the thread gets to it, so the closure carries
    // its own copy. True therefore means queued, not delivered.
    post([this, to, type, packet = std::vector<std::uint8_t>(data, data + size)]() mutable {
        links_.send(to, type, std::move(packet), nowMs());
    });
    return true;
}

bool EnetTransport::accept(UserId user) {
    post([this, user] { links_.accept(user); });
    return links_.sessionState(user, nullptr);
}

bool EnetTransport::close(UserId user) {
    // Read before the work is posted; afterwards the thread might already have closed the session,
    // and the answer would be wrong.
    bool had = links_.sessionState(user, nullptr);
    post([this, user] { links_.close(user); });
    return had;
}
}  // namespace platform::net
