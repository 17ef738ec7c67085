#include "game/stage/stage_mode.h"

#include "game/app/game_mode_table.h"
#include "game/objects/character.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/stage/event_host_stage_mode.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_setup.h"

namespace {

LGameMode_stage* gStageMode = nullptr;
LVersusRanking gRanking;

constexpr int kFinishStart = 0, kFinishWaiting = 100, kFinishSync = 200, kFinishSyncWait = 201,
              kFinishLeave = 300, kFinishLeaveWait = 301, kFinishDone = 1000;
constexpr int kSyncLeave = 2;
constexpr int kMainScreen = 0, kSecondScreen = 1;
constexpr int kFinishFade = 10;
constexpr int kCameraFollow = 2;
constexpr int kVersusTimerFrames = 18000;

bool isVersus(int playType) {
    return playType >= 12 && playType <= 14;
}

}  // namespace

void LVersusRanking::append(int team) {
    if (count < int(teams.size())) teams[std::size_t(count++)] = team;
}

LVersusRanking& versusRanking() {
    return gRanking;
}

LGameMode_stage* stageMode() {
    return gStageMode;
}

LGameMode_stage::LGameMode_stage(int stageNumber)
    : stageNumber_(stageNumber), view_(std::make_unique<LStageModeView>(*this)) {
    attachHeadGauges();
}

LGameMode_stage::~LGameMode_stage() {
    uninstallHudHost();
    if (gStageMode == this) gStageMode = nullptr;
    if (&stageView() == view_.get()) setStageView(nullptr);
}

int LGameMode_stage::playType() const {
    return stageHost().playType();
}

void LGameMode_stage::start() {
    gStageMode = this;
    installHudHost();
    stage_ = playableStageRow(stageNumber_);
    rule_ = stage_ ? stageRuleFunction(stage_->rule) : nullptr;
    gRanking = {};
    if (!stage_) return;  // refused: update() hands control back at once
    setStageView(view_.get());
    startEvents();
    LStageModeServices& services = stageModeServices();
    if (isVersus(playType()))
        versusEndMode_ = kVersusRunning;
    else
        stageState_ = kStageSetUp;
    setupArea(stageNumber_);
    stageCamera().setMode(kCameraFollow);
    services.coverScreen(kMainScreen);
    if (stage_->flags & kStageBattle) services.coverScreen(kSecondScreen);
    if (stage_->flags & kStageSilent) {
        services.fadeOutMusic(30);
    } else if (isVersus(playType())) {
        if (const LSceneRow* scene = sceneRow(stage_->sceneRow))
            services.playMusic(scene->versusBgm);
    }
    services.clearQuestNewMark(stageNumber_);
}

void LGameMode_stage::finish() {
    uninstallHudHost();
    if (gStageMode == this) gStageMode = nullptr;
    if (&stageView() == view_.get()) setStageView(nullptr);
    finishEvents();
    LStageModeServices& services = stageModeServices();
    services.stopVoices();
    // No map change or player creation runs on the field of a finished stage.
    stageField().areaReady = false;
    services.unloadMap();
}

int LGameMode_stage::update() {
    if (!stage_) {
        // A stage the tables cannot play goes back to the mode that asked for it.
        if (!finishRequested) stageModeServices().requestMode(kModeSelectQuest);
        return finishRequested ? 1 : 0;
    }
    const bool live = stageRuleStep();
    stageCommands().run();
    stepEventSequence();
    updateAllObjects();
    resolveHits();
    updateMessageWindow();
    if (live) ++elapsed_;
    stageCamera().update();
    return stepFinish() ? 1 : 0;
}

bool LGameMode_stage::stepFinish() {
    LStageModeServices& services = stageModeServices();
    switch (finishStep_) {
        case kFinishStart:
            finishStep_ = kFinishWaiting;
            return false;
        case kFinishWaiting:
            if (!finishRequested) return false;
            if (!services.covered(kMainScreen))
                services.fadeScreenToBlack(kMainScreen, kFinishFade);
            if ((stage_->flags & kStageBattle) && !services.covered(kSecondScreen))
                services.fadeScreenToBlack(kSecondScreen, kFinishFade);
            if (!services.isOnline())
                finishStep_ = kFinishDone;
            else
                finishStep_ =
                    services.requestedMode() == GAMEMODE_STAGE ? kFinishSync : kFinishLeave;
            return false;
        case kFinishSync:
            services.beginSync(kSyncLeave);
            finishStep_ = kFinishSyncWait;
            return false;
        case kFinishSyncWait:
            if (const int answer = services.waitSync(kSyncLeave); answer != 0) {
                if (answer != kNetDone) services.abortOnlineGame();
                finishStep_ = kFinishDone;
            }
            return false;
        case kFinishLeave:
            services.beginLeavingOnlineGame();
            finishStep_ = kFinishLeaveWait;
            return false;
        case kFinishLeaveWait:
            if (services.leavingOnlineGameDone()) finishStep_ = kFinishDone;
            return false;
        default:
            return !services.fading();
    }
}

bool LGameMode_stage::stageRuleStep() {
    tickTimer();
    bool live = false;
    if (!finishRequested) {
        if (waitCounter_ == 0) {
            if (rule_) rule_(*this);
            live = stageLock() == 0;
        } else {
            --waitCounter_;
        }
    }
    if (stageLock() == 0) tickRespawns();
    updateGauges();
    return live;
}

void LGameMode_stage::tickTimer() {
    if (!timerRunning_ || deadline_ - elapsed_ >= 1) return;
    if (isVersus(playType())) {
        finishVersus(kVersusTimeOut);
        if (stageLock() == 0) stageLock() = 1;
        timerRunning_ = false;
    } else if (surviveArea_) {
        clearStage();
    } else if (leaving_ > 0) {
        if (stageLock() == 0) stageLock() = 1;
    } else {
        timeOver();
        timerRunning_ = false;
    }
}

void LGameMode_stage::updateGauges() {
    headGauges_.step();
}

int LGameMode_stage::timeLeft() const {
    return timerRunning_ && deadline_ > elapsed_ ? deadline_ - elapsed_ : 0;
}

const LAreaRow* LGameMode_stage::currentAreaRow() const {
    if (!stage_ || areaIndex_ < 0 || areaIndex_ >= kStageAreaCount) return nullptr;
    return areaRow(stage_->areaRows[std::size_t(areaIndex_)]);
}

int LGameMode_stage::beginNextArea() {
    enemiesRetreat_ = false;
    stageModeServices().releaseUnkeptResources();
    ++areaIndex_;
    const int rowNumber = areaIndex_ >= 0 && areaIndex_ < kStageAreaCount
                              ? stage_->areaRows[std::size_t(areaIndex_)]
                              : 0;
    const LAreaRow* row = rowNumber ? areaRow(rowNumber) : nullptr;
    if (!row) {
        clearStage();
        return 0;
    }
    areaRow_ = row;
    areaKind_ = row->areaKind;
    defeatTarget_ = row->defeatTarget;
    areaState_ = kAreaRunning;
    defeatedCount_ = 0;
    timerRunning_ = timerShown_ = row->timed != 0;
    deadline_ = row->timed ? elapsed_ + stage_->timeLimit * 60 : 0;
    surviveArea_ = (row->areaFlags & kAreaSurvive) != 0;
    allyLossArea_ = (row->areaFlags & kAreaLostWithLastAlly) != 0;
    if (row->areaFlags & kAreaEndsAtOnce) areaState_ = kAreaAdvance;
    present_.defeatTarget = defeatTarget_ > 0;
    present_.enemies = present_.bossB = false;
    setScrollRange(true, row->scrollLeft, row->scrollRight);
    if (areaIndex_ > 0)
        if (const LSpawnSetRow* set = spawnSetRow(stage_->spawnSetRow))
            spawnSpawnSetPhase(*set, areaIndex_);
    const bool hide = (stage_->flags & kStageEventOnly) != 0;
    stageModeServices().showHudPanels(!hide);
    if (!hide) stageModeServices().armTargetAlert();
    return rowNumber;
}

void LGameMode_stage::setStageState(int state) {
    stageState_ = state;
}

void LGameMode_stage::endReason(int state) {
    stageState_ = state;
    areaIndex_ = areaLimit_;
    clearRespawns();
    if (state != kStageCleared && stageLock() == 0) stageLock() = 1;
}

void LGameMode_stage::clearStage() {
    endReason(kStageCleared);
    clearTime_ = elapsed_;
}

void LGameMode_stage::timeOver() {
    endReason(kStageTimeOver);
}

void LGameMode_stage::playersDefeated() {
    endReason(kStagePlayersDefeated);
}

void LGameMode_stage::vipLost(const LCharacter& character) {
    endReason(kStageVipLost);
    focus_ = character.position;
}

void LGameMode_stage::allAreasDone() {
    areaState_ = kAreaAdvance;
    clearRespawns();
    areaIndex_ = areaLimit_;
    areaRow_ = nullptr;
    timerRunning_ = timerShown_ = false;
    present_ = {};
}

void LGameMode_stage::startVersusTimer() {
    versusEndMode_ = kVersusTimerRunning;
    timerRunning_ = timerShown_ = true;
    deadline_ = kVersusTimerFrames;
    stageModeServices().armTargetAlert();
}

bool LGameMode_stage::isStageInPlay() const {
    return !finishRequested && (stageState_ == kStageSetUp || stageState_ == kStageInPlay);
}

bool LGameMode_stage::isStageRuleRunning() const {
    return !finishRequested && stageState_ == kStageInPlay;
}
