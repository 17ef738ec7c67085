// The shipped program's own start-up, not a test harness's: once it is complete, every character
// service, every effect hook of the stage world and every host and service of stage play is
// installed, and so are online play's session record and network scenes. A service only a
// harness installs (the lock-on marker was one) leaves the program with its do-nothing default,
// which no fight test can see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "game/app/game_app.h"
#include "game/objects/character_services.h"
#include "game/objects/stage_world.h"
#include "game/play/netplay_wiring.h"
#include "game/play/stage_wiring.h"
#include "support/display_required.h"

namespace program_wiring_test {

bool gProbed = false;
std::vector<std::string> gMissing;
std::vector<std::string> gMissingNetplay;

void probe(GameApp& app, LNetplay& netplay) {
    gProbed = true;
    gMissing = missingStageWiring();
    gMissingNetplay = missingNetplayWiring(netplay);
    app.requestQuit();
}

// Outside the program's start-up (a bare world, the services put back to their defaults) the
// check names what is missing: it sees the defaults it is there to catch.
TEST(ProgramWiring, TheCheckNamesWhatABareProcessLacks) {
    LStageWorld world;
    resetCharacterServices();
    const std::vector<std::string> missing = missingStageWiring();
    for (const char* name :
         {"character service spawnLockOnMarker", "character service leaveWorld",
          "16 silent effect hooks", "action services", "stage mode services", "stage host"}) {
        EXPECT_NE(std::find(missing.begin(), missing.end(), name), missing.end()) << name;
    }
}

TEST(ProgramWiring, StartUpInstallsEveryServiceStagePlayUses) {
    if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setStartupProbeForTesting(probe);
    const int status = programEntry();
    setStartupProbeForTesting(nullptr);
    ASSERT_TRUE(gProbed) << "the start-up never completed (status " << status << ")";
    EXPECT_TRUE(gMissing.empty()) << ::testing::PrintToString(gMissing);
    EXPECT_TRUE(gMissingNetplay.empty()) << ::testing::PrintToString(gMissingNetplay);
    EXPECT_EQ(status, kExitOk);
}

}  // namespace program_wiring_test
