// The stage mode's services as the running application answers them for the heads-up display:
// the panels shown through the application's HUD groups, the quest alert armed on its quest
// line, and its world as the overhead gauges' scene root.
#include <gtest/gtest.h>

#include <optional>

#include "game/anime/anime_sets.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/game_app_fixture.h"
#include "game/hud/hud_quest_info.h"
#include "game/hud/hud_tasks.h"
#include "game/hud/hud_test_support.h"
#include "game/play/app_netplay.h"
#include "game/play/quest_message_layers.h"
#include "game/play/stage_app_hosts.h"
#include "hud_probe.h"
#include "tools/content/rani_writer.h"

namespace {

// The recording stage, but with the HUD tasks the stage play service makes.
class StageWithHud : public game_app_test::RecordingStage {
public:
    using RecordingStage::RecordingStage;
    std::unique_ptr<LBgTask> createHudTask(LHudTask task) override {
        return createStageHudTask(task);
    }
};

class StageAppHostsHudTest : public game_app_test::GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped()) return;
        LAppServices services;
        services.stage = &stage_;
        app_->setServices(services);
        start();
        app_->buildStageHud();
        app_->resetStageHud();
        netplay_.emplace(app_.get());
        hosts_.emplace(app_.get(), *netplay_);
        hosts_->install();
    }
    void TearDown() override {
        if (hosts_) hosts_->uninstall();
        if (app_) app_->releaseStageHud();
        GameAppTest::TearDown();
    }

    StageWithHud stage_{journal_};
    std::optional<LAppNetplay> netplay_;
    std::optional<LStageAppHosts> hosts_;
};

}  // namespace

TEST_F(StageAppHostsHudTest, PanelsAlertAndSceneRootGoToTheApplication) {
    LBgTask* info = app_->hudTask(LHudTask::QuestInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(probeQuestLine(info).visible);
    EXPECT_FALSE(probeOwnGauge(app_->hudTask(LHudTask::GaugeSelf)).visible);

    stageModeServices().showHudPanels(true);
    EXPECT_TRUE(probeQuestLine(info).visible);
    EXPECT_TRUE(probeOwnGauge(app_->hudTask(LHudTask::GaugeSelf)).visible);
    stageModeServices().showHudPanels(false);
    EXPECT_FALSE(probeQuestLine(info).visible);

    EXPECT_FALSE(probeQuestLine(info).alertArmed);
    stageModeServices().armTargetAlert();
    EXPECT_TRUE(probeQuestLine(info).alertArmed);

    EXPECT_EQ(stageModeServices().sceneRoot().get(), static_cast<RNode*>(app_->world()));
}

namespace {

// A picture file of `steps` steps of width x height, step k of animation 0 showing frame k, each
// frame one flat grey of its own.
std::vector<std::uint8_t> stepsFile(std::uint16_t steps, std::uint16_t width, std::uint16_t height,
                                    int firstShade) {
    RaniSpec spec;
    spec.width = width;
    spec.height = height;
    spec.format = 2;  // bytes red, green, blue, alpha
    spec.animations.resize(1);
    const std::size_t bytes = std::size_t(width) * height * 4;
    const auto half = [](std::uint16_t size) { return std::int16_t(-(size / 2)); };
    for (std::uint16_t k = 0; k < steps; ++k) {
        spec.images.push_back(
            {2, width, height,
             std::vector<std::uint8_t>(bytes, std::uint8_t(firstShade + 20 * k))});
        spec.parts.push_back({0, 0, half(width), half(height), width, height});
        spec.frames.push_back({k, 1, 1, {k}});
        spec.animations[0].frameIds.push_back(k);
    }
    return writeRani(spec);
}

// A quest-target picture of twelve 4 x 4 steps.
std::vector<std::uint8_t> questTargetFile() {
    return stepsFile(12, 4, 4, 0);
}

}  // namespace

// The application builds the HUD before a stage mode installs its host: the quest line still
// takes the application's language for its counters' places and its target picture, whose step
// then names the quest's target kind.
TEST_F(StageAppHostsHudTest, QuestLineTakesTheApplicationsLanguage) {
    writeData("/spec_win/lang_jp/misc/quest_target.rani", questTargetFile());
    app_->releaseStageHud();
    app_->setLanguage(GameApp::kLanguageJapanese);
    app_->buildStageHud();
    const auto* info = dynamic_cast<LBgTask_questInfo*>(app_->hudTask(LHudTask::QuestInfo));
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->enemyCountText().position().x, 293.0f);
    EXPECT_FLOAT_EQ(info->defeatCountText().position().x, 155.0f);
    const LRaniLayer8888& picture = info->targetPicture();
    ASSERT_TRUE(picture.rani()) << "the Japanese picture is read";
    EXPECT_EQ(picture.screenId(), 0);
    EXPECT_EQ(picture.priority(), 6);
    EXPECT_EQ(picture.userValue, 100);
    EXPECT_FLOAT_EQ(picture.pixelScale(), 3.0f);
    EXPECT_FLOAT_EQ(picture.position().x, 324.0f);
    EXPECT_FLOAT_EQ(picture.position().y, 23.0f);
    EXPECT_FALSE(picture.visible());

    TestHudHost stage;
    stage.stage = true;
    stage.quest.areaKind = 1;
    stage.quest.defeatTarget = 5;
    setHudHost(&stage);
    app_->hudTask(LHudTask::QuestInfo)->setVisible(true);
    app_->hudTask(LHudTask::QuestInfo)->update();
    EXPECT_TRUE(picture.visible());
    EXPECT_FLOAT_EQ(picture.time, 2.0f);
    EXPECT_EQ(picture.shownFrame(), 2) << "defeat a number of enemies";
    stage.play = 12;  // versus: the picture hides
    app_->hudTask(LHudTask::QuestInfo)->setVisible(true);
    EXPECT_FALSE(picture.visible());
    setHudHost(nullptr);

    app_->releaseStageHud();
    app_->setLanguage(GameApp::kLanguageEnglish);
    app_->buildStageHud();
    const auto* english = dynamic_cast<LBgTask_questInfo*>(app_->hudTask(LHudTask::QuestInfo));
    EXPECT_FLOAT_EQ(english->enemyCountText().position().x, 288.0f);
    EXPECT_FLOAT_EQ(english->defeatCountText().position().x, 172.0f);
    EXPECT_FALSE(english->targetPicture().rani()) << "no English file: the picture stays empty";
}

namespace {

// The quest messages' pictures: nine 6 x 4 steps.
std::vector<std::uint8_t> questMessageFile() {
    return stepsFile(9, 6, 4, 40);
}

}  // namespace

// A failure or time-over message waits for a button before the retry question, so it must be
// seen: the picture of its kind, from the shared messages of the application's language, at the
// middle of the upper screen at a third of its size, over a half-dark veil of the whole screen;
// dropping it takes both away. A message without a backdrop (a clear) has no veil.
TEST_F(StageAppHostsHudTest, AQuestMessageShowsItsPictureOverAVeil) {
    writeData("/spec_win/lang_jp/misc/quest_hyouji.rani", questMessageFile());
    LCharaResourceCache cache(nullptr, nullptr);
    cache.loadSharedAnimations();
    hosts_->uninstall();
    LStageAppHosts hosts(app_.get(), *netplay_, nullptr, &cache);
    app_->setLanguage(GameApp::kLanguageJapanese);

    std::unique_ptr<LQuestMessagePictures> shown = hosts.showQuestMessage(8, true);
    const auto* layers = dynamic_cast<const LQuestMessageLayers*>(shown.get());
    ASSERT_NE(layers, nullptr);
    ASSERT_TRUE(layers->veil());
    const LAnimeSprite& veil = *layers->veil();
    EXPECT_TRUE(veil.isVisible());
    EXPECT_FLOAT_EQ(veil.vertexColor()[3], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(veil.vertexColor()[0], 0.0f);
    // The veil's picture, whatever its size on the sheet, is stretched over the whole display.
    const AnimeSetFrame* picture = lookupAnimeFrame(veil.animeId, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->width * veil.scaleX(), 400.0f);
    EXPECT_FLOAT_EQ(picture->height * veil.scaleY(), 240.0f);
    EXPECT_FLOAT_EQ(veil.x(), 0.0f);
    EXPECT_FLOAT_EQ(veil.y(), 0.0f);
    ASSERT_TRUE(layers->message());
    LRaniLayer8888& message = *layers->message();
    // The layers step each frame; a streamed picture shows once its image is read.
    for (int i = 0; i < 10 && message.shownFrame() != 8; ++i) message.step();
    EXPECT_EQ(message.screenId(), 0);
    EXPECT_EQ(message.shownFrame(), 8) << "time over";
    EXPECT_FLOAT_EQ(message.position().x, 200.0f);
    EXPECT_FLOAT_EQ(message.position().y, 112.0f);
    EXPECT_FLOAT_EQ(message.scale().x, 1.0f / 3);
    EXPECT_FLOAT_EQ(message.scale().y, 1.0f / 3);
    EXPECT_TRUE(message.part(0)->isVisible());

    const std::unique_ptr<LQuestMessagePictures> clear = hosts.showQuestMessage(0, false);
    const auto* clearLayers = dynamic_cast<const LQuestMessageLayers*>(clear.get());
    ASSERT_NE(clearLayers, nullptr);
    EXPECT_FALSE(clearLayers->veil());
    for (int i = 0; i < 10 && clearLayers->message()->shownFrame() != 0; ++i)
        clearLayers->message()->step();
    EXPECT_EQ(clearLayers->message()->shownFrame(), 0) << "quest clear";
    EXPECT_EQ(message.shownFrame(), 8) << "each message keeps its own picture";

    app_->setLanguage(GameApp::kLanguageEnglish);
    const std::unique_ptr<LQuestMessagePictures> english = hosts.showQuestMessage(1, true);
    EXPECT_FALSE(dynamic_cast<const LQuestMessageLayers&>(*english).message())
        << "no English file: the veil alone";
    cache.unloadSharedAnimations();
    hosts_->install();
}
