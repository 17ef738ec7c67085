// The program's online session over a network manager, as the program entry wires it: the
// manager gets the session's mailbox and the matchmaking client's factory, every drawn frame
// of the application runs the current network scene's frame once, each fixed step counts down
// the pacing between lobby searches, and the session takes its wiring back when it goes.
#include "game/app/net_online_session.h"

#include <atomic>

#include "game/app/initial_services.h"
#include "game/online/lobby/matchmake_client.h"
#include "game/online/lobby/matchmake_service_client.h"
#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/scenes/online_play.h"
#include "game_app_fixture.h"

namespace net_online_session_test {
using namespace game_app_test;

// The first scene of network play: counts the manager's calls and writes each update's count
// into the mailbox the manager hands the scenes.
class CountingLoginScene final : public NetScene {
public:
    CountingLoginScene() : NetScene(std::uint16_t(NetSceneId::kNgsLogin)) {}
    NetScene* update() override {
        ++updates;
        NetworkManager::instance()->mailbox()->setStatus(updates);
        return NetScene::update();
    }
    void beginFrame() override {
        ++begins;
        NetScene::beginFrame();
    }
    void endFrame() override {
        ++ends;
        NetScene::endFrame();
    }
    void tick() override { ticks.fetch_add(1, std::memory_order_acq_rel); }
    void afterUpdate() override {}

    int updates = 0, begins = 0, ends = 0;
    std::atomic<int> ticks{0};
};

class NetworkManagerProgramWiring : public GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(manager_.allocBuffers());
        initial_.emplace(app_.get(), &manager_);  // as the program entry makes them
        app_->setServices(standInServices());
        ASSERT_TRUE(registerNetScene(login_));
    }
    void TearDown() override {
        if (app_) app_->stop();
        initial_.reset();
        unregisterNetScene(login_);
        GameAppTest::TearDown();
    }
    LNetOnlineSession& online() { return initial_->online; }

    CountingLoginScene login_;
    LOnlinePlay onlinePlay_{&clock_};
    NetworkManager& manager_ = onlinePlay_.manager();
};

TEST_F(NetworkManagerProgramWiring, TheManagerGetsTheMailboxAndTheMatchmakingClient) {
    EXPECT_EQ(manager_.mailbox(), &online().mailbox());
    ASSERT_TRUE(manager_.hasServiceClientFactory());
    NetManagerSeams* seams = online().managerSeams();
    ASSERT_NE(seams, nullptr);
    ASSERT_TRUE(seams->start());
    EXPECT_EQ(manager_.currentScene(), &login_);
    const auto* client = dynamic_cast<const LMatchmakeServiceClient*>(manager_.serviceClient());
    ASSERT_NE(client, nullptr) << "the program's own client";
    ASSERT_NE(client->client(), nullptr);
    EXPECT_EQ(matchmakeClient(), client->client()) << "the scenes find it as the process's";
    EXPECT_FALSE(client->failed());
    EXPECT_FALSE(client->loggedIn());
    EXPECT_TRUE(manager_.isServiceDown()) << "down until the log-in scene signs on";
    EXPECT_EQ(seams->clientLobbyId(), 0u);

    online().mailbox().postRequest(net_request::kCreateRoom);
    online().stop();  // the title's way out of online play
    EXPECT_FALSE(manager_.running());
    EXPECT_EQ(matchmakeClient(), nullptr);
    EXPECT_EQ(online().mailbox().request(), 0);

    ASSERT_TRUE(seams->start());
    initial_.reset();
    EXPECT_FALSE(manager_.running()) << "the session's end ends network play";
    EXPECT_EQ(manager_.mailbox(), nullptr);
    EXPECT_FALSE(manager_.hasServiceClientFactory());
    EXPECT_EQ(matchmakeClient(), nullptr);
}

TEST_F(NetworkManagerProgramWiring, EachDrawnFrameRunsTheSceneFrameOnce) {
    start();
    ASSERT_TRUE(online().managerSeams()->start());
    // Drawn frames of one, two and three fixed steps: the scene machine moves once per frame.
    const double units[] = {1.0, 2.6, 3.6};
    int frames = 0;
    for (double u : units) {
        frame(u);
        ++frames;
        EXPECT_EQ(login_.begins, frames) << u;
        EXPECT_EQ(login_.updates, frames) << u;
        EXPECT_EQ(login_.ticks, frames) << u;
        EXPECT_EQ(login_.ends, frames) << u;
        EXPECT_EQ(online().mailbox().status(), frames) << "the scene reached the mailbox";
    }
    EXPECT_EQ(manager_.currentScene(), &login_);
    app_->stop();
    EXPECT_FALSE(manager_.running()) << "the application's stop ends network play";
    online().updateScene();
    EXPECT_EQ(login_.updates, frames);
}

// A lobby search or creation waits for the pacing the one before it set; the program counts it
// down by fixed steps, or a second search (a guest back from a room, say) would never start.
TEST_F(NetworkManagerProgramWiring, EachFixedStepCountsDownTheSearchPacing) {
    start();
    manager_.setSearchLobbyPacing(NetworkManager::kSearchPacingSteps);
    const double units[] = {1.0, 2.6, 3.6};  // one, two and three fixed steps
    int steps = 0;
    for (double u : units) {
        frame(u);
        steps += int(u);
        EXPECT_EQ(manager_.searchLobbyPacing(), NetworkManager::kSearchPacingSteps - steps) << u;
    }
    for (int i = 0; i < NetworkManager::kSearchPacingSteps; ++i) frame(1.0);
    EXPECT_EQ(manager_.searchLobbyPacing(), 0) << "a search may start again";
}

// Without a manager the session answers as offline play and its hooks do nothing.
TEST(NetworkManagerProgramWiringOffline, NoManagerLeavesTheHooksInert) {
    LInitialServices initial(nullptr);
    LNetOnlineSession& online = initial.online;
    EXPECT_EQ(online.managerSeams(), nullptr);
    online.scenePreFrame();
    online.updateScene();
    online.sceneDrawnFrame();
    EXPECT_TRUE(online.advanceFrame(0));
    EXPECT_EQ(online.connectionKind(), 0);
    EXPECT_EQ(online.sharedRandomSeed(), 0u);
    EXPECT_EQ(online.matchingKind(), 0);
    EXPECT_TRUE(online.isNetQuitMenuBlocked()) << "offline, the quit menu never opens";
}
}  // namespace net_online_session_test
