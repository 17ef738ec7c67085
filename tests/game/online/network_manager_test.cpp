/*
 * Checks how the network manager starts, stops and fails, and how its ticker paces the current
 * scene. A start needs buffers, a service client and a scene; it binds the network heap and makes
 * a session context, and a stop undoes both. Ticks reach a scene only once the context's lobby
 * flags are made and the lobby is set open. One test runs the real tick thread, while the pacing
 * tests call tickOnce() on a virtual clock, so their counts do not depend on the computer's speed.
 */
#include "game/online/scenes/network_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/memory/heap.h"
#include "game/online/scenes/net_manager_seams.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/scenes/net_tick_thread.h"
#include "game/online/scenes/online_play.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "net_scene_harness.h"
#include "net_session_harness.h"

namespace network_manager_test {
using namespace net_scene_test;

// The fixture hides the tested class of the same name, so the tests write ::NetworkManager to
// reach its constants.
class NetworkManager : public NetSceneFixture {
protected:
    std::vector<std::string> log;
    RecordingScene login{std::uint16_t(NetSceneId::kNgsLogin), 'A', log};
};

TEST_F(NetworkManager, StartBindsHeap4AndStopUnbindsItWithNoTickThreadLeft) {
    ASSERT_TRUE(manager.start(&login));
    EXPECT_TRUE(manager.running());
    EXPECT_EQ(manager.serviceMode(), ::NetworkManager::kMatchmakingService);
    EXPECT_FALSE(manager.isServiceDown());
    EXPECT_TRUE(login.active());
    // The heap answers allocations only while the manager runs. The block is given back before the
    // stop, after which the same request returns null.
    void* block = heapAlloc(HEAP_NETWORK, 256, 16);
    EXPECT_NE(block, nullptr);
    heapFree(HEAP_NETWORK, block);

    NetSessionContext* context = manager.sessionContext();
    ASSERT_NE(context, nullptr);
    context->openLobbyFlags();
    context->setLobbyOpen(true);
    context->ticker().setPace(NetTickPace::kGame);
    ASSERT_TRUE(manager.startTickThread());
    EXPECT_FALSE(manager.startTickThread());
    while (login.ticks < 3) std::this_thread::yield();
    EXPECT_EQ(NetTickController::threadsAlive(), 1);

    manager.stop(true);
    EXPECT_FALSE(manager.running());
    EXPECT_FALSE(login.active());
    EXPECT_EQ(manager.sessionContext(), nullptr);
    EXPECT_FALSE(networkHeapBound());
    EXPECT_EQ(heapAlloc(HEAP_NETWORK, 256, 16), nullptr);
    EXPECT_EQ(script.stopped, 1);
    // Noted before the thread is released: an equal count afterwards shows that no tick reached
    // the scene between the stop and the thread's end.
    const int ticksAtStop = login.ticks;
    releaseTickThreads();
    EXPECT_EQ(NetTickController::threadsAlive(), 0);
    EXPECT_EQ(login.ticks, ticksAtStop);
}

TEST_F(NetworkManager, TheSessionRecordRunsTheManagerFromTheLoginScene) {
    NetManagerSeams seams(manager);
    net_session_test::FakeGame game(0);
    NetPlaySessionData session({mailbox, seams, seams, game, [] { return std::uint64_t(0); }});
    // The record is handed no scene and finds the login through the registry, which is why the
    // start after unregistering fails.
    ASSERT_TRUE(registerNetScene(login));
    recordNetworkError();
    ASSERT_TRUE(session.start(0, 7));
    EXPECT_EQ(manager.currentScene(), &login);
    EXPECT_EQ(seams.serviceMode(), 2);
    EXPECT_EQ(networkErrorCode(), kNoNetworkError);
    EXPECT_FALSE(seams.lobbyFlag());
    manager.sessionContext()->openLobbyFlags();
    manager.sessionContext()->setLobbyOpen(true);
    EXPECT_TRUE(seams.lobbyFlag());
    // The value needs more than 32 bits, so an id cut short on the way would come back as 0x1234.
    script.lobbyId = 0x1100001234ull;
    EXPECT_EQ(seams.clientLobbyId(), 0x1100001234ull);

    session.stop();
    EXPECT_FALSE(seams.running());
    EXPECT_FALSE(seams.lobbyFlag());
    EXPECT_EQ(seams.clientLobbyId(), 0u);
    EXPECT_FALSE(networkHeapBound());
    unregisterNetScene(login);
    EXPECT_FALSE(session.start(0, 7));  // no login scene: network play cannot start
    EXPECT_FALSE(manager.running());
}

enum class Fault { kNoBuffers, kMainHeapFull, kClientRefuses, kNoClient, kNoScene };

TEST_F(NetworkManager, AFailedStartLeavesTheManagerStopped) {
    // Each fault begins with freed buffers. kNoBuffers and kMainHeapFull enter start() without
    // any, the other three with them, so that one thing is missing at a time.
    for (Fault fault : {Fault::kNoBuffers, Fault::kMainHeapFull, Fault::kClientRefuses,
                        Fault::kNoClient, Fault::kNoScene}) {
        manager.freeBuffers();
        if (fault == Fault::kMainHeapFull) {
            // Heap 0 answers nothing while the buffers are taken.
            RHeap* main = heapTable()->heap(HEAP_MAIN);
            heapTable()->setHeap(HEAP_MAIN, nullptr);
            const bool allocated = manager.allocBuffers();
            heapTable()->setHeap(HEAP_MAIN, main);
            EXPECT_FALSE(allocated);
            EXPECT_FALSE(manager.hasBuffers());
        } else if (fault != Fault::kNoBuffers) {
            ASSERT_TRUE(manager.allocBuffers());
        }
        script.startSucceeds = fault != Fault::kClientRefuses;
        if (fault == Fault::kNoClient) manager.setServiceClientFactory({});
        const int stopsBefore = script.stopped;

        EXPECT_FALSE(manager.start(fault == Fault::kNoScene ? nullptr : &login)) << int(fault);
        EXPECT_FALSE(manager.running()) << int(fault);
        EXPECT_EQ(manager.currentScene(), nullptr) << int(fault);
        EXPECT_EQ(manager.sessionContext(), nullptr) << int(fault);
        EXPECT_FALSE(networkHeapBound()) << int(fault);
        EXPECT_FALSE(login.active()) << int(fault);
        EXPECT_TRUE(manager.isServiceDown()) << int(fault);
        // A client that refused, or was left without a scene, had already been made and must be
        // stopped exactly once. In the other faults there is no client to stop.
        const bool clientMade = fault == Fault::kClientRefuses || fault == Fault::kNoScene;
        EXPECT_EQ(script.stopped - stopsBefore, clientMade ? 1 : 0) << int(fault);
        manager.setServiceClientFactory(
            [this] { return std::make_unique<ScriptedClient>(script); });
    }
    script.startSucceeds = true;
    ASSERT_TRUE(manager.allocBuffers());
    EXPECT_TRUE(manager.start(&login));
}

TEST_F(NetworkManager, StopWithResetClearsTheFatalFlagAndAStartClearsItToo) {
    ASSERT_TRUE(manager.start(&login));
    manager.raiseFatalNetworkFlag();
    // Without the reset the flag outlives the stop, so it can still be read afterwards; the next
    // start clears it.
    manager.stop(false);
    EXPECT_TRUE(manager.fatalNetworkFlag());
    ASSERT_TRUE(manager.start(&login));
    EXPECT_FALSE(manager.fatalNetworkFlag());
    manager.raiseFatalNetworkFlag();
    manager.stop(true);
    EXPECT_FALSE(manager.fatalNetworkFlag());
}

TEST_F(NetworkManager, SearchPacingCountsDownToZeroAndStays) {
    manager.setSearchLobbyPacing(::NetworkManager::kSearchPacingSteps);
    // Counting from 420, 419 steps leave 1. The next gives 0, and the one after must not go below
    // it.
    for (int i = 0; i < 419; ++i) manager.countDownSearchPacing();
    EXPECT_EQ(manager.searchLobbyPacing(), 1);
    manager.countDownSearchPacing();
    manager.countDownSearchPacing();
    EXPECT_EQ(manager.searchLobbyPacing(), 0);
}

// A scene that notes the virtual time of each tick.
class TimedScene : public NetScene {
public:
    explicit TimedScene(RAppClock& clock)
        : NetScene(std::uint16_t(NetSceneId::kSessionMaster)), clock_(clock) {}
    void tick() override { times.push_back(clock_.nowUs()); }
    void afterUpdate() override {}
    std::vector<std::uint64_t> times;

private:
    RAppClock& clock_;
};

struct PaceCase {
    NetTickPace pace;
    int least, most;  // ticks in the first virtual second
};

// The bounds leave one tick either way for the edges of the second: a period of 5000 us gives 200
// ticks for kGame. kIdle has a wider range and is checked to sleep once per call.
TEST(NetworkManagerTick, EachPaceTicksItsCountPerVirtualSecond) {
    const PaceCase cases[] = {
        {NetTickPace::kIdle, 900, 1000},
        {NetTickPace::kSession, 59, 61},
        {NetTickPace::kGame, 199, 201},
    };
    for (const PaceCase& c : cases) {
        VirtualClock clock;
        LOnlinePlay online(&clock);  // holds the slot the scene enters and the thread ticks
        NetSessionContext context(clock);
        context.openLobbyFlags();
        context.setLobbyOpen(true);
        context.ticker().setPace(c.pace);
        TimedScene scene(clock);
        scene.enter();
        // Enough calls to pass the first virtual second at each pace; later ticks are left out of
        // the count.
        for (int i = 0; i < 2500; ++i) context.ticker().tickOnce();
        scene.leave();
        int inFirstSecond = 0;
        for (std::uint64_t t : scene.times) inFirstSecond += t < clock.kStartUs + 1'000'000;
        EXPECT_GE(inFirstSecond, c.least) << int(c.pace);
        EXPECT_LE(inFirstSecond, c.most) << int(c.pace);
        if (c.pace == NetTickPace::kIdle) EXPECT_EQ(clock.sleeps, 2500);
    }
}

// Three things gate a tick: the lobby flags, an open lobby and a current scene. The test supplies
// the first two one at a time, then takes the scene away. Once the session is released there is
// nothing left to close, so closeSession() returns false.
TEST(NetworkManagerTick, NothingTicksWhileTheLobbyIsClosedOrNoSceneIsCurrent) {
    VirtualClock clock;
    LOnlinePlay online(&clock);
    NetSessionContext context(clock);
    TimedScene scene(clock);
    scene.enter();
    context.ticker().tickOnce();  // no lobby flags yet
    context.openLobbyFlags();
    context.ticker().tickOnce();  // flags made, lobby not open
    EXPECT_TRUE(scene.times.empty());
    context.setLobbyOpen(true);
    context.ticker().tickOnce();
    EXPECT_EQ(scene.times.size(), 1u);
    scene.leave();
    context.ticker().tickOnce();
    EXPECT_EQ(scene.times.size(), 1u);
    EXPECT_TRUE(context.closeSession());
    EXPECT_FALSE(context.lobbySessionFlag());
    EXPECT_EQ(context.state(), NetSessionContext::kClosed);
    context.releaseSession();
    EXPECT_FALSE(context.closeSession());
}

TEST(NetworkManagerTick, AThreadHeldUpStartsAFreshScheduleInsteadOfABurst) {
    VirtualClock clock;
    LOnlinePlay online(&clock);
    NetSessionContext context(clock);
    context.openLobbyFlags();
    context.setLobbyOpen(true);
    context.ticker().setPace(NetTickPace::kGame);
    TimedScene scene(clock);
    scene.enter();
    for (int i = 0; i < 10; ++i) context.ticker().tickOnce();
    clock.now += 100'000;  // the thread was held up for twenty periods
    for (int i = 0; i < 10; ++i) context.ticker().tickOnce();
    scene.leave();
    // Index 10 is the first tick after the hold-up, so 11 ends the first gap that lies wholly
    // behind it. Catching up on the twenty missed periods of 5000 us would show as gaps below
    // 5000.
    for (std::size_t i = 11; i < scene.times.size(); ++i) {
        EXPECT_GE(scene.times[i] - scene.times[i - 1], 5000u) << i;
    }
}

}  // namespace network_manager_test
