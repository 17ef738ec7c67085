// A guest who accepts an invitation searches among the invited lobbies whatever game they play,
// with the game code of the invitation's play type. Once it joins, its room plays the joined
// room's game: the host's record, whose stage is of that game, is taken, not refused as a
// record that does not fit the room.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_game_code.h"
#include "game/online/session/net_room_message.h"
#include "service_scenes_harness.h"

namespace invited_guest_test {
using namespace service_scenes_test;
using Id = NetSceneId;

// The play type of a guest who joins an invitation.
constexpr std::uint32_t kJoinInvitation = 16;
constexpr std::uint64_t kHostId = 0x3300041, kGuestId = 0x3300042;
constexpr std::uint64_t kInvitedLobby = 300;
constexpr int kStageRows = 427;

struct RoomGame {
    const char* name;
    std::uint32_t playType;  // the host's
    int stage;               // the host's stage, of a kind its play type plays
    std::uint8_t stageKind;
    std::uint8_t memberLimit;
};

// The party quests of two, three and four players, free and ultimate versus (both offer "Invite
// Friends"), and the online quest of play type 6, which no screen hosts.
const RoomGame kFreeQuestOfTwo{"FreeQuestOfTwo", 8, 50, 10, 2};
const RoomGame kQuestOfThree{"QuestOfThree", 9, 51, 8, 3};
const RoomGame kQuestOfFour{"QuestOfFour", 10, 52, 9, 4};
const RoomGame kFreeVersus{"FreeVersus", 12, 60, 12, 2};
const RoomGame kUltimateVersus{"UltimateVersus", 14, 61, 12, 4};
const RoomGame kOnlineQuest{"OnlineQuest", 6, 70, 6, 4};

class InvitedGuest : public ServiceScenes {
protected:
    // The game's stage kinds, as the program's wiring copies them into the record.
    void copyStageKinds() {
        std::vector<std::uint8_t> kinds(kStageRows, 0);
        for (const RoomGame* g : {&kFreeQuestOfTwo, &kQuestOfThree, &kQuestOfFour, &kFreeVersus,
                                  &kUltimateVersus, &kOnlineQuest})
            kinds[std::size_t(g->stage)] = g->stageKind;
        session.bounds().stageKind = kinds;
    }

    // The lobby the invitation names, as the search finds it.
    static NetRoomEntry invitedRoom(const RoomGame& g) {
        NetRoomEntry room = foundRoom(kInvitedLobby);
        room.gameMode = gameCodeOf(g.playType);
        room.memberLimit = g.memberLimit;
        return room;
    }

    // The host's table as it reaches the guest once the guest is in: the host on its stage and
    // the guest still entering.
    static std::vector<std::uint8_t> hostTable(const RoomGame& g) {
        std::array<NetRoomMember, 4> table{};
        table[0] = enteringMember();
        table[0].userId = kHostId;
        table[0].slot = 0;
        table[0].flags = net_member_flag::kHost;
        table[0].characterId = 3;
        table[0].charaRecord[14] = 10;  // level 10
        table[0].stage = g.stage;
        table[1] = enteringMember();
        table[1].userId = kGuestId;
        table[1].slot = 1;
        return encodeTableMessage(1, table);
    }

    // The guest's room, as its session scene opens it, takes the host's table: false when the
    // record refused it.
    bool takesHostTable(const RoomGame& g) {
        NetRoom& room = session.room();
        room.setHostId(kHostId);
        room.setOwnId(kGuestId);
        room.setRole(NetRoom::kGuest);
        room.setPhase(1);
        const std::uint64_t refused = session.guard().refusals(NetRefusal::kBadRecord, kHostId);
        session.onP2PMessage(kHostId, hostTable(g));
        if (session.guard().refusals(NetRefusal::kBadRecord, kHostId) != refused) return false;
        const NetRoomMember host = room.member(0);
        return room.memberCount() == 2 && host.userId == kHostId && host.stage == g.stage;
    }
};

class InvitedGuestJoins : public InvitedGuest, public ::testing::WithParamInterface<RoomGame> {};

// From the invitation's search through the join: the room takes the joined room's game code and
// member limit, and the host's table with its stage is taken.
TEST_P(InvitedGuestJoins, IntoTheRoomOfTheHostsGame) {
    const RoomGame& g = GetParam();
    ASSERT_TRUE(startAtMenu());
    copyStageKinds();
    NetRoomEntry own = ownRoom(gameCodeOf(kJoinInvitation));
    own.memberLimit = 0;
    own.invitedOnly = 1;
    script.jobDone = true;
    script.rooms = {invitedRoom(g)};
    post(net_request::kSearchRooms, own);
    frame();
    frame();
    ASSERT_EQ(mailbox.status(), net_status::kRoomList);
    EXPECT_TRUE(script.invitedOnly);
    ASSERT_EQ(mailbox.roomCount(), 1);

    ASSERT_TRUE(session.requestJoinRoom(0));
    script.jobDone = false;
    frame();
    EXPECT_EQ(script.joinedLobby, kInvitedLobby);
    script.jobDone = true;
    frame();
    ASSERT_EQ(currentId(), Id::kSelectNetZSession);
    EXPECT_EQ(session.room().gameCode(), gameCodeOf(g.playType));
    EXPECT_EQ(session.room().capacity(), g.memberLimit);
    EXPECT_TRUE(takesHostTable(g)) << "the host's record fits the room it hosts";
    EXPECT_EQ(session.status().errorFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(InvitedGuest, InvitedGuestJoins,
                         ::testing::Values(kFreeQuestOfTwo, kQuestOfThree, kQuestOfFour,
                                           kFreeVersus, kUltimateVersus),
                         [](const auto& info) { return std::string(info.param.name); });

// Play type 6 has no screen that hosts it, so no invitation leads there from the game; a room of
// its code 18 is joined alike: choosing it takes its code, and the record takes the host's online
// quest stage only in a room of that code.
TEST_F(InvitedGuest, ChoosingARoomOfCode18TakesItsGame) {
    ASSERT_TRUE(startAtMenu());
    copyStageKinds();
    NetRoomEntry own = ownRoom(gameCodeOf(kJoinInvitation));
    own.invitedOnly = 1;
    mailbox.setOwnRoom(own);
    const NetRoomEntry found[] = {invitedRoom(kOnlineQuest)};
    mailbox.postRooms(found);
    session.room().setGameCode(mailbox.ownRoom().gameMode);
    EXPECT_FALSE(takesHostTable(kOnlineQuest)) << "refused in a room of the search's code";
    ASSERT_TRUE(mailbox.chooseRoom(0));
    EXPECT_EQ(mailbox.ownRoom().gameMode, net_game_code::kCoop);
    EXPECT_EQ(mailbox.ownRoom().memberLimit, kOnlineQuest.memberLimit);
    EXPECT_EQ(mailbox.lobbyId(), kInvitedLobby);
    session.room().setGameCode(mailbox.ownRoom().gameMode);
    EXPECT_TRUE(takesHostTable(kOnlineQuest));
}

}  // namespace invited_guest_test
