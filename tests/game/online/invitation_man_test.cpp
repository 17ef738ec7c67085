// The invitation queue and its listeners: repeats, the full ring, the listener list's limits,
// and invitations delivered by the Steam stand-in.
#include "game/online/lobby/invitation_man.h"

#include <vector>

#include "support/steam_stand_in_fixture.h"

namespace {
// Keeps the inviters in the order heard, so a test can check both how often and for whom it was
// called.
class Counting final : public InvitationMan::Listener {
public:
    void onInvitationReceived(std::uint64_t inviter) override { heard.push_back(inviter); }
    std::vector<std::uint64_t> heard;
};
}  // namespace

// The queue drops a repeat of the same friend and lobby, but the listener is still told about each
// request.
TEST(InvitationMan, RepeatIsQueuedOnceAndToldTwice) {
    SteamInvitationManImpl man;
    Counting listener;
    ASSERT_TRUE(man.addListener(&listener));
    man.onJoinRequested(7, 100);
    man.onJoinRequested(7, 100);
    EXPECT_EQ(man.pendingCount(), 1);
    EXPECT_EQ(listener.heard, (std::vector<std::uint64_t>{7, 7}));
    man.onJoinRequested(7, 101);  // the same friend, another lobby
    EXPECT_EQ(man.pendingCount(), 2);
}

TEST(InvitationMan, FullRingDropsTheOldest) {
    SteamInvitationManImpl man;
    // This makes 129 requests for 128 places. The first, friend 0 with lobby 1000, falls out, so
    // index 0 holds friend 1 and index 127 holds friend 128.
    for (std::uint64_t i = 0; i < 129; ++i) man.onJoinRequested(i, 1000 + i);
    EXPECT_EQ(man.pendingCount(), InvitationMan::kQueueCapacity);
    ASSERT_TRUE(man.getInvitation(0).has_value());
    EXPECT_EQ(*man.getInvitation(0), (LobbyInvitation{1, 1001}));
    EXPECT_EQ(*man.getInvitation(127), (LobbyInvitation{128, 1128}));
    // An index past the end or below zero gives an empty result.
    EXPECT_FALSE(man.getInvitation(128).has_value());
    EXPECT_FALSE(man.getInvitation(-1).has_value());
    man.clear();
    EXPECT_EQ(man.pendingCount(), 0);
    EXPECT_FALSE(man.getInvitation(0).has_value());
}

TEST(InvitationMan, ListenerListKeepsOneOfEachAndAtMost32) {
    SteamInvitationManImpl man;
    // The vector gets its full size at once, because the manager is given the addresses of its
    // elements.
    std::vector<Counting> listeners(34);
    EXPECT_FALSE(man.addListener(nullptr));
    EXPECT_TRUE(man.addListener(&listeners[0]));
    // Adding a listener that is already listed succeeds without a second entry.
    EXPECT_TRUE(man.addListener(&listeners[0]));
    EXPECT_EQ(man.listenerCount(), 1);
    // The call also returns true once the list is full, so only the count and the silence of
    // listeners[32] show that the last two were left out.
    for (std::size_t i = 1; i < listeners.size(); ++i) EXPECT_TRUE(man.addListener(&listeners[i]));
    EXPECT_EQ(man.listenerCount(), InvitationMan::kListenerCapacity);
    // Removal moves the last entry into the gap: listeners[31] takes the place of listeners[0],
    // and 31 remain.
    man.removeListener(&listeners[0]);
    EXPECT_EQ(man.listenerCount(), 31);
    man.onJoinRequested(5, 6);
    EXPECT_TRUE(listeners[0].heard.empty());
    EXPECT_EQ(listeners[31].heard.size(), 1u) << "the last took the removed one's place";
    EXPECT_TRUE(listeners[32].heard.empty()) << "the 33rd was never added";
}

class InvitationManStandIn : public SteamStandInTest {};

TEST_F(InvitationManStandIn, StandInDeliversTheFriendAndLobbyInQueueOrder) {
    ASSERT_TRUE(createInvitationMan());
    Counting listener;
    invitationMan()->addListener(&listener);
    platform::steam::deliverInvitation(42, 9000);
    EXPECT_EQ(invitationMan()->pendingCount(), 0) << "delivered with the platform's callbacks";
    platform::steam::runCallbacks();
    EXPECT_EQ(invitationMan()->pendingCount(), 1);
    EXPECT_EQ(*invitationMan()->getInvitation(0), (LobbyInvitation{42, 9000}));
    EXPECT_EQ(listener.heard, (std::vector<std::uint64_t>{42}));
    // From here invitationMan() is null, and an invitation delivered later must not reach the old
    // listener.
    destroyInvitationMan();
    EXPECT_EQ(invitationMan(), nullptr);
    platform::steam::deliverInvitation(43, 9001);
    platform::steam::runCallbacks();  // no manager: nobody hears it
    EXPECT_EQ(listener.heard.size(), 1u);
}
