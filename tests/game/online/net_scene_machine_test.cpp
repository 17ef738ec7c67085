/*
 * Checks the scene machine behind online play: which scene is current after a frame, in what order
 * scenes are called, and what becomes of the request in the mailbox. The first tests drive scenes
 * that log their calls or count their steps. The later ones start a scene of StandInScenes, post a
 * request or set a status, run frames and read back scene, status and request. Tests that loop
 * over cases stop the manager before the next start. The last test checks the table of ids and
 * switches without a manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_online_globals.h"
#include "net_scene_harness.h"

namespace net_scene_machine_test {
using namespace net_scene_test;
using Next = RecordingScene::Next;

// Both scenes write to the one log, which is declared first so that it is built before them and
// destroyed after them.
class NetSceneMachine : public NetSceneFixture {
protected:
    std::vector<std::string> log;
    RecordingScene login{std::uint16_t(NetSceneId::kNgsLogin), 'A', log};
    RecordingScene menu{std::uint16_t(NetSceneId::kSelectNgsSession), 'B', log};
};

struct SwitchCase {
    Next next;
    std::vector<std::string> calls;
    char current;  // 0: network play ended
};

// Returning itself keeps A, with afterUpdate following update. Returning B still runs
// A.afterUpdate, then A.leave, before B is told its predecessor and entered. Returning none goes
// straight from update to leave, skipping afterUpdate.
TEST_F(NetSceneMachine, AnUpdateSwitchesOnlyToAnotherSceneAndNoneEndsNetworkPlay) {
    const SwitchCase cases[] = {
        {Next::kSelf, {"A.update", "A.afterUpdate"}, 'A'},
        {Next::kOther, {"A.update", "A.afterUpdate", "A.leave", "B.previous=11", "B.enter"}, 'B'},
        {Next::kNone, {"A.update", "A.leave"}, 0},
    };
    for (const SwitchCase& c : cases) {
        ASSERT_TRUE(manager.start(&login));
        log.clear();
        login.next = c.next;
        login.other = &menu;
        frame();
        EXPECT_EQ(log, c.calls);
        NetScene* expected = c.current == 'A' ? &login : c.current == 'B' ? &menu : nullptr;
        EXPECT_EQ(currentScene(), expected);
        EXPECT_EQ(manager.running(), expected != nullptr);
        EXPECT_EQ(networkHeapBound(), expected != nullptr);
        EXPECT_EQ(login.active(), c.current == 'A');
        manager.stop(true);
    }
}

// A scene that does its work once per drawn frame, as the login does.
class SteppingScene : public NetScene {
public:
    SteppingScene() : NetScene(std::uint16_t(NetSceneId::kNgsLogin)) {}
    NetScene* update() override {
        // Without this check, three updates a frame would count 12 steps over the four frames
        // instead of 4.
        if (firstUpdateOfFrame()) ++steps;
        return this;
    }
    void tick() override { ++ticks; }
    void afterUpdate() override {}
    int steps = 0;
    int ticks = 0;
};

TEST_F(NetSceneMachine, ExtraUpdatesInOneDrawnFrameAdvanceOneStep) {
    for (int updates : {1, 2, 3}) {
        SteppingScene scene;
        ASSERT_TRUE(manager.start(&scene));
        for (int i = 0; i < 4; ++i) frame(updates);
        EXPECT_EQ(scene.steps, 4) << updates << " updates a frame";
        EXPECT_EQ(scene.ticks, 4) << updates << " updates a frame";
        manager.stop(true);
    }
}

class NetSceneMachineStandIns : public NetSceneFixture {
protected:
    NetSceneMachineStandIns() { resetOnlineGlobals(); }
    bool startAtMenu() {
        mailbox.reset();
        return manager.start(&scenes.scene(NetSceneId::kSelectNgsSession));
    }
    NetSceneId currentId() const { return NetSceneId(currentScene()->sceneId()); }
    StandInScenes scenes{script};
};

// These numbers lead nowhere from the service menu. The request is replaced by kRefused rather
// than cleared, so the poster can read the answer, and the second frame shows that kRefused is
// neither consumed nor taken for a new request.
TEST_F(NetSceneMachineStandIns, AnUnusableRequestBecomesRefusedAndTheSceneStays) {
    for (std::int32_t request : {3, 4, 8, 10, 11, 13, 15, 23, 24, 99}) {
        ASSERT_TRUE(startAtMenu());
        mailbox.postRequest(request);
        frame();
        EXPECT_EQ(mailbox.request(), net_request::kRefused) << request;
        EXPECT_EQ(currentId(), NetSceneId::kSelectNgsSession) << request;
        EXPECT_EQ(mailbox.status(), net_status::kServiceMenu) << request;
        frame();
        EXPECT_EQ(mailbox.request(), net_request::kRefused) << request;
        manager.stop(true);
    }
}

// Unlike a leave request, a close is not consumed by the first exit scene: the next one finds it
// still posted and moves on towards logoff, so one request walks the whole chain.
TEST_F(NetSceneMachineStandIns, CloseStaysSetThroughTheExitsAndEndsNetworkPlay) {
    ASSERT_TRUE(startAtMenu());
    mailbox.postRequest(net_request::kCloseRoom);
    std::vector<NetSceneId> path;
    // The path notes the scene before each frame. The limit of 10 frames keeps a chain that never
    // ends from hanging the test; the expected path takes 6.
    for (int i = 0; i < 10 && manager.running(); ++i) {
        path.push_back(currentId());
        if (currentId() != NetSceneId::kNgsLogoff) {
            EXPECT_EQ(mailbox.request(), net_request::kCloseRoom) << int(currentId());
        }
        frame();
    }
    const std::vector<NetSceneId> expected = {
        NetSceneId::kSelectNgsSession, NetSceneId::kExitNetZSession, NetSceneId::kExitNgsSession,
        NetSceneId::kExitNgsSession,   NetSceneId::kNgsLogoff,       NetSceneId::kNgsLogoff};
    EXPECT_EQ(path, expected);
    EXPECT_FALSE(manager.running());
    EXPECT_FALSE(networkHeapBound());
    EXPECT_EQ(mailbox.status(), net_status::kLoggedOff);
}

// Eight frames are more than the walk to the lobby exit takes, so the scene found there is one
// that waits. The leave was consumed on the way, so nothing is left in the mailbox to push it on
// to logoff, and kServiceMenu can return it to the menu.
TEST_F(NetSceneMachineStandIns, LeaveIsTakenAndTheLobbyExitWaitsAtStatus20) {
    ASSERT_TRUE(startAtMenu());
    mailbox.postRequest(net_request::kLeaveRoom);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(currentId(), NetSceneId::kExitNgsSession);
    EXPECT_EQ(mailbox.status(), net_status::kLeftLobby);
    EXPECT_EQ(mailbox.request(), net_request::kNone);
    mailbox.postRequest(net_request::kServiceMenu);
    frame();
    EXPECT_EQ(currentId(), NetSceneId::kSelectNgsSession);
    EXPECT_EQ(mailbox.request(), net_request::kNone);
    EXPECT_TRUE(manager.running());
}

TEST_F(NetSceneMachineStandIns, LeaveRequestsInALobbySceneForgetTheNetworkError) {
    struct Case {
        std::int32_t request;
        std::int32_t left;
    };
    for (const Case c : {Case{net_request::kLeaveRoom, net_request::kNone},
                         Case{net_request::kCloseRoom, net_request::kCloseRoom}}) {
        ASSERT_TRUE(startAtMenu());
        mailbox.postRequest(net_request::kCreateRoom);
        frame();
        ASSERT_EQ(currentId(), NetSceneId::kNgsCreating);
        // Recorded only once kNgsCreating is current, so the clearing seen below comes from the
        // frame that handles the leave or close.
        recordNetworkError();
        mailbox.postRequest(c.request);
        frame();
        EXPECT_EQ(currentId(), NetSceneId::kExitNetZSession) << c.request;
        EXPECT_EQ(mailbox.request(), c.left) << c.request;
        EXPECT_EQ(networkErrorCode(), kNoNetworkError) << c.request;
        manager.stop(true);
    }
}

// A leave or close outranks the status: kCreating alone leads to kSessionCreating, but with
// kLeaveRoom posted it leads to kExitNetZSession. kRoomList without a request keeps the scene.
TEST_F(NetSceneMachineStandIns, TheSessionSelectHandsOnByTheLobbyStatus) {
    struct Case {
        std::int32_t status;
        std::int32_t request;
        NetSceneId next;
    };
    const Case cases[] = {
        {net_status::kCreating, 0, NetSceneId::kSessionCreating},
        {net_status::kInRoom, 0, NetSceneId::kSessionJoining},
        {net_status::kCreating, net_request::kLeaveRoom, NetSceneId::kExitNetZSession},
        {net_status::kInRoom, net_request::kCloseRoom, NetSceneId::kExitNetZSession},
        {net_status::kRoomList, 0, NetSceneId::kSelectNetZSession},
    };
    for (const Case& c : cases) {
        mailbox.reset();
        ASSERT_TRUE(manager.start(&scenes.scene(NetSceneId::kSelectNetZSession)));
        mailbox.setStatus(c.status);
        mailbox.postRequest(c.request);
        frame();
        EXPECT_EQ(currentId(), c.next) << c.status << " " << c.request;
        manager.stop(true);
    }
}

TEST_F(NetSceneMachineStandIns, ALoggedOutClientSendsEveryLobbySceneToTheError) {
    for (NetSceneId id : {NetSceneId::kSelectNgsSession, NetSceneId::kNgsCreating,
                          NetSceneId::kSelectNetZSession, NetSceneId::kSessionJoining}) {
        // The previous pass left this false, and the start is to happen logged in. The login is
        // lost only afterwards, so the frame meets the loss in a scene that is already running.
        script.loggedIn = true;
        mailbox.reset();
        ASSERT_TRUE(manager.start(&scenes.scene(id)));
        script.loggedIn = false;
        frame();
        EXPECT_EQ(currentId(), NetSceneId::kError) << int(id);
        EXPECT_EQ(mailbox.status(), net_status::kError) << int(id);
        manager.stop(true);
    }
}

// The table lists a switch by its direction and purpose: kError may go to kExitNetZSession but not
// to kSelectNgsSession, so an error is left through the exits.
TEST(NetSceneMachineTable, EverySceneHasItsPlaceAndItsSwitches) {
    using Id = NetSceneId;
    struct Case {
        Id from, to;
        bool listed;
    };
    const Case cases[] = {
        {Id::kNgsLogin, Id::kSelectNgsSession, true},
        {Id::kNgsLogin, Id::kNgsCreating, false},
        {Id::kSelectNgsSession, Id::kNgsConnecting, true},
        {Id::kNgsConnecting, Id::kSelectNetZSession, true},
        {Id::kSelectNetZSession, Id::kSessionJoining, true},
        {Id::kSessionJoining, Id::kSessionMaster, false},
        {Id::kSessionMaster, Id::kExitNetZSession, true},
        {Id::kError, Id::kExitNetZSession, true},
        {Id::kError, Id::kSelectNgsSession, false},
        {Id::kExitNetZSession, Id::kExitNgsSession, true},
        {Id::kExitNgsSession, Id::kNgsLogoff, true},
        {Id::kExitNgsSession, Id::kError, false},
        {Id::kNgsLogoff, Id::kNgsLogin, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isNetSceneSwitch(c.from, c.to), c.listed) << int(c.from) << "->" << int(c.to);
    }
    int places = 0;
    for (int id = 0; id < 40; ++id) places += isNetSceneId(std::uint16_t(id)) ? 1 : 0;
    EXPECT_EQ(places, 13);
    std::vector<std::string> log;
    // Id 15 has no place in the table, so registration is refused and a lookup finds nothing.
    RecordingScene stray{15, 'X', log};
    EXPECT_FALSE(registerNetScene(stray));
    EXPECT_EQ(findNetScene(NetSceneId(15)), nullptr);
}

}  // namespace net_scene_machine_test
