/*
 * Runs transports over a MemoryNetwork whose clock moves only when a test calls advance, so
 * delays, hold times and retries are checked without waiting and mostly with exact counts. The
 * usual path is makePeers, accept, send, advance and then drain; what a send leads to is checked
 * after the clock has moved. Transports meet through the network they share, but each is given its
 * own membership and fault settings. Tests set up refusals by handing an outsider a different
 * membership from the one the receiver uses.
 */
#include "platform/net/memory_transport.h"

#include "support/net_test_mesh.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace net = platform::net;

namespace {
struct Received {
    net::UserId sender;
    std::vector<std::uint8_t> bytes;
};

std::vector<Received> drain(net::PeerTransport& transport) {
    std::vector<Received> out;
    std::uint32_t size = 0;
    // Takes what is readable now and does not move the clock. A packet that read refuses is
    // dropped by that call, so the loop still comes to an end.
    while (transport.available(&size, 0)) {
        Received packet{0, std::vector<std::uint8_t>(net::kReadBufferBytes)};
        std::uint32_t got = 0;
        if (transport.read(packet.bytes.data(), net::kReadBufferBytes, &got, &packet.sender, 0)) {
            packet.bytes.resize(got);
            out.push_back(std::move(packet));
        }
    }
    return out;
}

bool sendNumbered(net::PeerTransport& from, net::UserId to, std::uint32_t number,
                  net::SendType type) {
    auto bytes = net_test::numbered(number);
    return from.send(to, bytes.data(), bytes.size(), type, 0);
}
}  // namespace

class MemoryTransport : public ::testing::Test {
protected:
    void SetUp() override { net_test::loopbackOnly(); }

    // Peers 0..count-1, each with the faults given, raising session requests into requests_.
    void makePeers(int count, net::FaultSettings faults = {}) {
        // All members are listed before the first transport exists. The base port gives peer 1
        // port 41001, an address some tests repeat by hand.
        net_test::addMembers(members_, count, 41000);
        for (int i = 0; i < count; ++i) {
            // Records which peer was asked as well as by whom, so a test can check the direction
            // of a request.
            auto onRequest = [this, i](net::UserId remote) { requests_.push_back({i, remote}); };
            peers_.push_back(std::make_unique<net::MemoryTransport>(
                network_, net_test::identityOf(i), members_, onRequest, faults));
        }
    }
    net::MemoryTransport& peer(int index) { return *peers_[index]; }

    // Sends count numbered packets from one peer to another, running the clock in steps of
    // stepMs, and returns what the receiver read once the clock has run for settleMs more.
    std::vector<Received> exchange(int from, int to, std::uint32_t count, net::SendType type,
                                   std::uint64_t settleMs = 20000) {
        std::vector<Received> got;
        // Accepting first keeps the packets out of the hold, whose limits would otherwise drop
        // part of a long run.
        peer(to).accept(net_test::userOf(from));
        for (std::uint32_t n = 0; n < count; ++n) {
            EXPECT_TRUE(sendNumbered(peer(from), net_test::userOf(to), n, type));
            // The clock moves 1 ms after every tenth packet, so 10000 packets are spread over 1000
            // ms.
            if (n % 10 == 9) {
                network_.advance(1);
            }
        }
        // With loss and delay the last reliable packets need resends, so the clock runs well past
        // the final send before reading.
        network_.advance(settleMs);
        return drain(peer(to));
    }

    // The network and the membership are declared before peers_, so they outlive the transports
    // built on them.
    net::MemoryNetwork network_;
    net::StaticMembership members_;
    std::vector<std::unique_ptr<net::MemoryTransport>> peers_;
    std::vector<std::pair<int, net::UserId>> requests_;
};

namespace {
// Each datagram is lost with a chance of 0.3 or comes 40 to 70 ms late. The fixed seed makes every
// run draw alike.
const net::FaultSettings kLossAndJitter{.loss = 0.3, .delayMs = 40, .jitterMs = 30, .seed = 7};
}

TEST_F(MemoryTransport, ReliablePacketsArriveCompleteAndInOrderUnderLossAndJitter) {
    makePeers(2, kLossAndJitter);
    auto got = exchange(0, 1, 10000, net::SendType::Reliable);
    ASSERT_EQ(got.size(), 10000u);
    for (std::uint32_t n = 0; n < got.size(); ++n) {
        ASSERT_EQ(net_test::numberOf(got[n].bytes.data()), n);
        ASSERT_EQ(got[n].sender, net_test::userOf(0));
    }
    // Loss is counted where packets are received and delay where they are sent, hence the two
    // different peers.
    EXPECT_GT(peer(1).faults().counts().lost, 0u);
    EXPECT_GT(peer(0).faults().counts().delayed, 0u);
}

TEST_F(MemoryTransport, UnreliableDeliveryUnderLossLandsNearSeventyPercent) {
    makePeers(2, kLossAndJitter);
    auto got = exchange(0, 1, 10000, net::SendType::Unreliable);
    // Loss 0.3 on 10,000 independent datagrams: 7,000 expected, 3 standard deviations ~ 140.
    EXPECT_GE(got.size(), 6800u);
    EXPECT_LE(got.size(), 7200u);
    std::set<std::uint32_t> numbers;
    for (const auto& packet : got) {
        numbers.insert(net_test::numberOf(packet.bytes.data()));
    }
    EXPECT_EQ(numbers.size(), got.size());  // no duplicates without the dup fault
}

TEST_F(MemoryTransport, SameSeedGivesTheSameDeliveryTrace) {
    // Each run builds its own network, membership and transports, so nothing carries over from one
    // run to the next.
    auto run = [](std::uint64_t seed, std::size_t* delivered) {
        net::MemoryNetwork network;
        net::StaticMembership members;
        net_test::addMembers(members, 3, 41100);
        net::FaultSettings faults{
            .loss = 0.2, .reorder = 0.1, .dup = 0.05, .delayMs = 30, .jitterMs = 25, .seed = seed};
        std::vector<std::unique_ptr<net::MemoryTransport>> peers;
        for (int i = 0; i < 3; ++i) {
            peers.push_back(std::make_unique<net::MemoryTransport>(
                network, net_test::identityOf(i), members, net::SessionRequestHandler{}, faults));
        }
        for (std::uint32_t n = 0; n < 600; ++n) {
            // Sender and type both follow n % 3: peer 0 sends only reliable packets, peers 1 and 2
            // only unreliable ones. For example, n = 4 goes unreliably from peer 1 to peer 2.
            auto type = n % 3 ? net::SendType::Unreliable : net::SendType::Reliable;
            sendNumbered(*peers[n % 3], net_test::userOf((n + 1) % 3), n, type);
            // Steps run from 0 to 6 ms. A step of 0 puts two sends at the same instant, so the
            // trace also depends on how such ties are settled.
            network.advance(n % 7);
        }
        network.advance(10000);
        *delivered = 0;
        for (auto& p : peers) {
            *delivered += drain(*p).size();
        }
        return network.traceHash();
    };
    std::size_t first = 0, second = 0, other = 0;
    std::uint64_t hash = run(11, &first);
    EXPECT_EQ(run(11, &second), hash);
    EXPECT_EQ(second, first);
    // Another seed has to change the hash, or the equality above would prove nothing.
    EXPECT_NE(run(12, &other), hash);
}

TEST_F(MemoryTransport, ReorderAndDuplicationTouchOnlyUnreliablePackets) {
    // There is no loss here, so a wrong count can only come from duplication or from packets held
    // back.
    makePeers(2, {.reorder = 0.3, .dup = 0.3, .delayMs = 10, .jitterMs = 40, .seed = 3});
    auto reliable = exchange(0, 1, 2000, net::SendType::Reliable);
    ASSERT_EQ(reliable.size(), 2000u);
    for (std::uint32_t n = 0; n < reliable.size(); ++n) {
        ASSERT_EQ(net_test::numberOf(reliable[n].bytes.data()), n);
    }
    auto unreliable = exchange(0, 1, 2000, net::SendType::Unreliable);
    // With dup at 0.3 about 2600 copies arrive for 2000 sends.
    EXPECT_GT(unreliable.size(), 2000u);  // doubled ones
    bool outOfOrder = false;
    for (std::size_t i = 1; i < unreliable.size(); ++i) {
        // A number lower than the one before it counts. A copy right behind its original is equal
        // and does not, but a late copy does, as in 1, 2, 1, so the reorder fault is checked by
        // its own counter below.
        outOfOrder |= net_test::numberOf(unreliable[i].bytes.data()) <
                      net_test::numberOf(unreliable[i - 1].bytes.data());
    }
    EXPECT_TRUE(outOfOrder);
    EXPECT_GT(peer(0).faults().counts().duplicated, 0u);
    EXPECT_GT(peer(0).faults().counts().reordered, 0u);
}

TEST_F(MemoryTransport, FourPeersReachEachOtherBothWays) {
    makePeers(4);
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            if (from != to) {
                // The number encodes the route: 23 goes from peer 2 to peer 3.
                EXPECT_TRUE(sendNumbered(peer(from), net_test::userOf(to), from * 10 + to,
                                         net::SendType::Reliable));
            }
        }
    }
    network_.advance(100);
    for (int to = 0; to < 4; ++to) {
        for (int from = 0; from < 4; ++from) {
            // The packets have already arrived by now; accepting releases what is held, and does
            // no harm where the peer's own send had opened the way.
            if (from != to) peer(to).accept(net_test::userOf(from));
        }
        auto got = drain(peer(to));
        ASSERT_EQ(got.size(), 3u) << "peer " << to;
        for (const auto& packet : got) {
            // Turns the sender's id back into a peer index, which needs user ids that follow one
            // another.
            EXPECT_EQ(net_test::numberOf(packet.bytes.data()),
                      (packet.sender - net_test::userOf(0)) * 10 + to);
        }
    }
}

TEST_F(MemoryTransport, HeldPacketsAreDeliveredInOrderOnceAccepted) {
    makePeers(2);
    for (std::uint32_t n = 0; n < 5; ++n) {
        sendNumbered(peer(1), net_test::userOf(0), n, net::SendType::Reliable);
    }
    // Long enough for requests at about 0, 1000, 2000 and 3000 ms, which makes the four expected
    // below.
    network_.advance(3500);
    EXPECT_FALSE(peer(0).available(nullptr, 0));
    // Raised at once, then about once a second while they wait.
    ASSERT_EQ(requests_.size(), 4u);
    EXPECT_EQ(requests_[0], (std::pair<int, net::UserId>{0, net_test::userOf(1)}));
    EXPECT_TRUE(peer(0).accept(net_test::userOf(1)));
    auto got = drain(peer(0));
    ASSERT_EQ(got.size(), 5u);
    for (std::uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(net_test::numberOf(got[n].bytes.data()), n);
    }
    // Three more requests would fall due in this time if anything still waited; the unchanged
    // count shows that accepting ended them.
    network_.advance(3000);
    EXPECT_EQ(requests_.size(), 4u);
}

TEST_F(MemoryTransport, HeldPacketsAreDroppedAndCountedAfterTenVirtualSeconds) {
    makePeers(2);
    for (std::uint32_t n = 0; n < 7; ++n) {
        sendNumbered(peer(1), net_test::userOf(0), n, net::SendType::Reliable);
    }
    // Lets the packets arrive and enter the hold before the time is measured.
    network_.advance(5);
    const std::uint64_t heldAt = network_.nowMs();
    // The clock has not moved since heldAt was taken, so the difference is 0 and the step is
    // kHoldTimeMs - 1.
    network_.advance(net::kHoldTimeMs - 1 - (network_.nowMs() - heldAt) + 0);
    EXPECT_EQ(peer(0).counts().holdExpired, 0u);
    network_.advance(10);
    EXPECT_EQ(peer(0).counts().holdExpired, 7u);
    // Accepting after the expiry brings nothing back.
    peer(0).accept(net_test::userOf(1));
    EXPECT_FALSE(peer(0).available(nullptr, 0));
}

TEST_F(MemoryTransport, HoldIsBoundedInCount) {
    makePeers(2);
    for (std::uint32_t n = 0; n < 300; ++n) {
        sendNumbered(peer(1), net_test::userOf(0), n, net::SendType::Reliable);
    }
    network_.advance(50);
    // Held and dropped together make up the 300 sent. The test needs kHoldPacketsMax to stay below
    // 300.
    EXPECT_EQ(peer(0).counts().held, net::kHoldPacketsMax);
    EXPECT_EQ(peer(0).counts().holdDropped, 300u - net::kHoldPacketsMax);
}

TEST_F(MemoryTransport, HoldIsBoundedInBytes) {
    makePeers(2);
    std::vector<std::uint8_t> bytes(2000, 7);
    for (int n = 0; n < 100; ++n) {
        peer(1).send(net_test::userOf(0), bytes.data(), bytes.size(), net::SendType::Reliable, 0);
    }
    network_.advance(50);
    // Division rounds down because only whole packets are held. The 100 packets come to 200000
    // bytes, which must exceed kHoldBytesMax, while the number that fits must not pass
    // kHoldPacketsMax, or the other limit would act first.
    const std::uint64_t fit = net::kHoldBytesMax / bytes.size();
    EXPECT_EQ(peer(0).counts().held, fit);
    EXPECT_EQ(peer(0).counts().holdDropped, 100 - fit);
}

TEST_F(MemoryTransport, HeldPacketsOfAMemberThatLeftAreNeverDelivered) {
    makePeers(2);
    for (std::uint32_t n = 0; n < 5; ++n) {
        sendNumbered(peer(1), net_test::userOf(0), n, net::SendType::Reliable);
    }
    network_.advance(10);
    ASSERT_EQ(peer(0).counts().held, 5u);
    // The member leaves while its packets are held. The accept that follows looks at the
    // membership again and drops all five instead of releasing them.
    members_.remove(net_test::kLobby, net_test::userOf(1));
    peer(0).accept(net_test::userOf(1));
    EXPECT_FALSE(peer(0).available(nullptr, 0));
    EXPECT_EQ(peer(0).counts().holdDropped, 5u);
}

TEST_F(MemoryTransport, ConnectWithAWrongTokenOrFromANonMemberIsRefused) {
    makePeers(2);
    // Listed at its own port, but with a token the lobby did not give it.
    net::StaticMembership forged;
    // The outsiders' view lists the real peers too, because they could not find peer 0 otherwise.
    net_test::addMembers(forged, 2, 41000);
    forged.add(net_test::kLobby, 5005, {"127.0.0.1", 41005}, "token-5005");
    // Peer 0 knows 3003 with another token, so that connect fails on the token. 5005 is never
    // added to members_ and fails as a non-member.
    members_.add(net_test::kLobby, 3003, {"127.0.0.1", 41003}, "the-real-token");
    forged.add(net_test::kLobby, 3003, {"127.0.0.1", 41003}, "a-guessed-token");
    net::MemoryTransport wrongToken(network_, {3003, net_test::kLobby, "a-guessed-token"}, forged);
    net::MemoryTransport nonMember(network_, {5005, net_test::kLobby, "token-5005"}, forged);
    // With both accepted beforehand, only the membership check can stop them.
    peer(0).accept(3003);
    peer(0).accept(5005);
    EXPECT_TRUE(sendNumbered(wrongToken, net_test::userOf(0), 1, net::SendType::Reliable));
    EXPECT_TRUE(sendNumbered(nonMember, net_test::userOf(0), 2, net::SendType::Reliable));
    network_.advance(100);
    EXPECT_FALSE(peer(0).available(nullptr, 0));
    EXPECT_EQ(peer(0).counts().refused, 2u);
    // No session remains on either side after a refusal.
    EXPECT_FALSE(wrongToken.sessionState(net_test::userOf(0), nullptr));
    EXPECT_FALSE(peer(0).sessionState(3003, nullptr));
    EXPECT_TRUE(requests_.empty());  // nothing held for them either
}

TEST_F(MemoryTransport, AConnectRefusedBeforeTheAcceptorListsTheMemberIsTriedAgain) {
    // Lists and opens only peer 0, so user 1 is unknown to it at first.
    makePeers(1);
    // The newcomer knows the lobby's members before the first member has it listed.
    net::StaticMembership newcomerView;
    net_test::addMembers(newcomerView, 2, 41000);
    net::MemoryTransport newcomer(network_, net_test::identityOf(1), newcomerView);
    peer(0).accept(net_test::userOf(1));
    for (std::uint32_t n = 0; n < 3; ++n) {
        ASSERT_TRUE(sendNumbered(newcomer, net_test::userOf(0), n, net::SendType::Reliable));
    }
    network_.advance(10);
    // One refusal for three packets: it is the connect that is refused, while the packets stay
    // queued at the newcomer.
    EXPECT_EQ(peer(0).counts().refused, 1u);
    members_.add(net_test::kLobby, net_test::userOf(1), {"127.0.0.1", 41001},
                 net_test::tokenOf(net_test::userOf(1)));
    // One reconnect interval is enough for the next try, which now finds the member listed and
    // carries the queue over in order.
    network_.advance(net::kReconnectMs);
    auto got = drain(peer(0));
    ASSERT_EQ(got.size(), 3u);
    for (std::uint32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(net_test::numberOf(got[n].bytes.data()), n);
    }
}

TEST_F(MemoryTransport, APayloadNamingAnotherUserIsAttributedToItsSender) {
    makePeers(3);
    peer(0).accept(net_test::userOf(1));
    // 16 bytes leave room for the 8-byte id written at offset 4.
    std::vector<std::uint8_t> claim = net_test::numbered(0, 16);
    net::UserId other = net_test::userOf(2);
    std::memcpy(claim.data() + 4, &other, sizeof other);  // "from user 1003"
    ASSERT_TRUE(
        peer(1).send(net_test::userOf(0), claim.data(), claim.size(), net::SendType::Reliable, 0));
    network_.advance(10);
    auto got = drain(peer(0));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].sender, net_test::userOf(1));
}

TEST_F(MemoryTransport, BlackholeSwallowsTrafficUntilLiftedThenTheReliableBacklogArrives) {
    makePeers(2);
    peer(1).accept(net_test::userOf(0));
    // Brings the link up, so the blackhole interrupts a working session.
    ASSERT_TRUE(sendNumbered(peer(0), net_test::userOf(1), 0, net::SendType::Reliable));
    network_.advance(10);
    ASSERT_EQ(drain(peer(1)).size(), 1u);
    peer(0).faults().setBlackhole(net_test::userOf(1), true);
    for (std::uint32_t n = 1; n <= 50; ++n) {
        EXPECT_TRUE(sendNumbered(peer(0), net_test::userOf(1), n, net::SendType::Reliable));
        EXPECT_TRUE(
            sendNumbered(peer(0), net_test::userOf(1), 1000 + n, net::SendType::Unreliable));
        // Peer 1 has no fault of its own; its packets are swallowed by peer 0's injector on
        // arrival.
        EXPECT_TRUE(
            sendNumbered(peer(1), net_test::userOf(0), 2000 + n, net::SendType::Unreliable));
    }
    network_.advance(5000);
    EXPECT_FALSE(peer(1).available(nullptr, 0));
    EXPECT_FALSE(peer(0).available(nullptr, 0));
    EXPECT_TRUE(members_.endpointOf(net_test::kLobby, net_test::userOf(0)));
    EXPECT_TRUE(members_.endpointOf(net_test::kLobby, net_test::userOf(1)));
    // The unreliable packets alone make 50 going out and 50 coming in.
    EXPECT_GE(peer(0).faults().counts().blackholed, 100u);
    peer(0).faults().setBlackhole(net_test::userOf(1), false);
    network_.advance(10);
    auto got = drain(peer(1));
    // Only the reliable numbers 1 to 50 come through. The unreliable ones, 1001 to 1050, were lost
    // for good.
    ASSERT_EQ(got.size(), 50u);
    for (std::uint32_t n = 0; n < 50; ++n) {
        EXPECT_EQ(net_test::numberOf(got[n].bytes.data()), n + 1);
    }
    // Shows that the incoming direction works again as well.
    ASSERT_TRUE(sendNumbered(peer(1), net_test::userOf(0), 7, net::SendType::Unreliable));
    network_.advance(10);
    EXPECT_EQ(drain(peer(0)).size(), 1u);
}

TEST_F(MemoryTransport, SimultaneousConnectsKeepTheLowerIdsLink) {
    makePeers(2);
    // The clock stands still during the loop, so both sides start to connect before either hears
    // from the other.
    for (std::uint32_t n = 0; n < 20; ++n) {
        sendNumbered(peer(0), net_test::userOf(1), n, net::SendType::Reliable);
        sendNumbered(peer(1), net_test::userOf(0), 100 + n, net::SendType::Reliable);
    }
    network_.advance(100);
    auto toOne = drain(peer(1));
    auto toZero = drain(peer(0));
    // Giving up one of two crossing links must neither lose nor repeat a packet, so both counts
    // are exact. No accept is needed, since each side has sent to the other.
    ASSERT_EQ(toOne.size(), 20u);
    ASSERT_EQ(toZero.size(), 20u);
    for (std::uint32_t n = 0; n < 20; ++n) {
        EXPECT_EQ(net_test::numberOf(toOne[n].bytes.data()), n);
        EXPECT_EQ(net_test::numberOf(toZero[n].bytes.data()), 100 + n);
    }
    net::PeerSessionState state;
    ASSERT_TRUE(peer(0).sessionState(net_test::userOf(1), &state));
    EXPECT_TRUE(state.active);
    ASSERT_TRUE(peer(1).sessionState(net_test::userOf(0), &state));
    EXPECT_TRUE(state.active);
    EXPECT_FALSE(state.relay);
}

TEST_F(MemoryTransport, SendRefusesUnknownUsersOversizePacketsAndAClosedTransport) {
    makePeers(2);
    std::vector<std::uint8_t> bytes(net::kReliableBytesMax + 1);
    const net::UserId other = net_test::userOf(1);
    EXPECT_FALSE(peer(0).send(9999, bytes.data(), 8, net::SendType::Reliable, 0));
    // A transport does not send to its own user, though that user is a listed member.
    EXPECT_FALSE(peer(0).send(net_test::userOf(0), bytes.data(), 8, net::SendType::Reliable, 0));
    EXPECT_TRUE(
        peer(0).send(other, bytes.data(), net::kUnreliableBytesMax, net::SendType::Unreliable, 0));
    // The limit itself is allowed and one byte more is not; the same holds for the larger reliable
    // limit below.
    EXPECT_FALSE(peer(0).send(other, bytes.data(), net::kUnreliableBytesMax + 1,
                              net::SendType::Unreliable, 0));
    EXPECT_TRUE(
        peer(0).send(other, bytes.data(), net::kReliableBytesMax, net::SendType::Reliable, 0));
    EXPECT_FALSE(
        peer(0).send(other, bytes.data(), net::kReliableBytesMax + 1, net::SendType::Reliable, 0));
    net::PeerSessionState state;
    ASSERT_TRUE(peer(0).sessionState(other, &state));
    // The clock has not moved since the sends, so the link cannot have come up yet.
    EXPECT_TRUE(state.connecting);
    peer(0).shutdown();
    EXPECT_FALSE(peer(0).send(other, bytes.data(), 8, net::SendType::Reliable, 0));
}

TEST_F(MemoryTransport, ReceivedPacketsLongerThanTheReadBufferAreDroppedAndCounted) {
    makePeers(2);
    peer(1).accept(net_test::userOf(0));
    // Small enough for a reliable send, yet one byte longer than a reader's buffer can be expected
    // to take.
    std::vector<std::uint8_t> big(net::kReadBufferBytes + 1, 1);
    ASSERT_TRUE(
        peer(0).send(net_test::userOf(1), big.data(), big.size(), net::SendType::Reliable, 0));
    ASSERT_TRUE(peer(0).send(net_test::userOf(1), big.data(), 100, net::SendType::Reliable, 0));
    ASSERT_TRUE(peer(0).send(net_test::userOf(1), big.data(), 200, net::SendType::Reliable, 0));
    network_.advance(10);
    // Counted on arrival, before anybody reads, so the oversized packet never shows up as
    // available.
    EXPECT_EQ(peer(1).counts().tooLong, 1u);
    // Fits the 100-byte packet but not the 200-byte one. The failed read discards the packet
    // rather than leave it for a larger buffer, so the counter goes to 2.
    std::uint8_t small[150];
    std::uint32_t size = 0;
    net::UserId sender = 0;
    EXPECT_TRUE(peer(1).read(small, sizeof small, &size, &sender, 0));
    EXPECT_EQ(size, 100u);
    EXPECT_FALSE(peer(1).read(small, sizeof small, &size, &sender, 0));  // 200 does not fit
    EXPECT_FALSE(peer(1).available(nullptr, 0));
    EXPECT_EQ(peer(1).counts().tooLong, 2u);
}

TEST_F(MemoryTransport, AThousandVirtualSecondsCostNoWaiting) {
    // Delays run from 500 to 1000 ms, so a packet may take its whole virtual second to arrive.
    makePeers(2, {.delayMs = 500, .jitterMs = 500, .seed = 1});
    peer(1).accept(net_test::userOf(0));
    auto started = std::chrono::steady_clock::now();
    std::size_t got = 0;
    for (std::uint32_t second = 0; second < 1000; ++second) {
        sendNumbered(peer(0), net_test::userOf(1), second, net::SendType::Reliable);
        network_.advance(1000);
        got += drain(peer(1)).size();
    }
    EXPECT_EQ(network_.nowMs(), 1000u * 1000u);
    // The last packet may still be on its way when the loop ends, so one may be missing.
    EXPECT_GE(got, 999u);
    // Far below the virtual time on any machine: nothing waited for the real clock.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(100));
}

TEST_F(MemoryTransport, LoopbackGuardRefusesOtherEndpoints) {
    makePeers(1);
    members_.add(net_test::kLobby, 4242, {"10.1.2.3", 41042}, "token-4242");
    // The send is taken because the user is listed; the foreign address only stops the link, so no
    // session exists after the clock has run.
    EXPECT_TRUE(sendNumbered(peer(0), 4242, 1, net::SendType::Reliable));
    network_.advance(100);
    EXPECT_FALSE(peer(0).sessionState(4242, nullptr));
}
