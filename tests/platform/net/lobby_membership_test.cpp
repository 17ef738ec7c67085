/*
 * Joins EnetTransport to the lobby directory, so that endpoints and tokens come from each client's
 * view of the lobby instead of a list filled in by the test. The order matters: ports are picked
 * first, advertised at sign-on, then the lobby is created and joined, and only after that are
 * transports opened on those same ports. The test sends from the guest with a wrong token and then
 * with the right one, and checks what the owner's transport lets through.
 */
#include "platform/net/lobby_membership.h"

#include "platform/lobby_directory.h"
#include "platform/net/enet_transport.h"
#include "support/lobby_directory_fixture.h"
#include "support/net_test_mesh.h"
#include "support/net_wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace net = platform::net;
namespace lobby = platform::lobby;

// Transports whose membership is the lobby directory's client: two members of one lobby, each
// listening on the port it advertised to the directory.
class PeerTransportThroughDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        net_test::loopbackOnly();
        owner_.client = signOn(owner_, 1001, ownerPort_);
        guest_.client = signOn(guest_, 1002, guestPort_);
        ASSERT_TRUE(owner_.client && guest_.client);
        ownerMembers_ = std::make_unique<net::LobbyMembership>(*owner_.client);
        guestMembers_ = std::make_unique<net::LobbyMembership>(*guest_.client);
        auto created =
            owner_.waitForCall<lobby::LobbyCreated>(owner_.client->createLobby(Public, 4));
        ASSERT_TRUE(created && created->result == lobby::kResultOk);
        lobby_ = created->lobbyId;
        auto entered = guest_.waitForCall<lobby::LobbyEnter>(guest_.client->joinLobby(lobby_));
        ASSERT_TRUE(entered && entered->response == 1);
        // The owner's view learns of the guest with some delay. Without this wait the owner could
        // refuse the guest for not being listed, and the test would not reach the token check.
        ASSERT_TRUE(
            net_test::waitFor([&] { return ownerMembers_->endpointOf(lobby_, 1002).has_value(); }));
    }

    std::unique_ptr<lobby::LobbyClient> signOn(lobby_test::Player& player, std::uint64_t user,
                                               std::uint16_t port) {
        auto options = player.options(user);
        // The port is advertised here, before anything listens on it; the transport opened later
        // has to use the same one.
        options.peerPort = port;
        return lobby::LobbyClient::inProcess(directory_, options);
    }

    std::unique_ptr<net::EnetTransport> open(net::PeerIdentity self,
                                             const net::PeerMembership& members,
                                             std::uint16_t port) {
        std::string error;
        auto transport = net::EnetTransport::open(self, members, "127.0.0.1", port, {}, {}, &error);
        // An ASSERT cannot be used in a function that returns a value, so callers must check the
        // pointer themselves.
        EXPECT_TRUE(transport) << error;
        return transport;
    }

    static constexpr auto Public = platform::lobby::LobbyType::Public;
    // Members are destroyed in reverse order, so the memberships go before the clients they were
    // built on, and the clients before the directory.
    lobby::Directory directory_{lobby::Directory::Options{}};
    lobby_test::Player owner_, guest_;
    std::uint16_t ownerPort_ = net_test::freeUdpPort();
    std::uint16_t guestPort_ = net_test::freeUdpPort();
    std::unique_ptr<net::LobbyMembership> ownerMembers_, guestMembers_;
    std::uint64_t lobby_ = 0;
};

TEST_F(PeerTransportThroughDirectory, MembersLinkWithTheLobbyTokenAndAWrongTokenIsRefused) {
    auto ownerSelf = net::lobbyIdentity(*owner_.client, lobby_);
    auto guestSelf = net::lobbyIdentity(*guest_.client, lobby_);
    ASSERT_TRUE(ownerSelf && guestSelf);
    // Both clients hold the same token: it belongs to the lobby, not to one member.
    EXPECT_EQ(ownerSelf->token, guestSelf->token);
    auto endpoint = guestMembers_->endpointOf(lobby_, 1001);
    ASSERT_TRUE(endpoint);
    // The endpoint is the advertised one, known although no transport is open yet.
    EXPECT_EQ(*endpoint, (net::PeerEndpoint{"127.0.0.1", ownerPort_}));
    EXPECT_FALSE(guestMembers_->endpointOf(lobby_, 4004));
    EXPECT_FALSE(guestMembers_->tokenValid(lobby_, 1001, ""));

    auto owner = open(*ownerSelf, *ownerMembers_, ownerPort_);
    ASSERT_TRUE(owner);
    owner->accept(1002);
    const std::uint8_t packet[4] = {1, 2, 3, 4};
    {
        // A member that presents anything but the lobby's secret gets nothing through.
        net::PeerIdentity forged = *guestSelf;
        // Flipping the lowest bit gives a number sure to differ from the real token, while the
        // text is still made in the usual way.
        forged.token = net::lobbyTokenText(owner_.client->lobbyToken(lobby_) ^ 1);
        // Lives only in this block, so guestPort_ is free again when the real guest opens on it.
        auto guest = open(forged, *guestMembers_, guestPort_);
        ASSERT_TRUE(guest);
        guest->send(1001, packet, sizeof packet, net::SendType::Reliable, 0);
        // At least one, because a refused connect may be tried again.
        ASSERT_TRUE(net_test::waitFor([&] { return owner->counts().refused >= 1; }));
        EXPECT_FALSE(owner->available(nullptr, 0));
    }
    auto guest = open(*guestSelf, *guestMembers_, guestPort_);
    ASSERT_TRUE(guest);
    ASSERT_TRUE(guest->send(1001, packet, sizeof packet, net::SendType::Reliable, 0));
    ASSERT_TRUE(net_test::waitFor([&] { return owner->available(nullptr, 0); }));
    std::uint8_t got[net::kReadBufferBytes];
    std::uint32_t size = 0;
    net::UserId sender = 0;
    ASSERT_TRUE(owner->read(got, sizeof got, &size, &sender, 0));
    // The payload names nobody; the id comes from the link the guest proved itself on.
    EXPECT_EQ(sender, 1002u);
    EXPECT_EQ(size, sizeof packet);
}
