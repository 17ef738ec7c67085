/*
 * Walks the service level's scenes from login to log-off: the login, the service menu, the lobby
 * exit, the log-off and the error scene. The tests tell the scripted client how to answer, post
 * requests through the mailbox, run frames, and compare the scene, the mailbox status and the
 * order of client calls. The request left in the mailbox is often checked as well, since later
 * scenes act on it. A case ends with session.stop(), so that the next can start network play
 * afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_tick_thread.h"
#include "game/online/session/net_online_globals.h"
#include "service_scenes_harness.h"

namespace service_scenes_test_main {
using namespace service_scenes_test;
using Id = NetSceneId;
using Calls = std::vector<std::string>;

struct LoginCase {
    const char* name;
    Calls refuse;
    Calls fail;
    int busyPolls;
    int updatesPerFrame;
    bool fatal;
    Id next;
    int frames;  // until the login hands on
    Calls calls;
};

// The login takes one step a frame, so two updates a frame still need 6 frames. Each busy poll
// costs one frame per job: 2 polls on connect and login give 6 + 4 = 10, and 1 poll on a failing
// connect gives 7. A failure does not shorten the way, but a connect that did not succeed keeps
// the login from being called.
TEST_F(ServiceScenes, LoginConnectsAndLogsInOneStepAFrameOrFailsIntoTheErrorScene) {
    const LoginCase cases[] = {
        {"plain", {}, {}, 0, 1, false, Id::kSelectNgsSession, 6, {"connect", "login"}},
        {"two updates a frame",
         {},
         {},
         0,
         2,
         false,
         Id::kSelectNgsSession,
         6,
         {"connect", "login"}},
        {"busy jobs", {}, {}, 2, 1, false, Id::kSelectNgsSession, 10, {"connect", "login"}},
        {"connect refused", {"connect"}, {}, 0, 1, false, Id::kError, 6, {"connect"}},
        {"connect failed", {}, {"connect"}, 1, 1, false, Id::kError, 7, {"connect"}},
        {"login refused", {"login"}, {}, 0, 1, false, Id::kError, 6, {"connect", "login"}},
        {"login failed", {}, {"login"}, 0, 1, false, Id::kError, 6, {"connect", "login"}},
        {"fatal flag", {}, {}, 0, 1, true, Id::kError, 6, {"connect", "login"}},
    };
    for (const LoginCase& c : cases) {
        script.refuse = c.refuse;
        script.fail = c.fail;
        script.busyPolls = c.busyPolls;
        script.calls.clear();
        ASSERT_TRUE(startPlay()) << c.name;
        ASSERT_EQ(currentId(), Id::kNgsLogin) << c.name;
        EXPECT_EQ(mailbox.status(), net_status::kLoggingIn) << c.name;
        // Raised after the start, the flag does not stop either call; it turns the finished login
        // to the error scene.
        if (c.fatal) manager.raiseFatalNetworkFlag();
        int frames = 0;
        // The limit of 40 turns a login that does not hand on into a failed comparison instead of
        // an endless loop.
        while (frames < 40 && currentId() == Id::kNgsLogin) {
            frame(c.updatesPerFrame);
            ++frames;
        }
        EXPECT_EQ(currentId(), c.next) << c.name;
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_EQ(script.calls, c.calls) << c.name;
        EXPECT_EQ(mailbox.status(),
                  c.next == Id::kError ? net_status::kError : net_status::kServiceMenu)
            << c.name;
        session.stop();
    }
}

struct MenuCase {
    std::int32_t request;
    Id next;
    std::int32_t left;  // the request afterwards
};

// Create, search and leave are consumed by the switch. A close stays posted for the exits that
// follow, and a request the menu does not take is overwritten with kRefused, which it then leaves
// alone like kNone.
TEST_F(ServiceScenes, TheServiceMenuTakesCreateSearchAndLeaveAndRefusesTheRest) {
    const MenuCase cases[] = {
        {net_request::kNone, Id::kSelectNgsSession, net_request::kNone},
        {net_request::kRefused, Id::kSelectNgsSession, net_request::kRefused},
        {net_request::kCreateRoom, Id::kNgsCreating, net_request::kNone},
        {net_request::kSearchRooms, Id::kNgsConnecting, net_request::kNone},
        {net_request::kLeaveRoom, Id::kExitNetZSession, net_request::kNone},
        {net_request::kCloseRoom, Id::kExitNetZSession, net_request::kCloseRoom},
        {net_request::kJoinRoom, Id::kSelectNgsSession, net_request::kRefused},
        {net_request::kStartGame, Id::kSelectNgsSession, net_request::kRefused},
        {net_request::kServiceMenu, Id::kSelectNgsSession, net_request::kRefused},
        {net_request::kAbort, Id::kSelectNgsSession, net_request::kRefused},
        {99, Id::kSelectNgsSession, net_request::kRefused},
    };
    for (const MenuCase& c : cases) {
        ASSERT_TRUE(startAtMenu()) << c.request;
        manager.setSearchLobbyPacing(1);  // keeps the lobby scenes from starting a job
        post(c.request, ownRoom());
        EXPECT_EQ(currentId(), c.next) << c.request;
        EXPECT_EQ(mailbox.request(), c.left) << c.request;
        if (c.next == Id::kSelectNgsSession) {
            EXPECT_EQ(mailbox.status(), net_status::kServiceMenu) << c.request;
        }
        session.stop();
    }
}

// Neither way needs a request: the menu notices the lost login or the flag in its next frame.
TEST_F(ServiceScenes, AServiceGoneDownOrAFatalFlagSendsTheMenuToTheErrorScene) {
    for (const bool fatal : {false, true}) {
        ASSERT_TRUE(startAtMenu());
        if (fatal) {
            manager.raiseFatalNetworkFlag();
        } else {
            script.loggedIn = false;
        }
        frame();
        EXPECT_EQ(currentId(), Id::kError) << fatal;
        EXPECT_EQ(mailbox.status(), net_status::kError) << fatal;
        session.stop();
    }
}

// After a leave request the lobby exit leaves the client's lobby as its owner or member, lets
// six updates pass, and waits at status 20.
TEST_F(ServiceScenes, TheLobbyExitLeavesWaitsSixUpdatesAndThenFollowsTheGame) {
    // The role chooses the client call; the request, posted only after the wait, chooses the next
    // scene.
    struct Case {
        LobbyRole role;
        std::int32_t request;
        Id next;
        std::int32_t left;
    };
    const Case cases[] = {
        {LobbyRole::Owner, net_request::kNone, Id::kExitNgsSession, net_request::kNone},
        {LobbyRole::Member, net_request::kServiceMenu, Id::kSelectNgsSession, net_request::kNone},
        {LobbyRole::Owner, net_request::kCloseRoom, Id::kNgsLogoff, net_request::kNone},
        {LobbyRole::Member, net_request::kStartGame, Id::kExitNgsSession, net_request::kRefused},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(startAtMenu());
        script.role = c.role;
        script.calls.clear();
        post(net_request::kLeaveRoom, ownRoom());
        ASSERT_EQ(currentId(), Id::kExitNetZSession);
        frame();  // the test pair's exit hands on at once
        ASSERT_EQ(currentId(), Id::kExitNgsSession);
        EXPECT_EQ(mailbox.status(), net_status::kLeaving);
        frame();
        EXPECT_EQ(script.calls, Calls{c.role == LobbyRole::Owner ? "leave owner" : "leave member"});
        // These six frames spend the wait, after the one that left the lobby. The next update is
        // the first to act on the request.
        for (int i = 0; i < 6; ++i) frame();
        EXPECT_EQ(mailbox.status(), net_status::kLeaving) << "still waiting";
        mailbox.postRequest(c.request);
        frame();
        EXPECT_EQ(currentId(), c.next) << c.request;
        EXPECT_EQ(mailbox.request(), c.left) << c.request;
        // A request that is absent or refused keeps the scene, which now shows that the lobby was
        // left.
        if (c.next == Id::kExitNgsSession) EXPECT_EQ(mailbox.status(), net_status::kLeftLobby);
        session.stop();
    }
}

// The lobby exit and the log-off count their waits in updates, however many a frame runs: from
// request 22 at the menu, one update each for the menu and the session exit, eight for the
// lobby exit and eight for the log-off.
TEST_F(ServiceScenes, TheExitsCountTheirWaitsInUpdatesNotFrames) {
    constexpr int kUpdates = 18;
    for (const int updates : {1, 2, 4}) {
        ASSERT_TRUE(startAtMenu());
        mailbox.postRequest(net_request::kCloseRoom);
        int frames = 0;
        while (frames < 40 && manager.running()) {
            frame(updates);
            ++frames;
        }
        // With four updates a frame, 18 need (18 + 3) / 4 = 5 frames. Updates left over after a
        // scene switch must go to the next scene, or the parts would take 1 + 1 + 2 + 2 = 6.
        EXPECT_EQ(frames, (kUpdates + updates - 1) / updates) << updates;
        EXPECT_EQ(mailbox.status(), net_status::kLoggedOff) << updates;
        session.stop();
    }
}

// kServiceMenu would bring back the menu, so reaching the log-off with an empty mailbox shows that
// the failure goes first. A lost service is acted on in the exit's first update, the flag here on
// the update after the wait.
TEST_F(ServiceScenes, AFatalFlagOrALostServiceAtTheLobbyExitLogsOffWithTheRequestCleared) {
    for (const bool fatal : {false, true}) {
        ASSERT_TRUE(startAtMenu());
        post(net_request::kLeaveRoom, ownRoom());
        frame();
        ASSERT_EQ(currentId(), Id::kExitNgsSession);
        mailbox.postRequest(net_request::kServiceMenu);
        if (fatal) {
            for (int i = 0; i < 7; ++i) frame();  // leave and wait out
            manager.raiseFatalNetworkFlag();
        } else {
            script.loggedIn = false;
        }
        frame();
        EXPECT_EQ(currentId(), Id::kNgsLogoff) << fatal;
        EXPECT_EQ(mailbox.request(), net_request::kNone) << fatal;
        session.stop();
    }
}

struct LogoffCase {
    int busyPolls;
    bool fatal;
    int frames;  // from the log-off's entry to the end of network play
};

TEST_F(ServiceScenes, LogoffSettlesLeavesLogsOutDisconnectsAndEndsNetworkPlay) {
    const LogoffCase cases[] = {
        {0, false, 8},  // 5 settling, leave, log out and disconnect, end
        {2, false, 11},
        {0, true, 7},  // the fatal flag ends it on the update that logged off
    };
    for (const LogoffCase& c : cases) {
        ASSERT_TRUE(startAtMenu());
        // Set only after the login, so the busy polls lengthen the log-off and not the way to the
        // menu.
        script.busyPolls = c.busyPolls;
        script.role = LobbyRole::Member;
        post(net_request::kCloseRoom, ownRoom());
        while (manager.running() && currentId() != Id::kNgsLogoff) frame();
        ASSERT_EQ(currentId(), Id::kNgsLogoff);
        EXPECT_EQ(mailbox.status(), net_status::kLoggingOff);
        EXPECT_EQ(mailbox.request(), net_request::kNone);
        if (c.fatal) manager.raiseFatalNetworkFlag();
        // Drops the login's calls and the lobby exit's own leave, so the leave compared below is
        // the one the log-off makes.
        script.calls.clear();
        int frames = 0;
        while (frames < 40 && manager.running()) {
            frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.busyPolls << c.fatal;
        EXPECT_EQ(script.calls, (Calls{"leave member", "logout", "disconnect"}));
        EXPECT_EQ(mailbox.status(), net_status::kLoggedOff);
        EXPECT_FALSE(script.loggedIn);
        // Checked before session.stop(), so the end of play itself must have released the heap and
        // stopped the tick threads.
        EXPECT_FALSE(networkHeapBound());
        EXPECT_EQ(NetTickController::threadsAlive(), 0);
        session.stop();
    }
}

struct ErrorCase {
    const char* name;
    bool errorFlag;
    std::int32_t errorKind;
    bool recorded;  // a network error was recorded
    bool fatal;     // the error scene raises the fatal flag
};

// The flag needs a recorded error that the session record does not explain: with error kind 2 set
// the flag stays down, while kind 7 counts as no explanation. Nothing recorded means no flag
// either, even after a lost login.
TEST_F(ServiceScenes, TheErrorSceneTurnsARecordedErrorIntoTheFatalFlagAndWaitsForAbort) {
    const ErrorCase cases[] = {
        {"recorded, no session error", false, 0, true, true},
        {"nothing recorded", false, 0, false, false},
        {"session error", true, 2, true, false},
        {"session error of the unused kind", true, 7, true, true},
    };
    for (const ErrorCase& c : cases) {
        ASSERT_TRUE(startAtMenu());
        script.role = LobbyRole::Owner;
        script.loggedIn = false;
        frame();
        ASSERT_EQ(currentId(), Id::kError) << c.name;
        // With the login back, what holds the scene is the missing abort and not the lost service.
        script.loggedIn = true;
        if (c.recorded) recordNetworkError();
        if (c.errorFlag) session.status().setError(NetPlayError(c.errorKind));
        script.calls.clear();
        mailbox.postRequest(net_request::kStartGame);
        // Four frames show that the lobby is left once and not on each update, and that kStartGame
        // is neither taken nor refused.
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_EQ(script.calls, Calls{"leave owner"}) << c.name;
        EXPECT_EQ(manager.fatalNetworkFlag(), c.fatal) << c.name;
        EXPECT_EQ(currentId(), Id::kError) << c.name;
        EXPECT_EQ(mailbox.request(), net_request::kStartGame) << c.name;
        mailbox.postRequest(net_request::kAbort);
        frame();
        EXPECT_EQ(currentId(), Id::kExitNetZSession) << c.name;
        EXPECT_EQ(networkErrorCode(), kNoNetworkError) << c.name << ": forgotten on leaving";
        session.stop();
    }
}

// Request 22 at the menu stays set through both exits, and the recorded error of a refused
// creation ends in a log-off through the fatal flag.
TEST_F(ServiceScenes, CloseAndARefusedCreationBothEndInTheLogoff) {
    // path lists the scenes in the order they become current, from the menu to the last one before
    // play ends.
    struct Case {
        const char* name;
        bool refuseCreate;
        std::vector<Id> path;
    };
    const Case cases[] = {
        {"close at the menu",
         false,
         {Id::kSelectNgsSession, Id::kExitNetZSession, Id::kExitNgsSession, Id::kNgsLogoff}},
        {"refused creation",
         true,
         {Id::kSelectNgsSession, Id::kNgsCreating, Id::kError, Id::kExitNetZSession,
          Id::kExitNgsSession, Id::kNgsLogoff}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(startAtMenu()) << c.name;
        script.refuseLobbyJobs = c.refuseCreate;
        mailbox.setOwnRoom(ownRoom());
        mailbox.postRequest(c.refuseCreate ? net_request::kCreateRoom : net_request::kCloseRoom);
        std::vector<Id> path{currentId()};
        for (int i = 0; i < 60 && manager.running(); ++i) {
            // The error scene waits for an abort, so the test posts it in the player's place once
            // the error status is up.
            if (currentId() == Id::kError && mailbox.status() == net_status::kError) {
                mailbox.postRequest(net_request::kAbort);
            }
            frame();
            // Only changes are noted, and none after play has ended, so path.back() is the last
            // live scene.
            if (manager.running() && currentId() != path.back()) path.push_back(currentId());
        }
        EXPECT_EQ(path, c.path) << c.name;
        EXPECT_FALSE(manager.running()) << c.name;
        EXPECT_EQ(mailbox.status(), net_status::kLoggedOff) << c.name;
        session.stop();
    }
}

}  // namespace service_scenes_test_main
