#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "event_host_test_support.h"
#include "game/events/event_sample_sequences.h"
#include "game/ui/bustup_layer.h"
#include "game/ui/layer_behavior.h"
#include "support/menu_sounds_stand_in.h"

namespace {

class EventHostPortraits : public ::testing::Test {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    void SetUp() override { setStageCommandHost(&commands); }
    void TearDown() override {
        setStageCommandHost(nullptr);
        if (bustupLayersExist()) releaseBustupLayers();
        deleteAllLayerBehaviors();
    }
    MusicHost commands;
    MenuSoundsStandIn menuSounds;  // the message window's cursor sounds
    TestEventHost host;
    LEventSequences seq{host};
};

// The sample stage's start sequence on the stage's own host: its portrait shows while it runs
// and the layers it made are gone after it.
TEST_F(EventHostPortraits, SampleStartSequenceShowsItsPortraitAndCleansUp) {
    seq.start(&kStage1StartSequence, {});
    ASSERT_TRUE(bustupLayersExist());
    bool portraitShown = false;
    for (int n = 0; n < 2000 && seq.running(); ++n) {
        seq.step();
        if (const LBustupLayer* guide = bustupLayer(kGuidePortraitSlot);
            guide && guide->picture() == 1)
            portraitShown = true;
        host.updateMessageWindow({0, n % 3 == 0 ? KEY_A : 0u});
    }
    EXPECT_FALSE(seq.running());
    EXPECT_TRUE(portraitShown);
    EXPECT_FALSE(bustupLayersExist());
    EXPECT_FALSE(host.messageWindow().isOpen());
}

}  // namespace
