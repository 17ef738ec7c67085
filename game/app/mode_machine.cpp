#include "game/app/mode_machine.h"

#include <algorithm>

#include "engine/graphics/render_context.h"
#include "game/anime/anime_sets.h"
#include "game/objects/stage_world.h"
#include "game/save/progress.h"

LModeMachine::LModeMachine(const LAppServices& services, LStageHud& hud, const int& language)
    : services_(services), hud_(hud), language_(language) {
    subModeStack_.reserve(8);
}

LModeMachine::~LModeMachine() {
    if (currentGameMode() == currentMode_.get()) setCurrentGameMode(nullptr);
}

// The first pre-frame starts mode 0.
void LModeMachine::initGameModes() {
    setCurrentGameMode(nullptr);
    for (int id = 0; id < kGameModeCount; ++id) createGameMode(LGameModeOperation::StaticInit, id);
    currentModeId_ = previousModeId_ = kNoMode;
    nextModeId_ = GAMEMODE_INIT;
    startDelay_ = 0;
    subModeCount_ = 0;
}

void LModeMachine::finalGameModes() {
    if (currentMode_) {
        currentMode_->finish();
        deleteCurrentMode();
        setCurrentGameMode(nullptr);
    }
    for (int id = 0; id < kGameModeCount; ++id) {
        createGameMode(LGameModeOperation::StaticFinal, id);
    }
}

// The world is reset before the mode is made and released after it is deleted, so that the
// mode's own construction and destruction work on a fresh world.
void LModeMachine::deleteCurrentMode() {
    currentMode_.reset();
    releaseGameWorld();
}

bool LModeMachine::startPendingMode() {
    if (currentMode_) {
        currentMode_->frameHook();
        return false;
    }
    if (startDelay_ > 0) {
        --startDelay_;
        return false;
    }
    if (!isGameModeId(nextModeId_)) return false;
    resetGameWorld();
    std::unique_ptr<LGameMode> mode = services_.modes->createGameMode(nextModeId_);
    if (!mode) {
        releaseGameWorld();
        return false;
    }
    mode->modeId = nextModeId_;
    mode->language = &language_;
    currentMode_ = std::move(mode);
    setCurrentGameMode(currentMode_.get());
    currentModeId_ = nextModeId_;
    nextModeId_ = kNoMode;
    currentMode_->start();
    hud_.reset();
    return true;
}

void LModeMachine::updateMode() {
    if (!currentMode_ || currentMode_->update() != 1) return;
    if (nextModeId_ == kNoMode) nextModeId_ = GAMEMODE_INIT;
    currentMode_->finish();
    currentMode_->finishRequested = false;
    deleteCurrentMode();
    previousModeId_ = currentModeId_;
    currentModeId_ = kNoMode;
    setCurrentGameMode(nullptr);
    const RRenderContext* context = RRenderContext::instance();
    startDelay_ = (context ? context->keepFrames() : 1) + 1;
    switchAnimeSetGroups(previousModeId_, nextModeId_);
    previousStage_ = currentStage_;
    currentStage_ = nextStage_;
    services_.screens->resetLoadingIndicator();
    services_.stage->clearStageGroups();
    services_.stage->clearStatusFlags();
}

// Textures shared by both modes' groups stay loaded.
void LModeMachine::switchAnimeSetGroups(int oldMode, int newMode) {
    const int oldGroup = isGameModeId(oldMode) ? kGameModeTable[oldMode].animeSetGroup : 0;
    const int newGroup = isGameModeId(newMode) ? kGameModeTable[newMode].animeSetGroup : 0;
    if (oldGroup == newGroup) return;
    if (oldGroup != 0) releaseAnimeGroupTextures(oldGroup);
    if (newGroup != 0 && newGroup < kAnimeSetGroupCount) {
        acquireAnimeSetTextures(false, kAnimeSetGroupTable[newGroup]);
    }
}

void LModeMachine::requestGameMode(int id, int stage) {
    if (!isGameModeId(id)) return;
    for (const auto& subMode : subModeStack_) subMode->finishRequested = true;
    if (currentMode_) currentMode_->finishRequested = true;
    nextModeId_ = id;
    nextStage_ = id == GAMEMODE_STAGE ? stage : 0;
}

void LModeMachine::requestFinishAll() {
    for (const auto& subMode : subModeStack_) subMode->finishRequested = true;
    if (currentMode_) currentMode_->finishRequested = true;
}

bool LModeMachine::pushSubMode(std::unique_ptr<LSubMode> subMode) {
    if (!subMode) return false;
    if (LSubMode* top = topSubMode()) {
        top->suspend();
    } else if (currentMode_) {
        currentMode_->suspend();
    }
    subModeStack_.push_back(std::move(subMode));
    subModeStack_.back()->start();
    ++subModeCount_;
    return true;
}

// The finished sub-mode is looked up again: its update may have stacked another over it. An
// online stage keeps running under its menus; an offline one waits. A menu is this machine's
// alone, so the online step under it is the step every machine runs: it leaves the stage world's
// status marks as they are (clearing them here would part this machine's world from the others').
void LModeMachine::updateSubModes() {
    LSubMode* top = topSubMode();
    if (top && top->update() == 1) {
        const auto it = std::find_if(subModeStack_.begin(), subModeStack_.end(),
                                     [top](const auto& s) { return s.get() == top; });
        if (it != subModeStack_.end()) {
            top->finish();
            subModeStack_.erase(it);
        }
        if (LSubMode* below = topSubMode()) {
            below->resume();
        } else if (currentMode_) {
            currentMode_->resume();
        }
        --subModeCount_;
    }
    if (services_.stage->hasStageMode() && services_.online->connectionKind() != 0) {
        if (currentMode_) currentMode_->update();
    }
}

void LModeMachine::clearSubModes() {
    subModeStack_.clear();
}

void LModeMachine::resetGameWorld() {
    world_.reset();
    services_.stage->resetWorld();
    hud_.build(*services_.stage);
    services_.stage->setCameraMode(1);
    LGameData& data = services_.save->gameData();
    if (data.play.partyCount == 0) addLocalPartyEntry(data, 0, data.play.chosenChara, 0, 1.0f);
}

void LModeMachine::releaseGameWorld() {
    services_.stage->clearStageCommands();
    services_.sound->resetBgmFade();
    services_.stage->clearStageGroups();
    services_.charaCache->releaseResources();
    hud_.release();
    services_.stage->releaseWorld();
    world_.release();
}
