// The application tests' fixture: a GL context, a fresh folder with an empty data root and a
// started file system, a render context with the game's four displays, a scripted clock,
// adapter, keyboard and port-0 pad, and services that record the calls the hooks make.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app/graphic_api_adapter.h"
#include "engine/core/files/file_system.h"
#include "engine/core/input/fake_input_backend.h"
#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/render_context.h"
#include "game/app/game_app.h"
#include "game/app/initial_services.h"
#include "game/save/achievement_service.h"
#include "game/save/achievements.h"
#include "game/save/save_defaults.h"
#include "support/app_stand_ins.h"
#include "support/held_keys_input.h"
#include "support/offline_session_stand_in.h"

namespace game_app_test {

using Journal = std::vector<std::string>;

// Time passes on this clock only when a sleep, the fake adapter's draw or a test adds to it, so a
// frame's length is exact however slow the machine is.
class FakeClock : public RAppClock {
public:
    std::uint64_t nowUs() override { return now; }
    // A sleep moves the time forward at once and is also summed in sleptUs, which lets frame() and
    // the pacing test tell sleeping from working. A sleep of 14 ms adds 14,000 to both counters.
    void sleepMs(std::uint32_t ms) override {
        now += ms * 1000ull;
        sleptUs += ms * 1000ull;
    }
    // Adds nothing to the time, so a caller cannot wait for a later moment on this clock by
    // calling it repeatedly.
    void sleepShortest() override {}

    std::uint64_t now = 1'000'000;
    std::uint64_t sleptUs = 0;
};

// The host side of the loop. It keeps the draw and idle callbacks the application installs and
// calls them back on demand, with no window involved.
class FakeAdapter : public RGraphicApiAdapter {
public:
    bool isReady() const override { return true; }
    // Reports whether the request took effect. While vsyncWorks is false even a request to switch
    // it on is refused, which makes the application fall back to pacing by sleeping.
    bool setVSync(bool on) override { return on && vsyncWorks; }
    bool isForeground() const override { return foreground; }
    void setDrawCallback(DrawCallback callback) override { draw_ = std::move(callback); }
    void setResizeCallback(ResizeCallback) override {}
    void setIdleCallback(IdleCallback callback) override { idle_ = std::move(callback); }
    // A drawn frame costs workUs of the clock.
    void draw() override {
        // The cost is charged before the callback runs, so the drawing code already sees the later
        // time.
        if (clock) clock->now += workUs;
        if (draw_) draw_();
    }
    void resize(int, int) override {}
    void idle() override {
        if (idle_) idle_();
    }

    bool vsyncWorks = false;
    bool foreground = true;
    // Borrowed, and set by the fixture's SetUp. While it is null, drawing costs no time.
    FakeClock* clock = nullptr;
    std::uint64_t workUs = 0;

private:
    DrawCallback draw_;
    IdleCallback idle_;
};

// Writes one journal entry per call. The journal is held by reference and shared with the other
// recorders, so the entries of all services form a single sequence in call order.
class RecordingOnline : public LOfflineSessionStandIn {
public:
    explicit RecordingOnline(Journal& j) : j_(j) {}
    void scenePreFrame() override { j_.push_back("online.scenePreFrame"); }
    void frameBarrier() override { j_.push_back("online.frameBarrier"); }
    bool advanceFrame(std::uint32_t) override {
        j_.push_back("online.advanceFrame");
        return true;
    }
    void awaitPeers() override { j_.push_back("online.awaitPeers"); }
    void updateScene() override { j_.push_back("online.updateScene"); }
    void sceneDrawnFrame() override { j_.push_back("online.sceneDrawnFrame"); }
    int connectionKind() const override { return kind; }

    int kind = 0;  // 0 offline

private:
    Journal& j_;
};

// A mode that records its calls as "<name>.<operation>".
template <class Base>
class RecordingMode : public Base {
public:
    RecordingMode(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    // Deletion is recorded too, so the journal has to outlive each mode the application still
    // owns.
    ~RecordingMode() override { j_.push_back(name_ + ".deleted"); }
    void start() override { j_.push_back(name_ + ".start"); }
    void finish() override { j_.push_back(name_ + ".finish"); }
    void suspend() override { j_.push_back(name_ + ".suspend"); }
    void resume() override { j_.push_back(name_ + ".resume"); }
    // A result of 1 means that the mode is finished and 0 that it goes on. The flag
    // finishRequested comes from the base class; as that depends on the template parameter, it
    // must be reached through this->.
    int update() override {
        j_.push_back(name_ + ".update");
        return done || this->finishRequested ? 1 : 0;
    }
    void frameHook() override { j_.push_back(name_ + ".frameHook"); }
    void animateHook() override { j_.push_back(name_ + ".animateHook"); }

    bool done = false;  // the next update finishes the mode

private:
    Journal& j_;
    std::string name_;
};
using RecordingGameMode = RecordingMode<LGameMode>;
using RecordingSubMode = RecordingMode<LSubMode>;

class RecordingModes : public LModeTableStandIn {
public:
    explicit RecordingModes(Journal& j) : j_(j) {}
    std::unique_ptr<LGameMode> createGameMode(int id) override {
        // Each refusal uses up one count. With failures at 2, the first two requests return null
        // and the third one makes a mode.
        if (failures > 0) {
            --failures;
            return nullptr;
        }
        auto mode = std::make_unique<RecordingGameMode>(j_, "mode" + std::to_string(id));
        // Ownership goes to the caller with the return, so this plain pointer is good only until
        // that owner deletes the mode. A refused creation leaves it pointing at the mode made
        // before.
        last = mode.get();
        return mode;
    }
    std::unique_ptr<LSubMode> createPauseMenu() override {
        return std::make_unique<RecordingSubMode>(j_, "pauseMenu");
    }
    std::unique_ptr<LSubMode> createNetQuitMenu() override {
        return std::make_unique<RecordingSubMode>(j_, "netQuitMenu");
    }

    int failures = 0;                   // creations to refuse
    RecordingGameMode* last = nullptr;  // the mode made last

private:
    Journal& j_;
};

// Screen effects that do nothing.
class QuietScreens : public LScreenEffects {
public:
    void createFadeSprites() override {}
    void createIndicatorSprites() override {}
    void releaseFades() override {}
    void releaseIndicators() override {}
    void applyLayout(int) override {}
    bool isDisplayHidden(int, int) const override { return false; }
    bool isCovered(int) const override { return false; }
    bool isFading(int) const override { return false; }
    void fadeOut(int, const std::array<float, 4>&, int) override {}
    void fadeIn(int, int) override {}
    void updateFades() override {}
    void beginLoad() override {}
    void endLoad() override {}
    void resetLoadingIndicator() override {}
    void updateLoadingIndicator(bool) override {}
    void showBusyIndicator() override {}
    void hideBusyIndicator() override {}
    void clearBusyIndicator() override {}
    void updateBusyIndicator() override {}
};

class RecordingScreens : public QuietScreens {
public:
    explicit RecordingScreens(Journal& j) : j_(j) {}
    // Used as a probe for the drawing: the entry is written each time the application asks whether
    // a display is hidden, and the answer is that it is not. A display drawn in two parts
    // therefore shows up twice.
    bool isDisplayHidden(int layout, int display) const override {
        j_.push_back("draw " + std::to_string(display));
        return false;
    }
    // Only display 0 can be made to fade, which is enough to test that a fade there blocks the
    // pause menu.
    bool isFading(int display) const override { return display == 0 && fading; }
    void updateFades() override { j_.push_back("screens.updateFades"); }
    // The argument is kept beside the journal, since the entry's text does not carry it.
    void updateLoadingIndicator(bool subModeStacked) override {
        j_.push_back("screens.updateLoadingIndicator");
        loadingUnderSubMode = subModeStacked;
    }
    void updateBusyIndicator() override { j_.push_back("screens.updateBusyIndicator"); }

    bool fading = false;
    bool loadingUnderSubMode = false;  // as the last loading indicator step was told

private:
    Journal& j_;
};

class RecordingUi : public LUiStandIn {
public:
    explicit RecordingUi(Journal& j) : j_(j) {}
    void updateNoticePopups() override { j_.push_back("ui.updateNoticePopups"); }
    void nodeBehaviourStep() override { j_.push_back("ui.nodeBehaviourStep"); }
    void layerBehaviourStep() override { j_.push_back("ui.layerBehaviourStep"); }
    void stepAllLayers() override { j_.push_back("ui.stepAllLayers"); }
    void nodeBehaviourFrame() override { j_.push_back("ui.nodeBehaviourFrame"); }
    void layerBehaviourFrame() override { j_.push_back("ui.layerBehaviourFrame"); }
    void animateLayers(float) override { j_.push_back("ui.animateLayers"); }

private:
    Journal& j_;
};

// A HUD panel that records its updates and resets under its own name. Its visibility is plain
// state that tests read back directly.
class RecordingHudTask : public LBgTask {
public:
    RecordingHudTask(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    void update() override { j_.push_back(name_ + ".update"); }
    // Leaves visible as it was, so what a test sees after a reset was set by the application
    // through setVisible().
    void reset() override { j_.push_back(name_ + ".reset"); }
    void setVisible(bool visible) override { this->visible = visible; }
    bool isVisible() const override { return visible; }
    void setRoomInfo(bool, int, int, bool) override {}
    bool visible = false;

private:
    Journal& j_;
    std::string name_;
};

// The stage as plain fields: a test sets them, and the application reads them through the
// overrides at its next step. Only the camera update, the object sync and the HUD tasks write to
// the journal.
class RecordingStage : public LStageStandIn {
public:
    explicit RecordingStage(Journal& j) : j_(j) {}
    bool hasStageMode() const override { return stageMode; }
    std::uint32_t stageRowFlags() const override { return rowFlags; }
    bool isStageInPlay() const override { return inPlay; }
    bool localPlayerDefeated() const override { return defeated; }
    int stageLock() const override { return lock; }
    bool eventRunning() const override { return event; }
    int eventWaitCode() const override { return waitCode; }
    std::vector<std::uint32_t> collectPlayerHandles() const override { return players; }
    std::uint32_t cameraTarget() const override { return target; }
    // Handle 0 stands for no character, and each other value counts as one. The numbers a test
    // puts in players need no objects behind them.
    bool isCharacter(std::uint32_t handle) const override { return handle != 0; }
    // Stored where cameraTarget() reads it, so the choice made in one frame is the starting point
    // of the next.
    void setCameraTarget(std::uint32_t handle) override { target = handle; }
    void updateStageCamera() override { j_.push_back("stage.updateStageCamera"); }
    void syncAllObjects() override { j_.push_back("stage.syncAllObjects"); }
    void clearStatusFlags() override { ++statusFlagClears; }
    std::unique_ptr<LBgTask> createHudTask(LHudTask task) override {
        // Indexed by the value of the LHudTask enumerator, so the names must stay in the order of
        // that enumeration, with an entry for each value. They become the prefixes of the journal
        // entries, such as "gaugeSelf.update".
        static const char* const names[] = {"charaParam", "gaugeSelf", "gaugeTarget", "questInfo",
                                            "messageBox"};
        return std::make_unique<RecordingHudTask>(j_, names[static_cast<int>(task)]);
    }

    bool stageMode = false, inPlay = false, defeated = false, event = false;
    std::uint32_t rowFlags = 0;
    int lock = 0, waitCode = 0, statusFlagClears = 0;
    std::vector<std::uint32_t> players;
    std::uint32_t target = 0;

private:
    Journal& j_;
};

class RecordingCharaCache : public LCharaCacheStandIn {
public:
    explicit RecordingCharaCache(Journal& j) : j_(j) {}
    void pollLoads() override { j_.push_back("chara.pollLoads"); }

private:
    Journal& j_;
};

// Achievements that reach no platform.
class SilentAchievementService : public LAchievementService {
public:
    bool registerAchievements(std::span<const char* const>, const char*) override { return true; }
    bool requestStats() override { return false; }
    std::int32_t pollStats() override { return 1; }
    // Clears the whole span, so it reports no achievement as already reached.
    void getAchievedFlags(std::span<std::uint8_t, 16> achieved) override {
        std::fill(achieved.begin(), achieved.end(), 0);
    }
    void setAchievement(int) override {}
};

// Save data in memory: saving remembers the screen layout it would store.
class RecordingSave : public LSaveData {
public:
    const GameApp* app = nullptr;  // whose screen layout a save stores
    LGameData& gameData() override { return data; }
    LAchievements& achievements() override { return achievements_; }
    void resetGameData(bool clearKeptValue) override {
        resetGameRecord(data, clearKeptValue, false);
    }
    int saveGameData() override {
        // The layout is read at the moment of the save. A save made before the layout changed
        // would keep the old number, which is how a test can check the order of the two. Without
        // an application the value is -1.
        savedScreenMode = app ? app->screenLayout() : -1;
        ++saves;
        return saveCode;
    }
    // As a start that finds its save: the record stays as it is.
    LLoadOutcome loadAndApplyGameData() override {
        ++loads;
        LLoadOutcome loaded;
        loaded.code = loadCode;
        return loaded;
    }

    LGameData data;
    int savedScreenMode = -1;
    int saves = 0;
    int saveCode = 0;
    int loads = 0;
    int loadCode = 0;

private:
    // Declared before achievements_, which is built with a reference to it. Members are
    // constructed in order of declaration, so the two must not be swapped.
    SilentAchievementService service_;
    LAchievements achievements_{service_};
};

class GameAppTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The base set-up can skip the test. Returning here leaves app_ and fs_ null, and TearDown
        // checks both before it touches them.
        if (IsSkipped()) return;
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the names of the suite and the test, so different tests do not share
        // files when they run side by side.
        folder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
                  (std::string(info->test_suite_name()) + "." + info->name());
        // Removes what an interrupted run may have left behind, so the data root holds only the
        // files this test writes.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fsroot");
        for (const auto& [path, bytes] : startFiles_) writeData(path, bytes);
        previous_ = std::filesystem::current_path();
        // Done before the file system starts, because the data root is the fsroot folder below the
        // working directory.
        std::filesystem::current_path(folder_);
        fs_ = std::make_unique<RFileSystem>();
        ASSERT_TRUE(fs_->start());
        setUpDisplays();
        input_.setStarted(true);
        input_.setPortInput(0, &pad_);
        adapter_.clock = &clock_;
        app_ = std::make_unique<GameApp>();
        initial_.emplace(app_.get());
        save_.app = app_.get();
        app_->setClock(&clock_);
        app_->setServices(initial_->services());
        // Laid over the full set given just before. A null entry keeps the service already
        // installed: with realScreens_ set, the screens of the initial set stay, and the sound
        // slot, null here, stays too.
        app_->setServices({&online_, &save_, &modes_, realScreens_ ? nullptr : &screens_, &ui_,
                           &stage_, nullptr, &chara_, effectCache_ ? effectCache_ : &effects_});
    }
    void TearDown() override {
        // The application goes first, while the file system and the services it was given still
        // exist. A test may already have stopped or released it.
        if (app_) app_->stop();
        app_.reset();
        // Non-null only when SetUp got as far as changing the working directory, so previous_ is
        // known to be valid here.
        if (fs_) {
            fs_.reset();
            // Leaves the folder before deleting it, since some platforms refuse to remove the
            // current directory.
            std::filesystem::current_path(previous_);
            std::filesystem::remove_all(folder_);
        }
        GlTest::TearDown();
    }

    void setUpDisplays() {
        // The rectangles are left, top, right, bottom. Display 1 spans 40 to 360 and lies over
        // display 3, which spans 0 to 400, so 40 units of display 3 show on each side. Display 2
        // spans -227 to 627, that is 854 by 480, and reaches beneath the others.
        std::array<RDisplaySettings, RRenderContext::kDisplayCount> settings{};
        settings[0].order = 3;
        settings[1].order = 2;
        settings[2].flags = RDisplaySettings::kWholeWindow | RDisplaySettings::kExcluded;
        settings[3].order = 1;
        context_.setUpDisplays(
            {{{0, 0, 400, 240}, {40, 240, 360, 480}, {-227, 0, 627, 480}, {0, 240, 400, 480}}},
            &settings);
    }

    void start() {
        ASSERT_TRUE(app_->start(&adapter_));
        // Drops the calls made during the set-up, so a test's journal begins with its first frame.
        journal_.clear();
    }
    // One drawn frame of that many frame units on the scripted clock (a microsecond more, so
    // that 1.0 runs one step). The loop's pacing sleep of the frame before counts in it.
    void frame(double units) {
        const auto us = static_cast<std::uint64_t>(std::ceil(units * RAppBase::kFramePeriodUs)) + 1;
        // The sleep at the end of the previous frame has already moved the clock, so only the rest
        // is added. For a target of 16,685 after a sleep of 14,000 that is 2,685. A sleep longer
        // than the target adds nothing, as the subtraction would wrap around in unsigned numbers.
        clock_.now += us > lastSleepUs_ ? us - lastSleepUs_ : 0;
        const std::uint64_t slept = clock_.sleptUs;
        app_->onIdle();
        // Only the sleep of this call is kept. Frames driven through adapter_.idle() or run() do
        // not update it.
        lastSleepUs_ = clock_.sleptUs - slept;
    }

    void writeData(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // The path must begin with a slash, which is cut off here. Joined as it stands, an
        // absolute path would replace the test's folder instead of extending it.
        const std::filesystem::path file = folder_ / "fsroot" / path.substr(1);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void writeData(const std::string& path, std::string_view text) {
        writeData(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    // The initial services with the stand-ins of the rooms above in place of the modes, the
    // interface layers, stage play and the effect cache.
    LAppServices standInServices() {
        // A local copy is changed, for a test that starts an application of its own; the services
        // app_ was given stay as they are.
        LAppServices services = initial_->services();
        services.modes = &standInModes_;
        services.ui = &standInUi_;
        services.stage = &standInStage_;
        services.effects = &effects_;
        return services;
    }

    std::uint64_t lastSleepUs_ = 0;
    bool realScreens_ = false;  // the application's own covers and layouts, not the recorder
    // The effect cache the application's set-up fills, in place of the stand-in that loads
    // nothing; set before SetUp.
    LEffectCache* effectCache_ = nullptr;
    // Files of the data root that the application finds at its start (its backdrops), by path.
    std::map<std::string, std::vector<std::uint8_t>> startFiles_;
    std::filesystem::path folder_, previous_;
    std::unique_ptr<RFileSystem> fs_;
    RRenderContext context_;
    HeldKeysInput pad_;
    RInputManager input_;
    FakeInputBackend keyboard_;
    FakeClock clock_;
    FakeAdapter adapter_;
    // Declared before the recorders that refer to it, so it is built before them and destroyed
    // after them.
    Journal journal_;
    RecordingOnline online_{journal_};
    std::optional<LInitialServices> initial_;  // over app_
    RecordingSave save_;
    RecordingModes modes_{journal_};
    RecordingScreens screens_{journal_};
    RecordingUi ui_{journal_};
    RecordingStage stage_{journal_};
    RecordingCharaCache chara_{journal_};
    LEffectCacheStandIn effects_;
    LModeTableStandIn standInModes_;
    LUiStandIn standInUi_;
    LStageStandIn standInStage_;
    // The last member, so it is destroyed before the clock, the adapter and the services it points
    // to, even where TearDown did not release it.
    std::unique_ptr<GameApp> app_;
};

}  // namespace game_app_test
