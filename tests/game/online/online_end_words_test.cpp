// What the network exit tells a player whose online play the session ended, played through the
// session scenes of two machines as the players meet it: a guest kicked from the host's room, and
// a ranked versus opponent who leaves the match. Each machine's netplay helpers read its session
// record as the program's modes do (the versus host's are the program's own, over an application,
// with the stage's hosts the arena's versus rule runs over); the exit runs once the scenes left
// the session.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/text/text_encoding.h"
#include "game/app/app_services.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/app/game_save_service.h"
#include "game/app/language_setting.h"
#include "game/netplay/netplay.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/online_modes/net_exit_mode.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_app_hosts.h"
#include "game/save/game_data.h"
#include "session_scenes_harness.h"
#include "support/netplay_machine.h"
#include "support/versus_match.h"
#include "tests/game/online_modes/online_mode_fakes.h"

namespace online_end_words_test {
using namespace session_scenes_test;
using Id = NetSceneId;

// The network manager runs while the scenes do.
class RunningManager : public LNetplayManagerView {
public:
    bool running() const override { return true; }
    bool serviceReady() const override { return true; }
};

// One player's side over a machine of the mesh: its save data and play state, its netplay
// helpers on the machine's session record and mailbox, and the online modes' host.
struct Player {
    Player(SessionScenesMesh& mesh, int index, std::int32_t playType, bool japanese)
        : mesh(mesh), index(index) {
        data.play.connectMode = kConnectInternet;
        data.play.playType = playType;
        data.play.roomRole = index == 0 ? kRoomHost : kRoomGuest;
        appHost.japaneseText = japanese;
        netplay.attach(mesh.machine(index).session.get(), &mesh.machine(index).mailbox, &manager);
    }
    ~Player() { netplay.detach(); }

    // The network exit runs to its next mode while the scenes leave the session as the
    // helpers' abort and the exit's leave ask; the messages it opened.
    std::vector<std::u16string> runExit() {
        LGameMode_net_exit exit(netplay, modeHost);
        exit.start();
        int s = 0;
        for (; s < 2000 && exit.update() == 0; ++s) mesh.frame();
        EXPECT_LT(s, 2000) << "the exit never ended; status " << mesh.status(index);
        return modeHost.messages;
    }

    SessionScenesMesh& mesh;
    int index;
    LGameData data;
    RRandomXor32 random;
    netplay_test::Host appHost{random};
    RunningManager manager;
    LNetplay netplay{appHost, &data};
    online_mode_fakes::Host modeHost{data};
};

// The ranked versus host of machine 0 as the program is wired: the application with its save
// data, the program's netplay helpers over it on the machine's session record and mailbox, and the
// stage's hosts handed those helpers, installed as the stage mode's services.
struct VersusHost {
    VersusHost(SessionScenesMesh& mesh, bool japanese) : mesh(mesh) {
        services.save = &save;
        app.setServices(services);
        app.setLanguage(japanese ? kLanguageJapanese : kLanguageEnglish);
        PlayState& play = save.gameData().play;
        play.connectMode = kConnectInternet;
        play.playType = kPlayVersusRanked;
        play.roomRole = kRoomHost;
        netplay.helpers().attach(mesh.machine(0).session.get(), &mesh.machine(0).mailbox, &manager);
        hosts.install();
    }
    ~VersusHost() {
        hosts.uninstall();
        netplay.helpers().detach();
    }

    // The network exit, made over the program's helpers as the online modes make it, runs to its
    // next mode while the scenes leave the session; the messages it opened.
    std::vector<std::u16string> runExit() {
        online_mode_fakes::Host modes(save.gameData());
        LGameMode_net_exit exit(netplay.helpers(), modes);
        exit.start();
        int s = 0;
        for (; s < 2000 && exit.update() == 0; ++s) mesh.frame();
        exit.finish();
        EXPECT_LT(s, 2000) << "the exit never ended; status " << mesh.status(0);
        return modes.messages;
    }

    SessionScenesMesh& mesh;
    RunningManager manager;
    GameApp app;
    LGameSaveService save{nullptr, nullptr};
    LAppServices services;
    LAppNetplay netplay{&app};
    LStageAppHosts hosts{&app, netplay};
};

struct Words {
    bool japanese;
    std::u16string expected;
};

std::string shown(const std::vector<std::u16string>& messages) {
    std::string out;
    for (const std::u16string& m : messages) {
        out += out.empty() ? "\"" : ", \"";
        out += wideToUtf8(m) + "\"";
    }
    return out.empty() ? "no message" : out;
}

class OnlineEndWords : public ::testing::Test {
protected:
    void SetUp() override {
        net_test::loopbackOnly();
        resetOnlineGlobals();
    }
};

// The host's room menu kicks the guest (its row refused, as Kick Player does): the host's kind 3
// reaches the guest, whose room closes with error 2 and whose room mode, seeing the error status,
// ends online play. The exit names the kick, not a failed join.
TEST_F(OnlineEndWords, AGuestKickedFromTheRoomIsToldTheHostRemovedIt) {
    for (const Words& w : {Words{false, u"The host removed you from the room."},
                           Words{true, u"ホストにキックされました。"}}) {
        SCOPED_TRACE(w.japanese ? "Japanese" : "English");
        SessionScenesMesh mesh(2);
        ASSERT_TRUE(mesh.openRoom());
        Player guest(mesh, 1, kPlayOnlineBonus2, w.japanese);
        ASSERT_TRUE(mesh.room(0).refuseMember(net_test::userOf(1)));
        ASSERT_TRUE(mesh.runUntil([&] { return guest.netplay.isNetErrorStatus(); }, 300))
            << "status " << mesh.status(1);
        EXPECT_EQ(mesh.record(1).errorKind, std::int32_t(NetPlayError::kRoomBroke))
            << "the kick's error stays 2";
        guest.netplay.abortToNetExit();
        const std::vector<std::u16string> told = guest.runExit();
        std::printf("[ words    ] kicked guest (%s): %s\n", w.japanese ? "Japanese" : "English",
                    shown(told).c_str());
        EXPECT_EQ(told, std::vector<std::u16string>{w.expected});
    }
}

// Mid-match the guest's program stops and leaves the lobby: the host's lock-step takes the
// guest's slot out at once, the host plays alone and the arena's versus rule, run through the
// stage mode's rule host over the program's stage hosts, sees the opponent gone and ends the game
// through the exit with the departure as the cause. Before, the host waited the lock-step's 1,800
// stalled steps for the guest's words.
TEST_F(OnlineEndWords, AVersusHostWhoseOpponentLeftIsToldSoAtOnce) {
    constexpr int kSeenWithin = 120;  // steps: two seconds
    ASSERT_NE(VersusMatchInPlay::versusStage(), 0) << "no stage is played by the versus rule";
    for (const Words& w :
         {Words{false, u"Your opponent has left."}, Words{true, u"対戦相手が退出しました。"}}) {
        SCOPED_TRACE(w.japanese ? "Japanese" : "English");
        SessionScenesMesh mesh(2);
        ASSERT_TRUE(mesh.playSynced());
        VersusHost host(mesh, w.japanese);
        host.app.requestGameMode(GAMEMODE_STAGE, VersusMatchInPlay::versusStage());
        VersusMatchInPlay match;
        match.step();
        ASSERT_EQ(host.app.nextModeId(), GAMEMODE_STAGE) << "the match plays on while both play";
        mesh.frozen[1] = true;
        mesh.host(1).leaveLobby();
        int steps = 0;
        for (; steps < 2400 && host.app.nextModeId() == GAMEMODE_STAGE; ++steps) {
            mesh.frame();
            match.step();
        }
        std::printf("[ words    ] the versus rule ended the game after %d steps\n", steps);
        EXPECT_LE(steps, kSeenWithin) << "the host waited for the gone opponent";
        ASSERT_EQ(host.app.nextModeId(), GAMEMODE_NET_EXIT);
        const std::vector<std::u16string> told = host.runExit();
        std::printf("[ words    ] versus host (%s): %s\n", w.japanese ? "Japanese" : "English",
                    shown(told).c_str());
        EXPECT_EQ(told, std::vector<std::u16string>{w.expected});
    }
}

}  // namespace online_end_words_test
