// The objects' sounds as the shipped game plays them: a started application with its own game
// sound over a sound system on the null audio engine, the sample root's effect bank, and the
// stage wiring's presentation. Landings, item pick-ups and animation-frame cues must start the
// effect's sound on an effect channel of the sound system. The same wiring hands the stage
// camera's presets to the application's world camera.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <mutex>

#include "engine/scene/camera_node.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/sound_test_support.h"
#include "engine/sound/voice.h"
#include "game/app/game_app_fixture.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/item.h"
#include "game/objects/landing_sounds.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/play/app_netplay.h"
#include "game/play/stage_wiring.h"
#include "game/stage/stage_camera.h"
#include "tools/content/sample_sound_content.h"

namespace {

constexpr int kFirstEffectChannel = 8, kEffectChannels = 8;
constexpr int kSlimeLanding = 43, kItemPickUp = 10, kCueEffect = 17;

class StageWiringSound : public game_app_test::GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const SampleContentFile& file : sampleSoundContent()) writeData(file.path, file.bytes);
        startSound();
        start();
        netplay_ = std::make_unique<LAppNetplay>(app_.get());
        wiring_ = std::make_unique<LStageWiring>(*app_, initial_->charaCache, *netplay_);
    }
    void TearDown() override {
        wiring_.reset();
        GameAppTest::TearDown();
        stopNullSound(sound_);
    }
    void startSound() { startNullSound(sound_, voices_); }

    // Whether an effect channel of the sound system was given the effect's sound.
    bool effectStarted(int id) {
        const RRef<RSoundData>& wanted = initial_->sound.player().effectSound(id);
        if (!wanted) return false;
        std::lock_guard guard(sound_.lock());
        for (int ch = kFirstEffectChannel; ch < kFirstEffectChannel + kEffectChannels; ++ch)
            if (const RVoice* v = sound_.voiceOnChannel(ch); v && v->sound() == wanted) return true;
        return false;
    }
    LCharacter& character(int typeId) {
        LCharacter* c =
            asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, "chara")));
        c->typeId = std::uint16_t(typeId);
        c->hp = 100;
        return *c;
    }

    RSoundSystem sound_;
    std::array<RVoice, 16> voices_;
    std::unique_ptr<LAppNetplay> netplay_;
    std::unique_ptr<LStageWiring> wiring_;
};

TEST_F(StageWiringSound, LandingsPickUpsAndFrameCuesPlayOnTheSoundSystem) {
    ASSERT_TRUE(initial_->sound.player().effectSound(kSlimeLanding)) << "the bank is read";
    EXPECT_FALSE(effectStarted(kSlimeLanding));
    playLandingSound(character(22));
    EXPECT_TRUE(effectStarted(kSlimeLanding)) << "the slime's landing";

    LCharacter& picker = character(1);
    picker.team = 0;
    auto* item = static_cast<LItem*>(lookupObject(spawnItem(1, 0, 0, 0)));
    ASSERT_NE(item, nullptr);
    item->currentTeam = 5;
    item->records[0].pushPartner = picker.handle;
    itemPickup(*item);
    EXPECT_TRUE(effectStarted(kItemPickUp)) << "the pick-up";

    objectPresentation().playFrameSoundCue(picker, 0, kCueEffect);
    EXPECT_TRUE(effectStarted(kCueEffect)) << "an animation frame's cue";
}

// A new preset sets the world camera up again: back at its preset distance on the axis.
TEST_F(StageWiringSound, TheStageCameraPresetSetsUpTheWorldCamera) {
    RCameraNode* camera = app_->worldCamera();
    ASSERT_NE(camera, nullptr);
    camera->position = {5, 5, 5};
    stageCamera().setMode(2);
    EXPECT_EQ(camera->position, (RVec3{0, 0, 14}));
    camera->position = {5, 5, 5};
    stageCamera().setMode(2);  // already current: nothing happens
    EXPECT_EQ(camera->position, (RVec3{5, 5, 5}));
}

}  // namespace
