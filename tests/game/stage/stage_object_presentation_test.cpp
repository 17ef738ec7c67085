#include "game/stage/stage_object_presentation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/scene_gl_fixture.h"
#include "engine/scene/world_node.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/objects/character.h"
#include "game/objects/item.h"
#include "game/objects/landing_sounds.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_test_support.h"
#include "game/stage/stage_action_services.h"
#include "support/app_stand_ins.h"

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

// A sprite node of the presentation drawn alone through a world: a white square over black in the
// middle of a 64 x 64 frame.
class StageSpriteDrawTest : public SceneGlTest {
protected:
    using Pixels = std::vector<std::uint8_t>;
    static constexpr int kSize = 64;

    StageSpriteDrawTest() : SceneGlTest(kSize, kSize) {}
    void SetUp() override {
        SceneGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        buildVertexFormats();
        world_ = makeRef<RWorldNode>();
        camera_ = makeRef<RCameraNode>(RCameraNode::kPerspective);
        camera_->setViewport(kSize, kSize);
        camera_->position = {0, 0, 3};
        camera_->markDirty();
        camera_->setTarget({0, 0, 0});
        world_->setCamera(camera_);
        presentation_ = std::make_unique<LStageObjectPresentation>(world_.get(), nullptr);
    }
    void TearDown() override {
        presentation_.reset();
        world_ = nullptr;
        camera_ = nullptr;
        if (GlTestContext::get()) releaseVertexFormats();
        SceneGlTest::TearDown();
    }

    // One frame of the world over black, read back.
    // A translucent draw leaves depth writes off, and the clear writes depth only with them on.
    Pixels drawFrame() {
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world_->advance(1);
        world_->draw();
        world_->afterDraw();
        Pixels rgba(std::size_t(kSize) * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // One frame of a node showing the sprite in the draw-mode word.
    Pixels drawSprite(std::uint32_t drawMode) {
        std::unique_ptr<LDisplayNode> node = presentation_->createMeshNode();
        node->showSprite(context_.whiteTexture(), 1, 1, 0, 0);
        node->setBlend(1, {1, 1, 1, 1});
        node->setDrawMode(drawMode);
        return drawFrame();
    }

    RRef<RWorldNode> world_;
    RRef<RCameraNode> camera_;
    std::unique_ptr<LStageObjectPresentation> presentation_;
};

// Effects name draw mode 4 and a few 0 or 2: the image shows, and none of the scene's debugging
// views (an orange wireframe over the image or in its place, a bounding box) is ever drawn; 7
// and 6 (the bounds alone) draw nothing. Given the engine's draw modes as they are, every effect
// wore a wireframe; never given them, a word of 7 still drew.
TEST_F(StageSpriteDrawTest, DrawModeWordsShowTheImageWithoutDebuggingViews) {
    struct Case {
        std::uint32_t word;
        bool shown;
    };
    const Case cases[] = {{0, true}, {1, true},  {2, true},  {3, true}, {4, true},
                          {5, true}, {6, false}, {7, false}, {12, true}};
    for (const Case& c : cases) {
        const Pixels rgba = drawSprite(c.word);
        int lit = 0, coloured = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            if (rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200) ++lit;
            if (rgba[i] != rgba[i + 1] || rgba[i + 1] != rgba[i + 2]) ++coloured;
        }
        EXPECT_EQ(coloured, 0) << c.word;
        if (c.shown)
            EXPECT_GT(lit, 100) << c.word;
        else
            EXPECT_EQ(lit, 0) << c.word;
    }
}

// A defeated body (its image a white square, drawn additively as the defeat's blend mode asks)
// fades out: from the fade's midpoint the node adds the colour (f, f, f, 1 - f) and multiplies its
// alpha, so the square clears to the background by the last step. Without the node's change the
// colour went unused: the body stayed whole until it vanished at once.
TEST_F(StageSpriteDrawTest, ADefeatedBodyFadesOutFromItsMidpoint) {
    LStageWorld world;
    LStageActionServices actions;
    actions.install();
    setObjectPresentation(presentation_.get());
    LCharacter* c =
        asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, "fading")));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->meshNode, nullptr);
    c->hp = 0;
    c->contactFlags |= kContactOnGround;
    c->meshNode->showSprite(context_.whiteTexture(), 1, 1, 0, 0);
    setDefeatedAction(*c);
    // The brightest pixel of the frame after step t, as the move passes blend and colour on.
    std::vector<int> brightest(61, 0);
    for (int t = 0; t <= 59; ++t) {
        commonActionHandler(*c);
        c->meshNode->setBlend(c->blendMode, c->colour);
        const Pixels rgba = drawFrame();
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            brightest[t] = std::max<int>(brightest[t], rgba[i]);
    }
    EXPECT_GT(brightest[29], 240) << "whole before the midpoint";
    struct Case {
        int step;
        float alpha;  // 1 - f
    };
    for (const Case k : {Case{30, 0.5f}, Case{40, 1 - 40 / 60.0f}, Case{50, 1 - 50 / 60.0f},
                         Case{59, 1 - 59 / 60.0f}})
        EXPECT_NEAR(brightest[k.step], 255 * k.alpha, 8) << "step " << k.step;
    EXPECT_LT(brightest[59], 12) << "all but gone at the last step";
    setObjectPresentation(nullptr);
    actions.uninstall();
    world.release();
}

}  // namespace
