// The peer session layer as the program wires it: member changes and session requests come
// through the Steam stand-in's callback queue, to the handlers the session registers itself.
#include "game/online/peer/peer_session.h"

#include "peer_session_fixture.h"
#include "platform/lobby_client.h"
#include "platform/steam_api.h"
#include "platform/steam_callbacks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace peer_session_test;

class PeerSessionSteamWiring : public PeerSessionFixture {
protected:
    void SetUp() override {
        PeerSessionFixture::SetUp();
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        home_ = std::filesystem::path(base && *base ? base : "/tmp") / "peer_session_steam";
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
        ASSERT_TRUE(platform::steam::init());
        steamStarted_ = true;
    }
    void TearDown() override {
        PeerSessionFixture::TearDown();
        platform::steam::shutdown();
    }
    std::filesystem::path home_;
};

TEST_F(PeerSessionSteamWiring, TheHostHearsOfMembersAndAcceptsThemThroughSteamCallbacks) {
    Player& host = addPlayer(true);
    ASSERT_TRUE(enterLobby(host));
    ASSERT_TRUE(host.session->startHostSession(lobby_));
    Player& guest = joinGuest();
    pump(20);
    ASSERT_TRUE(peerOf(host, guest.id)) << "the member change came through the queue";
    EXPECT_EQ(requests_[0]->state(), LNetCallState::Succeeded)
        << "the hello was let through on the session request";
    // Once the session ends, its handlers are gone: a later member change reaches nobody.
    host.session->end();
    EXPECT_EQ(host.session->flags() & LPeerSession::kLobbyHandler, 0u);
    platform::steam::postCallback(
        lobby::LobbyChatUpdate{lobby_, guest.id + 1, guest.id + 1, lobby::kMemberEntered});
    platform::steam::runCallbacks();
    EXPECT_TRUE(host.news.empty());
}
