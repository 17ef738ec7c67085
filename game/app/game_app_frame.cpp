// GameApp's five frame hooks, the game speed, the play-time count and the screen layout key.
#include <algorithm>
#include <cstdio>

#include "engine/core/app/frame_services.h"
#include "engine/core/app/graphic_api_adapter.h"
#include "engine/core/app/picture_record.h"
#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/keyboard_snapshot.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/render_state.h"
#include "game/app/game_app.h"
#include "game/app/play_type.h"
#include "game/app/watched_player.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/save/achievements.h"

namespace {
constexpr int kMenuPort = 0;
constexpr int kOwnPlayerPort = 0;    // the port whose held keys this machine's player sends
constexpr int kStackedMenuPort = 7;  // no device: the menus read it while a sub-mode is stacked
constexpr std::uint32_t kStageRowNoPause = 0x20;
constexpr int kScreenLayoutKey = functionKeyCode(5);

RInput* inputPort(int port) {
    const RInputManager* input = RInputManager::instance();
    return input ? input->port(port) : nullptr;
}
KeyBits pressedOn(const RInput* input) {
    return input ? input->pressed() : 0;
}
}  // namespace

const RInput* GameApp::menuInput() const {
    return inputPort(subModeCount() > 0 ? kStackedMenuPort : kMenuPort);
}

void GameApp::preFrame(float, float frameFactor) {
    LOnlineSession& online = *services_.online;
    online.scenePreFrame();
    online.frameBarrier();
    countPlayTime(frameFactor);
    if (LSubMode* top = topSubMode()) {
        top->frameHook();
    } else if (machine_.startPendingMode()) {
        setScreenLayout(screenLayout_);
    }
    services_.save->achievements().update();
    steam_leaderboard::clearLeaderboardStartFlag();  // the start's drawn frame has passed
    computeGameSpeed();
    setGameSpeed(std::clamp(gameSpeed_, 0.01f, 100.0f));
    checkScreenLayoutKey();
}

void GameApp::countPlayTime(float frameFactor) {
    playTimeRemainder_ += frameFactor;
    while (playTimeRemainder_ >= 1.0f) {
        playTimeRemainder_ -= 1.0f;
        ++services_.save->gameData().record.playTime;
    }
}

// Fast-forward only while an event sequence runs, no sub-mode is stacked and R is held.
void GameApp::computeGameSpeed() {
    fastForwardActive_ = false;
    gameSpeed_ = 1.0f;
    if (subModeCount() > 0 || !fastForwardAllowed_) return;
    const RInput* port = inputPort(kMenuPort);
    if (port && (port->held() & KEY_R)) {
        fastForwardActive_ = true;
        gameSpeed_ = fastForwardSpeed_;
    }
}

// One layout switch per press of F5, however long it is held.
void GameApp::checkScreenLayoutKey() {
    const bool down = adapter() && adapter()->isForeground() && isKeyHeldNow(kScreenLayoutKey);
    if (!down) {
        screenLayoutKeyLatch_ = false;
        return;
    }
    if (screenLayoutKeyLatch_) return;
    const int next = screenLayout_ >= 1 && screenLayout_ <= 3 ? screenLayout_ + 1 : 1;
    setScreenLayout(next);
    services_.save->saveGameData();
    screenLayoutKeyLatch_ = true;
}

void GameApp::update() {
    const RInput* ownPort = inputPort(kOwnPlayerPort);
    // A frame run at once by a driver leaves the peers' input no time to come, where a paced
    // frame would have: it waits for it. A step that cannot run loses the keys held on it.
    if (inLockstepFrame()) services_.online->awaitPeers();
    if (!services_.online->advanceFrame(ownPort ? std::uint32_t(ownPort->held()) : 0)) return;
    updateEventFlags();
    RInputManager* input = RInputManager::instance();
    if (input && input->directMode() && input->keyboardSnapshot().altEnterPressed) {
        input->keyboardSnapshot().altEnterPressed = false;
        toggleFullScreen();
    }
    openPauseMenus();
    updateSpectatorCamera();
    if (!services_.sound->isFullScreenMovie()) {
        if (subModeCount() > 0) {
            machine_.updateSubModes();
        } else {
            machine_.updateMode();
        }
        services_.screens->updateFades();
        services_.ui->updateNoticePopups();
        if (world_) world_->update();
    }
    hud_.update();
    updatePauseState();
    services_.charaCache->pollLoads();
    services_.screens->updateLoadingIndicator(subModeCount() > 0);
    services_.ui->nodeBehaviourStep();
    services_.ui->layerBehaviourStep();
    services_.ui->stepAllLayers();
}

void GameApp::updateEventFlags() {
    const LGameMode* mode = machine_.currentMode();
    if (services_.stage->eventRunning() || (mode && mode->ownEventSequenceRunning())) {
        eventFlags_ |= 1u;
    } else {
        eventFlags_ &= ~1u;
    }
    const bool running = (eventFlags_ & 1u) != 0;
    fastForwardSpeed_ = running ? kFastForwardSpeed : 1.0f;
    fastForwardAllowed_ = running;
}

void GameApp::toggleFullScreen() {
    RGraphicApiAdapter* graphics = adapter();
    if (!graphics) return;
    if (graphics->isFullScreen()) {
        graphics->setScreenMode(graphics->logicalWidth(), graphics->logicalHeight(),
                                graphics->windowScaleY(), graphics->windowScaleY());
    } else {
        graphics->enterFullScreen();
    }
}

// START opens the pause menu offline and the quit menu in online quest play, only over a
// screen that is neither covered nor fading and with no movie playing.
void GameApp::openPauseMenus() {
    const bool stacked = subModeCount() > 0;
    if (!(pressedOn(menuInput()) & KEY_START) || stacked) return;
    if (services_.screens->isCovered(0) || services_.screens->isFading(0)) return;
    if (services_.sound->isMoviePlaying()) return;
    const LOnlineSession& online = *services_.online;
    const LStagePlay& stage = *services_.stage;
    if (online.connectionKind() == 0) {
        if (stage.hasStageMode() && !(stage.stageRowFlags() & kStageRowNoPause) &&
            stage.isStageInPlay()) {
            pushSubMode(services_.modes->createPauseMenu());
        }
    } else if (online.matchingKind() == 1) {
        if (online.gameInProgress() &&
            isOnlineQuestPlay(services_.save->gameData().play.playType) &&
            !online.isNetQuitMenuBlocked()) {
            pushSubMode(services_.modes->createNetQuitMenu());
        }
    }
}

// Once the local player is defeated: the quit menu in online quests, and the choice of the
// player the camera follows.
void GameApp::updateSpectatorCamera() {
    LStagePlay& stage = *services_.stage;
    if (!stage.hasStageMode() || !stage.localPlayerDefeated()) return;
    const KeyBits pressed = pressedOn(menuInput());
    if ((pressed & (KEY_A | KEY_B)) &&
        isOnlineQuestPlay(services_.save->gameData().play.playType) &&
        !services_.online->isNetQuitMenuBlocked()) {
        pushSubMode(services_.modes->createNetQuitMenu());
    }
    const std::vector<std::uint32_t> handles = stage.collectPlayerHandles();
    if (handles.empty()) return;
    const std::uint32_t target = stage.cameraTarget();
    if (const auto chosen = chooseSpectatorTarget(handles, target, pressed)) {
        if (handles[*chosen] != target) {
            stage.setCameraTarget(handles[*chosen]);
            stage.updateStageCamera();
        }
    } else if (!stage.isCharacter(target)) {
        stage.setCameraTarget(handles.front());
    }
}

void GameApp::updatePauseState() {
    const LStagePlay& stage = *services_.stage;
    std::lock_guard lock(stepLock_);
    switch (stage.stageLock()) {
        case 0:
            pauseState_ = 0;
            break;
        case 1: {
            const int wait = stage.eventWaitCode();
            pauseState_ = stage.eventRunning() || (wait != 0 && wait != 1) ? 2 : 1;
            break;
        }
        case 2:
            pauseState_ = 1;
            break;
        default:
            break;
    }
    if (subModeCount() > 0) pauseState_ |= 2;
}

int GameApp::pauseState() const {
    std::lock_guard lock(stepLock_);
    return pauseState_;
}

void GameApp::postUpdate(float) {
    services_.online->updateScene();
    reportSteps();
}

void GameApp::reportSteps() {
    if (!stepReport_) return;
    const int mode = currentModeId();
    const std::uint32_t step = fixedStepCount();
    if (mode == reportedMode_ && step - reportedStep_ < kStepReportPeriod) return;
    std::fprintf(stepReport_, "step %u mode %d stage %d\n", unsigned(step), mode, currentStage());
    std::fflush(stepReport_);
    reportedMode_ = mode;
    reportedStep_ = step;
}

void GameApp::animate(float frameFactor) {
    services_.online->sceneDrawnFrame();
    const float dt = gameSpeed_ * frameFactor;
    if (LSubMode* top = topSubMode()) {
        top->animateHook();
    } else if (LGameMode* mode = machine_.currentMode()) {
        mode->animateHook();
    }
    services_.screens->updateBusyIndicator();
    services_.stage->syncAllObjects();
    services_.ui->nodeBehaviourFrame();
    if (world_) world_->advance(dt);
    services_.ui->layerBehaviourFrame();
    services_.ui->animateLayers(dt);
    if (R2dScreen* background = screens_[0].get(); background && background->hasObjects()) {
        background->update(dt);
    }
    for (std::size_t i = 1; i < screens_.size(); ++i) {
        if (screens_[i]) screens_[i]->update(dt);
    }
}

// The world is drawn into display 0, which keeps its own aspect inside the window (5:3 in a
// 16:9 window): the camera takes that viewport so the picture is not squeezed across.
void GameApp::fitWorldCameraToDisplay() {
    const RFrameDisplays* displays = frameDisplays();
    if (!camera_ || !displays) return;
    const RViewportRect vp = displays->windowViewport(0);
    if (vp.width > 0 && vp.height > 0) camera_->setViewport(vp.width, vp.height);
}

void GameApp::drawScreen(int display) {
    if (services_.screens->isDisplayHidden(screenLayout_, display)) return;
    // screens_ holds the screens in creation order: the background of display 0 first.
    switch (display) {
        case 0: {
            if (screens_[0] && screens_[0]->hasObjects()) screens_[0]->draw();
            fitWorldCameraToDisplay();
            if (!services_.sound->isFullScreenMovie() && world_ && world_->draw()) {
                renderCache().state.dirty = RS_DIRTY_ALL;
            }
            if (screens_[1]) screens_[1]->draw();
            break;
        }
        case 1:
        case 2:
        case 3:
            if (screens_[display + 1]) screens_[display + 1]->draw();
            break;
        default:
            break;
    }
}

// What drawScreen draws, display by display: the 2D screens, around a 3D world that must draw
// nothing (menus leave it empty; a full-screen movie leaves it out). Which displays a layout
// hides follows from the layout alone; the screens of hidden displays are recorded too, which
// can only make a frame be drawn.
bool GameApp::recordPicture(RPictureRecord& record) {
    const RRenderContext* context = RRenderContext::instance();
    if (!context) return false;
    context->recordPicture(record);
    record.add(screenLayout_);
    const bool background = screens_[0] && screens_[0]->hasObjects();
    record.add(background);
    if ((background && !recordScreen(0, record)) || worldMayDraw()) return false;
    for (std::size_t order = 1; order < screens_.size(); ++order) {
        if (!recordScreen(order, record)) return false;
    }
    return true;
}

bool GameApp::recordScreen(std::size_t order, RPictureRecord& record) const {
    R2dScreen* screen = screens_[order].get();
    record.add(screen);
    return !screen || screen->recordPicture(record);
}

bool GameApp::worldMayDraw() const {
    if (services_.sound->isFullScreenMovie() || !world_ || !world_->camera()) return false;
    for (int i = 0; i < world_->drawListCount(); ++i) {
        if (world_->drawListEntry(i)->isVisible()) return true;
    }
    return false;
}
