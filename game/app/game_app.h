// GameApp: the game's application object on the frame loop of RAppBase. Set-up configures the
// object pools and makes the 2D screens, the world with its camera, the fonts, the anime-list
// cache and the backgrounds; five hooks then drive the game each frame (preFrame, update per
// fixed step, postUpdate, animate, drawScreen per display); tear-down releases all of it in
// reverse. The services not part of the application (online play, save data, modes, layers,
// stage play...) are reached through LAppServices, every one of which must be installed before
// start(). The mode machine resets and releases the game objects' world (stage_world.h). The
// program entry owns the one application and hands it to those who need it when it makes them. It
// also tells the local input about the window and the pointer's display. Main thread only, apart
// from pauseState().
//
//   GameApp app;
//   if (app.start(&adapter)) app.run();
//   app.stop();
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/app/app_base.h"
#include "engine/core/files/file_loader.h"
#include "engine/core/input/input_host.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/screen.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/world_node.h"
#include "game/anime/anime_data.h"
#include "game/app/app_fonts.h"
#include "game/app/app_services.h"
#include "game/app/game_mode_table.h"
#include "game/app/invitation_listener.h"
#include "game/app/language_setting.h"
#include "game/app/mode.h"
#include "game/app/mode_machine.h"
#include "game/app/stage_hud.h"

class RInput;

class GameApp : public RAppBase, private RInputHost {
public:
    static constexpr int kLanguageEnglish = ::kLanguageEnglish;
    static constexpr int kLanguageJapanese = ::kLanguageJapanese;
    static constexpr int kNoMode = kNoGameMode;
    static constexpr float kFastForwardSpeed = 4.0f;

    GameApp();
    ~GameApp() override;

    // Replaces the services; members left null keep the ones installed before. Call before
    // start(); set-up stops the program when a service is still missing.
    void setServices(const LAppServices& services);
    const LAppServices& services() const { return services_; }

    int language() const { return language_; }
    void setLanguage(int language) { language_ = language; }
    const std::u16string& appVersion() const { return appVersion_; }
    const std::u16string& engineVersion() const { return engineVersion_; }
    std::int32_t netPlayVersionId() const { return netPlayVersionId_; }

    // The error box, then the screen uncovered at once and the message shown in the game too.
    int showMessageBox(std::u16string_view caption, std::u16string_view text) override;

    // Sets the world camera up from a preset row, under the pivot when one is given.
    void setupCamera(int row, const RRef<RNode>& pivot);
    // The anime data of an anime list (null when the id has no path); keepAnimeData also
    // holds it for the application's life.
    RRef<LAnimeData> getAnimeData(int id);
    RRef<LAnimeData> keepAnimeData(int id);

    RWorldNode* world() const { return world_.get(); }
    RCameraNode* worldCamera() const { return camera_.get(); }
    R2dScreen* screen(int order) const { return screens_[order].get(); }
    RFont* bitmapFont() const { return fonts_.bitmap(); }
    RFont* messageFont() const { return fonts_.message(); }
    const RRef<RTexture>& backgroundTexture(int i) const { return backgroundTexture_[i]; }
    const RRef<RRefCounted>& backgroundLayer(int i) const { return backgroundLayer_[i]; }

    // Switches the music of the sound service (changeBgm of game_sound.h).
    bool changeBgm(int id);
    // Plays the movie of the table row on the targets (movie_by_id.h).
    bool playMovieById(const LMovieTargets& targets, int movieId, std::uint32_t skipButtons);
    void skipMovie();
    // Pushes the movie sub-mode for the table row (value is kept but unused); with restoreMusic
    // the music stops for the movie and plays again after it.
    bool openMovieSubMode(int movieId, int value, bool restoreMusic);
    // The window at its base size times scale (no effect without an adapter).
    void setWindowScale(float scale);
    float windowScale() const;
    bool isFullScreen() const;

    // The screen layout row (0..4); setScreenLayout re-fits the displays when it changes.
    int screenLayout() const { return screenLayout_; }
    void setScreenLayout(int layout);

    // Where the program says how far it has run: a line "step S mode M stage N" each time the
    // game mode changes and every kStepReportPeriod steps (S counts the fixed steps since start).
    // Null (the default) says nothing. The stream is borrowed for the application's life.
    static constexpr std::uint32_t kStepReportPeriod = 30;
    void setStepReport(std::FILE* out) { stepReport_ = out; }

    // The mode machine and what it says (mode_machine.h).
    LModeMachine& modeMachine() { return machine_; }
    int currentModeId() const { return machine_.currentModeId(); }
    int previousModeId() const { return machine_.previousModeId(); }
    int nextModeId() const { return machine_.nextModeId(); }
    int startDelay() const { return machine_.startDelay(); }
    int currentStage() const { return machine_.currentStage(); }
    int nextStage() const { return machine_.nextStage(); }
    int previousStage() const { return machine_.previousStage(); }
    void requestGameMode(int id, int stage) { machine_.requestGameMode(id, stage); }
    void requestStageMode(int stage) { machine_.requestGameMode(GAMEMODE_STAGE, stage); }
    bool pushSubMode(std::unique_ptr<LSubMode> subMode) {
        return machine_.pushSubMode(std::move(subMode));
    }
    int subModeCount() const { return machine_.subModeCount(); }
    LSubMode* topSubMode() const { return machine_.topSubMode(); }
    // The input the menus read: port 0, or while a sub-mode is stacked port 7, which holds no
    // device (null), so that no key reaches what lies under a dialog.
    const RInput* menuInput() const;
    // Run by the mode machine around every game mode.
    void resetGameWorld() { machine_.resetGameWorld(); }
    void releaseGameWorld() { machine_.releaseGameWorld(); }

    float gameSpeedNow() const { return gameSpeed_; }
    bool fastForwardActive() const { return fastForwardActive_; }
    bool fastForwardAllowed() const { return fastForwardAllowed_; }
    std::uint32_t eventFlags() const { return eventFlags_; }
    // 0 running, 1 or 2 from the stage lock, plus 2 while a sub-mode is stacked. Any thread.
    int pauseState() const;
    bool offlinePlay() const { return offlinePlay_; }
    // Set when the title starts a mode, cleared at set-up and at each title start; the
    // character lists read it.
    bool titleEntry() const { return titleEntry_; }
    void setTitleEntry(bool entered) { titleEntry_ = entered; }

    // The five stage HUD tasks (stage_hud.h), between buildStageHud and releaseStageHud.
    LStageHud& stageHud() { return hud_; }
    void buildStageHud() { hud_.build(*services_.stage); }
    void resetStageHud() { hud_.reset(); }
    void releaseStageHud() { hud_.release(); }
    void showHudRoomInfo(bool show) { hud_.showRoomInfo(show); }
    // The room line with the host's character (type, level, chosen at random).
    void setHudRoomInfo(bool show, int hostType, int hostLevel, bool random) {
        hud_.setRoomInfo(show, hostType, hostLevel, random);
    }
    bool hudActive() const { return hud_.active(); }
    LBgTask* hudTask(LHudTask task) const { return hud_.task(task); }

protected:
    void setUp() override;
    void tearDown() override;
    void preFrame(float stepDelta, float frameFactor) override;
    void update() override;
    void postUpdate(float stepDelta) override;
    void animate(float frameFactor) override;
    void drawScreen(int display) override;
    bool recordPicture(RPictureRecord& record) override;

private:
    void fitWorldCameraToDisplay();
    bool worldMayDraw() const;
    bool recordScreen(std::size_t order, RPictureRecord& record) const;
    void readAppInfo();
    void configureObjectPools();
    void createWorld();
    void createBackgrounds();
    void preloadEffectTextures();
    void releaseGraphics();

    void countPlayTime(float frameFactor);
    void computeGameSpeed();
    void checkScreenLayoutKey();
    void updateEventFlags();
    void toggleFullScreen();
    void openPauseMenus();
    void updateSpectatorCamera();
    void updatePauseState();
    void reportSteps();

    // RInputHost
    bool isWindowActive() const override;
    bool pointerDisplay(RPointerDisplay& out) const override;

    LAppServices services_;

    std::u16string appVersion_;
    std::u16string engineVersion_;
    std::int32_t netPlayVersionId_ = 0;
    int language_ = kLanguageEnglish;

    RRef<LAnimeData> animeDataKeep_;
    RWeakRef<LAnimeData> animeDataCache_;
    RWeakRef<RMemBlock> animeListFileCache_;

    std::uint32_t eventFlags_ = 0;  // bit 0: an event sequence runs
    bool fastForwardAllowed_ = false;
    bool fastForwardActive_ = false;
    float fastForwardSpeed_ = 1.0f;
    float gameSpeed_ = 1.0f;

    LStageHud hud_;
    LModeMachine machine_{services_, hud_, language_};
    // Registered from set-up to tear-down.
    InvitationManListenerForApp invitationListener_{services_, language_};

    std::FILE* stepReport_ = nullptr;
    int reportedMode_ = -1;
    std::uint32_t reportedStep_ = 0;

    int screenLayout_ = 0;
    std::array<RRef<RTexture>, 2> backgroundTexture_;
    std::array<RRef<RRefCounted>, 2> backgroundLayer_;

    std::array<RRef<R2dScreen>, k2dScreenCount> screens_;
    RRef<RWorldNode> world_;
    RRef<RCameraNode> camera_;
    LAppFonts fonts_;

    mutable std::mutex stepLock_;  // guards pauseState_
    int pauseState_ = 0;
    bool offlinePlay_ = false;
    bool titleEntry_ = false;

    float playTimeRemainder_ = 0.0f;     // frame-factor units not yet counted
    bool screenLayoutKeyLatch_ = false;  // F5 handled and still down
};
