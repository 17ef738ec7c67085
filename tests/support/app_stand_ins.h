// Stand-ins of the application's services for tests that run the application without the rooms
// above it (the menus' modes, the interface layers, stage play, the effect and character caches)
// or without sound: each does nothing and answers its neutral value. A fixture installs them
// (setServices) and the tests derive recorders from them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/graphics/screen.h"
#include "engine/graphics/sprite.h"
#include "game/app/chara_cache.h"
#include "game/app/effect_cache.h"
#include "game/app/game_mode_table.h"
#include "game/app/game_sound.h"
#include "game/app/mode_services.h"
#include "game/app/stage_play.h"
#include "game/app/ui_system.h"

// The modes come from the mode table (createGameMode); no pause, net-quit or retry menu and no
// message dialog.
class LModeTableStandIn : public LModeServices {
public:
    std::unique_ptr<LGameMode> createGameMode(int id) override {
        return ::createGameMode(LGameModeOperation::Create, id);
    }
    std::unique_ptr<LSubMode> createPauseMenu() override { return nullptr; }
    std::unique_ptr<LSubMode> createNetQuitMenu() override { return nullptr; }
    std::unique_ptr<LSubMode> createRetryMenu() override { return nullptr; }
    std::unique_ptr<LSubMode> createMessageDialog(std::u16string_view) override { return nullptr; }
    void freeOptionCopy() override {}
};

// An image layer is a sprite on the screen; no notices, no movie on a layer or node, and the
// layer and behaviour steps do nothing.
class LUiStandIn : public LUiSystem {
public:
    void createNoticeLayers() override {}
    void releaseNoticeLayers() override {}
    void showNotice(std::u16string_view, int) override {}
    void hideNotice() override {}
    void deleteBehaviours() override {}
    RRef<RRefCounted> createImageLayer(std::int16_t screenId, int priority,
                                       const RRef<RTexture>& texture, float scaleX,
                                       float scaleY) override {
        RRef<RSprite> sprite(new RSprite);
        if (!sprite) return nullptr;
        sprite->setTexture(texture);
        sprite->setPriority(priority);
        sprite->setPosition(0.0f, 0.0f, 0.0f);
        sprite->setScale(scaleX, scaleY);
        sprite->setVisible(true);
        attachToScreen(sprite, screenId);
        return sprite;
    }
    LNoticePopup* addNoticePopup(std::u16string_view, int) override { return nullptr; }
    void updateNoticePopups() override {}
    void addMovieTextureBehaviour(const RRef<RRefCounted>&) override {}
    void addMovieNodeBehaviour(const RRef<RRefCounted>&) override {}
    void nodeBehaviourStep() override {}
    void layerBehaviourStep() override {}
    void stepAllLayers() override {}
    void nodeBehaviourFrame() override {}
    void layerBehaviourFrame() override {}
    void animateLayers(float) override {}
};

// No stage mode, no camera target, no event and no heads-up-display tasks.
class LStageStandIn : public LStagePlay {
public:
    void createStageGroups() override {}
    void clearStageGroups() override {}
    void destroyStageGroups() override {}
    void resetCamera() override {}
    void setCameraMode(int) override {}
    void resetWorld() override {}
    void clearStageCommands() override {}
    void releaseWorld() override {}
    void clearStatusFlags() override {}
    void clearCameraTarget() override {}
    bool hasStageMode() const override { return false; }
    std::uint32_t stageRowFlags() const override { return 0; }
    bool isStageInPlay() const override { return false; }
    bool localPlayerDefeated() const override { return false; }
    int stageLock() const override { return 0; }
    bool eventRunning() const override { return false; }
    int eventWaitCode() const override { return 0; }
    std::vector<std::uint32_t> collectPlayerHandles() const override { return {}; }
    std::uint32_t cameraTarget() const override { return 0; }
    bool isCharacter(std::uint32_t) const override { return false; }
    void setCameraTarget(std::uint32_t) override {}
    void updateStageCamera() override {}
    void syncAllObjects() override {}
    std::unique_ptr<LBgTask> createHudTask(LHudTask) override { return nullptr; }
};

// Nothing is loaded.
class LEffectCacheStandIn : public LEffectCache {
public:
    void releaseAll() override {}
    void preload(std::uint32_t) override {}
};

// Nothing is loaded or released.
class LCharaCacheStandIn : public LCharaCache {
public:
    void loadSharedAnimations() override {}
    void init() override {}
    void pollLoads() override {}
    void releaseResources() override {}
    void release() override {}
    void unloadSharedAnimations() override {}
};

// No music plays and no movie starts.
class LSilentSoundStandIn : public LGameSound {
public:
    void init() override {}
    void shutdown() override {}
    void resetBgmFade() override {}
    int currentBgmId() const override { return 0; }
    bool isBgmPlaying() const override { return false; }
    std::uint32_t bgmSteps() const override { return 0; }
    void playBgm(int) override {}
    void stopBgm(int) override {}
    void playSoundEffect(int) override {}
    void stopSoundEffect(int) override {}
    void playCharacterVoice(int, int, int) override {}
    void playBankVoice(int, int, const RRef<RMemBlock>&) override {}
    void stopCharacterVoices(int) override {}
    void playNarration(int) override {}
    void stopNarration() override {}
    bool startMovie(std::u16string_view, std::uint32_t, const LMovieTargets&) override {
        return false;
    }
    void skipMovie() override {}
    bool isMoviePlaying() const override { return false; }
    bool isFullScreenMovie() const override { return false; }
};
