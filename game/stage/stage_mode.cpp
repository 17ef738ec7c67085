#include "game/stage/stage_mode.h"

#include "game/app/game_mode_table.h"
#include "game/objects/character.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/stage/event_host_stage_mode.h"
#include "game/stage/play_type_kinds.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_record_host.h"
#include "game/stage/stage_setup.h"
#include "game/stage/stage_state.h"

namespace {

constexpr int kFinishStart = 0, kFinishWaiting = 100, kFinishSync = 200, kFinishSyncWait = 201,
              kFinishLeave = 300, kFinishLeaveWait = 301, kFinishDone = 1000;
constexpr int kSyncLeave = 2;
constexpr int kMainScreen = 0, kSecondScreen = 1;
constexpr int kFinishFade = 10;
constexpr int kCameraFollow = 2;
constexpr int kVersusTimerFrames = 18000;

// Every slot starts from its party entry: what its character keeps from area to area lasts
// until the next start.
void resetPlayerSlots(LStageState& state) {
    const LStageCommandHost* commands = installedStageCommandHost();
    state.slots.reset(commands ? commands->party() : std::span<const LStagePartyEntry>{});
}

}  // namespace

void LVersusRanking::append(int team) {
    if (count < int(teams.size())) teams[std::size_t(count++)] = team;
}

LVersusRanking& versusRanking() {
    return stageState().ranking;
}

LGameMode_stage* stageMode() {
    const LStageState* state = findStageState();
    return state ? state->mode : nullptr;
}

LGameMode_stage::LGameMode_stage(int stageNumber, std::function<void(int, CharaPad&)> pads)
    : stageNumber_(stageNumber), view_(std::make_unique<LStageModeView>(*this, std::move(pads))) {
    attachHeadGauges();
}

LGameMode_stage::LGameMode_stage(int stageNumber, std::function<void(LStepInput&)> input)
    : stageNumber_(stageNumber),
      view_(std::make_unique<LStageModeView>(*this, LStagePadSource{}, std::move(input))) {
    attachHeadGauges();
}

// The world may be gone before the mode (a test drops it first).
void LGameMode_stage::unbindFromWorld() {
    if (!hasStageWorld()) return;
    if (&stageWorld().view() == view_.get()) stageWorld().setView(nullptr);
    LStageState* state = findStageState();
    if (state && state->mode == this) {
        state->mode = nullptr;
        state->row = nullptr;
    }
}

// A mode dropped without its finish takes its event runner along, as it made it.
LGameMode_stage::~LGameMode_stage() {
    hudHost_.uninstall();
    LStageState* state = hasStageWorld() ? findStageState() : nullptr;
    if (state && state->mode == this) state->events.reset();
    unbindFromWorld();
}

LStageRuleState& LGameMode_stage::rules() const {
    return ::stageState().rules;
}

int LGameMode_stage::playType() const {
    return stageHost().playType();
}

bool LGameMode_stage::isPlayerSlotDisconnected(int slot) const {
    return stageModeServices().playerSlotDisconnected(slot);
}

void LGameMode_stage::start() {
    LStageState& state = ::stageState();
    state.mode = this;
    // Nothing of the stage before (in this world) counts in this one.
    state.rules = LStageRuleState{};
    resetPlayerSlots(state);
    hudHost_.install();
    // A new try starts with nothing found: what a failed try picked up is lost with it.
    peerView_.reset();
    if (LStageRecordHost* records = installedStageRecordHost()) records->clearFoundItems();
    stage_ = playableStageRow(stageNumber_);
    state.row = stage_;
    rule_ = stage_ ? stageRuleFunction(stage_->rule) : nullptr;
    versusRanking() = {};
    if (!stage_) return;  // refused: update() hands control back at once
    stageWorld().setView(view_.get());
    startEvents();
    LStageModeServices& services = stageModeServices();
    if (isVersus(playType())) {
        rules().versusEndMode = kVersusRunning;
        systemVoices_ = services.loadSystemVoiceBank();
    } else {
        rules().stageState = kStageSetUp;
    }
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
    hudHost_.uninstall();
    unbindFromWorld();
    finishEvents();
    LStageModeServices& services = stageModeServices();
    services.stopVoices();
    systemVoices_ = nullptr;
    // No map change or player creation runs on the field of a finished stage.
    stageField().areaReady = false;
    services.unloadMap();
}

int LGameMode_stage::step() {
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
    if (live) ++rules().elapsed;
    stageCamera().update();
    return stepFinish() ? 1 : 0;
}

bool LGameMode_stage::stepFinish() {
    LStageModeServices& services = stageModeServices();
    switch (rules().finishStep) {
        case kFinishStart:
            rules().finishStep = kFinishWaiting;
            return false;
        case kFinishWaiting:
            if (!finishRequested) return false;
            if (!services.covered(kMainScreen))
                services.fadeScreenToBlack(kMainScreen, kFinishFade);
            if ((stage_->flags & kStageBattle) && !services.covered(kSecondScreen))
                services.fadeScreenToBlack(kSecondScreen, kFinishFade);
            if (!services.isOnline())
                rules().finishStep = kFinishDone;
            else
                rules().finishStep =
                    services.requestedMode() == GAMEMODE_STAGE ? kFinishSync : kFinishLeave;
            return false;
        case kFinishSync:
            services.beginSync(kSyncLeave);
            rules().finishStep = kFinishSyncWait;
            return false;
        case kFinishSyncWait:
            if (const int answer = services.waitSync(kSyncLeave); answer != 0) {
                if (answer != kNetDone) services.abortOnlineGame();
                rules().finishStep = kFinishDone;
            }
            return false;
        case kFinishLeave:
            services.beginLeavingOnlineGame();
            rules().finishStep = kFinishLeaveWait;
            return false;
        case kFinishLeaveWait:
            if (services.leavingOnlineGameDone()) rules().finishStep = kFinishDone;
            return false;
        default:
            return !services.fading();
    }
}

bool LGameMode_stage::stageRuleStep() {
    tickTimer();
    bool live = false;
    if (!finishRequested) {
        if (rules().waitCounter == 0) {
            if (rule_) rule_(ruleHost_);
            live = stageLock() == 0;
        } else {
            --rules().waitCounter;
        }
    }
    if (stageLock() == 0) tickRespawns();
    updateGauges();
    return live;
}

void LGameMode_stage::tickTimer() {
    if (!rules().timerRunning || rules().deadline - rules().elapsed >= 1) return;
    if (isVersus(playType())) {
        finishVersus(kVersusTimeOut);
        if (stageLock() == 0) stageLock() = 1;
        rules().timerRunning = false;
    } else if (rules().surviveArea) {
        clearStage();
    } else if (rules().leaving > 0) {
        if (stageLock() == 0) stageLock() = 1;
    } else {
        timeOver();
        rules().timerRunning = false;
    }
}

void LGameMode_stage::updateGauges() {
    headGauges_.step();
}

int LGameMode_stage::timeLeft() const {
    return rules().timerRunning && rules().deadline > rules().elapsed
               ? rules().deadline - rules().elapsed
               : 0;
}

const LAreaRow* LGameMode_stage::currentAreaRow() const {
    if (!stage_ || rules().areaIndex < 0 || rules().areaIndex >= kStageAreaCount) return nullptr;
    return areaRow(stage_->areaRows[std::size_t(rules().areaIndex)]);
}

int LGameMode_stage::beginNextArea() {
    rules().enemiesRetreat = false;
    stageModeServices().releaseUnkeptResources();
    ++rules().areaIndex;
    const int rowNumber = rules().areaIndex >= 0 && rules().areaIndex < kStageAreaCount
                              ? stage_->areaRows[std::size_t(rules().areaIndex)]
                              : 0;
    const LAreaRow* row = rowNumber ? areaRow(rowNumber) : nullptr;
    if (!row) {
        clearStage();
        return 0;
    }
    rules().areaRowNumber = rowNumber;
    rules().areaKind = row->areaKind;
    rules().defeatTarget = row->defeatTarget;
    rules().areaState = kAreaRunning;
    rules().defeatedCount = 0;
    rules().timerRunning = rules().timerShown = row->timed != 0;
    rules().deadline = row->timed ? rules().elapsed + stage_->timeLimit * 60 : 0;
    rules().surviveArea = (row->areaFlags & kAreaSurvive) != 0;
    rules().allyLossArea = (row->areaFlags & kAreaLostWithLastAlly) != 0;
    if (row->areaFlags & kAreaEndsAtOnce) rules().areaState = kAreaAdvance;
    rules().present.defeatTarget = rules().defeatTarget > 0;
    rules().present.enemies = rules().present.bossB = false;
    setScrollRange(true, row->scrollLeft, row->scrollRight);
    if (rules().areaIndex > 0)
        if (const LSpawnSetRow* set = spawnSetRow(stage_->spawnSetRow))
            spawnSpawnSetPhase(*set, rules().areaIndex);
    const bool hide = (stage_->flags & kStageEventOnly) != 0;
    stageModeServices().showHudPanels(!hide);
    if (!hide) stageModeServices().armTargetAlert();
    return rowNumber;
}

void LGameMode_stage::setStageState(int state) {
    rules().stageState = state;
}

void LGameMode_stage::endReason(int state) {
    rules().stageState = state;
    rules().areaIndex = kStageAreaCount;
    clearRespawns();
    if (state != kStageCleared && stageLock() == 0) stageLock() = 1;
}

void LGameMode_stage::clearStage() {
    endReason(kStageCleared);
    rules().clearTime = rules().elapsed;
}

void LGameMode_stage::timeOver() {
    endReason(kStageTimeOver);
}

void LGameMode_stage::playersDefeated() {
    endReason(kStagePlayersDefeated);
}

void LGameMode_stage::vipLost(const LCharacter& character) {
    endReason(kStageVipLost);
    rules().focus = character.position;
}

void LGameMode_stage::allAreasDone() {
    rules().areaState = kAreaAdvance;
    clearRespawns();
    rules().areaIndex = kStageAreaCount;
    rules().areaRowNumber = 0;
    rules().timerRunning = rules().timerShown = false;
    rules().present = {};
}

void LGameMode_stage::startVersusTimer() {
    rules().versusEndMode = kVersusTimerRunning;
    rules().timerRunning = rules().timerShown = true;
    rules().deadline = kVersusTimerFrames;
    stageModeServices().armTargetAlert();
}

bool LGameMode_stage::isStageInPlay() const {
    return !finishRequested &&
           (rules().stageState == kStageSetUp || rules().stageState == kStageInPlay);
}

bool LGameMode_stage::isStageRuleRunning() const {
    return !finishRequested && rules().stageState == kStageInPlay;
}
