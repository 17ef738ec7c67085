// The application's stage hosts: the online operations through the netplay helpers, the quest
// messages, the character voices and the versus announcements.
#include <gtest/gtest.h>

// file_test_support.h needs it first.
#include "engine/core/memory/mem_block.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/file_test_support.h"

#include "game/app/app_services.h"
#include "game/app/game_app.h"
#include "game/app/game_save_service.h"
#include "game/objects/stage_world.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_app_hosts.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "support/app_stand_ins.h"
#include "support/stage_stand_ins.h"

namespace {

// Every online operation of the stage answers through the netplay helpers, online and offline,
// Online without a session record the session is down, so
// the waits fail (3) instead of passing unseen.
TEST(StageAppHostsOnline, OnlineOperationsAnswerThroughTheNetplayHelpers) {
    GameApp app;
    LGameSaveService save(nullptr, nullptr);
    LAppServices services;
    services.save = &save;
    app.setServices(services);
    LAppNetplay netplay(&app);
    LStageAppHosts hosts(&app, netplay);
    hosts.install();
    ASSERT_EQ(&hosts.netplay(), &netplay.helpers());
    struct Case {
        const char* name;
        std::function<int()> call;
        int offline, online;
    };
    const auto done = [](auto f) { return [f] { return f(), -1; }; };
    const Case cases[] = {
        {"beginSync", done([&] { hosts.beginSync(1); }), -1, -1},
        {"waitSync", [&] { return hosts.waitSync(1); }, 1, 3},
        {"pollInGame", [&] { return hosts.pollInGame(); }, 0, 3},
        {"peerQuit", [&] { return int(hosts.peerQuit()); }, 0, 0},
        {"removeDisconnectedPlayers", done([&] { hosts.removeDisconnectedPlayers(); }), -1, -1},
        {"opponentDeparted", [&] { return int(hosts.opponentDeparted()); }, 0, 0},
        {"markOnlineGameBrokenOff", done([&] { hosts.markOnlineGameBrokenOff(); }), -1, -1},
        {"waitVersusEnd", [&] { return hosts.waitVersusEnd(); }, 1, 3},
        {"beginVersusLeave", done([&] { hosts.beginVersusLeave(); }), -1, -1},
        {"pollVersusResult", [&] { return hosts.pollVersusResult(); }, 1, 3},
        {"beginLeavingOnlineGame", done([&] { hosts.beginLeavingOnlineGame(); }), -1, -1},
        {"leavingOnlineGameDone", [&] { return int(hosts.leavingOnlineGameDone()); }, 1, 1},
        {"setLocalTextureType", done([&] { hosts.setLocalTextureType(2); }), -1, -1},
        {"abortOnlineGame", done([&] { hosts.abortOnlineGame(); }), -1, -1},
    };
    for (const int mode : {kConnectOffline, kConnectInternet}) {
        save.gameData().play.connectMode = mode;
        EXPECT_EQ(hosts.isOnline(), mode != kConnectOffline);
        for (const Case& k : cases) {
            EXPECT_EQ(k.call(), mode == kConnectOffline ? k.offline : k.online) << k.name;
        }
    }
    EXPECT_EQ(app.nextModeId(), 20) << "the abort goes to the network exit";
    hosts.uninstall();
}

// Without an application the shared seed is 0 and a quest message is an empty one.
TEST(StageAppHostsOnline, WithoutAnApplication) {
    LAppNetplay netplay(nullptr);
    LStageAppHosts hosts(nullptr, netplay);
    EXPECT_EQ(hosts.sharedRandomSeed(), 0) << "offline, without an application";
    EXPECT_NE(hosts.showQuestMessage(0, false), nullptr) << "a message, empty without pictures";
}

// The character voices' sound, recording each stop and its fade.
class VoiceStops final : public LSilentSoundStandIn {
public:
    void stopCharacterVoices(int fadeMs) override { fades.push_back(fadeMs); }
    std::vector<int> fades;
};

// At the stage's end the hosts stop every character voice through the application's sound, with
// the shortest fade; without an application there is nothing to stop.
TEST(StageAppHostsVoices, StopVoicesStopsEveryCharacterVoice) {
    VoiceStops sound;
    GameApp app;
    LAppServices services;
    services.sound = &sound;
    app.setServices(services);
    LAppNetplay netplay(&app), none(nullptr);
    LStageAppHosts hosts(&app, netplay);
    hosts.stopVoices();
    EXPECT_EQ(sound.fades, std::vector<int>{1});
    LStageAppHosts alone(nullptr, none);
    alone.stopVoices();
    EXPECT_EQ(sound.fades.size(), 1u);
}

// The system voices' sound, recording each play: row, kind and the bank's first byte.
class BankVoices final : public LSilentSoundStandIn {
public:
    void playBankVoice(int row, int kind, const RRef<RMemBlock>& bank) override {
        plays.push_back({row, kind, bank ? int(bank->data()[0]) : -1});
    }
    std::vector<std::array<int, 3>> plays;
};

// A host of the play type the test names, with every character resource loaded.
class PlayTypeHost final : public LStageHostStandIn {
public:
    int playType() const override { return play; }
    bool hasCharacterResource(int, int) const override { return true; }
    int play = 0;
};

class StageAppHostsAnnounce : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        services_.sound = &sound_;
        app_.setServices(services_);
        hosts_.install();
        setStageHost(&host_);
    }
    void TearDown() override {
        mode_.reset();
        setStageHost(nullptr);
        hosts_.uninstall();
        world_.release();
        FileTest::TearDown();
    }
    LGameMode_stage& begin(int play) {
        host_.play = play;
        mode_ = std::make_unique<LGameMode_stage>(1);
        mode_->start();
        return *mode_;
    }

    LStageWorld world_;
    BankVoices sound_;
    GameApp app_;
    LAppServices services_;
    LAppNetplay netplay_{&app_};
    LStageAppHosts hosts_{&app_, netplay_};
    PlayTypeHost host_;
    std::unique_ptr<LGameMode_stage> mode_;
};

// A versus stage reads the system voice bank from the game data, and the quest messages'
// announcements play its voices (the system voices' row, no owner) from it; without a stage mode,
// in a quest, or once the versus stage finished, nothing plays.
TEST_F(StageAppHostsAnnounce, VersusAnnouncementsPlayFromTheSystemVoiceBank) {
    writeData("/spec_win/sound/CV_SYTM.rarc", std::vector<std::uint8_t>(32, 7));
    const RRef<RMemBlock> read = hosts_.loadSystemVoiceBank();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->size(), 32u);
    hosts_.announce(8);
    EXPECT_TRUE(sound_.plays.empty()) << "no stage mode";
    begin(1);
    hosts_.announce(9);
    EXPECT_TRUE(sound_.plays.empty()) << "a quest keeps no system voices";
    mode_->finish();
    LGameMode_stage& versus = begin(12);
    ASSERT_NE(versus.systemVoiceBank(), nullptr);
    hosts_.announce(8);
    hosts_.announce(4);
    EXPECT_EQ(sound_.plays, (std::vector<std::array<int, 3>>{{0, 8, 7}, {0, 4, 7}}));
    versus.finish();
    hosts_.announce(1);
    EXPECT_EQ(sound_.plays.size(), 2u) << "released at the finish";
}

// Without the bank in the game data a versus stage keeps none and announces nothing.
TEST_F(StageAppHostsAnnounce, AMissingBankAnnouncesNothing) {
    EXPECT_EQ(hosts_.loadSystemVoiceBank(), nullptr);
    LGameMode_stage& versus = begin(12);
    EXPECT_EQ(versus.systemVoiceBank(), nullptr);
    hosts_.announce(8);
    EXPECT_TRUE(sound_.plays.empty());
    versus.finish();
}

}  // namespace
