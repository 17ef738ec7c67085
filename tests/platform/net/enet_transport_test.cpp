#include "platform/net/enet_transport.h"
#include "platform/net/udp_port_reservation.h"

#include "support/net_test_mesh.h"
#include "support/net_wait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace net = platform::net;

namespace {
// One packet as read back. The sender is what the transport reported, not something taken from the
// payload.
struct Packet {
    net::UserId sender;
    std::vector<std::uint8_t> bytes;
};

// Reads what has arrived into out.
void collect(net::PeerTransport& transport, std::vector<Packet>& out) {
    std::uint32_t size = 0;
    // Ends as soon as nothing is waiting, so a call empties the queue but never waits for more. A
    // packet whose read fails is skipped, which relies on the failed read having taken it off the
    // queue.
    while (transport.available(&size, 0)) {
        Packet packet{0, std::vector<std::uint8_t>(net::kReadBufferBytes)};
        std::uint32_t got = 0;
        if (transport.read(packet.bytes.data(), net::kReadBufferBytes, &got, &packet.sender, 0)) {
            // The buffer was made at the full read limit, so it is cut to the length actually
            // read.
            packet.bytes.resize(got);
            out.push_back(std::move(packet));
        }
    }
}

// Whether another socket could bind 127.0.0.1:port now.
bool portFree(std::uint16_t port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The probe sets no address reuse option, so the bind fails while another socket has the port.
    // A probe socket that could not be created also gives false.
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    // The probe must not keep the port itself, or a later check or transport would find it taken.
    if (fd >= 0) ::close(fd);
    return bound;
}

// Returns whether the transport took the packet, which does not mean that it will arrive.
bool sendNumber(net::PeerTransport& from, net::UserId to, std::uint32_t number,
                net::SendType type) {
    auto bytes = net_test::numbered(number);
    return from.send(to, bytes.data(), bytes.size(), type, 0);
}
}  // namespace

class PeerTransport : public ::testing::Test {
protected:
    void SetUp() override { net_test::loopbackOnly(); }

    // Opens peers 0..count-1 on free ports of 127.0.0.1 and lists them in the membership.
    void openPeers(int count, net::FaultSettings faults = {}) {
        // Port 0 lets the system choose, so a peer can be listed only after it is open and its
        // port is known. Earlier peers therefore see later ones appear in the shared membership
        // while running. A failed assertion leaves this helper only, not the test that called it.
        for (int i = 0; i < count; ++i) {
            std::string error;
            // The counter is atomic, so this handler may run on another thread than the test's.
            auto onRequest = [this](net::UserId) { ++requests_; };
            auto transport = net::EnetTransport::open(net_test::identityOf(i), members_,
                                                      "127.0.0.1", 0, onRequest, faults, &error);
            ASSERT_TRUE(transport) << error;
            members_.add(net_test::kLobby, net_test::userOf(i), {"127.0.0.1", transport->port()},
                         net_test::tokenOf(net_test::userOf(i)));
            peers_.push_back(std::move(transport));
        }
    }
    net::EnetTransport& peer(int index) { return *peers_[index]; }

    // Waits until the peer has read count packets in all.
    bool receive(int index, std::vector<Packet>& got, std::size_t count) {
        // Packets are added to what got already has, so count is a total over all calls: a test
        // that has read 1 packet and waits for 100 more asks for 101.
        return net_test::waitFor([&] {
            collect(peer(index), got);
            return got.size() >= count;
        });
    }

    // Declared before peers_, so it is destroyed after the transports that were opened with it.
    net::StaticMembership members_;
    std::vector<std::unique_ptr<net::EnetTransport>> peers_;
    std::atomic<int> requests_{0};
};

TEST_F(PeerTransport, TwoPeersExchangeReliableAndUnreliablePacketsBothWays) {
    openPeers(2);
    // Only peer 1 accepts. Peer 0 never does, yet it can read the reply at the end because it has
    // itself sent to peer 1.
    peer(1).accept(net_test::userOf(0));
    for (std::uint32_t n = 0; n < 500; ++n) {
        ASSERT_TRUE(sendNumber(peer(0), net_test::userOf(1), n, net::SendType::Reliable));
    }
    std::vector<Packet> atOne;
    ASSERT_TRUE(receive(1, atOne, 500));
    for (std::uint32_t n = 0; n < 500; ++n) {
        ASSERT_EQ(net_test::numberOf(atOne[n].bytes.data()), n);
        ASSERT_EQ(atOne[n].sender, net_test::userOf(0));
    }
    ASSERT_TRUE(sendNumber(peer(1), net_test::userOf(0), 9, net::SendType::Unreliable));
    std::vector<Packet> atZero;
    ASSERT_TRUE(receive(0, atZero, 1));
    EXPECT_EQ(atZero[0].sender, net_test::userOf(1));
    net::PeerSessionState state;
    ASSERT_TRUE(peer(0).sessionState(net_test::userOf(1), &state));
    EXPECT_TRUE(state.active);
    EXPECT_FALSE(state.relay);
    // Neither side had to ask: one accepted before the first packet came, the other had already
    // sent.
    EXPECT_EQ(requests_, 0);
}

TEST_F(PeerTransport, PacketsSentBeforeAcceptArriveInOrderOnceAccepted) {
    openPeers(2);
    for (std::uint32_t n = 0; n < 20; ++n) {
        ASSERT_TRUE(sendNumber(peer(1), net_test::userOf(0), n, net::SendType::Reliable));
    }
    // Waits until all 20 are held, so that the accept below has to release the whole batch rather
    // than let late packets straight through.
    ASSERT_TRUE(net_test::waitFor([&] { return peer(0).counts().held == 20; }));
    // A lower bound, since a request may be raised again while packets wait.
    EXPECT_GE(requests_, 1);
    EXPECT_FALSE(peer(0).available(nullptr, 0));
    EXPECT_TRUE(peer(0).accept(net_test::userOf(1)));
    std::vector<Packet> got;
    ASSERT_TRUE(receive(0, got, 20));
    for (std::uint32_t n = 0; n < 20; ++n) {
        EXPECT_EQ(net_test::numberOf(got[n].bytes.data()), n);
    }
}

TEST_F(PeerTransport, WrongTokenAndNonMemberConnectsAreRefused) {
    openPeers(2);
    // Both outsiders are accepted beforehand, so a refusal can only come from the membership check
    // and not from a missing accept.
    peer(0).accept(4004);
    peer(0).accept(5005);
    // The outsiders' own view of the lobby. It lists peer 0 so that they have an endpoint to send
    // to; peer 0 itself goes by members_.
    net::StaticMembership forged;
    forged.add(net_test::kLobby, net_test::userOf(0),
               *members_.endpointOf(net_test::kLobby, net_test::userOf(0)), "token-1001");
    std::string error;
    auto wrongToken = net::EnetTransport::open({4004, net_test::kLobby, "guessed"}, forged,
                                               "127.0.0.1", 0, {}, {}, &error);
    auto nonMember = net::EnetTransport::open({5005, net_test::kLobby, "token-5005"}, forged,
                                              "127.0.0.1", 0, {}, {}, &error);
    ASSERT_TRUE(wrongToken && nonMember) << error;
    // Lists 4004 at its true port but with another token, so the token is what fails. This has to
    // precede the sends, or 4004 would be refused as a non-member just like 5005, which is never
    // listed.
    members_.add(net_test::kLobby, 4004, {"127.0.0.1", wrongToken->port()}, "the-real-one");
    ASSERT_TRUE(sendNumber(*wrongToken, net_test::userOf(0), 1, net::SendType::Reliable));
    ASSERT_TRUE(sendNumber(*nonMember, net_test::userOf(0), 2, net::SendType::Reliable));
    ASSERT_TRUE(net_test::waitFor([&] { return peer(0).counts().refused == 2; }));
    // A member behind them still gets through, attributed to itself whatever it claims.
    peer(0).accept(net_test::userOf(1));
    std::vector<std::uint8_t> claim = net_test::numbered(3);
    std::uint64_t other = 4004;
    // Writes a foreign user id over bytes 4 to 11, so the payload has to be at least 12 bytes
    // long.
    std::memcpy(claim.data() + 4, &other, sizeof other);
    ASSERT_TRUE(
        peer(1).send(net_test::userOf(0), claim.data(), claim.size(), net::SendType::Reliable, 0));
    std::vector<Packet> got;
    ASSERT_TRUE(receive(0, got, 1));
    // The two refused packets were not delivered behind the member's one.
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].sender, net_test::userOf(1));
    EXPECT_EQ(requests_, 0);
}

TEST_F(PeerTransport, BlackholedLinkCarriesNothingUntilLiftedThenTheBacklogArrives) {
    openPeers(2);
    peer(1).accept(net_test::userOf(0));
    // Brings the link up first, so the blackhole falls on a working link and not on a connect.
    ASSERT_TRUE(sendNumber(peer(0), net_test::userOf(1), 0, net::SendType::Reliable));
    std::vector<Packet> got;
    ASSERT_TRUE(receive(1, got, 1));
    // Set at peer 0 alone, yet it stops both directions: what peer 0 sends and what reaches it
    // from peer 1.
    peer(0).faults().setBlackhole(net_test::userOf(1), true);
    for (std::uint32_t n = 1; n <= 100; ++n) {
        ASSERT_TRUE(sendNumber(peer(0), net_test::userOf(1), n, net::SendType::Reliable));
        ASSERT_TRUE(sendNumber(peer(1), net_test::userOf(0), n, net::SendType::Unreliable));
    }
    // Peer 1's datagrams reach peer 0 and are swallowed there; peer 0 sends nothing of its own.
    ASSERT_TRUE(net_test::waitFor([&] { return peer(0).faults().counts().blackholed >= 10; }));
    collect(peer(1), got);
    // The one packet is number 0, read before the blackhole was set.
    EXPECT_EQ(got.size(), 1u);
    EXPECT_FALSE(peer(0).available(nullptr, 0));
    EXPECT_TRUE(members_.endpointOf(net_test::kLobby, net_test::userOf(1)));
    peer(0).faults().setBlackhole(net_test::userOf(1), false);
    // Number 0 from before plus the backlog of 100. The reliable packets waited at the sender,
    // while peer 1's unreliable ones are not expected again.
    ASSERT_TRUE(receive(1, got, 101));
    for (std::uint32_t n = 0; n <= 100; ++n) {
        EXPECT_EQ(net_test::numberOf(got[n].bytes.data()), n);
    }
}

TEST_F(PeerTransport, LoopbackGuardRefusesToBindOrReachOtherAddresses) {
    std::string error;
    // A foreign address of the transport's own is refused when it opens, with the reason in the
    // error text.
    EXPECT_FALSE(
        net::EnetTransport::open(net_test::identityOf(0), members_, "10.1.2.3", 0, {}, {}, &error));
    EXPECT_NE(error.find("loopback"), std::string::npos);
    openPeers(1);
    // A foreign address of a peer comes in through the membership instead, so it can only be met
    // once a packet is sent there.
    members_.add(net_test::kLobby, 4242, {"192.168.0.7", 41042}, "token-4242");
    EXPECT_TRUE(sendNumber(peer(0), 4242, 1, net::SendType::Reliable));
    // The send is taken, and its link is never opened.
    ASSERT_TRUE(sendNumber(peer(0), 4242, 2, net::SendType::Reliable));
    peer(0).shutdown();
    EXPECT_FALSE(peer(0).sessionState(4242, nullptr));
    // User 4242 is still listed, so it is the shutdown that makes this send fail where the two
    // before it were taken.
    EXPECT_FALSE(sendNumber(peer(0), 4242, 3, net::SendType::Reliable));
}

// The port a client advertised before it knew its lobby stays its own from the reservation on:
// each transport runs over the held socket (the real port, never a gap to bind it in), and the
// reservation keeps the port once the transport ends, ready for the next.
TEST_F(PeerTransport, TransportsOnAHeldPortNeverLetItGo) {
    // Declared outside the loop so that it outlives the transports of both rounds.
    net::UdpPortReservation held("127.0.0.1");
    ASSERT_TRUE(held.held());
    EXPECT_FALSE(portFree(held.port()));
    const net::UserId heldUser = net_test::userOf(0);
    // User 0 keeps the held port in both rounds, while the sender is user 1 in the first and user
    // 2 in the second.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::string error;
        auto transport =
            net::EnetTransport::openOnHeld(net_test::identityOf(0), members_, held, {}, {}, &error);
        ASSERT_TRUE(transport) << error;
        EXPECT_EQ(transport->port(), held.port());
        members_.add(net_test::kLobby, heldUser, {"127.0.0.1", held.port()},
                     net_test::tokenOf(heldUser));
        // A new sender each round, so no link of the last transport is left to time out.
        auto sender = net::EnetTransport::open(net_test::identityOf(round), members_, "127.0.0.1",
                                               0, {}, {}, &error);
        ASSERT_TRUE(sender) << error;
        members_.add(net_test::kLobby, net_test::userOf(round), {"127.0.0.1", sender->port()},
                     net_test::tokenOf(net_test::userOf(round)));
        // Accepted before the send, so the packet is readable on arrival; no request handler was
        // given that could accept it later.
        transport->accept(net_test::userOf(round));
        ASSERT_TRUE(sendNumber(*sender, heldUser, std::uint32_t(round), net::SendType::Reliable));
        std::vector<Packet> got;
        ASSERT_TRUE(net_test::waitFor([&] {
            collect(*transport, got);
            return !got.empty();
        }));
        EXPECT_EQ(net_test::numberOf(got[0].bytes.data()), std::uint32_t(round));
        EXPECT_EQ(got[0].sender, net_test::userOf(round));
        EXPECT_FALSE(portFree(held.port()));
        // Ended by hand so that the next check runs with only the reservation left. The check
        // before it covers the port while the transport runs.
        transport.reset();
        EXPECT_FALSE(portFree(held.port()));
    }
}
