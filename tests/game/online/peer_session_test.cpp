// The peer session layer between a host and guests of one lobby on the in-memory network: the
// start of each side, the connect by hellos and replies, the commit, member changes, session
// requests, closes, pings, the hand-over of every other packet to the message handler, and the
// program's one session and link over an attached session.
#include "game/online/peer/peer_session.h"

#include "game/online/peer/net_session.h"
#include "game/online/scenes/online_play.h"
#include "peer_session_fixture.h"

#include <gtest/gtest.h>

using namespace peer_session_test;

namespace {
// Searches everything the player was ever told. The fixture never clears `news`, so a hit proves
// the event arrived at some point, not that it is the latest one for that peer.
bool hasNews(const Player& p, net::UserId who, LNetPeerEvent event) {
    for (const auto& [id, e] : p.news) {
        if (id == who && e == event) return true;
    }
    return false;
}
}  // namespace

using PeerSessionStart = PeerSessionFixture;

// The guests join one after the other so that the second also has an established guest to greet,
// not just the host. Only the second ever commits, and that difference is what separates "listed"
// from "connected" on the host's side below.
TEST_F(PeerSessionStart, GuestsConnectByHelloAndReplyAndTheHostHearsOfThemOnceEstablished) {
    Player& host = startHost();
    EXPECT_EQ(host.session->role(), LNetSessionRole::Host);
    EXPECT_EQ(host.session->hostId(), host.id);
    // The lobby handler bit is masked out because it tells how member changes arrive, not how far
    // the session has come.
    EXPECT_EQ(host.session->flags() & ~LPeerSession::kLobbyHandler,
              LPeerSession::kHost | LPeerSession::kStarted);
    EXPECT_EQ(host.session->pacingMs(), LPeerSession::kSessionPacingMs);
    Player& first = joinGuest();
    pump(20);
    Player& second = joinGuest();
    pump(20);
    // `joinGuest` appends one request per guest in join order, so index 0 belongs to the first
    // guest and index 1 to the second.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(requests_[i]->state(), LNetCallState::Succeeded) << "guest " << i;
    }
    // Zero means every greeted peer has answered. A connect that failed or was cancelled reads -1
    // instead, as the time-out and cancel tests show.
    EXPECT_EQ(second.session->pendingReplies(), 0);
    EXPECT_EQ(second.session->hostId(), host.id);
    EXPECT_EQ(second.session->role(), LNetSessionRole::Guest);
    // The guest lists every other member, connected once it replied; the owner is marked.
    ASSERT_EQ(second.session->peers().size(), 2u);
    // `peerOf` returns a pointer to a single per-thread copy that its next successful lookup
    // overwrites, so `owner` has to be read before anyone else is looked up.
    const LNetPeer* owner = peerOf(second, host.id);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->state, LNetPeer::kConnected);
    EXPECT_EQ(owner->flags, LNetPeer::kOwner | LNetPeer::kStateRead);
    EXPECT_TRUE(hasNews(second, first.id, LNetPeerEvent::Connected));
    // The host lists each guest as it enters and hears of it only once it is established.
    ASSERT_TRUE(peerOf(host, second.id));
    EXPECT_EQ(peerOf(host, second.id)->state, LNetPeer::kJoining);
    // Both guests have completed their connect by now, yet neither has committed, so the host has
    // nothing to report.
    EXPECT_TRUE(host.news.empty());
    EXPECT_TRUE(second.session->commitSession(false));
    pump(5);
    EXPECT_EQ(peerOf(host, second.id)->state, LNetPeer::kConnected);
    EXPECT_TRUE(hasNews(host, second.id, LNetPeerEvent::Connected));
    // The first guest is connected from its own point of view but never committed, so the host
    // must stay silent about it even while it reports the second.
    EXPECT_FALSE(hasNews(host, first.id, LNetPeerEvent::Connected));
    EXPECT_TRUE(host.session->commitSession(true));
    EXPECT_TRUE(host.session->flags() & LPeerSession::kCommitted);
    // Pacing follows the phase of the session: the session value from the start, the game value
    // from here on, and 0 once the session has ended.
    host.session->enterGameReceive();
    EXPECT_EQ(host.session->pacingMs(), LPeerSession::kGamePacingMs);
}

TEST_F(PeerSessionStart, EachSideRefusesALobbyItDoesNotFit) {
    Player& host = startHost();
    // Before a guest is in, the lobby has one member: nobody to join.
    Player& guest = addPlayer();
    ASSERT_TRUE(enterLobby(guest));
    EXPECT_FALSE(guest.session->startHostSession(lobby_)) << "a guest cannot host another's lobby";
    EXPECT_FALSE(host.session->joinGuestSession(std::make_shared<LNetCallContext>(), lobby_));
    struct Case {
        const char* what;
        Player* who;
        std::uint64_t lobby;
    };
    for (const Case& c : {Case{"the owner joins its own lobby", &host, lobby_},
                          Case{"no lobby", &guest, 0}, Case{"an unknown lobby", &guest, 999}}) {
        // Each case gets a fresh request, so a Failed state can only come from that case's own
        // call. A refused join must complete the request as well as return false, or whoever waits
        // on it would not learn of the refusal.
        auto request = std::make_shared<LNetCallContext>();
        EXPECT_FALSE(c.who->session->joinGuestSession(request, c.lobby)) << c.what;
        EXPECT_EQ(request->state(), LNetCallState::Failed) << c.what;
    }
    EXPECT_FALSE(guest.session->commitSession(false)) << "nothing started";
}

TEST_F(PeerSessionStart, HelloRepliesCountOncePerGreetedPeer) {
    startHost();
    Player& first = joinGuest();
    pump(20);
    Player& second = joinGuest();
    // The second guest's hello has been sent but not yet delivered, because `joinGuest` does not
    // pump after the connect begins. Stopping the first guest's receiver here therefore leaves
    // that hello unread: two peers were greeted, only the host answers, and one reply stays owed.
    first.receiving = false;  // the first guest's reply is late
    pump(10);
    ASSERT_EQ(second.session->pendingReplies(), 1);
    // The host answers again: a doubled reply does not stand in for the first guest's.
    ASSERT_TRUE(sendControl(player(0), second.id, LNetControlKind::HelloReply));
    pump(10);
    // Replies are matched to the peer that owes them. With a plain countdown the host's second
    // reply would take the count from 1 to 0 and complete the connect without the first guest.
    EXPECT_EQ(second.session->pendingReplies(), 1);
    EXPECT_EQ(requests_[1]->state(), LNetCallState::Pending);
    EXPECT_EQ(second.session->counts().replyNotOwed, 1u);
    // Reading again, the first guest finds the waiting hello and answers it, which settles the
    // last owed reply.
    first.receiving = true;
    pump(10);
    EXPECT_EQ(requests_[1]->state(), LNetCallState::Succeeded);
}

TEST_F(PeerSessionStart, AHelloThatCannotLeaveFailsTheConnectAtOnce) {
    startHost();
    Player& guest = addPlayer();
    ASSERT_TRUE(enterLobby(guest));
    pump(0);
    // With the transport shut down before the join, the send itself fails. The request then ends
    // as NotSent, distinct from the Failed of a time-out, and no clock time has to pass.
    guest.transport->shutdown();
    auto request = std::make_shared<LNetCallContext>(5000);
    EXPECT_FALSE(guest.session->joinGuestSession(request, lobby_));
    EXPECT_EQ(request->state(), LNetCallState::NotSent);
    EXPECT_EQ(guest.session->pendingReplies(), -1);
}

TEST_F(PeerSessionStart, AMissingReplyFailsTheConnectOnceItsTimeOutPasses) {
    auto request = std::make_shared<LNetCallContext>(1000);
    Player& guest = silentHostsGuest(request);
    // The clock stands exactly 1000 ms after the connect began, which is still within a time-out
    // of 1000. The two further milliseconds below bring it to 1002 and past the limit.
    pump(1000);
    EXPECT_EQ(request->state(), LNetCallState::Pending);
    pump(2);
    EXPECT_EQ(request->state(), LNetCallState::Failed);
    EXPECT_EQ(guest.session->pendingReplies(), -1);
}

TEST_F(PeerSessionStart, ACancelledConnectIsLetGo) {
    auto request = std::make_shared<LNetCallContext>(1000);
    Player& guest = silentHostsGuest(request);
    guest.session->cancelConnect(request);
    EXPECT_EQ(guest.session->pendingReplies(), -1);
    // The host now reads the old hello, and the 2000 ms pumped next outlast the request's 1000 ms
    // time-out. Neither a late reply nor the expiry may touch a request that was let go.
    player(0).receiving = true;
    pump(2000);
    EXPECT_EQ(request->state(), LNetCallState::Pending) << "nobody completes a let-go request";
}

using PeerSessionLobby = PeerSessionFixture;

TEST_F(PeerSessionLobby, MembersEnterLeaveAndAreKicked) {
    Player& host = startHost();
    Player& first = joinGuest();
    Player& second = joinGuest();
    pump(20);
    // Only the first guest commits, so the host reports it as connected before it leaves. The
    // second stays uncommitted until it is kicked.
    ASSERT_TRUE(first.session->commitSession(false));
    pump(5);
    ASSERT_TRUE(hasNews(host, first.id, LNetPeerEvent::Connected));
    // A member that leaves is unlisted, its link ended, and reported.
    first.client->leaveLobby(lobby_);
    pump(5);
    EXPECT_FALSE(peerOf(host, first.id));
    EXPECT_TRUE(hasNews(host, first.id, LNetPeerEvent::Left));
    EXPECT_FALSE(host.transport->sessionState(first.id, nullptr));
    EXPECT_FALSE(peerOf(second, first.id));
    // A kicked member leaves as well; a change in another lobby changes nothing.
    lobby::LobbyChatUpdate elsewhere{lobby_ + 1, second.id, host.id, 0x8};
    // The change is handed straight to the session because the directory would not produce one for
    // a foreign lobby. Only the lobby id is off by one; the member is a listed peer, so ignoring
    // the lobby id would unlist it.
    host.session->onLobbyChatUpdate(elsewhere);
    EXPECT_TRUE(peerOf(host, second.id));
    lobby::LobbyChatUpdate kicked{lobby_, second.id, host.id, 0x8};
    host.session->onLobbyChatUpdate(kicked);
    EXPECT_FALSE(peerOf(host, second.id));
    // The departure is reported although this guest never committed, so a handler can receive Left
    // for a peer it was never told was connected.
    EXPECT_TRUE(hasNews(host, second.id, LNetPeerEvent::Left));
}

TEST_F(PeerSessionLobby, BeforeASessionStartsAnEnteringMemberIsReportedAtOnce) {
    Player& host = addPlayer();
    ASSERT_TRUE(enterLobby(host));
    Player& guest = addPlayer();
    ASSERT_TRUE(enterLobby(guest));
    pump(2);
    // With no session started there is no hello or commit to wait for, so entering the lobby is
    // enough to be reported, and the peer list stays empty.
    EXPECT_TRUE(hasNews(host, guest.id, LNetPeerEvent::Connected));
    EXPECT_TRUE(host.session->peers().empty());
}

TEST_F(PeerSessionLobby, AFullListGivesItsLastEntryToTheNewcomer) {
    LNetPeerList list;
    // Fills the list with ids 1 to `kCapacity`, so the last entry's id equals the capacity and is
    // the one that 1000 pushes out.
    for (net::UserId id = 1; id <= LNetPeerList::kCapacity; ++id) list.add(id);
    list.add(1000);
    EXPECT_EQ(list.size(), LNetPeerList::kCapacity);
    EXPECT_TRUE(list.contains(1000));
    EXPECT_FALSE(list.contains(LNetPeerList::kCapacity));
    // Removal moves the last entry into the freed place rather than shifting the rest, so indexes
    // and order do not survive a `remove`.
    EXPECT_TRUE(list.remove(1));
    EXPECT_EQ(list[0].id, 1000u) << "the last entry fills the gap";
    EXPECT_FALSE(list.remove(1));
}

using PeerSessionRequest = PeerSessionFixture;

TEST_F(PeerSessionRequest, OnlyListedPeersAreAccepted) {
    Player& host = startHost();
    // This must be set before the guest joins, since `joinGuest` pumps once and would otherwise
    // list the guest. The change is kept in the player's `changes` until forwarding is turned on
    // again.
    host.forwardChanges = false;  // the host has not yet heard that the guest entered
    Player& guest = joinGuest();
    pump(50);
    EXPECT_GE(host.session->counts().unlisted, 1u);
    EXPECT_GE(host.transport->counts().held, 1u) << "the hello waits at the transport";
    EXPECT_EQ(requests_[0]->state(), LNetCallState::Pending);
    // Once listed, the next request is accepted and the held hello answered.
    host.forwardChanges = true;
    // The wait spans a whole repeat interval, so the transport raises its request again wherever
    // in the interval the clock stands, with 10 ms left for the hello and its reply. `serve` hands
    // over member changes before session requests, so the guest is already listed when that
    // request arrives.
    pump(static_cast<int>(net::kRequestRepeatMs) + 10);
    EXPECT_EQ(requests_[0]->state(), LNetCallState::Succeeded);
    EXPECT_TRUE(peerOf(guest, host.id));
}

// A guest back in the lobby greets the host over a link the host's transport accepted on its
// earlier visit, before the lobby's news of its entry reaches the host's session: the lobby's
// own member list answers for it, and the connect goes through.
TEST_F(PeerSessionRequest, AHelloFromAMemberWhoseEntryIsNotHeardYetIsAnswered) {
    Player& host = startHost();
    host.forwardChanges = false;
    Player& guest = addPlayer();
    ASSERT_TRUE(enterLobby(guest));
    // Accepting here, between the guest's entry and its connect, is why the test does not use
    // `joinGuest`. The link is already open, so the hello goes directly to the host's receiver and
    // no session request is raised; the `unlisted` count of 0 below confirms that path.
    host.transport->accept(guest.id);
    pump(0);
    requests_.push_back(std::make_shared<LNetCallContext>(5000));
    ASSERT_TRUE(guest.session->joinGuestSession(requests_.back(), lobby_));
    pump(20);
    EXPECT_EQ(requests_[0]->state(), LNetCallState::Succeeded);
    EXPECT_EQ(host.session->counts().unlisted, 0u);
    ASSERT_TRUE(peerOf(host, guest.id));
    // The news that comes later lists nobody twice.
    host.forwardChanges = true;
    pump(5);
    EXPECT_EQ(host.session->peers().size(), 1u);
    ASSERT_TRUE(guest.session->commitSession(false));
    pump(5);
    EXPECT_TRUE(hasNews(host, guest.id, LNetPeerEvent::Connected));
}

using PeerSessionClose = PeerSessionFixture;

TEST_F(PeerSessionClose, OnlyTheSessionsHostClosesIt) {
    startHost();
    joinGuest();
    pump(20);
    joinGuest();
    pump(20);
    struct Case {
        int from, to;
        bool closes;
        const char* refusedWouldHave;  // what the close would otherwise have done
    };
    // The genuine close comes last, so both refused closes are tried while no session has been
    // closed yet. Indexes are join order, with 0 as the host.
    const Case cases[] = {
        {1, 2, false, "marked the second guest's session closed, ending its game"},
        {2, 0, false, "marked the host's session closed, ending the game for everyone"},
        {0, 1, true, ""},
    };
    for (const Case& c : cases) {
        Player& to = player(c.to);
        const auto forgedBefore = to.session->counts().forgedClose;
        ASSERT_TRUE(sendControl(player(c.from), to.id, LNetControlKind::Close));
        pump(5);
        EXPECT_EQ(to.session->isClosing(), c.closes)
            << c.from << " -> " << c.to << ": " << c.refusedWouldHave;
        // A refused close raises the receiver's count by one, and the host's own close leaves it
        // alone. `sendControl` bypasses the sender's session, so the refusal has to come from the
        // receiving side.
        EXPECT_EQ(to.session->counts().forgedClose, forgedBefore + (c.closes ? 0 : 1));
    }
}

TEST_F(PeerSessionClose, TheHostsCloseReachesEveryGuestInTheGame) {
    Player& host = startHost();
    Player& guest = joinGuest();
    pump(20);
    ASSERT_TRUE(guest.session->commitSession(false));
    guest.session->enterGameReceive();
    host.session->close();
    // The host is closing as soon as the call returns, while the guest only learns of it when the
    // packet is delivered by the next pump.
    EXPECT_TRUE(host.session->isClosing());
    EXPECT_EQ(host.session->role(), LNetSessionRole::None);
    pump(5);
    EXPECT_TRUE(guest.session->isClosing());
    // Hearing a close only marks the session as closing. It takes `end` to stop it running, empty
    // its peer list and drop its pacing to 0.
    guest.session->end();
    EXPECT_FALSE(guest.session->isRunning());
    EXPECT_TRUE(guest.session->peers().empty());
    EXPECT_EQ(guest.session->pacingMs(), 0);
}

using PeerSessionReceiver = PeerSessionFixture;

TEST_F(PeerSessionReceiver, EveryOtherPacketGoesToTheHandlerWithTheLinksSender) {
    Player& host = startHost();
    Player& guest = joinGuest();
    pump(20);
    std::vector<std::vector<std::uint8_t>> packets = {
        {0x84, 0, 8, 0, 4, 0, 0x84, 7},                             // a state message
        std::vector<std::uint8_t>(16, 0x5a),                        // 16 bytes without the tag
        {0x0d, 0xf0, 0xad, 0xde, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // the tag in 15 bytes
    };
    // A valid close packet with one zero byte appended. `emplace_back` returns the new vector, so
    // the extra byte goes onto the copy. Together the packets show that both the tag and the exact
    // size of 16 are needed for a control packet: 15 or 17 bytes with the tag go to the handler,
    // as do 16 without it.
    auto tagged17 = writeControlPacket(controlPacket(LNetControlKind::Close));
    packets.emplace_back(tagged17.begin(), tagged17.end()).push_back(0);
    for (const auto& bytes : packets) {
        ASSERT_TRUE(guest.session->sendReliable(host.id, bytes));
    }
    pump(5);
    ASSERT_EQ(host.messages.got.size(), packets.size());
    for (std::size_t i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(host.messages.got[i].sender, guest.id);
        EXPECT_EQ(host.messages.got[i].bytes, packets[i]) << i;
    }
    EXPECT_FALSE(host.session->isClosing()) << "a 17-byte packet is no close";
    // One byte over the message limit is refused at the sender.
    EXPECT_FALSE(
        guest.session->sendReliable(host.id, std::vector<std::uint8_t>(net::kMessageBytesMax + 1)));
}

TEST_F(PeerSessionReceiver, DuringTheGameOnlyAHostsCloseIsKept) {
    Player& host = startHost();
    Player& guest = joinGuest();
    pump(20);
    guest.session->enterGameReceive();
    host.messages.got.clear();
    ASSERT_TRUE(sendControl(host, guest.id, LNetControlKind::Ping, 4, 1));
    ASSERT_TRUE(sendControl(host, guest.id, LNetControlKind::Hello));
    pump(5);
    EXPECT_TRUE(host.messages.got.empty()) << "nothing answered";
    EXPECT_TRUE(guest.messages.got.empty()) << "control packets never reach the handler";
    // The ping and the hello are each dropped and counted, giving 2. The close sent next is the
    // one control packet that still takes effect.
    EXPECT_EQ(guest.session->counts().inGame, 2u);
    EXPECT_FALSE(guest.session->isClosing());
    ASSERT_TRUE(sendControl(host, guest.id, LNetControlKind::Close));
    pump(5);
    EXPECT_TRUE(guest.session->isClosing());
}

using PeerSessionPing = PeerSessionFixture;

TEST_F(PeerSessionPing, ARunMeasuresEveryConnectedPeerAndReportsEachOnce) {
    Player& guest = establishedGuest();
    Player& host = player(0);
    EXPECT_FALSE(host.session->startPinger({})) << "the host has not committed";
    ASSERT_TRUE(host.session->commitSession(true));
    std::vector<LNetPingReport> reports;
    ASSERT_TRUE(host.session->startPinger([&](const LNetPingReport& r) { reports.push_back(r); }));
    EXPECT_FALSE(host.session->startPinger({})) << "one run at a time";
    const std::uint64_t started = network_.nowMs();
    int steps = 0;
    // `pingerStep` does not wait by itself; pumping between steps moves the clock and delivers
    // pings and replies. The bound of 100 keeps a run that never finishes from hanging the test.
    for (; steps < 100 && host.session->pingerStep(); ++steps) {
        pump(static_cast<int>(LNetPingRun::kWaitStepMs));
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].peer, guest.id);
    EXPECT_GE(reports[0].meanMs, 1);
    EXPECT_LE(reports[0].meanMs, 3);
    EXPECT_EQ(reports[0].sent, 4);
    EXPECT_EQ(reports[0].lost, 0);
    EXPECT_EQ(reports[0].relay, 0);
    EXPECT_TRUE(reports[0].last);
    // Time is read from the virtual network clock, so the run covers at least six seconds without
    // the test taking that long.
    EXPECT_GE(network_.nowMs() - started, 6000u);
    // A finished run stays present until `stopPinger` removes it, even though `pingerStep` has
    // already returned false.
    EXPECT_TRUE(host.session->isPingerPresent());
    host.session->stopPinger();
    EXPECT_FALSE(host.session->isPingerPresent());
}

TEST_F(PeerSessionPing, ARunWithAReplyMissingWaitsUntilStoppedAndReportsNothing) {
    Player& guest = establishedGuest();
    Player& host = player(0);
    ASSERT_TRUE(host.session->commitSession(true));
    guest.receiving = false;
    int reports = 0;
    ASSERT_TRUE(host.session->startPinger([&](const LNetPingReport&) { ++reports; }));
    for (int steps = 0; steps < 100; ++steps) {
        // A lost reply does not end the run: each step keeps returning true, so the caller has to
        // stop it. The guest's link is up and only its receiver is idle, so the pings wait there
        // unread.
        ASSERT_TRUE(host.session->pingerStep());
        pump(static_cast<int>(LNetPingRun::kWaitStepMs));
    }
    host.session->stopPinger();
    EXPECT_FALSE(host.session->pingerStep());
    EXPECT_EQ(reports, 0);
    // A reply after the run is no sample of anything.
    guest.receiving = true;
    pump(5);
    // The guest now answers the pings that waited, and the host counts those replies as stray
    // because no run is left to credit them to.
    EXPECT_GE(host.session->counts().strayPingReply, 1u);
}

using PeerSessionSingletons = PeerSessionFixture;

TEST_F(PeerSessionSingletons, TheProgramsSessionAndLinkAnswerForTheAttachedSessionOnly) {
    LOnlinePlay online;  // the program's pair, the link over the face
    LNetSession& face = online.session();
    LNetPeerLink& link = online.transport();
    const std::vector<std::uint8_t> state = {0x84, 0, 8, 0, 4, 0, 0x84, 7};
    EXPECT_TRUE(face.isClosing()) << "no session: nothing to keep open";
    EXPECT_EQ(face.role(), LNetSessionRole::None);
    EXPECT_FALSE(link.broadcastReliable(state));
    Player& guest = establishedGuest();
    Player& host = player(0);
    // The face and link act on whichever session is attached and do not create one. The test
    // detaches it before the fixture destroys the host's session.
    face.attach(host.session.get());
    EXPECT_EQ(face.role(), LNetSessionRole::Host);
    EXPECT_EQ(face.hostId(), host.id);
    EXPECT_FALSE(face.isClosing());
    EXPECT_TRUE(link.broadcastReliable(state));
    EXPECT_TRUE(link.sendReliable(guest.id, state));
    EXPECT_TRUE(link.broadcastUnreliable(state));
    pump(5);
    // Two broadcasts and one directed send reach the only guest, which makes three messages.
    EXPECT_EQ(guest.messages.got.size(), 3u);
    // Closing through the face closes the attached session. After the detach below, the link has
    // no session to send through and the host id falls back to 0.
    face.close();
    EXPECT_TRUE(face.isClosing());
    face.detach(host.session.get());
    EXPECT_FALSE(link.sendReliable(guest.id, state));
    EXPECT_EQ(face.hostId(), 0u);
}
