// Lobbies through the matchmaking client and a lobby directory in the test process: what a
// host writes, what guests find and join, and which lobbies never become rooms.
#include "game/online/lobby/invitation_man.h"
#include "support/matchmake_players.h"

namespace matchmake_lobbies_test {
using namespace matchmake_test;

// Plays hosts and guests against one shared directory and follows a lobby from the host's writes
// to the guest's room list. A search fills searchResults, and foundRooms then turns those into at
// most the asked number of rooms, dropping lobbies it cannot use; several tests check both counts
// to show which stage left a lobby out. Joins take the lobby id from a room or straight from the
// host. One helper goes around the client and writes a lobby by hand, to get one the client would
// not produce.
class MatchmakeClientLobbies : public MatchmakePlayers {
protected:
    // A public lobby with every key but "ApplicationBuffer", written straight to the directory.
    std::uint64_t hostWithoutBuffer(LobbyPlayer& p) {
        // Starts private and turns public only after the keys are written, so no search can meet
        // it half filled.
        p.lobbies->createLobby(lobby::LobbyType::Private, 4);
        const std::uint64_t id = p.lobbies->currentLobby();
        const char* const keys[][2] = {
            {"GameMode", "7"},          {"Attribute0", "4"},  {"Attribute1", "1"},
            {"Attribute2", "3"},        {"Attribute3", "0"},  {"Attribute4", "0"},
            {"Attribute5", "1"},        {"Attribute6", "42"}, {"MatchmakeSystemType", "1"},
            {"Description", "NoBuffer"}};
        for (const auto& kv : keys) p.lobbies->setLobbyData(id, kv[0], kv[1]);
        p.lobbies->setLobbyType(id, lobby::LobbyType::Public);
        p.lobbies->setLobbyJoinable(id, true);
        return id;
    }
};

TEST_F(MatchmakeClientLobbies, HostCreatesGuestFindsJoinsAndBothLeave) {
    LobbyPlayer& host = player(100);
    LobbyPlayer& guest = player(200);
    LobbyPlayer& reader = player(300);
    const std::uint64_t lobbyId = host.host({.stageId = 77, .memberLimit = 3, .name = u"Rin"});
    ASSERT_NE(lobbyId, 0u);
    EXPECT_EQ(host.client->lobbyRole(), LobbyRole::Owner);
    ASSERT_TRUE(host.client->getOwnLobby());
    EXPECT_EQ(host.client->getOwnLobby()->description, u"Rin");

    // Every key, as another player reads them.
    ASSERT_TRUE(reader.lobbies->requestLobbyData(lobbyId));
    const std::vector<std::string> keys = {"GameMode",    "Attribute0",       "Attribute1",
                                           "Attribute2",  "Attribute3",       "Attribute4",
                                           "Attribute5",  "Attribute6",       "MatchmakeSystemType",
                                           "Description", "ApplicationBuffer"};
    for (const std::string& key : keys)
        EXPECT_TRUE(reader.lobbies->getLobbyData(lobbyId, key)) << key;
    const auto buffer = reader.lobbies->getLobbyData(lobbyId, "ApplicationBuffer");
    ASSERT_TRUE(buffer);
    // Base64 text of 24 characters ending in two equals signs holds 16 bytes: five groups of three
    // and one byte over, whose group is padded with "==".
    EXPECT_EQ(buffer->size(), 24u);
    EXPECT_EQ(buffer->substr(22), "==");
    EXPECT_EQ(reader.lobbies->getLobbyMemberLimit(lobbyId), 3);

    ASSERT_EQ(guest.search(), 0);
    const auto rooms = guest.client->foundRooms(8);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(std::u16string(rooms[0].hostName.data()), u"Rin");
    EXPECT_EQ(rooms[0].stageId, 77);
    EXPECT_EQ(rooms[0].memberLimit, 3);
    EXPECT_EQ(rooms[0].lobbyId, lobbyId);

    ASSERT_EQ(guest.join(rooms[0].lobbyId), 0);
    EXPECT_EQ(guest.client->getLobbyId(), lobbyId);
    EXPECT_EQ(guest.client->lobbyRole(), LobbyRole::Member);
    EXPECT_EQ(guest.lobbies->getLobbyOwner(lobbyId), 100u);
    // The host counts as a member too, so one guest makes two of the three places.
    EXPECT_EQ(guest.lobbies->getNumLobbyMembers(lobbyId), 2);

    EXPECT_TRUE(guest.client->leaveLobbyAsMember());
    EXPECT_EQ(guest.client->getLobbyId(), 0u);
    EXPECT_EQ(guest.client->lobbyRole(), LobbyRole::None);
    EXPECT_TRUE(guest.client->leaveLobbyAsMember());  // none left: nothing to do
    EXPECT_TRUE(host.client->leaveLobbyAsOwner());
    // A lobby goes away with its last member, and here that is the host, since the guest left
    // first.
    EXPECT_EQ(directory.lobbyCount(), 0u);
}

TEST_F(MatchmakeClientLobbies, MoreThanEightLobbiesFillExactlyEightRooms) {
    for (std::uint64_t i = 0; i < 10; ++i) ASSERT_NE(player(100 + i).host({}), 0u);
    LobbyPlayer& guest = player(200);
    ASSERT_EQ(guest.search(), 0);
    // The search itself keeps all ten; the limit of eight is applied when the rooms are read.
    EXPECT_EQ(guest.client->searchResults().size(), 10u);
    EXPECT_EQ(guest.client->foundRooms(8).size(), 8u);
}

// Four lobbies are open. The search drops the one with the older version and the one without a
// buffer, leaving two, and foundRooms drops the one of kind 2, leaving the good one.
TEST_F(MatchmakeClientLobbies, UnfitLobbiesAreSkippedAndNotCounted) {
    const std::uint64_t good = player(100).host({.name = u"Good"});
    ASSERT_NE(player(101).host({.kind = 2}), 0u);
    ASSERT_NE(player(102).host({.version = kVersion - 1}), 0u);
    ASSERT_NE(hostWithoutBuffer(player(103)), 0u);
    LobbyPlayer& guest = player(200);
    // The friends' search must filter just as the open one does, so both are held to the same
    // counts.
    for (const bool friendsOnly : {false, true}) {
        ASSERT_EQ(guest.search(friendsOnly), 0) << friendsOnly;
        // The other version is left out by the search, the lobby without a buffer by the read.
        EXPECT_EQ(guest.client->searchResults().size(), 2u) << friendsOnly;
        const auto rooms = guest.client->foundRooms(8);
        ASSERT_EQ(rooms.size(), 1u) << friendsOnly;
        EXPECT_EQ(rooms[0].lobbyId, good);
    }
}

TEST_F(MatchmakeClientLobbies, OwnLobbyIsNeverOfferedAndJoiningItIsRefused) {
    LobbyPlayer& host = player(100);
    const std::uint64_t own = host.host({});
    const std::uint64_t other = player(101).host({});
    ASSERT_EQ(host.search(), 0);
    const auto rooms = host.client->foundRooms(8);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].lobbyId, other);
    std::uint64_t job = 9;
    // The refusal is not free of effects: the host is out of its own lobby afterwards, and only
    // the other player's lobby remains in the directory.
    EXPECT_FALSE(host.client->joinLobby(own, job));
    EXPECT_EQ(job, 0u);
    EXPECT_EQ(host.client->getLobbyId(), 0u);
    EXPECT_EQ(directory.lobbyCount(), 1u);  // left, and empty
}

TEST_F(MatchmakeClientLobbies, JoinOfAFullLobbyFailsWithReasonFull) {
    // With a limit of 2 the host and player 200 fill the lobby, so player 201 is the first to be
    // turned away.
    const std::uint64_t lobbyId = player(100).host({.memberLimit = 2});
    ASSERT_EQ(player(200).join(lobbyId), 0);
    const std::int32_t result = player(201).join(lobbyId);
    EXPECT_EQ(static_cast<std::uint32_t>(result), 0xF1000400u);
    // The reason sits in bits 8 to 15: 0xF1000400 shifted right by 8 ends in 0x04, and the mask
    // keeps just that byte. The sign bits brought in by the shift are masked off too.
    EXPECT_EQ(result >> 8 & 0xFF, 4);
}

TEST_F(MatchmakeClientLobbies, InvitedSearchReadsTheInvitationQueue) {
    ASSERT_TRUE(createInvitationMan());
    LobbyPlayer& host = player(100);
    const std::uint64_t lobbyId = host.host({});
    ASSERT_NE(player(101).host({}), 0u);
    LobbyPlayer& guest = player(200);
    // Two lobbies are open, but nobody has been invited yet: the invited search looks at neither
    // and still ends with 0.
    ASSERT_EQ(guest.search(false, true), 0);
    EXPECT_TRUE(guest.client->searchResults().empty());
    // Only this lobby is queued, so the search that follows must return it and leave out player
    // 101's.
    invitationMan()->onJoinRequested(100, lobbyId);
    ASSERT_EQ(guest.search(false, true), 0);
    const auto rooms = guest.client->foundRooms(8);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].lobbyId, lobbyId);
    destroyInvitationMan();
}

// The friends' search waits for lobby data on its own thread: while the directory withholds
// the answers, the main thread's calls on the client go through.
TEST_F(MatchmakeClientLobbies, FriendsSearchWaitsForLobbyDataWithoutHoldingTheClient) {
    const std::uint64_t lobbyId = player(100).host({});
    LobbyPlayer& guest = player(200);
    std::uint64_t job = 0;
    LobbyAttributes minimums{};
    LobbyAttributes maximums;
    // From 0 up to the largest 32-bit value, the ranges shut out no attribute, so the lobby cannot
    // be lost to the filter.
    maximums.fill(0xFFFFFFFFu);
    // Held before the search starts, so its wait for lobby data cannot end early.
    directory.setHeldForTesting(true);
    ASSERT_TRUE(guest.client->searchLobbies(kGameMode, minimums, maximums, true, false, job));
    // Waits until the search is really waiting for data; calls made sooner could pass without ever
    // meeting it.
    ASSERT_TRUE(pollUntil([&] { return guest.client->pendingLobbyData() > 0; }));
    EXPECT_EQ(guest.client->getLobbyId(), 0u);
    guest.client->releaseOwnLobby();
    // An enter event for a lobby this guest never asked for, handed straight to the client's
    // handler. It must neither block nor disturb the search.
    const lobby::LobbyEnter stray{0x5151, 1, 1, false};
    guest.handler(lobby::LobbyEnter::kCallbackId, &stray);
    guest.runCallbacks();
    // Still waiting: none of the calls above waited for the search.
    EXPECT_FALSE(guest.client->isJobDone(job));
    // The stray event was not taken for the awaited answer: one request is still open.
    EXPECT_EQ(guest.client->pendingLobbyData(), 1);
    directory.setHeldForTesting(false);
    ASSERT_TRUE(guest.waitJob(job));
    EXPECT_EQ(guest.client->jobResult(job), 0);
    const auto rooms = guest.client->foundRooms(8);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].lobbyId, lobbyId);
}
}  // namespace matchmake_lobbies_test
