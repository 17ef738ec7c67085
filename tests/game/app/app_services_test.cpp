/*
 * Checks how the app talks to its services: the play type predicates, music and movie requests,
 * mounting the music archive, and the search for a service that was not installed. The music and
 * movie cases put a recording sound service into the fixture's app before start(), then compare
 * the app's answer with what reached the recorder. The archive case installs the real sound
 * service instead, and the death test builds an app of its own.
 */
#include <gtest/gtest.h>

#include "game/app/movie_table.h"
#include "game/app/play_type.h"
#include "game_app_fixture.h"
#include "tools/content/memfs_writer.h"

namespace game_app_test {
namespace {

// Types 1 and 4 are quests but not online ones, 6 and 10 are both, 12 and 13 are standard versus,
// and 14 is versus without being standard. Types 0, 5 and 11 satisfy none of the four predicates.
TEST(PlayType, Predicates) {
    const struct {
        int type;
        bool quest, onlineQuest, versus, standardVersus;
    } cases[] = {
        {1, true, false, false, false},  {4, true, false, false, false},
        {5, false, false, false, false}, {6, true, true, false, false},
        {10, true, true, false, false},  {11, false, false, false, false},
        {12, false, false, true, true},  {13, false, false, true, true},
        {14, false, false, true, false}, {0, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isQuestPlay(c.type), c.quest) << c.type;
        EXPECT_EQ(isOnlineQuestPlay(c.type), c.onlineQuest) << c.type;
        EXPECT_EQ(isVersusPlay(c.type), c.versus) << c.type;
        EXPECT_EQ(isStandardVersusPlay(c.type), c.standardVersus) << c.type;
    }
}

class RecordingSound : public LSilentSoundStandIn {
public:
    int currentBgmId() const override { return current; }
    void playBgm(int id) override { current = id; }
    void stopBgm(int fadeMs) override {
        current = 0;
        stopFadeMs = fadeMs;
    }
    bool startMovie(std::u16string_view path, std::uint32_t skipButtons,
                    const LMovieTargets&) override {
        // The view is copied into an owned string, because its characters need not outlive the
        // call.
        moviePath = path;
        movieSkipButtons = skipButtons;
        return true;
    }

    int current = 0;
    // -1 means that no stop has been requested yet.
    int stopFadeMs = -1;
    std::u16string moviePath;
    std::uint32_t movieSkipButtons = 0;
};

class AppServicesTest : public GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        // A skip inside the base SetUp only leaves that function, so it has to be tested here
        // before app_ is used.
        if (IsSkipped()) return;
        LAppServices services;
        services.sound = &sound_;
        app_->setServices(services);
    }
    RecordingSound sound_;
};

TEST_F(AppServicesTest, ChangeBgmKeepsStopsAndSwitches) {
    start();
    EXPECT_TRUE(app_->changeBgm(5));
    EXPECT_EQ(sound_.current, 5);
    EXPECT_FALSE(app_->changeBgm(5)) << "the track playing is not restarted";
    EXPECT_FALSE(app_->changeBgm(36)) << "36 keeps the music";
    EXPECT_EQ(sound_.current, 5);
    // Id 0 asks for silence: the recorder falls back to 0 with a fade of 30, and the answer is
    // false because no track was started.
    EXPECT_FALSE(app_->changeBgm(0));
    EXPECT_EQ(sound_.current, 0);
    EXPECT_EQ(sound_.stopFadeMs, 30);
    EXPECT_TRUE(app_->changeBgm(7));
}

TEST_F(AppServicesTest, MoviesByIdOnlyForRowsWithAFile) {
    start();
    EXPECT_TRUE(app_->playMovieById({}, 1, KEY_START));
    EXPECT_EQ(sound_.moviePath, u"/spec_win/movie/vosk_op.webm");
    EXPECT_EQ(sound_.movieSkipButtons, KEY_START);
    // Cleared so that a path recorded for one of the refused ids below would show.
    sound_.moviePath.clear();
    for (int id : {0, 13, 14, 15, -1, 1000}) {
        EXPECT_FALSE(app_->playMovieById({}, id, 0)) << id;
    }
    EXPECT_TRUE(sound_.moviePath.empty());
    EXPECT_EQ(kMovieTable.size(), 15u);
}

// The game's own sound service mounts the archive at set-up and lets it go at tear-down.
TEST_F(AppServicesTest, MusicArchiveIsMountedWhenPresent) {
    const LGameSoundService& sound = initial_->sound;
    app_->setServices(LAppServices{.sound = &initial_->sound});
    start();
    EXPECT_FALSE(sound.bgmArchive()) << "no archive in the data root";
    // The archive is mounted during start(), so the app has to be stopped and started again once
    // the file exists.
    app_->stop();
    const MemfsImage image = packMemfs({{"/track01.ogg", {1, 2, 3}, false}});
    writeData("/spec_win/bgm/bgm.memfs", image.image);
    start();
    ASSERT_TRUE(sound.bgmArchive());
    const RRef<RMemBlock> track = sound.bgmArchive()->loadFile(u"/track01.ogg", 0, 32);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->size(), 3u);
    app_->stop();
    EXPECT_FALSE(sound.bgmArchive());
}

TEST(AppServices, MissingServiceIsNamed) {
    LInitialServices initial(nullptr);
    LModeTableStandIn modes;
    LUiStandIn ui;
    LStageStandIn stage;
    LEffectCacheStandIn effects;
    LAppServices all = initial.services();
    EXPECT_STREQ(missingService(all), "modes") << "the rooms above add the modes";
    all.modes = &modes;
    all.ui = &ui;
    all.stage = &stage;
    all.effects = &effects;
    EXPECT_EQ(missingService(all), nullptr);
    // The services come in by value, so each case clears one pointer in its own copy and the
    // complete set stays intact. The member is auto because the pointers to members differ in
    // type.
    auto without = [](LAppServices services, auto member) {
        services.*member = nullptr;
        return services;
    };
    const struct {
        LAppServices services;
        const char* name;
    } cases[] = {
        {without(all, &LAppServices::online), "online"},
        {without(all, &LAppServices::screens), "screens"},
        {without(all, &LAppServices::effects), "effects"},
        {{}, "online"},
    };
    for (const auto& c : cases) {
        const char* missing = missingService(c.services);
        ASSERT_NE(missing, nullptr) << c.name;
        EXPECT_STREQ(missing, c.name);
    }
}

// A program that forgot to install a service must stop at set-up, not run with a null service
// until some rare path reaches it.
TEST(AppServicesDeathTest, SetUpStopsWhenAServiceIsMissing) {
    // The threadsafe style runs the test program again in a child process for the statement, so
    // the app and its services are built inside it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            GameApp app;
            LInitialServices initial(&app);
            LModeTableStandIn modes;
            LUiStandIn ui;
            LEffectCacheStandIn effects;
            LAppServices services = initial.services();
            services.modes = &modes;
            services.ui = &ui;
            services.effects = &effects;
            app.setServices(services);
            FakeAdapter adapter;
            app.start(&adapter);
            app.stop();
        },
        "no stage service is installed");
}

TEST_F(AppServicesTest, WindowScaleThroughTheAdapter) {
    start();
    EXPECT_FLOAT_EQ(app_->windowScale(), 1.0f);
    EXPECT_FALSE(app_->isFullScreen());
}

}  // namespace
}  // namespace game_app_test
