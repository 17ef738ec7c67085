#include <gtest/gtest.h>

#include <map>

#include "game/anime/anime_sets.h"
#include "game/app/game_mode_table.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"
#include "game_app_fixture.h"

namespace game_app_test {
namespace {

bool contains(const Journal& journal, const std::string& call) {
    return std::find(journal.begin(), journal.end(), call) != journal.end();
}

// What one game mode leaves in the objects' world (objects, reused slots, hits, frame boxes)
// is gone when the next one starts.
TEST_F(GameAppTest, NothingOfTheWorldCarriesIntoTheNextMode) {
    start();
    stageWorld().release();
    const std::uint64_t empty = stageWorld().stateHash();
    app_->resetGameWorld();
    for (int i = 0; i < 3; ++i) {
        killObject(lookupObject(createObject(ObjectKind::Hit, nullptr, nullptr)));
        purgeDeadObjects();
    }
    createObject(ObjectKind::Character, nullptr, nullptr);
    stageWorld().hits.attackStaging.owner = 1;
    addAttackBox();
    stageWorld().frameBoxes.list(2).count = 1;
    ASSERT_NE(stageWorld().stateHash(), empty);
    app_->releaseGameWorld();
    app_->resetGameWorld();
    EXPECT_EQ(stageWorld().objects.liveCount, 0);
    EXPECT_EQ(stageWorld().objects.generations[0], 0u);
    EXPECT_EQ(stageWorld().stateHash(), empty);
}

// A game mode is made on a world already reset (what its construction puts there stays) and
// the world is released only once the mode is gone.
class WorldMakingModes : public RecordingModes {
public:
    using RecordingModes::RecordingModes;
    std::unique_ptr<LGameMode> createGameMode(int id) override {
        hudWhenMade = app->hudActive();
        made = createObject(ObjectKind::Hit, nullptr, nullptr);
        return RecordingModes::createGameMode(id);
    }
    const GameApp* app = nullptr;
    bool hudWhenMade = false;
    ObjectHandle made = 0;
};

TEST_F(GameAppTest, ModeIsMadeOnAFreshWorldAndOutlivesNoneOfIt) {
    WorldMakingModes modes(journal_);
    modes.app = app_.get();
    app_->setServices({nullptr, nullptr, &modes});
    start();
    createObject(ObjectKind::Hit, nullptr, nullptr);  // left over before mode 0
    frame(1.0);
    ASSERT_EQ(app_->currentModeId(), 0);
    EXPECT_TRUE(modes.hudWhenMade);
    EXPECT_EQ(stageWorld().objects.liveCount, 1)
        << "the leftover went, the mode's own object stayed";
    EXPECT_NE(lookupObject(modes.made), nullptr);
    modes.last->done = true;
    frame(1.0);
    EXPECT_EQ(stageWorld().objects.liveCount, 0);
    EXPECT_FALSE(app_->hudActive());
    // The application outlives these modes: its tear-down reaches the fixture's.
    app_->setServices({nullptr, nullptr, &modes_});
}

TEST_F(GameAppTest, FirstPreFrameStartsModeZero) {
    start();
    EXPECT_FALSE(currentGameMode());
    frame(1.0);
    EXPECT_EQ(app_->currentModeId(), 0);
    EXPECT_EQ(app_->nextModeId(), GameApp::kNoMode);
    ASSERT_TRUE(currentGameMode());
    EXPECT_EQ(currentGameMode()->modeId, 0);
    EXPECT_EQ(journal_.at(2), "mode0.start") << "started in the pre-frame, before the steps";
    // The mode names itself in the application's language.
    app_->setLanguage(GameApp::kLanguageJapanese);
    EXPECT_EQ(currentGameMode()->displayName(), kGameModeTable[0].japaneseName);
    app_->setLanguage(GameApp::kLanguageEnglish);
    EXPECT_EQ(currentGameMode()->displayName(), kGameModeTable[0].englishName);
}

// With the release delay of 1 the next mode starts at the third pre-frame after the step in
// which the old one finished; nothing requested gives mode 0.
TEST_F(GameAppTest, FinishedModeIsFollowedAfterTheDelay) {
    start();
    frame(1.0);
    modes_.last->done = true;
    frame(1.0);  // the step finishes mode 0
    EXPECT_EQ(app_->currentModeId(), GameApp::kNoMode);
    EXPECT_EQ(app_->previousModeId(), 0);
    EXPECT_EQ(app_->nextModeId(), 0);
    EXPECT_EQ(app_->startDelay(), 2);
    EXPECT_FALSE(currentGameMode());
    const Journal ended = {"mode0.finish", "mode0.deleted"};
    EXPECT_TRUE(std::search(journal_.begin(), journal_.end(), ended.begin(), ended.end()) !=
                journal_.end());
    frame(1.0);
    frame(1.0);
    EXPECT_EQ(app_->currentModeId(), GameApp::kNoMode);
    frame(1.0);
    EXPECT_EQ(app_->currentModeId(), 0);
}

TEST_F(GameAppTest, StageRequestHandsTheStageOver) {
    start();
    frame(1.0);
    app_->requestGameMode(3, 77);
    EXPECT_EQ(app_->nextStage(), 0) << "only the stage mode keeps a stage";
    app_->requestGameMode(8, 77);
    EXPECT_EQ(app_->nextModeId(), 8);
    EXPECT_EQ(app_->nextStage(), 77);
    for (int i = 0; i < 4; ++i) frame(1.0);
    EXPECT_EQ(app_->currentModeId(), 8);
    EXPECT_EQ(app_->currentStage(), 77);
    EXPECT_EQ(app_->previousStage(), 0);
    EXPECT_EQ(app_->previousModeId(), 0);
}

TEST_F(GameAppTest, RequestsForUnknownModesAreIgnored) {
    start();
    frame(1.0);
    for (int id : {42, -1, 1000}) app_->requestGameMode(id, 0);
    EXPECT_EQ(app_->nextModeId(), GameApp::kNoMode);
    EXPECT_FALSE(currentGameMode()->finishRequested);
}

// A mode that cannot be made stays pending and is made at a later frame.
TEST_F(GameAppTest, FailedCreationIsRetried) {
    modes_.failures = 2;
    start();
    frame(1.0);
    frame(1.0);
    EXPECT_EQ(app_->currentModeId(), GameApp::kNoMode);
    EXPECT_EQ(app_->nextModeId(), 0);
    frame(1.0);
    EXPECT_EQ(app_->currentModeId(), 0);
}

TEST_F(GameAppTest, SubModeStackSuspendsAndResumesInOrder) {
    start();
    frame(1.0);
    auto first = std::make_unique<RecordingSubMode>(journal_, "a");
    auto second = std::make_unique<RecordingSubMode>(journal_, "b");
    RecordingSubMode* a = first.get();
    RecordingSubMode* b = second.get();
    journal_.clear();
    EXPECT_TRUE(app_->pushSubMode(std::move(first)));
    EXPECT_TRUE(app_->pushSubMode(std::move(second)));
    EXPECT_FALSE(app_->pushSubMode(nullptr));
    EXPECT_EQ(app_->subModeCount(), 2);
    EXPECT_EQ(journal_, (Journal{"mode0.suspend", "a.start", "a.suspend", "b.start"}));
    b->done = true;
    journal_.clear();
    frame(1.0);
    EXPECT_TRUE(contains(journal_, "b.finish"));
    EXPECT_TRUE(contains(journal_, "a.resume"));
    EXPECT_FALSE(contains(journal_, "mode0.resume"));
    EXPECT_EQ(app_->topSubMode(), a);
    a->done = true;
    journal_.clear();
    frame(1.0);
    const Journal closed = {"a.update", "a.finish", "a.deleted", "mode0.resume"};
    EXPECT_TRUE(std::search(journal_.begin(), journal_.end(), closed.begin(), closed.end()) !=
                journal_.end());
    EXPECT_EQ(app_->subModeCount(), 0);
}

// A request made under a dialog marks the dialog too; the mode ends only once the dialog has
// closed.
TEST_F(GameAppTest, RequestUnderADialogWaitsForTheDialog) {
    start();
    frame(1.0);
    app_->pushSubMode(std::make_unique<RecordingSubMode>(journal_, "dialog"));
    app_->requestGameMode(9, 0);
    EXPECT_TRUE(app_->topSubMode()->finishRequested);
    journal_.clear();
    frame(1.0);
    EXPECT_TRUE(contains(journal_, "dialog.finish"));
    EXPECT_FALSE(contains(journal_, "mode0.finish"));
    frame(1.0);
    EXPECT_TRUE(contains(journal_, "mode0.finish"));
    EXPECT_EQ(app_->previousModeId(), 0);
    EXPECT_EQ(app_->nextModeId(), 9);
}

// In online stage play the current mode keeps running under a dialog: each step updates it once
// more after the dialog (its answer ignored). The dialog is this machine's alone, so the step
// under it leaves the stage's status flags alone, as every other machine's step does.
TEST_F(GameAppTest, OnlineStagePlayUpdatesTheModeUnderADialog) {
    start();
    frame(1.0);
    ASSERT_TRUE(app_->pushSubMode(std::make_unique<RecordingSubMode>(journal_, "dialog")));
    modes_.last->done = true;  // an answer that would finish the mode
    const struct {
        int kind;
        bool stageMode;
        int modeUpdates;
    } cases[] = {{1, true, 1}, {0, true, 0}, {1, false, 0}, {2, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.stageMode);
        online_.kind = c.kind;
        stage_.stageMode = c.stageMode;
        stage_.statusFlagClears = 0;
        journal_.clear();
        frame(1.0);
        EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "mode0.update"), c.modeUpdates);
        EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "dialog.update"), 1);
        const Journal order = {"dialog.update", "mode0.update"};
        if (c.modeUpdates) {
            EXPECT_TRUE(std::search(journal_.begin(), journal_.end(), order.begin(), order.end()) !=
                        journal_.end());
        }
        EXPECT_EQ(stage_.statusFlagClears, 0);
        EXPECT_FALSE(contains(journal_, "mode0.finish"));
        EXPECT_EQ(app_->currentModeId(), 0);
    }
}

// The effect texture cache as the anime sets see it: a use count per texture id.
class CountingEffectTextures final : public LEffectTextureService {
public:
    RRef<RTexture> preloadEffectTexture(std::uint32_t id, bool bothLanguages) override {
        ++uses[id];
        ++(bothLanguages ? bothLanguageLoads : currentLanguageLoads);
        return nullptr;
    }
    RRef<RTexture> getEffectTexture(std::uint32_t, bool, std::int32_t) override { return {}; }
    void releaseEffectTextureUse(std::uint32_t id) override { --uses[id]; }
    std::int32_t language() const override { return 0; }
    bool onlinePlayActive() const override { return false; }
    int total() const {
        int n = 0;
        for (const auto& [id, count] : uses) n += count;
        return n;
    }
    std::map<std::uint32_t, int> uses;
    int bothLanguageLoads = 0, currentLanguageLoads = 0;
};

// The set-up loads the shared anime sets' textures for both languages, so a change of language
// needs no reload; a mode's own sets load for the current language only.
TEST_F(GameAppTest, SetUpPreloadsTheSharedAnimeSetsForBothLanguages) {
    CountingEffectTextures effects;
    setEffectTextureService(&effects);
    start();
    EXPECT_GT(effects.bothLanguageLoads, 0);
    EXPECT_EQ(effects.currentLanguageLoads, 0);
    frame(1.0);
    app_->requestGameMode(9, 0);
    for (int i = 0; i < 4; ++i) frame(1.0);
    ASSERT_EQ(app_->currentModeId(), 9);
    EXPECT_GT(effects.currentLanguageLoads, 0);
    app_->stop();
    setEffectTextureService(nullptr);
}

// Modes 9 and 10 share group 5: switching between them keeps its textures; the title (group 2)
// releases them and takes its own.
TEST_F(GameAppTest, AnimeSetGroupsSwitchBetweenModes) {
    CountingEffectTextures effects;
    setEffectTextureService(&effects);
    start();
    frame(1.0);  // mode 0, group 0
    auto switchTo = [&](int id) {
        app_->requestGameMode(id, 0);
        for (int i = 0; i < 4; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), id);
    };
    const int boot = effects.total();
    switchTo(9);
    const int group5 = effects.total() - boot;
    EXPECT_GT(group5, 0);
    switchTo(10);
    EXPECT_EQ(effects.total() - boot, group5) << "same group: nothing released or reloaded";
    switchTo(7);
    EXPECT_NE(effects.total() - boot, group5);
    app_->stop();
    setEffectTextureService(nullptr);
}

TEST(LGameMode, NamesFromTheTable) {
    LGameMode mode;
    mode.modeId = 20;
    EXPECT_EQ(mode.modeName(), u"GAMEMODE_NET_EXIT");
    EXPECT_TRUE(mode.displayName() == u"Connectoin: Exit" || mode.displayName() == u"通信：出口");
    for (int id : {42, -1}) {
        mode.modeId = id;
        EXPECT_EQ(mode.displayName(), u"-") << id;
        EXPECT_EQ(mode.modeName(), u"-") << id;
    }
    // With the application's language setting the name follows it as it changes.
    mode.modeId = 20;
    int language = kLanguageJapanese;
    mode.language = &language;
    EXPECT_EQ(mode.displayName(), u"通信：出口");
    language = kLanguageEnglish;
    EXPECT_EQ(mode.displayName(), u"Connectoin: Exit");
    LSubMode sub;
    EXPECT_EQ(sub.displayName(), u"-");
    EXPECT_EQ(sub.modeName(), u"-");
    EXPECT_EQ(sub.result(), 0);
}

TEST(LGameMode, DefaultUpdateFinishesOnceAsked) {
    LGameMode mode;
    EXPECT_EQ(mode.update(), 0);
    mode.finishRequested = true;
    EXPECT_EQ(mode.update(), 1);
}

TEST(CreateGameMode, EveryIdHasAModeAndTheStaticOperationsBuildNothing) {
    for (int id = 0; id < kGameModeCount; ++id) {
        EXPECT_TRUE(createGameMode(LGameModeOperation::Create, id)) << id;
        EXPECT_FALSE(createGameMode(LGameModeOperation::StaticInit, id)) << id;
        EXPECT_FALSE(createGameMode(LGameModeOperation::StaticFinal, id)) << id;
        EXPECT_EQ(std::u16string_view(kGameModeTable[id].key).substr(0, 9), u"GAMEMODE_") << id;
    }
    EXPECT_FALSE(createGameMode(LGameModeOperation::Create, 42));
    EXPECT_FALSE(createGameMode(LGameModeOperation::Create, -1));
    EXPECT_EQ(kGameModeTable[8].animeSetGroup, 8);
}

}  // namespace
}  // namespace game_app_test
