// GameApp: the game's application object on the frame loop of RAppBase. Set-up configures the
// object pools and makes the 2D screens, the world with its camera, the fonts, the anime-list
// cache and the backgrounds; five hooks then drive the game each frame (preFrame, update per
// fixed step, postUpdate, animate, drawScreen per display); tear-down releases all of it in
// reverse. The services not part of the application (online play, save data, modes, layers,
// stage play...) are reached through LAppServices. The program entry owns the one instance;
// instance() reaches it while it lives. It also tells the local input about the window and the
// pointer's display. Main thread only, apart from pauseState().
//
//   GameApp app;
//   if (app.start(&adapter)) app.run();
//   app.stop();
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/app/app_base.h"
#include "engine/core/files/file_loader.h"
#include "engine/core/input/input_host.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/font.h"
#include "engine/graphics/screen.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/world_node.h"
#include "game/app/anime_data.h"
#include "game/app/app_services.h"
#include "game/app/game_mode_table.h"
#include "game/app/invitation_listener.h"
#include "game/app/mode.h"

struct LDefaultAppServices;

class GameApp : public RAppBase, private RInputHost {
public:
    static constexpr int kLanguageEnglish = 0;
    static constexpr int kLanguageJapanese = 1;
    static constexpr int kNoMode = kNoGameMode;
    static constexpr float kFastForwardSpeed = 4.0f;

    GameApp();
    ~GameApp() override;

    static GameApp* instance();

    // Replaces the services; members left null keep the defaults. Call before start().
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
    RFont* bitmapFont() const { return bitmapFont_.get(); }
    RFont* messageFont() const { return messageFont_.get(); }
    const RRef<RTexture>& backgroundTexture(int i) const { return backgroundTexture_[i]; }
    const RRef<RRefCounted>& backgroundLayer(int i) const { return backgroundLayer_[i]; }

    // The music archive ("/spec_win/bgm/bgm.memfs"), null while not mounted or missing.
    void mountBgmArchive();
    void releaseBgmArchive();
    const RRef<RFileLoader>& bgmArchive() const { return bgmArchive_; }
    // Switches the music: 36 keeps it, 0 stops it, the track playing is not restarted; true
    // when a new track started.
    bool changeBgm(int id);
    // Plays the movie of the table row on the targets (a whole-screen layer without any);
    // false for an id outside the table, a row without a file or a movie that cannot start.
    bool playMovieById(const LMovieTargets& targets, int movieId, std::uint32_t skipButtons);
    void skipMovie();
    // Pushes the movie sub-mode for the table row (value is kept but unused); with restoreMusic
    // the music stops for the movie and plays again after it.
    bool openMovieSubMode(int movieId, int value, bool restoreMusic);
    // Where the platform's web API is reached (a setting; the online exit asks it for the
    // server time).
    const std::string& webApiBase() const { return webApiBase_; }
    void setWebApiBase(std::string base) { webApiBase_ = std::move(base); }
    // The window at its base size times scale (no effect without an adapter).
    void setWindowScale(float scale);
    float windowScale() const;
    bool isFullScreen() const;

    // The screen layout row (0..4); setScreenLayout re-fits the displays when it changes.
    int screenLayout() const { return screenLayout_; }
    void setScreenLayout(int layout);

    int currentModeId() const { return currentModeId_; }
    int previousModeId() const { return previousModeId_; }
    int nextModeId() const { return nextModeId_; }
    int startDelay() const { return startDelay_; }
    int currentStage() const { return currentStage_; }
    int nextStage() const { return nextStage_; }
    int previousStage() const { return previousStage_; }

    // Asks every stacked sub-mode and the current mode to finish and mode id to follow;
    // stage counts only for the stage mode. Ids outside 0..41 are ignored.
    void requestGameMode(int id, int stage);
    void requestStageMode(int stage);
    // Suspends the top, stacks the sub-mode and starts it; false for null.
    bool pushSubMode(std::unique_ptr<LSubMode> subMode);
    int subModeCount() const { return subModeCount_; }
    LSubMode* topSubMode() const {
        return subModeStack_.empty() ? nullptr : subModeStack_.back().get();
    }
    // Run by every game mode's construction and destruction.
    void resetGameWorld();
    void releaseGameWorld();

    float gameSpeedNow() const { return gameSpeed_; }
    bool fastForwardActive() const { return fastForwardActive_; }
    bool fastForwardAllowed() const { return fastForwardAllowed_; }
    std::uint32_t eventFlags() const { return eventFlags_; }
    // 0 running, 1 or 2 from the stage lock, plus 2 while a sub-mode is stacked. Any thread.
    int pauseState() const;
    bool offlinePlay() const { return offlinePlay_; }

    // The five stage HUD tasks, between buildStageHud and releaseStageHud.
    void buildStageHud();
    void resetStageHud();
    void releaseStageHud();
    void showHudRoomInfo(bool show);
    bool hudActive() const { return hudActive_; }
    LBgTask* hudTask(LHudTask task) const { return hud_[static_cast<int>(task)].get(); }

protected:
    void setUp() override;
    void tearDown() override;
    void preFrame(float stepDelta, float frameFactor) override;
    void update() override;
    void postUpdate(float stepDelta) override;
    void animate(float frameFactor) override;
    void drawScreen(int display) override;

private:
    void showMovieOn(const LMovieTargets& targets);
    void readAppInfo();
    void configureObjectPools();
    void createWorld();
    void createFonts();
    void createBackgrounds();
    void preloadEffectTextures();
    void initGameModes();
    void finalGameModes();
    void releaseGraphics();

    void startPendingMode();
    void updateMode();
    void updateSubModes();
    void clearSubModes();
    void switchAnimeSetGroups(int oldMode, int newMode);

    void countPlayTime(float frameFactor);
    void computeGameSpeed();
    void checkScreenLayoutKey();
    void updateEventFlags();
    void toggleFullScreen();
    void openPauseMenus();
    void updateSpectatorCamera();
    void updatePauseState();

    // RInputHost
    bool isWindowActive() const override;
    bool pointerDisplay(RPointerDisplay& out) const override;

    std::unique_ptr<LDefaultAppServices> defaults_;
    LAppServices services_;
    InvitationManListenerForApp invitationListener_;  // registered from set-up to tear-down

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

    std::unique_ptr<LGameMode> currentMode_;
    std::vector<std::unique_ptr<LSubMode>> subModeStack_;  // the last is the top
    int subModeCount_ = 0;
    int startDelay_ = 0;  // drawn frames before the pending mode starts
    int currentModeId_ = kNoMode;
    int previousModeId_ = kNoMode;
    int nextModeId_ = kNoMode;
    int currentStage_ = 0, nextStage_ = 0, previousStage_ = 0;

    bool hudActive_ = false;
    std::array<std::unique_ptr<LBgTask>, kHudTaskCount> hud_;
    bool hudGaugesVisible_ = false;
    bool hudQuestInfoVisible_ = false;
    bool hudCharaParamVisible_ = false;

    int screenLayout_ = 0;
    std::array<RRef<RTexture>, 2> backgroundTexture_;
    std::array<RRef<RRefCounted>, 2> backgroundLayer_;

    std::string webApiBase_ = "https://api.steampowered.com";
    RRef<RDirFileLoader> bgmRoot_;
    RRef<RFileLoader> bgmArchive_;

    std::array<RRef<R2dScreen>, k2dScreenCount> screens_;
    RRef<RWorldNode> world_;
    RRef<RCameraNode> camera_;
    RRef<RFont> bitmapFont_;
    RRef<RFont> messageFont_;

    mutable std::mutex stepLock_;  // guards pauseState_
    int pauseState_ = 0;
    bool offlinePlay_ = false;

    float playTimeRemainder_ = 0.0f;     // frame-factor units not yet counted
    bool screenLayoutKeyLatch_ = false;  // F5 handled and still down
};
