// The netplay helpers over one or two machines' session records with their scene mailboxes set
// by hand, as the network scenes would set them: polls, sync points, the leave, the room set-up
// and the party built from the room.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/util/random.h"
#include "game/netplay/netplay.h"
#include "game/netplay/versus_level.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online_modes/rank_titles.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"
#include "game/save/save_record_codec.h"
#include "support/netplay_machine.h"

namespace {
namespace st = net_status;
using namespace netplay_test;

// The fixture holds no state of its own. Tests build the Machines they need, and the table-driven
// ones build a fresh one per row, so a request, flag or busy sign left by one status cannot
// satisfy the checks of the next.
class NetplayHelpers : public ::testing::Test {};

// Leaving takes a different path by status. In play it only sets leaveState to 1 and posts
// nothing; at the round's end it posts kRoundQuit, in a room kLeaveRoom. Result 0 means there was
// no game to leave, 1 that a leave is under way or the game is already over.
TEST_F(NetplayHelpers, LeaveNetGameByStatus) {
    struct Case {
        std::int32_t status;
        int result;
        std::uint8_t leaveState;
        std::int32_t request;
    };
    const Case cases[] = {
        {st::kPlayingSynced, 1, 1, 0}, {st::kPlaying, 1, 1, 0},
        {st::kServiceMenu, 0, 0, 0},   {st::kIdle, 0, 0, 0},
        {st::kLeftLobby, 0, 0, 0},     {st::kRoundOver, 1, 0, net_request::kRoundQuit},
        {st::kResults, 1, 0, 0},       {st::kLeaving, 1, 0, 0},
        {st::kError, 1, 0, 0},         {st::kInRoom, 1, 0, net_request::kLeaveRoom},
    };
    for (const Case& c : cases) {
        Machine m;
        // Both flags are raised beforehand so that the zero checks below prove a clear. They must
        // drop even for the statuses that answer 0, such as kIdle.
        m.session.status().lockstepRunning = 1;
        m.session.status().desyncSeen = 1;
        m.setStatus(c.status);
        EXPECT_EQ(m.netplay.leaveNetGame(), c.result) << c.status;
        EXPECT_EQ(m.session.status().leaveState, c.leaveState) << c.status;
        EXPECT_EQ(m.mailbox.request(), c.request) << c.status;
        EXPECT_EQ(m.session.status().lockstepRunning, 0) << c.status;
        EXPECT_EQ(m.session.status().desyncSeen, 0) << c.status;
        // The busy sign goes with result 1, except where a leave already runs or the session has
        // failed. So kResults shows it although no request is posted, while kError answers 1
        // without it.
        EXPECT_EQ(m.host.busyShown(),
                  c.result == 1 && c.status != st::kLeaving && c.status != st::kError)
            << c.status;
    }
}

// The connect mode and the session's state decide before any status does: offline there is nothing
// to leave (0), while online with the session stopped the leave counts as made (1).
TEST_F(NetplayHelpers, LeaveOfflineAndWithTheSessionDown) {
    Machine m;
    m.data.play.connectMode = kConnectOffline;
    EXPECT_EQ(m.netplay.leaveNetGame(), 0);
    m.data.play.connectMode = kConnectInternet;
    // A busy sign is put up first, so the 0 after the call shows that leaving a stopped session
    // also takes it down instead of leaving the player waiting.
    m.host.busy = 2;
    m.manager.stop(true);
    EXPECT_EQ(m.netplay.leaveNetGame(), 1);
    EXPECT_EQ(m.host.busy, 0);
}

// The quit menu closes as soon as leaveState departs from 0, here through leaveNetGame setting it
// to 1. The leave is done only later, at leaveState 3, which the test sets by hand.
TEST_F(NetplayHelpers, QuitMenuIsBlockedOnceLeavingStarted) {
    Machine m;
    m.setStatus(st::kPlayingSynced);
    EXPECT_FALSE(m.netplay.isNetQuitMenuBlocked());
    EXPECT_FALSE(m.netplay.isNetLeaveDone());
    m.netplay.leaveNetGame();
    EXPECT_TRUE(m.netplay.isNetQuitMenuBlocked());
    m.session.status().leaveState = 3;
    EXPECT_TRUE(m.netplay.isNetLeaveDone());

    // These machines have not begun a leave, so the status alone decides: the menu stays open when
    // idle or in the service menu and is blocked in a room or after an error.
    const std::pair<std::int32_t, bool> blocked[] = {
        {st::kIdle, false}, {st::kServiceMenu, false}, {st::kInRoom, true}, {st::kError, true}};
    for (const auto& [status, expected] : blocked) {
        Machine other;
        other.setStatus(status);
        EXPECT_EQ(other.netplay.isNetQuitMenuBlocked(), expected) << status;
    }
    Machine offline;
    offline.data.play.connectMode = kConnectOffline;
    EXPECT_TRUE(offline.netplay.isNetQuitMenuBlocked());
}

// Rank filter 0 searches one grade either side of the player's own, cut to the range 0 to 6: grade
// 0 gives 0 to 1, grade 3 gives 2 to 4, grade 6 gives 5 to 6. Filter 1 runs from the own grade up
// to 6, and filter 2 takes the whole range.
TEST_F(NetplayHelpers, RankAndSizeFiltersOfARoomSearch) {
    struct Case {
        int rankFilter, grade, sizeFilter;
        std::uint32_t low, high, sizeLow, sizeHigh;
    };
    // Size filters 0, 1 and 2 ask for exactly 2, 3 or 4 players by setting both bounds alike.
    // Values outside the list, here 7 and -1, open the bounds to 0 and 4, so an unknown filter
    // widens the search and does not empty it.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 2, 2}, {0, 6, 1, 5, 6, 3, 3},  {0, 3, 2, 2, 4, 4, 4},
        {1, 3, 7, 3, 6, 0, 4}, {2, 3, -1, 0, 6, 0, 4},
    };
    for (const Case& c : cases) {
        Machine m;
        m.data.play.roomRole = kRoomGuest;
        m.netplay.setupRoomSearch({0, 0, 2.5f, c.grade}, 2, c.rankFilter, c.sizeFilter, -1);
        const NetRoomEntry room = m.mailbox.ownRoom();
        EXPECT_EQ(room.attribute2Min, c.low) << c.rankFilter << "/" << c.grade;
        EXPECT_EQ(room.attribute2Max, c.high) << c.rankFilter << "/" << c.grade;
        EXPECT_EQ(room.attribute0Min, c.sizeLow) << c.sizeFilter;
        EXPECT_EQ(room.attribute0Max, c.sizeHigh) << c.sizeFilter;
        EXPECT_EQ(room.memberLimit, 0);
        // The rate travels as a whole number of thousandths: 2.5 * 1000 = 2500.
        EXPECT_EQ(room.scaledValue, 2500u);
        EXPECT_EQ(m.mailbox.request(), net_request::kSearchRooms);
    }
}

// A kind sets at most one of three filters: 0 asks for friends' rooms, 3 for rooms with an
// invitation, and 1, 4 and 5 become attribute5 values 1, 2 and 3. Kind 2 leaves the three at 0.
// The last argument passes into attribute1 unchanged.
TEST_F(NetplayHelpers, SearchKindsSetTheLobbyFilters) {
    struct Case {
        int kind;
        std::uint8_t friends, invited, attribute5;
    };
    const Case cases[] = {{0, 1, 0, 0}, {1, 0, 0, 1}, {2, 0, 0, 0},
                          {3, 0, 1, 0}, {4, 0, 0, 2}, {5, 0, 0, 3}};
    for (const Case& c : cases) {
        Machine m;
        m.data.play.roomRole = kRoomGuest;
        m.netplay.setupRoomSearch({}, c.kind, 2, 3, 1234);
        const NetRoomEntry room = m.mailbox.ownRoom();
        EXPECT_EQ(room.friendsOnly, c.friends) << c.kind;
        EXPECT_EQ(room.invitedOnly, c.invited) << c.kind;
        EXPECT_EQ(room.attribute5, c.attribute5) << c.kind;
        EXPECT_EQ(room.attribute1, 1234u);
    }
}

TEST_F(NetplayHelpers, VersusRoomsPublishTheVersusLevel) {
    Machine m(kPlayVersusFree);
    m.data.play.roomRole = kRoomHost;
    m.data.play.chosenChara = 5;
    // The saved level is set to 77 so that it differs from what a versus room should publish; the
    // quest machine below uses the same level and must publish it as it is.
    getSaveCharaRecord(m.data.record, 5)->level = 77;
    m.netplay.setupRoomCreate({10, 3, 150.0f, 2}, 2, 1, -1);
    const NetRoomEntry room = m.mailbox.ownRoom();
    EXPECT_EQ(room.level, kVersusLevel);
    EXPECT_EQ(room.memberLimit, 2);
    EXPECT_EQ(room.attribute5, 1);
    EXPECT_EQ(room.friendsOnly, 0);
    // The rate is capped before it is scaled: 150 becomes 100, then 100 * 1000 = 100000.
    EXPECT_EQ(room.scaledValue, 100000u) << "the rate is kept at 100 %";
    // The value -1 is stored in an unsigned field and so reads back with all its bits set.
    EXPECT_EQ(room.attribute1, 0xFFFFFFFFu);
    // The level has to be replaced in two places. Besides the room entry, the encoded character
    // record in the own room data must carry it, or the room and the record would disagree about
    // the same player.
    SaveCharaRecord own;
    decodeSaveCharaRecord(m.session.room().own().charaRecord, own);
    EXPECT_EQ(own.level, kVersusLevel);
    EXPECT_EQ(m.mailbox.request(), net_request::kCreateRoom);
    EXPECT_EQ(versusLevelOf(0), kVersusLevel);
    EXPECT_EQ(versusLevelOf(9), kVersusLevel);

    // Outside versus play the saved level goes out untouched. The kind argument is 0 here and sets
    // friendsOnly, as it does in a search, where kind 1 above gave attribute5 the value 1.
    Machine quest;
    quest.data.play.roomRole = kRoomHost;
    quest.data.play.chosenChara = 5;
    getSaveCharaRecord(quest.data.record, 5)->level = 77;
    quest.netplay.setupRoomCreate({}, 3, 0, -1);
    EXPECT_EQ(quest.mailbox.ownRoom().level, 77);
    EXPECT_EQ(quest.mailbox.ownRoom().friendsOnly, 1);
}

// The polls share one scale: 0 means keep waiting, 1 means reached, and 3 means the status does
// not belong to what is being waited for. In kCreating, for example, the create poll answers 0 but
// the search poll 3. After kError each of the four answers 3.
TEST_F(NetplayHelpers, PollsAnswerByStatus) {
    struct Case {
        std::int32_t status;
        int create, search, gameStart, serviceMenu;
    };
    const Case cases[] = {
        {st::kServiceMenu, 0, 0, 3, 1},    {3, 0, 0, 3, 3},
        {st::kCreating, 0, 3, 3, 3},       {st::kSearching, 3, 0, 3, 3},
        {st::kRoomsPosted, 3, 1, 3, 3},    {st::kRoomList, 3, 1, 3, 3},
        {st::kJoiningSession, 0, 3, 3, 3}, {st::kInRoom, 1, 3, 3, 3},
        {st::kRoomChanged, 1, 3, 3, 3},    {st::kWaitingReady, 3, 3, 0, 3},
        {st::kLoading, 3, 3, 0, 3},        {st::kPlaying, 3, 3, 1, 3},
        {st::kLoggingIn, 3, 3, 3, 0},      {st::kLeaving, 3, 3, 3, 0},
        {st::kError, 3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        Machine m;
        m.setStatus(c.status);
        EXPECT_EQ(m.netplay.pollRoomCreate(), c.create) << c.status;
        EXPECT_EQ(m.netplay.pollRoomSearch(), c.search) << c.status;
        EXPECT_EQ(m.netplay.waitNetGameStart(), c.gameStart) << c.status;
        EXPECT_EQ(m.netplay.pollNetServiceMenu(), c.serviceMenu) << c.status;
    }
    // In this status the poll does more than read: it posts the request for the service menu and
    // answers 0, so the caller keeps polling until the status becomes kServiceMenu and the answer
    // 1.
    Machine left;
    left.setStatus(st::kLeftLobby);
    EXPECT_EQ(left.netplay.pollNetServiceMenu(), 0);
    EXPECT_EQ(left.mailbox.request(), net_request::kServiceMenu);
}

// Only kLeftLobby depends on the view's ready flag here, answering 0 until it is set and 1
// afterwards. Leaving and logging off are waited out with 0 even when the flag is set, and being
// in a room is a failure.
TEST_F(NetplayHelpers, ServiceReadyWaitsForTheLoggedInService) {
    struct Case {
        std::int32_t status;
        bool ready;
        int result;
    };
    const Case cases[] = {{st::kIdle, false, 1},      {st::kServiceMenu, false, 1},
                          {st::kLoggedOff, false, 1}, {st::kLeftLobby, false, 0},
                          {st::kLeftLobby, true, 1},  {st::kLeaving, true, 0},
                          {st::kLoggingOff, true, 0}, {st::kInRoom, true, 3}};
    for (const Case& c : cases) {
        Machine m;
        m.view.ready = c.ready;
        m.setStatus(c.status);
        EXPECT_EQ(m.netplay.pollNetServiceReady(), c.result) << c.status;
    }
    // An error is not answered with 3 as in the other polls. The helper posts kAbort and answers
    // 0, so the caller waits while the failed session is cleared away.
    Machine error;
    error.setStatus(st::kError);
    EXPECT_EQ(error.netplay.pollNetServiceReady(), 0);
    EXPECT_EQ(error.mailbox.request(), net_request::kAbort);
}

TEST_F(NetplayHelpers, OfflineEveryHelperGivesItsOfflineAnswer) {
    Machine m;
    m.data.play.connectMode = kConnectOffline;
    // The status is set to kError because online it would make many of these helpers fail or post
    // a request. The answers below therefore show that the offline check comes before the status
    // is looked at.
    m.setStatus(st::kError);
    EXPECT_EQ(m.netplay.pollNetServiceReady(), 1);
    EXPECT_EQ(m.netplay.pollNetServiceMenu(), 1);
    EXPECT_EQ(m.netplay.leaveNetSession(), 1);
    EXPECT_EQ(m.netplay.pollRoomCreate(), 1);
    EXPECT_EQ(m.netplay.pollRoomSearch(), 1);
    EXPECT_EQ(m.netplay.getRoomCountdown(), -1);
    EXPECT_EQ(m.netplay.waitNetSyncStart(), 1);
    EXPECT_EQ(m.netplay.waitNetSyncMid(), 1);
    EXPECT_EQ(m.netplay.waitNetSyncEnd(), 1);
    EXPECT_EQ(m.netplay.pollNetInGame(), 0);
    EXPECT_EQ(m.netplay.waitNetVersusEnd(), 1);
    // The flag starts true so that the check after the call proves the helper writes false to it
    // offline too.
    bool inRoom = true;
    EXPECT_EQ(m.netplay.pollNetVersusResult(&inRoom), 1);
    EXPECT_FALSE(inRoom);
    EXPECT_FALSE(m.netplay.isNetErrorStatus());
    EXPECT_EQ(m.netplay.checkNetDesync(), 0);
    EXPECT_FALSE(m.netplay.checkPeerQuit());
    EXPECT_FALSE(m.netplay.isPlayerSlotDisconnected(1));
    EXPECT_TRUE(m.netplay.isNetLeaveDone());
    // None of the calls above may leave a request behind. The leave and ready helpers would post
    // one online.
    EXPECT_EQ(m.mailbox.request(), 0);
}

// Status kPlaying with phase 5 is a state in which the start sync keeps waiting, so nothing but
// the step counter can end it.
TEST_F(NetplayHelpers, SyncStartWaitsForThePhaseAndTimesOutAfter3600Steps) {
    Machine m;
    m.setStatus(st::kPlaying);
    m.session.room().setPhase(5);
    m.netplay.beginNetSyncStart();
    EXPECT_EQ(m.mailbox.request(), net_request::kSyncStart);
    EXPECT_TRUE(m.host.busyShown());
    // Each call counts one step. The calls up to and including the limit still answer 0, and the
    // one after it gives up with 3.
    for (int step = 1; step <= LNetplay::kSyncTimeoutSteps; ++step)
        ASSERT_EQ(m.netplay.waitNetSyncStart(), 0) << step;
    EXPECT_EQ(m.netplay.waitNetSyncStart(), 3);
    EXPECT_EQ(m.session.status().errorKind, 3);
    EXPECT_EQ(m.session.status().errorFlag, 1);
    EXPECT_EQ(m.session.status().leaveState, 1) << "the time-out leaves the game";
    // Beginning again must put the counter back to 0, or the next sync point would inherit the
    // spent steps and time out at once.
    m.netplay.beginNetSyncStart();
    EXPECT_EQ(m.netplay.syncCounter(), 0);
}

// Each row asks the three sync points about one state. In kPlaying, phase 9 is too late for the
// start sync (3) although phase 5 still waits (0). The end sync is reached in kRoundOver at phase
// 6 and in kResults at phase 7.
TEST_F(NetplayHelpers, SyncPointsAnswerByStatusAndPhase) {
    struct Case {
        std::int32_t status, phase;
        int start, mid, end;
    };
    const Case cases[] = {
        {st::kPlaying, 5, 0, 0, 0},   {st::kPlaying, 9, 3, 0, 0}, {st::kPlayingSynced, 8, 3, 3, 0},
        {st::kRoundOver, 6, 0, 0, 1}, {st::kResults, 7, 0, 0, 1}, {st::kError, 5, 3, 3, 3},
        {st::kLeftLobby, 5, 3, 0, 3}, {st::kIdle, 0, 3, 3, 0},
    };
    for (const Case& c : cases) {
        Machine m;
        // The middle sync looks at whether the lock-step runs. Without this call the kPlaying row
        // at phase 9 would answer 1, as the stopped machine below does, and not 0.
        m.session.setInGame(true, true);
        m.setStatus(c.status);
        m.session.room().setPhase(c.phase);
        EXPECT_EQ(m.netplay.waitNetSyncStart(), c.start) << c.status << "/" << c.phase;
        EXPECT_EQ(m.netplay.waitNetSyncMid(), c.mid) << c.status << "/" << c.phase;
        EXPECT_EQ(m.netplay.waitNetSyncEnd(), c.end) << c.status << "/" << c.phase;
    }
    Machine stopped;
    stopped.setStatus(st::kPlaying);
    stopped.session.room().setPhase(9);
    EXPECT_EQ(stopped.netplay.waitNetSyncMid(), 1) << "the lock-step has stopped";
}

// The end of a versus round is reached at kResults, not yet at kRoundOver. Leaving is a second
// wait: beginNetVersusLeave posts the request, then the result poll answers 0 until the status
// moves on.
TEST_F(NetplayHelpers, VersusEndLeaveAndResult) {
    Machine m(kPlayVersusFree);
    m.setStatus(st::kRoundOver);
    EXPECT_EQ(m.netplay.waitNetVersusEnd(), 0);
    m.setStatus(st::kResults);
    EXPECT_EQ(m.netplay.waitNetVersusEnd(), 1);
    m.setStatus(st::kRoundOver);
    m.netplay.beginNetVersusLeave();
    EXPECT_EQ(m.mailbox.request(), net_request::kRoundQuit);
    bool inRoom = false;
    EXPECT_EQ(m.netplay.pollNetVersusResult(&inRoom), 0);
    // Answer 1 only says that the wait is over; inRoom says where the player ended up. With
    // kWaitingReady the room still stands, with kServiceMenu it is gone.
    m.setStatus(st::kWaitingReady);
    EXPECT_EQ(m.netplay.pollNetVersusResult(&inRoom), 1);
    EXPECT_TRUE(inRoom);
    EXPECT_FALSE(m.host.busyShown());
    m.setStatus(st::kServiceMenu);
    EXPECT_EQ(m.netplay.pollNetVersusResult(&inRoom), 1);
    EXPECT_FALSE(inRoom);
}

// The inPlay flag matters for kPlaying, where its absence turns 0 into 3, but not for
// kPlayingSynced. While leaving, errorFlag makes the same difference, so an ordinary leave is not
// reported as a failure.
TEST_F(NetplayHelpers, InGamePollAndPeerQuit) {
    struct Case {
        std::int32_t status;
        bool inPlay, errorFlag;
        int result;
    };
    const Case cases[] = {{st::kPlaying, true, false, 0},        {st::kPlaying, false, false, 3},
                          {st::kPlayingSynced, false, false, 0}, {st::kRoundOver, true, false, 0},
                          {st::kLeaving, true, false, 0},        {st::kLeaving, true, true, 3},
                          {st::kError, true, false, 3},          {st::kInRoom, true, false, 3}};
    for (const Case& c : cases) {
        Machine m;
        m.host.inPlay = c.inPlay;
        m.session.status().errorFlag = c.errorFlag;
        m.setStatus(c.status);
        EXPECT_EQ(m.netplay.pollNetInGame(), c.result) << c.status;
    }
    Machine m;
    EXPECT_FALSE(m.netplay.checkPeerQuit());
    // A peer's quit alone does not mean that the opponent has departed; that answer also needs
    // aloneFlag.
    m.session.status().peerQuit = 1;
    EXPECT_TRUE(m.netplay.checkPeerQuit());
    EXPECT_FALSE(m.netplay.opponentDeparted());
    m.session.status().aloneFlag = 1;
    EXPECT_TRUE(m.netplay.opponentDeparted());
    m.manager.stop(true);
    EXPECT_EQ(m.netplay.pollNetInGame(), 3) << "a session that went down";
}

TEST_F(NetplayHelpers, AbortToNetExitEndsOnlinePlayAtOnce) {
    Machine m;
    // These fields get values other than their resting ones so that the checks at the end show
    // them reset. A return mode or pending search that survived the abort would carry over into
    // the next online play.
    m.data.play.playType = kPlayLeaderboards;
    m.data.play.net.returnMode = 17;
    m.data.play.net.researchPending = true;
    m.host.busy = 2;
    m.netplay.abortToNetExit();
    EXPECT_EQ(m.host.sounds, std::vector<int>{3});
    EXPECT_EQ(m.host.busy, 0);
    EXPECT_TRUE(m.host.covered);
    EXPECT_EQ(m.host.modes, std::vector<int>{20});
    EXPECT_EQ(m.mailbox.request(), net_request::kAbort);
    EXPECT_EQ(m.data.play.playType, kPlayNone);
    EXPECT_EQ(m.data.play.net.returnMode, kNoNetReturnMode);
    EXPECT_FALSE(m.data.play.net.researchPending);
}

TEST_F(NetplayHelpers, StartNetPlayFailureIsStatus30) {
    Machine m;
    // A running session is only reset by startNetPlay, as the last step here shows. It is stopped
    // first so that the call has to start one and meets the manager's refusal.
    m.session.stop();
    m.manager.startWorks = false;
    EXPECT_FALSE(m.netplay.startNetPlay());
    EXPECT_EQ(m.mailbox.status(), st::kError);
    EXPECT_TRUE(m.netplay.isNetErrorStatus());
    m.manager.startWorks = true;
    EXPECT_TRUE(m.netplay.startNetPlay());
    EXPECT_TRUE(m.netplay.isNetSessionActive());
    // The phase is moved off 0 so that the second start can be seen to reset the room's data.
    m.session.room().setPhase(4);
    EXPECT_TRUE(m.netplay.startNetPlay()) << "the running session is reset";
    EXPECT_EQ(m.session.room().phase(), 0);
}

// The party can be built once play has begun, as the tests below do at kPlaying. Before that,
// kWaitingReady answers 2 and kLoading 0, while kInRoom and kError fail with 3.
TEST_F(NetplayHelpers, BuildPartyAnswersByStatus) {
    const std::pair<std::int32_t, int> cases[] = {
        {st::kWaitingReady, 2}, {st::kLoading, 0}, {st::kInRoom, 3}, {st::kError, 3}};
    for (const auto& [status, result] : cases) {
        Machine m;
        m.joinRoom(kHostId, {kGuestId}, kCoopStage, 0);
        m.setStatus(status);
        EXPECT_EQ(m.netplay.buildPartyFromRoom(), result) << status;
    }
}

// A guest takes the stage from the room, so it checks it against its own play type before using
// it. A refused stage or a missing host gives 3 and must leave playType as it was; an accepted one
// is copied into chosenStage.
TEST_F(NetplayHelpers, AGuestWithoutItsHostOrWithAStrangeStageFails) {
    struct Case {
        const char* what;
        int stage;
        std::uint32_t playType;
        bool hostListed;
        int result;
        std::int32_t playTypeAfter;
    };
    const Case cases[] = {
        {"host missing", kCoopStage, kPlayOnlineBonus2, false, 3, kPlayOnlineBonus2},
        {"stage past the table", 39 + 400, kPlayOnlineBonus2, true, 3, kPlayOnlineBonus2},
        {"negative stage", -1, kPlayOnlineBonus2, true, 3, kPlayOnlineBonus2},
        {"a versus stage in a quest room", kVersusStage, kPlayOnlineBonus2, true, 3,
         kPlayOnlineBonus2},
        {"a single-play stage", kQuestStage, kPlayOnlineBonus2, true, 3, kPlayOnlineBonus2},
        {"a quest stage in a versus room", kCoopStage, kPlayVersusFree, true, 3, kPlayVersusFree},
        {"kind 8 makes play type 9", kCoopStage, kPlayOnlineBonus2, true, 1, kPlayOnlineBonus3},
        {"a versus stage", kVersusStage, kPlayVersusFree, true, 1, kPlayVersusFree},
    };
    for (const Case& c : cases) {
        Machine m(c.playType);
        m.joinRoom(kGuestId, {kGuestId}, c.stage, 0);
        // The room now names a host who is not among its members, so the guest cannot find the
        // host's entry.
        if (!c.hostListed) m.session.room().setHostId(kThirdId);
        m.setStatus(st::kPlaying);
        EXPECT_EQ(m.netplay.buildPartyFromRoom(), c.result) << c.what;
        EXPECT_EQ(m.data.play.playType, c.playTypeAfter) << c.what;
        if (c.result == 1) EXPECT_EQ(m.data.play.chosenStage, c.stage) << c.what;
    }
}

// Two members fill slots 0 and 1, and with the byte set two allies fill the rest: 2 + 2 = 4
// entries, otherwise 2. The guest's own computerAllies is left alone, so it can learn of the
// allies only from the room.
TEST_F(NetplayHelpers, TheAlliesByteFillsFreeSlotsAndEveryMachineDrawsTheSame) {
    for (const std::uint8_t allies : {std::uint8_t(0), std::uint8_t(1)}) {
        Machine host, guest;
        host.data.play.chosenStage = kCoopStage;
        host.data.play.computerAllies = allies;
        host.joinRoom(kHostId, {kGuestId}, kCoopStage, allies);
        guest.joinRoom(kGuestId, {kGuestId}, kCoopStage, allies);
        guest.game.random.seed(999);  // seeded from the host before the draw
        host.setStatus(st::kPlaying);
        guest.setStatus(st::kPlaying);
        ASSERT_EQ(host.netplay.buildPartyFromRoom(), 1);
        ASSERT_EQ(guest.netplay.buildPartyFromRoom(), 1);
        const PlayState& a = host.data.play;
        const PlayState& b = guest.data.play;
        ASSERT_EQ(a.partyCount, allies ? 4 : 2);
        ASSERT_EQ(b.partyCount, a.partyCount);
        // The lock-step runs the same game on both machines, so each entry has to agree in order,
        // character and level.
        for (int i = 0; i < a.partyCount; ++i) {
            EXPECT_EQ(a.party[i].order, b.party[i].order) << i;
            EXPECT_EQ(a.party[i].charaId, b.party[i].charaId) << i;
            EXPECT_EQ(a.party[i].level, b.party[i].level) << i;
        }
        EXPECT_EQ(a.localPartyCount, 1);
        EXPECT_EQ(b.party[b.currentPartyEntry].order, 1) << "the guest plays slot 1";
        EXPECT_EQ(host.netplay.localPlayerSlot(), 0);
        EXPECT_EQ(guest.netplay.localPlayerSlot(), 1);
        EXPECT_EQ(guest.netplay.playerCount(), 2);
        EXPECT_EQ(guest.netplay.playerInfo()[1].local, 1);
        EXPECT_EQ(guest.netplay.playerInfo()[0].level, 20);
        EXPECT_FALSE(guest.host.busyShown());
        if (allies) EXPECT_EQ(a.party[2].level, 20) << "allies take slot 0's level";
    }
}

// Two players of one character and colour: the lower slot keeps the colour on every machine, so
// both colour the party alike (each keeping its own player's colour would part the worlds).
TEST_F(NetplayHelpers, PlayersOfOneCharacterAreColouredAlikeOnEveryMachine) {
    Machine host, guest;
    host.data.play.chosenStage = kCoopStage;
    host.joinRoom(kHostId, {kGuestId}, kCoopStage, 0, 3);
    guest.joinRoom(kGuestId, {kGuestId}, kCoopStage, 0, 3);
    host.setStatus(st::kPlaying);
    guest.setStatus(st::kPlaying);
    ASSERT_EQ(host.netplay.buildPartyFromRoom(), 1);
    ASSERT_EQ(guest.netplay.buildPartyFromRoom(), 1);
    for (const Machine* m : {&host, &guest}) {
        const PlayState& play = m->data.play;
        ASSERT_EQ(play.partyCount, 2);
        // The entries are picked by their order, not by index. If party[0].order is 1, index 1 is
        // the first player and index 0 the second.
        const PartyEntry& first = play.party[play.party[0].order == 0 ? 0 : 1];
        const PartyEntry& second = play.party[play.party[0].order == 0 ? 1 : 0];
        EXPECT_EQ(first.charaId, second.charaId);
        EXPECT_EQ(first.colour, 0) << "slot 0 keeps its colour";
        EXPECT_EQ(second.colour, 1) << "slot 1 takes the other";
    }
}

TEST_F(NetplayHelpers, AllyListsFollowThePlayType) {
    struct Case {
        std::uint32_t playType;
        std::set<int> allowed;
        bool teams;
    };
    const std::set<int> veterans(kVeteranCharas.begin(), kVeteranCharas.end());
    const std::set<int> listed(kListedCharas.begin(), kListedCharas.end());
    const Case cases[] = {{kPlayOnlineQuestOther, {1, 2, 3, 4}, false},
                          {kPlayOnlineBonus4, veterans, false},
                          {kPlayVersusUltimate, listed, true},
                          {kPlayCoop, {0}, false}};
    for (const Case& c : cases) {
        Machine m(c.playType);
        // The draw is random, so one round could pass by luck. Fifty rounds of four rows give 200
        // draws for each play type, which makes a character from outside the list likely to show.
        for (int round = 0; round < 50; ++round) {
            std::array<LComputerAlly, 4> rows{};
            EXPECT_EQ(m.netplay.rollComputerAllies(rows), 4);
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(c.allowed.count(rows[i].characterId)) << rows[i].characterId;
                EXPECT_EQ(rows[i].order, i);
                // Only the play type with teams gives each row a team value of its own, 0 to 3; in
                // the others the value stays 0.
                EXPECT_EQ(rows[i].teamValue, c.teams ? i : 0);
                EXPECT_TRUE(rows[i].colour == 0 || rows[i].colour == 1);
            }
        }
    }
    // The lists were copied into sets, which drop repeats, so these sizes also show how many
    // different characters each list holds.
    EXPECT_EQ(veterans.size(), 43u);
    EXPECT_EQ(listed.size(), 52u);
}

TEST_F(NetplayHelpers, PlayersAndTheirSlots) {
    Machine m;
    // The host and two guests take slots 0 to 2, which leaves slot 3 empty. The checks below rely
    // on that difference between a slot whose player went and one that had none.
    m.joinRoom(kHostId, {kGuestId, kThirdId}, kCoopStage, 0);
    m.setStatus(st::kPlaying);
    ASSERT_EQ(m.netplay.buildPartyFromRoom(), 1);
    m.session.setInGame(true, true);
    EXPECT_TRUE(m.netplay.isPlayerSlotConnected(2));
    EXPECT_FALSE(m.netplay.isPlayerSlotDisconnected(2));
    // A departure is recorded in two places, the session's member and the room's slot; the test
    // sets both before it expects the slot to count as disconnected.
    m.session.markMemberGone(kThirdId);
    m.session.room().disconnectSlotLocked(2);
    EXPECT_FALSE(m.netplay.isPlayerSlotConnected(2));
    EXPECT_TRUE(m.netplay.isPlayerSlotDisconnected(2));
    EXPECT_FALSE(m.netplay.isPlayerSlotDisconnected(3)) << "beyond the player count";
    EXPECT_FALSE(m.netplay.isPlayerSlotConnected(4));
    m.netplay.removeDisconnectedPlayers(false);
    EXPECT_EQ(m.host.defeated, (std::vector<int>{2})) << "slot 3 has no member to lose";
}

// The slots the host's byte filled with computer allies have no member and no connection: the
// allies count as neither disconnected nor dropped, while a member's slot still is once it goes.
TEST_F(NetplayHelpers, ComputerAlliesAreNeverDroppedAsDisconnected) {
    Machine m;
    m.data.play.chosenStage = kCoopStage;
    m.data.play.computerAllies = 1;
    m.joinRoom(kHostId, {kGuestId}, kCoopStage, 1);
    m.setStatus(st::kPlaying);
    ASSERT_EQ(m.netplay.buildPartyFromRoom(), 1);
    ASSERT_EQ(m.data.play.partyCount, 4);
    m.session.setInGame(true, true);
    // With both members present nothing may be reported as defeated, although slots 2 and 3 have
    // no connection.
    m.netplay.removeDisconnectedPlayers(false);
    EXPECT_TRUE(m.host.defeated.empty());
    for (int slot : {2, 3}) EXPECT_FALSE(m.netplay.isPlayerSlotDisconnected(slot)) << slot;
    m.session.markMemberGone(kGuestId);
    m.session.room().disconnectSlotLocked(1);
    m.netplay.removeDisconnectedPlayers(false);
    // The whole list is compared, so this also shows that the second pass added neither ally slot.
    EXPECT_EQ(m.host.defeated, (std::vector<int>{1}));
}

TEST_F(NetplayHelpers, CountdownReadyNamesRatesAndTitles) {
    Machine host, guest;
    host.joinRoom(kHostId, {kGuestId}, kCoopStage, 0);
    guest.joinRoom(kGuestId, {kGuestId}, kCoopStage, 0);
    // The two machines are not linked: the countdown reaches only the host's own record, and the
    // guest's copy of that record still holds none.
    host.netplay.setRoomCountdown(45);
    EXPECT_EQ(host.netplay.getRoomCountdown(), 45);
    EXPECT_EQ(guest.netplay.getRoomCountdown(), -1) << "the host's record says none";
    guest.session.room().setHostId(kThirdId);
    EXPECT_EQ(guest.netplay.getRoomCountdown(), -1);

    guest.data.play.computerAllies = 1;
    guest.netplay.sendNetReady();
    EXPECT_EQ(guest.mailbox.request(), net_request::kReady);
    EXPECT_EQ(guest.host.busy, 1);

    Machine named;
    EXPECT_EQ(named.netplay.getPlayerName(), u"???");
    named.host.japaneseText = true;
    EXPECT_EQ(named.netplay.getPlayerName(), u"？？？");
    const std::u16string nick = u"Mira";
    std::copy(nick.begin(), nick.end(), named.data.record.nickname.begin());
    // The stored name takes over from the placeholder, even with Japanese text still switched on.
    named.data.record.nicknameSet = 1;
    EXPECT_EQ(named.netplay.getPlayerName(), u"Mira");

    // This is the way back from the scaled rate: divide by 1000 and keep the result between 0 and
    // 100. So 12345 gives 12.345, while -5 gives 0 and 250000 gives 100.
    const std::pair<std::int64_t, float> rates[] = {
        {-5, 0.0f}, {0, 0.0f}, {12345, 12.345f}, {100000, 100.0f}, {250000, 100.0f}};
    for (const auto& [scaled, percent] : rates) EXPECT_FLOAT_EQ(rateFromScaled(scaled), percent);
    EXPECT_EQ(getRankTitle(9, false), u"Peasant");
    EXPECT_EQ(getRankTitle(6, false), u"Goddess");
}

// Here 1 means the session is already left and 0 that the caller must go on waiting under the busy
// sign. The requests match those of leaveNetGame, but kError and kLeftLobby count as finished and
// kPlaying as still under way.
TEST_F(NetplayHelpers, LeavingTheSessionAndLoggingOff) {
    struct Case {
        std::int32_t status;
        int leave;
        std::int32_t request;
    };
    const Case cases[] = {{st::kIdle, 1, 0},
                          {st::kPlaying, 0, 0},
                          {st::kRoundOver, 0, net_request::kRoundQuit},
                          {st::kResults, 0, 0},
                          {st::kLeftLobby, 1, 0},
                          {st::kError, 1, 0},
                          {st::kInRoom, 0, net_request::kLeaveRoom}};
    for (const Case& c : cases) {
        Machine m;
        m.setStatus(c.status);
        EXPECT_EQ(m.netplay.leaveNetSession(), c.leave) << c.status;
        EXPECT_EQ(m.mailbox.request(), c.request) << c.status;
        if (c.leave == 0) EXPECT_TRUE(m.host.busyShown()) << c.status;
    }
    // Logging off is a request followed by a wait: kCloseRoom is posted, the wait answers 0 until
    // the status is kLoggedOff, and the busy sign then goes. Over a local connection there is no
    // service to log off from, so the request is refused and the wait answers 1.
    Machine m;
    m.setStatus(st::kServiceMenu);
    EXPECT_TRUE(m.netplay.requestNetLogoff());
    EXPECT_EQ(m.mailbox.request(), net_request::kCloseRoom);
    EXPECT_EQ(m.netplay.waitNetLogoff(), 0);
    m.setStatus(st::kLoggedOff);
    EXPECT_EQ(m.netplay.waitNetLogoff(), 1);
    EXPECT_FALSE(m.host.busyShown());
    m.data.play.connectMode = kConnectLocal;
    EXPECT_FALSE(m.netplay.requestNetLogoff());
    EXPECT_EQ(m.netplay.waitNetLogoff(), 1);
}
}  // namespace
