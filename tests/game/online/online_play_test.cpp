// The owner of online play's process-wide objects: while it lives, the network manager, the
// matchmaking client and the scene slot are found through it; its going takes them away, after
// network play has stopped, and a fresh owner holds nothing an earlier one held.
#include "game/online/scenes/online_play.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/threads/task_queue.h"
#include "engine/core/threads/thread_id.h"
#include "game/online/lobby/matchmake_service_client.h"
#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/scenes/net_tick_thread.h"
#include "game/online/session/net_scene_mailbox.h"

namespace online_play_test {

// A first scene that counts the tick thread's ticks.
class TickedScene final : public NetScene {
public:
    TickedScene() : NetScene(std::uint16_t(NetSceneId::kNgsLogin)) {}
    void tick() override { ticks.fetch_add(1, std::memory_order_acq_rel); }
    void afterUpdate() override {}
    std::atomic<int> ticks{0};
};

// This thread is the main thread, with the main task queue the tick threads are let go on.
class OnlinePlay : public ::testing::Test {
protected:
    OnlinePlay() {
        setMainThreadId(currentThreadId());
        mainQueue_ = std::make_unique<RTaskQueue>(currentThreadId(), u"MainThread's taskQueue");
    }
    ~OnlinePlay() override {
        mainQueue_.reset();
        setMainThreadId(0);
    }
    void releaseTickThreads() {
        while (NetTickController::threadsAlive() > 0) {
            mainQueue_->runAll();
            std::this_thread::yield();
        }
    }

private:
    std::unique_ptr<RTaskQueue> mainQueue_;
};

// Exposes an accessor that keeps an object of its own: a manager or a client still found once
// their owner has gone, or an earlier owner's client found through a later owner.
TEST_F(OnlinePlay, TheAccessorsReadTheLivingOwnersMembersOnly) {
    EXPECT_EQ(onlinePlay(), nullptr);
    EXPECT_EQ(NetworkManager::instance(), nullptr);
    EXPECT_FALSE(createMatchmakeClient(MatchmakeServices{})) << "no owner: nowhere to hold it";
    EXPECT_EQ(matchmakeClient(), nullptr);
    {
        LOnlinePlay online;
        EXPECT_EQ(onlinePlay(), &online);
        EXPECT_EQ(NetworkManager::instance(), &online.manager());
        ASSERT_TRUE(createMatchmakeClient(MatchmakeServices{}));
        ASSERT_NE(matchmakeClient(), nullptr);
        EXPECT_EQ(matchmakeClient(), online.matchmaking().client());
    }
    EXPECT_EQ(onlinePlay(), nullptr);
    EXPECT_EQ(NetworkManager::instance(), nullptr);
    EXPECT_EQ(matchmakeClient(), nullptr) << "the client went with its owner";
    LOnlinePlay fresh;
    EXPECT_EQ(matchmakeClient(), nullptr) << "a fresh owner holds no earlier owner's client";
    EXPECT_EQ(fresh.sceneSlot().current(), nullptr);
}

// Exposes an owner that lets its slots go before network play has stopped: the tick thread
// ticking a scene through a slot already gone (the thread checker sees it), or the service's
// client left behind.
TEST_F(OnlinePlay, GoingWhileNetworkPlayRunsEndsTheTickThreadAndTheClientFirst) {
    TickedScene scene;
    NetSceneMailbox mailbox;
    auto online = std::make_unique<LOnlinePlay>();
    NetworkManager& manager = online->manager();
    manager.setMailbox(&mailbox);
    manager.setServiceClientFactory(
        matchmakeServiceClientFactory([] { return MatchmakeServices{}; }));
    ASSERT_TRUE(manager.allocBuffers());
    ASSERT_TRUE(manager.start(&scene));
    ASSERT_NE(matchmakeClient(), nullptr) << "the service's client, in the owner's slot";
    EXPECT_EQ(online->sceneSlot().current(), &scene);
    NetSessionContext* context = manager.sessionContext();
    ASSERT_NE(context, nullptr);
    context->openLobbyFlags();
    context->setLobbyOpen(true);
    context->ticker().setPace(NetTickPace::kGame);
    ASSERT_TRUE(manager.startTickThread());
    while (scene.ticks.load() < 3) std::this_thread::yield();

    online.reset();
    EXPECT_FALSE(scene.active());
    EXPECT_EQ(matchmakeClient(), nullptr);
    EXPECT_EQ(NetworkManager::instance(), nullptr);
    const int ticksAtEnd = scene.ticks.load();
    releaseTickThreads();
    EXPECT_EQ(scene.ticks.load(), ticksAtEnd);
}

}  // namespace online_play_test
