#include "game/stage/stage_object_presentation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/app/silent_sound_stand_in.h"
#include "game/objects/character.h"
#include "game/objects/item.h"
#include "game/objects/landing_sounds.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_test_support.h"

namespace {

// The game's sound as the presentation reaches it, keeping what was asked for.
class RecordingSound final : public LSilentSoundStandIn {
public:
    std::vector<int> effects;
    std::vector<int> stopped;
    std::vector<std::array<int, 3>> voices;  // row, kind, owner
    void playSoundEffect(int id) override { effects.push_back(id); }
    void stopSoundEffect(int id) override { stopped.push_back(id); }
    void playCharacterVoice(int row, int kind, int owner) override {
        voices.push_back({row, kind, owner});
    }
};

class StageObjectPresentationTest : public ObjectTest {
protected:
    void SetUp() override { setObjectPresentation(&presentation_); }
    void TearDown() override {
        setObjectPresentation(nullptr);
        ObjectTest::TearDown();
    }
    LCharacter& character(int typeId) {
        LCharacter* c =
            asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, "chara")));
        c->typeId = std::uint16_t(typeId);
        c->hp = 100;
        return *c;
    }

    RecordingSound sound_;
    LStageObjectPresentation presentation_{nullptr, &sound_};
};

// The shipped presentation once played nothing: landings, pick-ups and animation cues were
// silent in the game.
TEST_F(StageObjectPresentationTest, LandingsPickUpsAndFrameCuesReachTheGameSound) {
    playLandingSound(character(22));
    EXPECT_EQ(sound_.effects, std::vector<int>{43});

    LCharacter& picker = character(1);
    picker.team = 0;
    auto* item = static_cast<LItem*>(lookupObject(spawnItem(1, 0, 0, 0)));
    ASSERT_NE(item, nullptr);
    item->currentTeam = 5;
    item->records[0].pushPartner = picker.handle;
    itemPickup(*item);
    EXPECT_EQ(sound_.effects.back(), 10) << "the pick-up sound";

    LCharacter& speaker = character(3);
    sound_.effects.clear();
    presentation_.playFrameSoundCue(speaker, 0, 17);
    presentation_.playFrameSoundCue(speaker, 2, 5);
    presentation_.playFrameSoundCue(speaker, 1, 6);  // other kinds play nothing
    presentation_.playFrameSoundCue(speaker, 0, 0);  // cue id 0 plays nothing
    EXPECT_EQ(sound_.effects, std::vector<int>{17});
    ASSERT_EQ(sound_.voices.size(), 1u);
    EXPECT_EQ(sound_.voices[0], (std::array<int, 3>{3, 5, int(speaker.handle)}));
}

// An effect that ends stops the sound it started through the presentation.
TEST_F(StageObjectPresentationTest, StoppedSoundsReachTheGameSound) {
    objectPresentation().stopSoundEffect(31);
    EXPECT_EQ(sound_.stopped, std::vector<int>{31});
}

}  // namespace
