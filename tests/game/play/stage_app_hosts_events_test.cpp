// The application's stage hosts as event sequences use them: the sequence calls reach the stage
// mode that runs them, and the message window reads the menu port.
#include "game/play/app_netplay.h"
#include "game/play/stage_app_hosts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/files/test_data_root.h"
#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "game/app/map_loader.h"
#include "game/events/event_sample_sequences.h"
#include "game/events/event_sequence.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_test_support.h"
#include "support/held_keys_input.h"

namespace {

class StageAppHostsEvents : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        stageCommands().clear();
        stageLock() = 0;
        hosts.install();
    }
    void TearDown() override {
        if (mode) mode->finish();
        mode.reset();
        hosts.uninstall();
        stageCommands().clear();
        stageLock() = 0;
        StageTest::TearDown();
    }
    void inputStep(RInputManager& input) {
        input.poll();
        input.update();
    }

    LAppNetplay netplay{nullptr};
    LStageAppHosts hosts{nullptr, netplay};
    std::unique_ptr<LGameMode_stage> mode;
};

constexpr LEventInstruction kLine[] = {
    {59, {kEventTextStage1LineJa, kEventTextStage1LineEn}}, {61}, {81, {0}}};
const LEventSequence kLineSequence{kLine};

// Without a stage mode nothing runs; with one, the sequence starts, runs and is ended there.
TEST_F(StageAppHostsEvents, SequencesRunInTheStageMode) {
    hosts.startEventSequence(&kLineSequence, {});
    EXPECT_FALSE(hosts.eventSequenceRunning());
    mode = std::make_unique<LGameMode_stage>(1);
    mode->start();
    hosts.startEventSequence(&kLineSequence, {});
    EXPECT_TRUE(hosts.eventSequenceRunning());
    EXPECT_TRUE(mode->eventSequenceRunning());
    hosts.endEventSequence();
    EXPECT_FALSE(mode->eventSequenceRunning());
    EXPECT_FALSE(hosts.eventSequenceRunning());
}

// Port 0's keys, held and newly pressed; no keys without an input manager or a pad on the port.
TEST_F(StageAppHostsEvents, MenuKeysComeFromPortZero) {
    EXPECT_EQ(hosts.menuKeys().held, 0u);
    RInputManager input;
    input.setStarted(true);
    EXPECT_EQ(hosts.menuKeys().held, 0u);
    HeldKeysInput pad;
    input.setPortInput(0, &pad);
    pad.keys = KEY_A | KEY_R;
    inputStep(input);
    EXPECT_EQ(hosts.menuKeys().held, KEY_A | KEY_R);
    EXPECT_EQ(hosts.menuKeys().pressed, KEY_A | KEY_R);
    pad.keys = KEY_A | KEY_L;
    inputStep(input);
    EXPECT_EQ(hosts.menuKeys().held, KEY_A | KEY_L);
    EXPECT_EQ(hosts.menuKeys().pressed, KEY_L);
    input.setPortInput(0, nullptr);
}

}  // namespace

// The change-map command's load reads the map settings first, with or without a map to load.
TEST(StageAppHosts, MapLoadsReadTheMapSettingsFirst) {
    TestDataRoot root("StageAppHosts.MapLoadsReadTheMapSettingsFirst");
    ASSERT_TRUE(root.start());
    const std::string text = "{\"forceTextureFilter\": 1}";
    root.write("/spec_win/map/map_setting.json",
               std::vector<std::uint8_t>(text.begin(), text.end()));
    RRef<RNode> scene = makeRef<RNode>();
    LMapLoader maps(scene.get());
    LAppNetplay netplay(nullptr);
    LStageAppHosts hosts(nullptr, netplay, &maps);
    ASSERT_EQ(maps.forcedFilter(), LMapLoader::kKeepFilters);
    hosts.beginMapLoad(nullptr);
    EXPECT_EQ(maps.forcedFilter(), 1);
    EXPECT_TRUE(hosts.mapLoadFinished());
}
