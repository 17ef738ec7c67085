#include "platform/net/peer_links.h"
#include "platform/net/connect_record.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace net = platform::net;

namespace {
// A wire that only notes what the links ask of it.
class NotingWire : public net::LinkWire {
public:
    net::LinkId openLink(const net::PeerEndpoint&) override { return 1000 + opened++; }
    void transmit(net::LinkId link, net::SendType, std::span<const std::uint8_t>) override {
        sentOn.insert(link);
    }
    void closeLink(net::LinkId link) override { closed.push_back(link); }

    int opened = 0;
    std::set<net::LinkId> sentOn;
    std::vector<net::LinkId> closed;
};
}  // namespace

class PeerTransportHandshake : public ::testing::Test {
protected:
    PeerTransportHandshake() {
        members_.add(7, 1, {"127.0.0.1", 4001}, "host-token");
        members_.add(7, 2, {"127.0.0.1", 4002}, "guest-token");
    }

    net::StaticMembership members_;
    NotingWire wire_;
    net::FaultInjector faults_;
    net::PeerLinks links_{{1, 7, "host-token"}, members_, wire_, faults_, {}};
};

TEST_F(PeerTransportHandshake, AFloodOfConnectsFromOneAddressIsRefusedBeyondTheLimit) {
    for (net::LinkId link = 1; link <= 20; ++link) {
        links_.incomingLink(link, {"127.0.0.9", static_cast<std::uint16_t>(5000 + link)}, 0);
    }
    EXPECT_EQ(links_.counts().refused, 20u - net::kPendingLinksPerAddress);
    EXPECT_EQ(wire_.closed.size(), 20u - net::kPendingLinksPerAddress);
    // Another address is not held up by them.
    links_.incomingLink(50, {"127.0.0.1", 4002}, 0);
    links_.received(50, net::SendType::Reliable, net::encodeConnectRecord({2, 7, "guest-token"}),
                    0);
    EXPECT_TRUE(links_.sessionState(2, nullptr));
    // Links that never show a record end after the handshake time.
    links_.tick(net::kHandshakeTimeMs - 1);
    EXPECT_EQ(wire_.closed.size(), 20u - net::kPendingLinksPerAddress);
    links_.tick(net::kHandshakeTimeMs);
    EXPECT_EQ(wire_.closed.size(), 20u);
    EXPECT_TRUE(links_.sessionState(2, nullptr));
}

TEST_F(PeerTransportHandshake, ALinkFromAnotherEndpointThanTheMembersIsRefused) {
    struct Case {
        net::PeerEndpoint from;
        net::PeerIdentity record;
        bool accepted;
    };
    const Case cases[] = {
        {{"127.0.0.1", 4002}, {2, 7, "guest-token"}, true},
        {{"127.0.0.1", 4999}, {2, 7, "guest-token"}, false},  // not where the member listens
        {{"127.0.0.1", 4002}, {2, 8, "guest-token"}, false},  // another lobby
        {{"127.0.0.1", 4002}, {1, 7, "host-token"}, false},   // claims to be the host itself
        {{"127.0.0.1", 4002}, {2, 7, "host-token"}, false},   // another member's token
    };
    net::LinkId link = 1;
    for (const Case& c : cases) {
        net::PeerLinks links({1, 7, "host-token"}, members_, wire_, faults_, {});
        links.incomingLink(link, c.from, 0);
        links.received(link, net::SendType::Reliable, net::encodeConnectRecord(c.record), 0);
        EXPECT_EQ(links.sessionState(c.record.user, nullptr), c.accepted) << c.from.port;
        EXPECT_EQ(links.counts().refused, c.accepted ? 0u : 1u);
        ++link;
    }
}

// Two members connecting at once keep the lower id's link; a member that connects again over a
// link already answered has lost its end of it, and the new link replaces the half-open one.
TEST_F(PeerTransportHandshake, AConnectOverAnAnsweredLinkReplacesItAndARacingOneIsRefused) {
    for (const bool answered : {false, true}) {
        NotingWire wire;
        net::PeerLinks links({1, 7, "host-token"}, members_, wire, faults_, {});
        links.send(2, net::SendType::Reliable, {1, 2, 3}, 0);
        ASSERT_EQ(wire.opened, 1);
        const net::LinkId mine = 1000;
        links.outgoingConnected(mine);
        if (answered) {
            links.received(mine, net::SendType::Reliable,
                           net::encodeConnectRecord({2, 7, "guest-token"}), 0);
        }
        links.incomingLink(5, {"127.0.0.1", 4002}, 0);
        links.received(5, net::SendType::Reliable, net::encodeConnectRecord({2, 7, "guest-token"}),
                       0);
        EXPECT_EQ(links.counts().refused, answered ? 0u : 1u) << answered;
        EXPECT_EQ(links.userOf(5), answered ? 2u : 0u) << answered;
        EXPECT_EQ(wire.closed, (std::vector<net::LinkId>{answered ? mine : 5})) << answered;
    }
}

TEST_F(PeerTransportHandshake, NothingButARecordOpensALink) {
    links_.incomingLink(1, {"127.0.0.1", 4002}, 0);
    std::vector<std::uint8_t> hello(16, 0);
    links_.received(1, net::SendType::Unreliable, net::encodeConnectRecord({2, 7, "guest-token"}),
                    0);
    EXPECT_EQ(links_.counts().refused, 1u);
    links_.received(1, net::SendType::Reliable, hello, 0);  // the link is gone: ignored
    links_.accept(2);
    EXPECT_FALSE(links_.inbox().available(nullptr));
}

// However often the game sends, a lost link is opened again only after the back-off, and after
// kReconnectsMax failed tries the packets waiting for it are dropped.
TEST_F(PeerTransportHandshake, ALostLinkOpensAgainOnlyAfterTheBackOff) {
    std::uint64_t now = 0;
    const auto sendFor = [&](std::uint64_t ms) {
        for (const std::uint64_t end = now + ms; now < end; now += 10) {
            links_.send(2, net::SendType::Reliable, {1, 2, 3}, now);
            links_.tick(now);
        }
    };
    sendFor(10);
    ASSERT_EQ(wire_.opened, 1);
    for (int tries = 1; tries <= net::kReconnectsMax; ++tries) {
        links_.linkEnded(net::LinkId(1000 + wire_.opened - 1));
        sendFor(net::kReconnectMs - 10);
        EXPECT_EQ(wire_.opened, tries) << "opened within the back-off";
        sendFor(20);
        EXPECT_EQ(wire_.opened, tries + 1) << "not opened after the back-off";
    }
    EXPECT_EQ(links_.counts().unsent, 0u);
    links_.linkEnded(net::LinkId(1000 + wire_.opened - 1));
    sendFor(net::kReconnectMs + 10);
    EXPECT_GT(links_.counts().unsent, 0u);
}
