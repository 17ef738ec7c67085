// Online play as the program wires it: the program's session record, given to the netplay helpers
// the stage hosts install and to the online session, the service and session scenes registered
// over the program's network manager, and the stage rules' online operations reaching the
// session through them. The objects are the program's own (program_entry.cpp makes the same).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/util/not_built.h"
#include "engine/core/util/random.h"
#include "game/app/app_services.h"
#include "game/app/game_app.h"
#include "game/app/game_save_service.h"
#include "game/app/net_online_session.h"
#include "game/netplay/netplay.h"
#include "game/online/net_play_session_data.h"
#include "game/online/net_scene_registry.h"
#include "game/online/net_session_scenes.h"
#include "game/online/network_manager.h"
#include "game/play/netplay_wiring.h"
#include "game/play/stage_app_hosts.h"
#include "game/save/play_state.h"

namespace netplay_wiring_test {

class NetplayHelpersProgramWiring : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager_.allocBuffers());
        services_.save = &save_;
        services_.online = &online_;
        app_.setServices(services_);
        hosts_.install();
        ASSERT_EQ(installedNetplay(), &hosts_.netplay());
        save_.gameData().play.connectMode = kConnectInternet;
        save_.gameData().play.playType = kPlayOnlineBonus2;
    }
    void TearDown() override {
        hosts_.uninstall();
        manager_.stop(true);
    }

    NetworkManager manager_;
    LNetOnlineSession online_{&manager_};  // the program's matchmaking client
    GameApp app_;
    LGameSaveService save_{nullptr, nullptr};
    LAppServices services_;
    LStageAppHosts hosts_{&app_};
};

bool names(const std::vector<std::string>& missing, const std::string& what) {
    return std::find(missing.begin(), missing.end(), what) != missing.end();
}

// Before the wiring the check names the record and the scenes; with it nothing is missing, the
// helpers and the online session share its record and the scene machine finds its scenes; once
// it goes, the helpers are detached and the scenes unregistered again.
TEST_F(NetplayHelpersProgramWiring, TheRecordIsAttachedAndEverySceneRegistered) {
    const std::vector<std::string> bare = missingNetplayWiring();
    EXPECT_TRUE(names(bare, "session record")) << ::testing::PrintToString(bare);
    EXPECT_TRUE(names(bare, "scene 34")) << "the host's game scene";
    EXPECT_TRUE(names(bare, "scene 11")) << "the log-in scene";
    {
        LNetplayWiring wiring(app_, online_);
        ASSERT_NE(wiring.record(), nullptr);
        EXPECT_TRUE(missingNetplayWiring().empty())
            << ::testing::PrintToString(missingNetplayWiring());
        EXPECT_EQ(hosts_.netplay().sessionRecord(), wiring.record());
        EXPECT_EQ(online_.sessionRecord(), wiring.record());
        LNetSessionScenes& scenes = *wiring.sessionScenes();
        EXPECT_EQ(findNetScene(NetSceneId::kSessionMaster), &scenes.master);
        EXPECT_EQ(findNetScene(NetSceneId::kSessionParticipant), &scenes.participant);
        EXPECT_EQ(findNetScene(NetSceneId::kSelectNetZSession), &scenes.sessionSelect);
    }
    EXPECT_EQ(hosts_.netplay().sessionRecord(), nullptr);
    EXPECT_EQ(online_.sessionRecord(), nullptr);
    EXPECT_EQ(findNetScene(NetSceneId::kSessionMaster), nullptr);
    EXPECT_EQ(findNetScene(NetSceneId::kNgsLogin), nullptr);
}

// A mode's start of online play runs the program's network manager from the registered log-in
// scene over the wired record; the stage rules' fourteen online operations then answer from that
// live session (a sync waits instead of failing) and none reports itself as not built. The end
// stops network play, and the fixed step is gated by the record's lock-step only while it runs.
TEST_F(NetplayHelpersProgramWiring, OnlineOperationsReachTheLiveSessionThroughTheWiring) {
    LNetplayWiring wiring(app_, online_);
    LNetplay& netplay = *installedNetplay();
    ASSERT_TRUE(netplay.startNetPlay());
    EXPECT_TRUE(manager_.running());
    EXPECT_EQ(manager_.currentScene(), findNetScene(NetSceneId::kNgsLogin));
    EXPECT_TRUE(netplay.isNetSessionActive());
    EXPECT_TRUE(online_.advanceFrame()) << "no game runs: every step advances";

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"beginSync", [&] { hosts_.beginSync(1); }},
        {"waitSync", [&] { hosts_.waitSync(1); }},
        {"pollInGame", [&] { hosts_.pollInGame(); }},
        {"peerQuit", [&] { hosts_.peerQuit(); }},
        {"removeDisconnectedPlayers", [&] { hosts_.removeDisconnectedPlayers(); }},
        {"opponentDeparted", [&] { hosts_.opponentDeparted(); }},
        {"markOnlineGameBrokenOff", [&] { hosts_.markOnlineGameBrokenOff(); }},
        {"waitVersusEnd", [&] { hosts_.waitVersusEnd(); }},
        {"beginVersusLeave", [&] { hosts_.beginVersusLeave(); }},
        {"pollVersusResult", [&] { hosts_.pollVersusResult(); }},
        {"beginLeavingOnlineGame", [&] { hosts_.beginLeavingOnlineGame(); }},
        {"leavingOnlineGameDone", [&] { hosts_.leavingOnlineGameDone(); }},
        {"setLocalTextureType", [&] { hosts_.setLocalTextureType(2); }},
        {"abortOnlineGame", [&] { hosts_.abortOnlineGame(); }},
    };
    EXPECT_EQ(hosts_.waitSync(1), net_result::kWait) << "the live session keeps the sync waiting";
    for (const Case& k : cases) {
        k.call();
        const std::string report = std::string("LStageAppHosts::") + k.name + " (online play)";
        EXPECT_EQ(notBuiltCalls(report.c_str()), 0) << k.name;
    }
    EXPECT_EQ(app_.nextModeId(), 20) << "the abort went to the network exit";
    netplay.endNetPlay();
    EXPECT_FALSE(manager_.running());
    EXPECT_FALSE(netplay.isNetSessionActive());
}

// The room host rolls its shared values from the application's generator and every machine seeds
// the game's generator from the host's state: through the wiring the host's record carries the
// state of the generator the helpers draw from, the seed goes back into it, and the online
// session and the stage hosts answer the host's first value as the shared seed.
TEST_F(NetplayHelpersProgramWiring, TheHostsSharedValuesComeFromAndReachTheApplication) {
    LNetplayWiring wiring(app_, online_);
    ASSERT_TRUE(installedNetplay()->startNetPlay());
    NetPlaySessionData& record = *wiring.record();
    constexpr std::uint64_t kHost = 4001;
    NetRoom& room = record.room();
    room.setHostId(kHost);
    room.setOwnId(kHost);
    room.setRole(NetRoom::kHost);
    RRandom32& game = hosts_.netplay().host().gameRandom();
    game.seed(0x2468ace);
    record.hostRollRandomValues();
    NetRoomMember own = room.own();
    ASSERT_TRUE(room.addMember(kHost, &own));
    const std::uint32_t state = room.hostRandomState();
    EXPECT_EQ(state, game.getState().w) << "the generator the helpers draw from, after the roll";
    EXPECT_NE(state, 0x2468aceu) << "the values were drawn";
    EXPECT_NE(room.hostFirstRandom(), 0u);
    EXPECT_EQ(online_.sharedRandomSeed(), room.hostFirstRandom());
    EXPECT_EQ(std::uint32_t(hosts_.sharedRandomSeed()), room.hostFirstRandom());
    game.seed(99);
    ASSERT_TRUE(record.seedGameRandomFromHost());
    EXPECT_EQ(game.getState().w, state);
    installedNetplay()->endNetPlay();
    EXPECT_EQ(online_.sharedRandomSeed(), 0u) << "no session, no shared seed";
}

}  // namespace netplay_wiring_test
