// The application's stage hosts answer every operation; those whose subsystem is not built yet
// must say so when called, never do nothing unseen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/util/not_built.h"
#include "game/app/app_services.h"
#include "game/app/game_app.h"
#include "game/play/stage_app_hosts.h"
#include "support/app_stand_ins.h"

namespace {

TEST(StageAppHostsNotBuilt, MissingOperationsReportThemselves) {
    LStageAppHosts hosts{nullptr};
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"LStageAppHosts::waitSync (online play)", [&] { hosts.waitSync(1); }},
        {"LStageAppHosts::announce (system voice bank)", [&] { hosts.announce(1); }},
    };
    for (const Case& k : cases) {
        const int before = notBuiltCalls(k.name);
        k.call();
        EXPECT_EQ(notBuiltCalls(k.name), before + 1) << k.name;
    }
}

// What is built is answered for real, without a report.
TEST(StageAppHostsNotBuilt, BuiltOperationsAnswerForReal) {
    LStageAppHosts hosts{nullptr};
    EXPECT_EQ(hosts.sharedRandomSeed(), 0) << "offline, without an application";
    const char* pictures = "LStageAppHosts::showQuestMessage (quest-message pictures)";
    const int before = notBuiltCalls(pictures);
    EXPECT_NE(hosts.showQuestMessage(0, false), nullptr) << "a message, empty without pictures";
    EXPECT_EQ(notBuiltCalls(pictures), before);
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
    LStageAppHosts hosts(&app);
    const char* report = "LStageAppHosts::stopVoices (character voices)";
    const int before = notBuiltCalls(report);
    hosts.stopVoices();
    EXPECT_EQ(sound.fades, std::vector<int>{1});
    EXPECT_EQ(notBuiltCalls(report), before);
    LStageAppHosts alone{nullptr};
    alone.stopVoices();
    EXPECT_EQ(sound.fades.size(), 1u);
}

}  // namespace
