#include "game/app/game_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/core/memory/object_pool.h"
#include "engine/graphics/font_fixture.h"
#include "engine/graphics/sprite.h"
#include "game/app/app_tables.h"
#include "game/app/watched_player.h"
#include "game_app_fixture.h"
#include "support/app_stand_ins.h"
#include "tools/content/anime_list_writer.h"
#include "tools/content/pack_value.h"
#include "tools/content/rfnt1_writer.h"
#include "tools/content/rfnt2_writer.h"
#include "tools/content/rson_text_writer.h"
#include "tools/content/rtex_writer.h"

namespace game_app_test {
namespace {

constexpr std::uint32_t kRgba8888 = 1;  // the rtex pixel format code of 32-bit pixels

// Four bytes for each pixel, each byte 0x80, so a 16 by 8 texture carries 512 bytes. The cast
// widens the product before it is formed.
std::vector<std::uint8_t> rtex(std::uint16_t width, std::uint16_t height) {
    return writeRtex(width, height, kRgba8888, 32,
                     std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0x80));
}

// The tables the set-up fills, whatever the data root holds.
void expectSetUpTables(GameApp& app, const RAppBase& base) {
    // Callers pass the same object as app and as base; the second parameter only gives the view
    // through the base class.
    for (const LObjectPoolRow& row : kObjectPoolTable) {
        const RObjectPool* pool = findObjectPool(row.name);
        if (!pool) continue;  // the class is not part of this program
        EXPECT_TRUE(pool->isAlive()) << row.name;
        // The table gives lower bounds: a live pool must hold at least one chunk of objects, and
        // its stride may be larger than the object.
        EXPECT_GE(pool->capacity(), row.perChunk) << row.name;
        EXPECT_GE(pool->stride(), row.objectSize) << row.name;
    }
    for (int i = 0; i < k2dScreenCount; ++i) {
        // Asserted because the next lines follow the pointer. A failed assertion leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(app.screen(i)) << i;
        EXPECT_STREQ(app.screen(i)->name(), k2dScreenSetups[i].name);
        EXPECT_EQ(findScreenById(k2dScreenSetups[i].id), app.screen(i));
    }
    RCameraNode* camera = app.worldCamera();
    ASSERT_TRUE(camera);
    // The camera has to be both the world's active camera and a child of the world, since these
    // are two separate links.
    EXPECT_EQ(app.world()->camera().get(), camera);
    EXPECT_EQ(camera->parentNode(), app.world());
    // The angle is held in radians: 30 degrees is about 0.524.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30.0f * std::numbers::pi_v<float> / 180.0f);
    EXPECT_FLOAT_EQ(camera->nearDistance(), 1.0f);
    EXPECT_FLOAT_EQ(camera->farDistance(), 300.0f);
    EXPECT_FLOAT_EQ(camera->position.z, 14.0f);
    EXPECT_FLOAT_EQ(camera->focusDistance, 20.0f);
    EXPECT_FLOAT_EQ(camera->depthScaleFactor, 1.0f);
    EXPECT_EQ(app.world()->depthMeasure(), 1);
    EXPECT_EQ(app.screenLayout(), 2);
    // Before the first frame no mode is current. Mode 0 is only lined up as the next one, and the
    // first frame starts it.
    EXPECT_EQ(app.currentModeId(), GameApp::kNoMode);
    EXPECT_EQ(app.previousModeId(), GameApp::kNoMode);
    EXPECT_EQ(app.nextModeId(), 0);
    EXPECT_EQ(base.targetFrameRate(), 60);
    EXPECT_TRUE(app.offlinePlay());
    EXPECT_EQ(app.pauseState(), 0);
    EXPECT_TRUE(default2dFlags() & R2D_DEPTH_SORT);
}

// Tear-down leaves no pooled object and no pool alive, and forgets screens and fonts.
void expectTornDown() {
    // Valid only after stop(), since the pools stay alive for as long as the application is
    // started.
    for (const LObjectPoolRow& row : kObjectPoolTable) {
        const RObjectPool* pool = findObjectPool(row.name);
        if (!pool) continue;
        EXPECT_FALSE(pool->isAlive()) << row.name;
        EXPECT_EQ(pool->inUse(), 0u) << row.name;
    }
    // The ids are looked up globally, not through the application, so an entry left registered
    // would be found here even after its owner let go of it.
    EXPECT_FALSE(findScreenById(SCREEN_UI_WORLD0));
    EXPECT_FALSE(RFont::findById(0));
    EXPECT_FALSE(RFont::findById(1));
}

// Missing data files must not make the start fail. Each resource has a fallback: empty version
// strings, no fonts, an empty anime set and black backdrops.
TEST_F(GameAppTest, SetUpWithAnEmptyDataRoot) {
    start();
    expectSetUpTables(*app_, *app_);
    EXPECT_TRUE(app_->appVersion().empty());
    EXPECT_TRUE(app_->engineVersion().empty());
    EXPECT_EQ(app_->netPlayVersionId(), 0);
    EXPECT_FALSE(app_->bitmapFont());
    EXPECT_FALSE(app_->messageFont());
    // The anime list is missing: an empty data set is still cached.
    EXPECT_EQ(app_->getAnimeData(0)->frameCount(0), 0);
    EXPECT_FALSE(app_->getAnimeData(1));
    for (int i = 0; i < 2; ++i) {
        RRef<RTexture> black = app_->backgroundTexture(i);
        ASSERT_TRUE(black && black->hasPixels()) << i;
        EXPECT_EQ(black->format(), 10) << "16-bit, alpha in the top nibble";
        std::uint8_t* pixels = black->lockPixels();
        EXPECT_EQ(pixels[0], 0x00);
        // The two bytes form the 16-bit value 0xF000 with the low byte first: the top nibble,
        // alpha, is full and the three colour nibbles are zero.
        EXPECT_EQ(pixels[1], 0xF0) << "opaque black";
        black->unlockPixels(pixels);
        ASSERT_TRUE(app_->backgroundLayer(i)) << i;
    }
    EXPECT_EQ(app_->pacingMode(), kPacingSleep) << "the fake adapter refuses vertical sync";
    // Stopped here so that the tear-down can be checked. The fixture's TearDown calls stop() once
    // more, so a second call on a stopped application has to do no harm.
    app_->stop();
    expectTornDown();
}

TEST_F(GameAppTest, SetUpWithAGeneratedDataRoot) {
    writeData("/common/app_info.rson",
              writeRsonText(PackValue::table()
                                .set(u"version", PackValue::ofString(u"1.2.3"))
                                .set(u"version_nqlib", PackValue::ofString(u"9.8"))
                                .set(u"netPlayVersionId", PackValue::ofInt(77))));
    AnimeListSpec list;
    list.textures = {u"ui.rtex"};
    // One anime of two frames, the second taken 8 pixels further along the 16 by 8 texture. The
    // count of 2 is what frameCount(0) has to return below.
    list.animes = {{{0, 0, 0, 8, 8, 1}, {0, 8, 0, 8, 8, 1}}};
    writeData("/spec_win/ui/common01_ui.json", writeAnimeListText(list));
    writeData("/spec_win/ui/ui.rtex", rtex(16, 8));
    // Half the size of display 2 in each direction: 427 by 240 at a scale of 2 gives the 854 by
    // 480 that the fixture sets up, hence the scale expected below.
    writeData("/spec_win/ui/background_app.rtex", rtex(427, 240));
    writeData("/spec_win/ui/background_disp_1.rtex", rtex(200, 120));
    writeData("/spec_win/font/higago_b.rtex", rtex(64, 64));
    writeData("/spec_win/font/higago_b.fnt", writeRfnt1(font_fixture::rfnt1()));
    writeData("/spec_win/font/message.font.memfs", writeRfnt2(font_fixture::rfnt2()));
    start();
    expectSetUpTables(*app_, *app_);
    EXPECT_EQ(app_->appVersion(), u"1.2.3");
    EXPECT_EQ(app_->engineVersion(), u"9.8");
    EXPECT_EQ(app_->netPlayVersionId(), 77);
    ASSERT_TRUE(app_->bitmapFont());
    ASSERT_TRUE(app_->messageFont());
    // The fonts must also be reachable by id, 0 for the bitmap font and 1 for the message font.
    // These are the ids expectTornDown() later requires to be gone.
    EXPECT_EQ(RFont::findById(0), app_->bitmapFont());
    EXPECT_EQ(RFont::findById(1), app_->messageFont());
    const RRef<LAnimeData> anime = app_->getAnimeData(0);
    EXPECT_EQ(anime->frameCount(0), 2);
    // Compares the references, not the contents, so a second load of the same list would fail.
    EXPECT_EQ(app_->getAnimeData(0), anime) << "kept and cached";
    EXPECT_FLOAT_EQ(app_->backgroundTexture(0)->displayWidth(), 427.0f);
    // The layer is returned as a more general type, and the scale is read from the sprite. The
    // assertion catches a layer of another kind before it is used.
    const auto* layer = dynamic_cast<const RSprite*>(app_->backgroundLayer(0).get());
    ASSERT_TRUE(layer);
    EXPECT_FLOAT_EQ(layer->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(layer->scaleY(), 2.0f);
    EXPECT_EQ(findScreenById(SCREEN_UI_WORLD_BG_APP)->chain().count(), 1u);
    app_->stop();
    expectTornDown();
}

// A document whose root is false, or one that does not parse, leaves the defaults; so does
// a table without the keys.
TEST_F(GameAppTest, AppInfoThatIsNotATableIsIgnored) {
    // In turn: a root that is no table, a text cut off in the middle, an array, and a table with
    // none of the known keys.
    for (const char* text : {"false", "{ \"version\": ", "[1, 2]", "{ \"other\": 1 }"}) {
        writeData("/common/app_info.rson", text);
        // A new application in each pass, so no value read from one text can carry over to the
        // next. The fixture's own app_ is never started here.
        GameApp app;
        app.setServices(standInServices());
        ASSERT_TRUE(app.start(&adapter_));
        EXPECT_TRUE(app.appVersion().empty()) << text;
        EXPECT_TRUE(app.engineVersion().empty()) << text;
        EXPECT_EQ(app.netPlayVersionId(), 0) << text;
        // Stopped before the next pass starts another application, because the object pools are
        // looked up by name across the whole program.
        app.stop();
    }
}

// One drawn frame of 2.6 units runs two fixed steps; every hook calls its services and the
// current mode in order. The first frame started mode 0, whose world built the HUD tasks.
TEST_F(GameAppTest, HookOrderOfOneFrameWithTwoSteps) {
    start();
    frame(2.6);
    ASSERT_EQ(app_->currentModeId(), 0);
    ASSERT_TRUE(app_->hudActive());
    // The first frame also started the mode and built the HUD, so its calls are dropped and only a
    // frame in steady running is compared.
    journal_.clear();
    frame(2.6);
    ASSERT_EQ(app_->stepsThisFrame(), 2);
    // What one fixed step does. It stands in the expected journal twice, since both steps must run
    // in full before the calls made once per frame follow.
    const Journal step = {"online.advanceFrame",
                          "mode0.update",
                          "screens.updateFades",
                          "ui.updateNoticePopups",
                          "charaParam.update",
                          "gaugeSelf.update",
                          "gaugeTarget.update",
                          "questInfo.update",
                          "messageBox.update",
                          "chara.pollLoads",
                          "screens.updateLoadingIndicator",
                          "ui.nodeBehaviourStep",
                          "ui.layerBehaviourStep",
                          "ui.stepAllLayers"};
    Journal expected = {"online.scenePreFrame", "online.frameBarrier", "mode0.frameHook"};
    expected.insert(expected.end(), step.begin(), step.end());
    expected.insert(expected.end(), step.begin(), step.end());
    for (const char* call :
         {"online.updateScene", "online.sceneDrawnFrame", "mode0.animateHook",
          "screens.updateBusyIndicator", "stage.syncAllObjects", "ui.nodeBehaviourFrame",
          "ui.layerBehaviourFrame", "ui.animateLayers"}) {
        expected.push_back(call);
    }
    // The displays in their draw order (2, 3, 1, 0 by the fixture's orders), each where the
    // later ones leave it showing: display 2 lies under 0 and 3, display 3 shows in two strips
    // beside display 1.
    for (int display : {3, 3, 1, 0}) expected.push_back("draw " + std::to_string(display));
    // The whole journal is compared, so an extra call or a changed order fails as surely as a
    // missing one.
    EXPECT_EQ(journal_, expected);
}

// A frame a driver runs at once, in lockstep through the frame gate, waits for the peers'
// input before its step asks the lock-step for it; a frame the loop paces itself does not.
TEST_F(GameAppTest, OnlyALockstepFrameWaitsForThePeersBeforeItsStep) {
    // Admits `frames` lockstep frames, then ends the loop.
    class LockstepGate final : public RFrameGate {
    public:
        LockstepGate(RAppBase& app, int frames) : app_(app), left_(frames) {}
        bool admitFrame(bool& lockstep) override {
            // With no frames left the gate asks the application to quit and admits nothing, which
            // is what brings run() to its end.
            if (left_ == 0) {
                app_.requestQuit();
                return false;
            }
            lockstep = true;
            return true;
        }
        // Counted when a frame has been shown, not when it is admitted. Starting from 2, the count
        // falls to 1 and then 0, and the next request ends the loop.
        void frameShown(std::uint32_t) override { --left_; }

    private:
        RAppBase& app_;
        int left_;
    };
    const auto count = [&](const char* call) {
        return std::count(journal_.begin(), journal_.end(), call);
    };
    start();
    // Uses up the frame that starts mode 0, so the paced frame counted next is an ordinary one.
    frame(1.0);
    journal_.clear();
    frame(1.0);
    EXPECT_EQ(count("online.advanceFrame"), 1);
    EXPECT_EQ(count("online.awaitPeers"), 0) << "a paced frame";
    journal_.clear();
    LockstepGate gate(*app_, 2);
    app_->setFrameGate(&gate);
    app_->run();
    // The gate is a local object and the application outlives it, so it has to be taken out again
    // before the test returns.
    app_->setFrameGate(nullptr);
    EXPECT_EQ(count("online.advanceFrame"), 2);
    EXPECT_EQ(count("online.awaitPeers"), 2);
    for (auto at = journal_.begin(); at != journal_.end(); ++at) {
        if (*at == "online.advanceFrame") {
            // There is no entry before the first one, so the step back on the next line is valid
            // only after this check.
            ASSERT_NE(at, journal_.begin());
            EXPECT_EQ(*std::prev(at), "online.awaitPeers");
        }
    }
}

TEST_F(GameAppTest, StackedSubModeTakesTheFrameHookAndTheUpdate) {
    start();
    frame(1.0);
    EXPECT_FALSE(screens_.loadingUnderSubMode);
    // The stack takes ownership of the dialog. From then on it stands in for the mode in the hooks
    // checked below, while mode 0 stays current underneath.
    ASSERT_TRUE(app_->pushSubMode(std::make_unique<RecordingSubMode>(journal_, "dialog")));
    journal_.clear();
    frame(1.0);
    EXPECT_TRUE(screens_.loadingUnderSubMode) << "the loading indicator hides under a dialog";
    // Entries 0 and 1 are the two online calls that open each frame, so the frame hook is the
    // third.
    EXPECT_EQ(journal_[2], "dialog.frameHook");
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "dialog.update"), 1);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "dialog.animateHook"), 1);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "mode0.update"), 0);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "mode0.frameHook"), 0);
    EXPECT_EQ(app_->pauseState(), 2);
}

// While a full-screen movie plays, the steps go on without the mode, the sub-modes, the fades
// and the notice popups; the lock-step, the HUD, the indicators and the layers still run.
TEST_F(GameAppTest, FullScreenMovieHoldsTheModesButNotTheRestOfTheStep) {
    class MovieSound final : public LSilentSoundStandIn {
    public:
        bool isFullScreenMovie() const override { return fullScreen; }
        bool fullScreen = false;
    } sound;
    // Only the sound service is replaced. The null entries keep the fixture's recorders, whose
    // entries the test goes on to count.
    app_->setServices(
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &sound, nullptr, nullptr});
    start();
    frame(1.0);
    ASSERT_TRUE(app_->hudActive());
    auto count = [&](const char* call) {
        return std::count(journal_.begin(), journal_.end(), call);
    };
    // The second pass repeats the check with a dialog on top of the mode, to show that the movie
    // holds a sub-mode back as well.
    for (bool dialog : {false, true}) {
        SCOPED_TRACE(dialog);
        if (dialog) app_->pushSubMode(std::make_unique<RecordingSubMode>(journal_, "dialog"));
        sound.fullScreen = true;
        journal_.clear();
        frame(1.0);
        // Counts cannot be negative, so a sum of zero means that neither of the two was updated.
        EXPECT_EQ(count("mode0.update") + count("dialog.update"), 0);
        EXPECT_EQ(count("screens.updateFades"), 0);
        EXPECT_EQ(count("ui.updateNoticePopups"), 0);
        for (const char* call :
             {"online.advanceFrame", "charaParam.update", "messageBox.update", "chara.pollLoads",
              "screens.updateLoadingIndicator", "ui.stepAllLayers"}) {
            EXPECT_EQ(count(call), 1) << call;
        }
        sound.fullScreen = false;
        journal_.clear();
        frame(1.0);
        // Once the movie is over, whichever of the two is on top must get its update again at the
        // next step.
        EXPECT_EQ(count(dialog ? "dialog.update" : "mode0.update"), 1);
        EXPECT_EQ(count("screens.updateFades"), 1);
    }
    app_->stop();
    app_.reset();  // before the sound service goes
}

// R fast-forwards only while an event runs and no sub-mode is stacked; the speed is read by
// the next frame's steps.
TEST_F(GameAppTest, GameSpeed) {
    const struct {
        bool event;
        bool rHeld;
        int subModes;
        float speed;
    } cases[] = {
        {false, false, 0, 1.0f}, {false, true, 0, 1.0f}, {true, false, 0, 1.0f},
        {true, true, 0, 4.0f},   {true, true, 1, 1.0f},  // the last case stacks a dialog
    };
    start();
    for (const auto& c : cases) {
        stage_.event = c.event;
        pad_.keys = c.rHeld ? KEY_R : 0;
        // The dialog is never removed, so the case that stacks it has to stay the last in the
        // table.
        if (c.subModes > 0) app_->pushSubMode(std::make_unique<RecordingSubMode>(journal_, "d"));
        frame(1.0);  // the step sees the event; the next pre-frame computes the speed
        frame(1.0);
        EXPECT_FLOAT_EQ(app_->gameSpeedNow(), c.speed) << c.event << c.rHeld << c.subModes;
        EXPECT_FLOAT_EQ(app_->gameSpeed(), c.speed);
        EXPECT_EQ(app_->fastForwardActive(), c.speed != 1.0f);
        // Permission follows the event alone. In the last case it is still granted although the
        // dialog keeps the speed at 1.
        EXPECT_EQ(app_->fastForwardAllowed(), c.event);
    }
}

// Whole frame-factor units are counted; the fraction carries to the next frame.
TEST_F(GameAppTest, PlayTimeCountsWholeUnits) {
    start();
    // The total is measured against this starting value, so the test does not depend on what the
    // record holds at first.
    const std::uint64_t before = save_.data.record.playTime;
    const struct {
        double units;
        std::uint64_t total;
    } frames[] = {{0.6, 0}, {0.6, 1}, {0.9, 2}, {3.0, 5}};
    for (const auto& f : frames) {
        frame(f.units);
        EXPECT_EQ(save_.data.record.playTime - before, f.total) << f.units;
    }
}

// F5 switches the layout once per press, 1 -> 2 -> 3 -> 4 -> 1, and saves it; not while the
// window is in the background.
TEST_F(GameAppTest, ScreenLayoutKeyCyclesOncePerPress) {
    start();
    // The application starts in layout 2, so the cycle is put to its beginning first.
    app_->setScreenLayout(1);
    const int f5 = platform::VKEY_F1 + 4;
    std::vector<int> layouts;
    for (int press = 0; press < 4; ++press) {
        keyboard_.hold(f5);
        // The key stays down for five frames, so a switch made in each frame it is held would run
        // past the next layout and fail.
        for (int i = 0; i < 5; ++i) frame(1.0);
        layouts.push_back(app_->screenLayout());
        // The recorder notes the layout at the time of the save, so this also shows that the save
        // comes after the switch.
        EXPECT_EQ(save_.savedScreenMode, app_->screenLayout());
        keyboard_.release(f5);
        // A frame with the key up is needed for the next hold to count as a new press.
        frame(1.0);
    }
    EXPECT_EQ(layouts, (std::vector<int>{2, 3, 4, 1}));
    adapter_.foreground = false;
    keyboard_.hold(f5);
    frame(1.0);
    EXPECT_EQ(app_->screenLayout(), 1);
}

TEST_F(GameAppTest, StartOpensThePauseMenuOnlyOverAStageInPlay) {
    const struct {
        const char* name;
        bool stageMode, inPlay, fading;
        std::uint32_t rowFlags;
        bool opens;
    } cases[] = {
        {"stage in play", true, true, false, 0, true},
        {"no stage mode", false, true, false, 0, false},
        {"stage not in play", true, false, false, 0, false},
        {"stage row forbids pausing", true, true, false, 0x20, false},
        {"display 0 fading", true, true, true, 0, false},
    };
    start();
    for (const auto& c : cases) {
        stage_.stageMode = c.stageMode;
        stage_.inPlay = c.inPlay;
        stage_.rowFlags = c.rowFlags;
        screens_.fading = c.fading;
        // One frame runs with the case's stage and no key held, so the START that follows is a
        // fresh press.
        pad_.keys = 0;
        frame(1.0);
        journal_.clear();
        pad_.keys = KEY_START;
        frame(1.0);
        EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "pauseMenu.start"), c.opens ? 1 : 0)
            << c.name;
        // The cast holds because the fixture's mode table makes each pause menu as a
        // RecordingSubMode. Without a menu the pointer is null and there is nothing to close.
        if (auto* menu = static_cast<RecordingSubMode*>(app_->topSubMode())) {
            // The menu reports itself finished at its next update, and the frame below takes it
            // off the stack, so the following case starts with none.
            menu->done = true;
            pad_.keys = 0;
            frame(1.0);
        }
        ASSERT_EQ(app_->subModeCount(), 0);
    }
}

TEST_F(GameAppTest, PauseStateFollowsTheStageLock) {
    const struct {
        int lock;
        bool event;
        int waitCode;
        // In these cases lock 0 does not pause, and locks 2 and 7 give state 1. Lock 1 gives 1 as
        // well, except that a running event or wait code 2 raises it to 2.
        int pause;
    } cases[] = {{0, false, 0, 0}, {1, false, 0, 1}, {1, false, 1, 1}, {1, false, 2, 2},
                 {1, true, 0, 2},  {2, false, 0, 1}, {7, false, 0, 1}};
    start();
    for (const auto& c : cases) {
        stage_.lock = c.lock;
        stage_.event = c.event;
        stage_.waitCode = c.waitCode;
        frame(1.0);
        EXPECT_EQ(app_->pauseState(), c.pause) << c.lock << c.event << c.waitCode;
    }
}

TEST_F(GameAppTest, SpectatorCameraFollowsTheChosenPlayer) {
    start();
    stage_.stageMode = stage_.defeated = true;
    stage_.players = {11, 22, 33};
    // Handle 0 is not in the list of players, so the search for the current target finds nothing
    // and falls back to the first entry.
    stage_.target = 0;  // gone: the first player is taken without a key
    frame(1.0);
    EXPECT_EQ(stage_.target, 11u);
    pad_.keys = KEY_L;
    frame(1.0);
    EXPECT_EQ(stage_.target, 22u);
    // The journal has not been cleared since start(), so the count covers both frames: one camera
    // update in all.
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "stage.updateStageCamera"), 1);
}

// Needs neither the fixture nor a GL context, since the function works on its arguments alone. Its
// result is an index into the list, not a handle.
TEST(ChooseSpectatorTarget, WrapsBothWaysAndFallsBackToTheFirst) {
    const std::vector<std::uint32_t> players{11, 22, 33};
    const struct {
        std::uint32_t current;
        KeyBits pressed;
        std::optional<std::size_t> chosen;
    } cases[] = {
        {11, KEY_L, 1}, {11, KEY_R, 2},         {33, KEY_LEFT, 0},         {22, KEY_RIGHT, 0},
        {99, KEY_R, 0}, {11, KEY_L | KEY_R, 1}, {11, KEY_A, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseSpectatorTarget(players, c.current, c.pressed), c.chosen)
            << c.current << " " << c.pressed;
    }
    // An empty list yields no choice even with a key pressed, so there is no index for a caller to
    // misuse.
    EXPECT_EQ(chooseSpectatorTarget({}, 11, KEY_L), std::nullopt);
}

TEST_F(GameAppTest, HudTasksResetShowOnlyTheCharacterPanel) {
    start();
    app_->buildStageHud();
    app_->resetStageHud();
    auto visible = [&](LHudTask t) {
        // Valid because the fixture's stage makes each task as a RecordingHudTask. It must not be
        // called after releaseStageHud(), which leaves hudTask() returning null.
        return static_cast<RecordingHudTask*>(app_->hudTask(t))->visible;
    };
    EXPECT_TRUE(visible(LHudTask::CharaParam));
    EXPECT_FALSE(visible(LHudTask::GaugeSelf));
    EXPECT_FALSE(visible(LHudTask::QuestInfo));
    app_->releaseStageHud();
    EXPECT_FALSE(app_->hudActive());
    EXPECT_FALSE(app_->hudTask(LHudTask::CharaParam));
}

// Vertical sync refused (a virtual display): the loop sleeps toward 59.94 frames a second
// instead of drawing as fast as it can. Each frame costs 2 ms of work on the scripted clock.
TEST_F(GameAppTest, RefusedVerticalSyncPacesTheLoopBySleeping) {
    adapter_.workUs = 2000;
    start();
    ASSERT_EQ(app_->pacingMode(), kPacingSleep);
    const std::uint64_t t0 = clock_.now, slept0 = clock_.sleptUs;
    const int frames = 240;
    // Driven through the adapter rather than frame(), which would move the clock by itself. Here
    // time passes only through the 2 ms of work and the loop's own sleeps.
    for (int i = 0; i < frames; ++i) adapter_.idle();
    const double seconds = double(clock_.now - t0) / 1e6;
    const double framesPerSecond = frames / seconds;
    EXPECT_GT(framesPerSecond, 55.0);
    EXPECT_LT(framesPerSecond, 65.0);
    // At 59.94 frames a second a frame lasts about 16.7 ms. With 2 ms of work some 14.7 ms are
    // left to sleep, a share of about 0.88.
    EXPECT_GT(double(clock_.sleptUs - slept0) / double(clock_.now - t0), 0.8)
        << "most of the time is spent asleep";
}

TEST_F(GameAppTest, AcceptedVerticalSyncLeavesThePacingToTheSwap) {
    // Set before start(), because the application asks for vertical sync and chooses its pacing
    // there.
    adapter_.vsyncWorks = true;
    start();
    EXPECT_EQ(app_->pacingMode(), kPacingVSync);
}

}  // namespace
}  // namespace game_app_test

namespace game_app_test {
namespace {

// Under a pivot the camera hangs below it, turned by the preset's pivot angles, and looks at
// it; set up again without one it is back below the world.
TEST_F(GameAppTest, SetupCameraUnderAPivotAndBack) {
    start();
    // This reference keeps the pivot alive to the end of the test, so its child count can still be
    // read after the camera has left it.
    RRef<RNode> pivot = makeRef<RNode>();
    app_->world()->addChild(pivot);
    app_->setupCamera(2, pivot);
    RCameraNode* camera = app_->worldCamera();
    EXPECT_EQ(camera->parentNode(), pivot.get());
    // Preset 2 tilts the pivot itself by -20 degrees, about -0.349 radians, and the camera turns
    // along as its child.
    EXPECT_FLOAT_EQ(pivot->rotation.x, -20.0f * std::numbers::pi_v<float> / 180.0f);
    EXPECT_EQ(camera->targetNode(), pivot);
    EXPECT_EQ(app_->world()->camera().get(), camera);
    // The same camera node must be moved back, not replaced: the checks below go on using the
    // pointer taken earlier.
    app_->setupCamera(0, nullptr);
    EXPECT_FALSE(camera->targetNode());
    EXPECT_EQ(camera->parentNode(), app_->world());
    EXPECT_EQ(pivot->childCount(), 0);
}

}  // namespace
}  // namespace game_app_test
