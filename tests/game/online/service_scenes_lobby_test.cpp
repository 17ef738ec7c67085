/*
 * Checks the lobby creation, search and join that start from the service menu, against a scripted
 * client whose jobs end when the test says so. Several tests run a table of cases through one
 * fixture: reach the menu, set the script, post a request, run frames, then compare scene, mailbox
 * and client calls. Such a pass stops the session and puts the search pacing back to 0, because a
 * started job raises the pacing and frames do not count it down.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_online_globals.h"
#include "service_scenes_harness.h"

namespace service_scenes_lobby_test {
using namespace service_scenes_test;
using Id = NetSceneId;
constexpr std::uint32_t kOpen = 0xFFFFFFFFu;

// The own member's record that a creation takes the stage and flag byte from.
NetRoomMember hostMember() {
    NetRoomMember member;
    member.stage = 212;
    member.randomCharacter = 1;
    return member;
}

// The creation's data comes from two places: mode and description from the posted own room, stage
// and flag from the own member's record. The expected entry is therefore ownRoom(9) with 212 and 1
// written over it, and its encoded bytes must equal what the client got.
TEST_F(ServiceScenes, ACreationWritesTheOwnRoomAsTheLobbyAndHandsOnOnceCreated) {
    ASSERT_TRUE(startAtMenu());
    session.setOwnMemberData(hostMember());
    post(net_request::kCreateRoom, ownRoom(9));
    ASSERT_EQ(currentId(), Id::kNgsCreating);
    EXPECT_EQ(mailbox.status(), net_status::kCreating);
    frame();
    ASSERT_EQ(script.count("create"), 1);
    EXPECT_EQ(script.gameMode, 9u);
    EXPECT_EQ(script.memberLimit, 2);
    EXPECT_EQ(script.description, u"Ambre");
    EXPECT_EQ(script.minimums, (LobbyAttributes{2, 5, 1, 0, 0, 1, kVersion}));
    NetRoomEntry expected = ownRoom(9);
    expected.stageId = 212;
    expected.flag = 1;
    const auto data = writeRoomApplicationData(expected);
    EXPECT_EQ(script.applicationData, std::vector<std::uint8_t>(data.begin(), data.end()));
    EXPECT_FALSE(script.friendsOnly);
    EXPECT_EQ(manager.searchLobbyPacing(), NetworkManager::kSearchPacingSteps);
    // The room table takes the lobby's game and its limit of two members.
    EXPECT_EQ(session.room().gameCodeLocked(), 9);
    // With a limit of two, members 11 and 12 fit and 13 is turned away.
    EXPECT_TRUE(session.room().addMember(11, nullptr));
    EXPECT_TRUE(session.room().addMember(12, nullptr));
    EXPECT_FALSE(session.room().addMember(13, nullptr));

    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(currentId(), Id::kNgsCreating) << "waits for the job";
    EXPECT_EQ(script.count("create"), 1);
    script.jobDone = true;
    frame();
    EXPECT_EQ(currentId(), Id::kSelectNetZSession);
    EXPECT_EQ(mailbox.status(), net_status::kCreating);
}

TEST_F(ServiceScenes, ACreationWaitsForTheSearchPacingWithoutAStatusChange) {
    ASSERT_TRUE(startAtMenu());
    manager.setSearchLobbyPacing(30);
    post(net_request::kCreateRoom, ownRoom());
    // The pacing falls by one per pass, from 30 to 1, while the frames themselves leave it alone.
    // The thirtieth step after the loop brings it to 0 and the next frame creates the lobby.
    for (int i = 0; i < 29; ++i) {
        pacingSteps(1);
        frame();
    }
    EXPECT_EQ(script.count("create"), 0);
    EXPECT_EQ(mailbox.status(), net_status::kCreating);
    EXPECT_EQ(currentId(), Id::kNgsCreating);
    pacingSteps(1);
    frame();
    EXPECT_EQ(script.count("create"), 1);
}

// One way for a creation to end. A result above 0 stands for a job that is still running when the
// request arrives, since jobDone is set from result <= 0.
struct CreateCase {
    const char* name;
    bool refuse;
    std::int32_t result;
    std::int32_t request;  // posted while the job runs
    Id next;
    std::int32_t left;   // the request afterwards
    bool errorRecorded;  // networkErrorCode 0
};

// Close and leave both go to the session exit, but a leave is consumed while a close stays in the
// mailbox, where the lobby exit reads it later to log off. A join is answered with kRefused and
// does not stop the creation.
TEST_F(ServiceScenes, ACreationEndsByItsJobOrByALeaveRequest) {
    const CreateCase cases[] = {
        {"refused", true, 0, 0, Id::kError, 0, true},
        {"failed", false, -5, 0, Id::kError, 0, true},
        {"created", false, 0, 0, Id::kSelectNetZSession, 0, false},
        {"other request", false, 0, net_request::kJoinRoom, Id::kSelectNetZSession,
         net_request::kRefused, false},
        {"leave", false, 1, net_request::kLeaveRoom, Id::kExitNetZSession, 0, false},
        {"close", false, 1, net_request::kCloseRoom, Id::kExitNetZSession, net_request::kCloseRoom,
         false},
    };
    for (const CreateCase& c : cases) {
        ASSERT_TRUE(startAtMenu()) << c.name;
        script.refuseLobbyJobs = c.refuse;
        script.jobDone = c.result <= 0;
        script.jobResult = c.result;
        post(net_request::kCreateRoom, ownRoom());
        // A leave from a lobby scene forgets a recorded error.
        resetOnlineGlobals();
        // Recorded here so that the expected kNoNetworkError proves that the leave cleared it.
        if (c.next == Id::kExitNetZSession) recordNetworkError();
        mailbox.postRequest(c.request);
        frame();
        // A leave acts in the first frame; a job's end may need a second, which the other cases
        // are given.
        if (c.request == net_request::kNone || c.request == net_request::kJoinRoom) frame();
        EXPECT_EQ(currentId(), c.next) << c.name;
        EXPECT_EQ(mailbox.request(), c.left) << c.name;
        EXPECT_EQ(networkErrorCode() != kNoNetworkError, c.errorRecorded) << c.name;
        session.stop();
        manager.setSearchLobbyPacing(0);
        script.refuseLobbyJobs = false;
    }
}

TEST_F(ServiceScenes, ALobbySceneWaitingForItsJobLeavesForTheErrorWhenTheServiceIsLost) {
    for (const std::int32_t request : {net_request::kCreateRoom, net_request::kSearchRooms}) {
        ASSERT_TRUE(startAtMenu());
        post(request, ownRoom());
        frame();
        ASSERT_EQ(script.calls.back(), request == net_request::kCreateRoom ? "create" : "search");
        script.loggedIn = false;
        frame();
        EXPECT_EQ(currentId(), Id::kError) << request;
        session.stop();
        manager.setSearchLobbyPacing(0);
    }
}

struct SearchCase {
    const char* name;
    std::uint8_t friendsOnly;
    std::uint8_t invitedOnly;
    LobbyAttributes minimums;
    LobbyAttributes maximums;
};

// A public or friends search fixes the first two attributes and the sixth to the own room's
// values, spans 1 to 3 in the third and leaves the fourth and fifth open. An invited search opens
// all but the version, so the attributes filter by nothing else.
TEST_F(ServiceScenes, ASearchFiltersByTheOwnRoomAmongPublicFriendsOrInvitedLobbies) {
    const SearchCase cases[] = {
        {"public", 0, 0, {2, 5, 1, 0, 0, 1, kVersion}, {2, 5, 3, kOpen, kOpen, 1, kVersion}},
        {"friends", 1, 0, {2, 5, 1, 0, 0, 1, kVersion}, {2, 5, 3, kOpen, kOpen, 1, kVersion}},
        {"invited",
         0,
         1,
         {0, 0, 0, 0, 0, 0, kVersion},
         {kOpen, kOpen, kOpen, kOpen, kOpen, kOpen, kVersion}},
    };
    for (const SearchCase& c : cases) {
        ASSERT_TRUE(startAtMenu()) << c.name;
        NetRoomEntry own = ownRoom(12);
        own.friendsOnly = c.friendsOnly;
        own.invitedOnly = c.invitedOnly;
        script.calls.clear();
        post(net_request::kSearchRooms, own);
        ASSERT_EQ(currentId(), Id::kNgsConnecting) << c.name;
        EXPECT_EQ(mailbox.status(), net_status::kSearching) << c.name;
        EXPECT_EQ(script.count("search"), 1) << c.name << ": searches on entry";
        EXPECT_EQ(script.gameMode, 12u) << c.name;
        EXPECT_EQ(script.minimums, c.minimums) << c.name;
        EXPECT_EQ(script.maximums, c.maximums) << c.name;
        EXPECT_EQ(script.friendsOnly, c.friendsOnly != 0) << c.name;
        EXPECT_EQ(script.invitedOnly, c.invitedOnly != 0) << c.name;
        session.stop();
        manager.setSearchLobbyPacing(0);
    }
}

struct FoundCase {
    const char* name;
    bool refuse;
    std::int32_t result;
    int lobbies;  // found
    int rooms;    // posted
};

// The mailbox gets the rooms from the first one found and stops at eight, so ten lobbies give
// eight rooms with lobby 100 first. A refused search passes through the same statuses with an
// empty list instead of going to the error scene.
TEST_F(ServiceScenes, ASearchPostsAtMostEightRoomsAndThenOffersThem) {
    const FoundCase cases[] = {
        {"refused", true, 0, 3, 0},
        {"three", false, 0, 3, 3},
        {"ten", false, 0, 10, 8},
    };
    for (const FoundCase& c : cases) {
        ASSERT_TRUE(startAtMenu()) << c.name;
        script.refuseLobbyJobs = c.refuse;
        script.jobDone = true;
        script.jobResult = c.result;
        script.rooms.clear();
        for (int i = 0; i < c.lobbies; ++i) script.rooms.push_back(foundRoom(100 + i));
        post(net_request::kSearchRooms, ownRoom());
        // A refused search has no job to wait for and has posted its empty list already on the
        // entry frame.
        if (!c.refuse) frame();  // the job ends
        EXPECT_EQ(mailbox.status(), net_status::kRoomsPosted) << c.name;
        EXPECT_EQ(mailbox.roomCount(), c.rooms) << c.name;
        frame();
        EXPECT_EQ(mailbox.status(), net_status::kRoomList) << c.name;
        EXPECT_EQ(mailbox.roomCount(), c.rooms) << c.name;
        std::array<NetRoomEntry, NetSceneMailbox::kRoomsMax> rooms{};
        mailbox.copyRooms(rooms);
        if (c.rooms > 0) EXPECT_EQ(rooms[0].lobbyId, 100u) << c.name;
        EXPECT_EQ(currentId(), Id::kNgsConnecting) << c.name;
        session.stop();
        manager.setSearchLobbyPacing(0);
        script.refuseLobbyJobs = false;
    }
}

// At status 7 request 2 repeats the search after the pacing; at status 5 requests are refused
// while the search waits; request 3 without a chosen room is only consumed.
TEST_F(ServiceScenes, RequestsAtTheRoomListRepeatTheSearchOrAreConsumedOrRefused) {
    ASSERT_TRUE(startAtMenu());
    // The search that opens the list sets the pacing to kSearchPacingSteps, which the repeat below
    // has to wait out.
    ASSERT_TRUE(openRoomList({foundRoom(100)}));

    mailbox.postRequest(net_request::kJoinRoom);  // no room chosen: lobby id 0
    frame();
    EXPECT_EQ(mailbox.request(), net_request::kNone);
    EXPECT_EQ(mailbox.status(), net_status::kRoomList);
    EXPECT_EQ(script.count("join"), 0);

    mailbox.postRequest(net_request::kSearchRooms);
    frame();
    EXPECT_EQ(mailbox.status(), net_status::kSearching);
    // The repeat empties the old list at once, though the new search has yet to wait.
    EXPECT_EQ(mailbox.roomCount(), 0);
    EXPECT_EQ(mailbox.request(), net_request::kNone);
    mailbox.postRequest(net_request::kJoinRoom);
    // One step short of the full pacing, the search is still held and the waiting scene refuses
    // the join.
    pacingSteps(NetworkManager::kSearchPacingSteps - 1);
    frame();
    EXPECT_EQ(mailbox.request(), net_request::kRefused);
    EXPECT_EQ(script.count("search"), 1) << "the pacing holds the search";
    EXPECT_EQ(mailbox.status(), net_status::kSearching);
    pacingSteps(1);
    frame();
    EXPECT_EQ(script.count("search"), 2);
    // The script's job is still marked done and still holds room 100, so two frames bring the list
    // back.
    frame();
    EXPECT_EQ(mailbox.status(), net_status::kRoomsPosted);
    frame();
    EXPECT_EQ(mailbox.status(), net_status::kRoomList);
    EXPECT_EQ(mailbox.roomCount(), 1);
}

struct JoinCase {
    const char* name;
    bool refuse;
    std::int32_t result;
    Id next;
    std::int32_t status;
    bool errorFlag;
    bool hostLeft;
};

// Reasons 2 and 4 mark the host as gone and set error kind 2, reason 5 leaves the session record
// unmarked, and a refused call sets the error without hostLeft. In each failed case the connecting
// scene stays, at status kError.
TEST_F(ServiceScenes, AJoinHandsOnOrLeavesStatus30WithTheRoomErrorByItsReason) {
    const JoinCase cases[] = {
        {"joined", false, 0, Id::kSelectNetZSession, net_status::kInRoom, false, false},
        {"lobby gone", false, joinFailure(2), Id::kNgsConnecting, net_status::kError, true, true},
        {"lobby full", false, joinFailure(4), Id::kNgsConnecting, net_status::kError, true, true},
        {"banned", false, joinFailure(5), Id::kNgsConnecting, net_status::kError, false, false},
        {"refused", true, 0, Id::kNgsConnecting, net_status::kError, true, false},
    };
    for (const JoinCase& c : cases) {
        ASSERT_TRUE(startAtMenu()) << c.name;
        ASSERT_TRUE(openRoomList({foundRoom(100), foundRoom(200)})) << c.name;
        ASSERT_TRUE(mailbox.chooseRoom(1)) << c.name;
        script.refuseLobbyJobs = c.refuse;
        // The list needed a finished job; the join's must run on so that kInRoom is seen before
        // its result.
        script.jobDone = false;
        script.jobResult = c.result;
        mailbox.postRequest(net_request::kJoinRoom);
        frame();
        if (!c.refuse) {
            EXPECT_EQ(script.joinedLobby, 200u) << c.name;
            EXPECT_EQ(mailbox.status(), net_status::kInRoom) << c.name << ": join under way";
            script.jobDone = true;
            frame();
        }
        EXPECT_EQ(currentId(), c.next) << c.name;
        EXPECT_EQ(mailbox.status(), c.status) << c.name;
        EXPECT_EQ(session.status().errorFlag != 0, c.errorFlag) << c.name;
        EXPECT_EQ(session.status().errorKind, c.errorFlag ? 2 : 0) << c.name;
        EXPECT_EQ(session.status().hostLeft != 0, c.hostLeft) << c.name;
        // The guest's room table takes the chosen room's limit of three.
        for (std::uint64_t id : {11, 12, 13}) EXPECT_TRUE(session.room().addMember(id, nullptr));
        EXPECT_FALSE(session.room().addMember(14, nullptr)) << c.name;
        // After a failure a new search request no longer moves the scene, while a leave still
        // does.
        if (c.next == Id::kNgsConnecting) {
            mailbox.postRequest(net_request::kSearchRooms);
            frame();
            EXPECT_EQ(currentId(), Id::kNgsConnecting) << c.name << ": stays until a leave";
            mailbox.postRequest(net_request::kLeaveRoom);
            frame();
            EXPECT_EQ(currentId(), Id::kExitNetZSession) << c.name;
        }
        session.stop();
        manager.setSearchLobbyPacing(0);
        script.refuseLobbyJobs = false;
    }
}

}  // namespace service_scenes_lobby_test
