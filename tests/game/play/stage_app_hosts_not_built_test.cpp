// The application's stage hosts answer every operation; those whose subsystem is not built yet
// must say so when called, never do nothing unseen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/util/not_built.h"
#include "game/play/stage_app_hosts.h"

namespace {

TEST(StageAppHostsNotBuilt, MissingOperationsReportThemselves) {
    LStageAppHosts hosts{nullptr};
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"LStageAppHosts::waitSync (online play)", [&] { hosts.waitSync(1); }},
        {"LStageAppHosts::stopVoices (character voices)", [&] { hosts.stopVoices(); }},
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
    EXPECT_FALSE(hosts.menuConfirmPressed()) << "no input, no confirmation";
    const char* pictures = "LStageAppHosts::showQuestMessage (quest-message pictures)";
    const int before = notBuiltCalls(pictures);
    EXPECT_NE(hosts.showQuestMessage(0, false), nullptr) << "a message, empty without pictures";
    EXPECT_EQ(notBuiltCalls(pictures), before);
}

}  // namespace
