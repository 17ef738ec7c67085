#include "game/play/stage_app_hosts.h"

#include <algorithm>

#include "engine/core/files/file_loader.h"
#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/key_bits.h"
#include "engine/core/memory/heap.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/game_app.h"
#include "game/app/map_loader.h"
#include "game/app/screen_effects.h"
#include "game/app/screen_layouts.h"
#include "game/hud/hud_tasks.h"
#include "game/play/app_netplay.h"
#include "game/play/quest_message_layers.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"
#include "game/stage/stage_mode.h"
#include "game/ui/dialog_launchers.h"

namespace {

constexpr int kMenuPort = 0;
constexpr int kLowerDisplay = 1;
constexpr int kVoiceStopFadeMs = 1;
// The double slash is the bank's name as the game data gives it.
constexpr std::u16string_view kSystemVoiceBankPath = u"/spec_win//sound/CV_SYTM.rarc";
constexpr std::size_t kBankAlignment = 32;
// The character voice row whose kinds 1-9 are the system voices' entries 3-11.
constexpr int kSystemVoiceRow = 0;
constexpr std::array<float, 4> kBlack{0, 0, 0, 1};
constexpr int kSavingNoticeStyle = 1;                                 // the blue notice
constexpr int kSavedMessageSteps = 60;                                // a success closes by itself
constexpr int kQuestMessagesEnglish = 5, kQuestMessagesJapanese = 6;  // shared rani rows

}  // namespace

LScreenEffects* LStageAppHosts::screens() const {
    return app_ ? app_->services().screens : nullptr;
}

LGameData* LStageAppHosts::gameData() const {
    return app_ && app_->services().save ? &app_->services().save->gameData() : nullptr;
}

bool LStageAppHosts::japanese() const {
    return language() == kLanguageJapanese;
}

LGameSound* LStageAppHosts::sound() const {
    return app_ ? app_->services().sound : nullptr;
}

LNetplay& LStageAppHosts::netplay() const {
    return netplay_.helpers();
}

void LStageAppHosts::install() {
    setStageModeServices(this);
    setStageCommandHost(this);
    if (installedHudHost() != &hudOutsideStage_) {
        previousHudHost_ = installedHudHost();
        setHudHost(&hudOutsideStage_);
    }
}

void LStageAppHosts::uninstall() {
    if (&stageModeServices() == this) setStageModeServices(nullptr);
    if (&stageCommandHost() == this) setStageCommandHost(nullptr);
    if (installedHudHost() == &hudOutsideStage_) setHudHost(previousHudHost_);
    previousHudHost_ = nullptr;
}

void LStageAppHosts::coverScreen(int screen) {
    fadeOut(screen, kBlack, 0);
}

void LStageAppHosts::fadeScreenToBlack(int screen, int frames) {
    fadeOut(screen, kBlack, frames);
}

bool LStageAppHosts::covered(int screen) const {
    LScreenEffects* s = screens();
    return s && s->isCovered(screen);
}

bool LStageAppHosts::anyEnabledScreenCovered() const {
    return covered(0) || covered(1);
}

bool LStageAppHosts::fading() const {
    LScreenEffects* s = screens();
    return s && (s->isFading(0) || s->isFading(1));
}

void LStageAppHosts::playMusic(int id) {
    if (app_) app_->changeBgm(id);
}

void LStageAppHosts::fadeOutMusic(int frames) {
    if (app_ && app_->services().sound) app_->services().sound->stopBgm(frames);
}

void LStageAppHosts::stopSoundEffect(int id) {
    if (LGameSound* s = sound()) s->stopSoundEffect(id);
}

void LStageAppHosts::playNarration(int row) {
    if (LGameSound* s = sound()) s->playNarration(row);
}

void LStageAppHosts::stopNarration() {
    if (LGameSound* s = sound()) s->stopNarration();
}

LMenuKeys LStageAppHosts::menuKeys() const {
    const RInputManager* input = RInputManager::instance();
    const RInput* keys = app_ ? app_->menuInput() : input ? input->port(kMenuPort) : nullptr;
    return keys ? LMenuKeys{keys->held(), keys->pressed()} : LMenuKeys{};
}

void LStageAppHosts::unloadMap() {
    if (maps_) maps_->unload();
}

void LStageAppHosts::requestMode(int mode) {
    if (app_) app_->requestGameMode(mode, 0);
}

// The installed modes make the prompt; it stacks over the stage like any sub-mode.
void LStageAppHosts::pushRetryMenu() {
    if (app_) app_->pushSubMode(app_->services().modes->createRetryMenu());
}

void LStageAppHosts::requestStageMode(int stage) {
    if (app_) app_->requestStageMode(stage);
}

int LStageAppHosts::requestedMode() const {
    return app_ ? app_->nextModeId() : -1;
}

void LStageAppHosts::saveGameData() {
    if (!app_ || !app_->services().save) return;
    const int result = app_->services().save->saveGameData();
    if (app_->services().ui) app_->services().ui->hideNotice();
    if (result != 0)
        openDialog(
            nullptr,
            japanese() ? u"セーブデータを保存できませんでした" : u"Unable to update save data.", 0,
            -1);
    else
        openDialog(nullptr, japanese() ? u"セーブデータを保存しました" : u"Successfully saved!", 0,
                   kSavedMessageSteps);
}

void LStageAppHosts::showHudPanels(bool show) {
    if (app_) {
        app_->stageHud().showGauges(show);
        app_->stageHud().showQuestInfo(show);
    }
}

void LStageAppHosts::armTargetAlert() {
    if (app_) armQuestTargetAlert(app_->hudTask(LHudTask::QuestInfo));
}

RRef<RNode> LStageAppHosts::sceneRoot() const {
    return app_ ? RRef<RNode>(app_->world()) : nullptr;
}

RRef<LRaniSource> LStageAppHosts::sharedRani32(int row) const {
    return cache_ ? raniSourceOf(cache_->sharedRani32(row)) : nullptr;
}

void LStageAppHosts::fadeOut(int screen, const std::array<float, 4>& colour, int frames) {
    if (LScreenEffects* s = screens())
        s->fadeOut(screen == kAllScreens ? 4 : screen, colour, frames);
}

void LStageAppHosts::fadeIn(int screen, int frames) {
    if (LScreenEffects* s = screens()) s->fadeIn(screen, frames);
}

void LStageAppHosts::setStageWait(int frames) {
    if (LGameMode_stage* mode = stageMode()) mode->setStageWait(frames);
}

void LStageAppHosts::addRespawnBudget(int typeId, int delta) {
    if (LGameMode_stage* mode = stageMode()) mode->addRespawnBudget(typeId, delta);
}

void LStageAppHosts::beginMapLoad(const char16_t* path) {
    if (!maps_) return;
    maps_->loadSettings(u"/spec_win/map/map_setting.json");
    if (path) maps_->load(path);
}

bool LStageAppHosts::mapLoadFinished() {
    return !maps_ || maps_->poll();
}

void LStageAppHosts::changeMusic(int bgm) {
    playMusic(bgm);
}

void LStageAppHosts::startEventSequence(const LEventSequence* sequence,
                                        const std::array<int, 4>& args) {
    if (LGameMode_stage* mode = stageMode()) mode->startEventSequence(sequence, args);
}

bool LStageAppHosts::eventSequenceRunning() const {
    const LGameMode_stage* mode = stageMode();
    return mode && mode->eventSequenceRunning();
}

void LStageAppHosts::endEventSequence() {
    if (LGameMode_stage* mode = stageMode()) mode->endEventSequence();
}

// A party entry of a member player (the local one or another machine's), as the set-up marks it.
constexpr std::int32_t kMemberEntryKind = 1;

LStagePartyEntry stagePartyEntry(const PartyEntry& p) {
    LStagePartyEntry e;
    e.order = p.order;
    e.characterId = p.charaId;
    e.colour = p.colour;
    e.level = p.level;
    // Each entry's character is its own slot's: driven by that slot's pad (a computer ally's
    // behaviour replaces that) and drawn from the resources loaded for that slot. The team value
    // (the slot in versus, 0 in a co-op quest) would put every co-op player on slot 0's pad and
    // resources.
    e.controller = std::clamp(p.order, 0, kPartyCapacity - 1);
    e.team = p.teamValue;  // whom its character fights beside; the slot stays its team
    // The play state marks every entry of another machine remote, so each machine's flags differ.
    // The stage must build the same world on every machine: a member player of another machine
    // plays through its slot's input device like the local one, and only the computer allies the
    // set-up added are remote to the stage.
    e.remote = p.remote != 0 && p.entryKind != kMemberEntryKind;
    e.scale = p.value;
    std::copy(p.equipment.begin(), p.equipment.end(), e.equipment.begin());
    e.statBonus = p.stats.stats;
    return e;
}

std::span<const LStagePartyEntry> LStageAppHosts::party() const {
    party_.clear();
    if (!app_ || !app_->services().save) return party_;
    const PlayState& play = app_->services().save->gameData().play;
    for (int i = 0; i < std::min(play.partyCount, kPartyCapacity); ++i) {
        const PartyEntry& p = play.party[std::size_t(i)];
        party_.push_back(stagePartyEntry(p));
        if (i == play.currentPartyEntry) party_.back().textureType = localTextureType_;
    }
    return party_;
}

// The stage's end stops every character voice still sounding, with the shortest fade.
void LStageAppHosts::stopVoices() {
    if (LGameSound* s = sound()) s->stopCharacterVoices(kVoiceStopFadeMs);
}

void LStageAppHosts::releaseUnkeptResources() {
    if (cache_) cache_->releaseUnused();
}

void LStageAppHosts::clearQuestNewMark(int stage) {
    if (LGameData* data = gameData()) data->record.questsNew.set(stage, false);
}

void LStageAppHosts::beginSync(int point) {
    LNetplay& net = netplay();
    if (point == 1) net.beginNetSyncStart();
    if (point == 2) net.beginNetSyncMid();
    if (point == 3) net.beginNetSyncEnd();
}

int LStageAppHosts::waitSync(int point) {
    LNetplay& net = netplay();
    if (point == 1) return net.waitNetSyncStart();
    if (point == 2) return net.waitNetSyncMid();
    if (point == 3) return net.waitNetSyncEnd();
    return net_result::kDone;
}

int LStageAppHosts::pollInGame() {
    return netplay().pollNetInGame();
}

bool LStageAppHosts::peerQuit() {
    return netplay().checkPeerQuit();
}

void LStageAppHosts::removeDisconnectedPlayers() {
    netplay().removeDisconnectedPlayers(false);
}

void LStageAppHosts::abortOnlineGame() {
    netplay().abortToNetExit();
}

void LStageAppHosts::abortOnlineGameForDeparture() {
    netplay().abortToNetExit(NetPlayError::kOpponentLeft);
}

bool LStageAppHosts::opponentDeparted() const {
    return netplay().opponentDeparted();
}

// A match the opponent broke off counts as finished for this player: the departure is not
// theirs to answer for in the disconnection rate.
void LStageAppHosts::markOnlineGameBrokenOff() {
    if (LGameData* data = gameData(); data && netplay().online()) markOnlineGameFinished(*data);
}

int LStageAppHosts::waitVersusEnd() {
    return netplay().waitNetVersusEnd();
}

void LStageAppHosts::beginVersusLeave() {
    netplay().beginNetVersusLeave();
}

int LStageAppHosts::pollVersusResult() {
    return netplay().pollNetVersusResult();
}

void LStageAppHosts::beginLeavingOnlineGame() {
    netplay().leaveNetGame();
}

bool LStageAppHosts::leavingOnlineGameDone() {
    return netplay().isNetLeaveDone();
}

void LStageAppHosts::setLocalTextureType(int type) {
    localTextureType_ = type;
}

void LStageAppHosts::setSavePending() {
    if (LGameData* data = gameData()) data->play.unsavedChanges = 1;
}

void LStageAppHosts::announceSaving() {
    setSavePending();
    if (!app_ || !app_->services().ui) return;
    app_->services().ui->showNotice(
        japanese() ? u"セーブデータを保存しています..." : u"Saving data... ", kSavingNoticeStyle);
}

std::unique_ptr<LQuestMessagePictures> LStageAppHosts::showQuestMessage(int kind, bool backdrop) {
    return std::make_unique<LQuestMessageLayers>(
        sharedRani32(japanese() ? kQuestMessagesJapanese : kQuestMessagesEnglish), kind, backdrop);
}

RRef<RMemBlock> LStageAppHosts::loadSystemVoiceBank() {
    return loadFile(HEAP_DEVICE, kBankAlignment,
                    fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ), nullptr, nullptr,
                    kSystemVoiceBankPath);
}

void LStageAppHosts::announce(int voice) {
    const LGameMode_stage* mode = stageMode();
    LGameSound* out = sound();
    if (mode && mode->systemVoiceBank() && out)
        out->playBankVoice(kSystemVoiceRow, voice, mode->systemVoiceBank());
}

int LStageAppHosts::language() const {
    return app_ ? app_->language() : kLanguageEnglish;
}

int LStageAppHosts::connectionKind() const {
    return app_ && app_->services().online ? app_->services().online->connectionKind() : 0;
}

// The helpers know the game's players and their connections; the online session does not.
bool LStageAppHosts::playerSlotDisconnected(int slot) const {
    return netplay().isPlayerSlotDisconnected(slot);
}

float LStageAppHosts::lowerDisplayScale() const {
    if (!app_ || !isScreenLayout(app_->screenLayout())) return 1.0f;
    return kScreenLayoutTable[std::size_t(app_->screenLayout())]
        .displays[kLowerDisplay]
        .contentScaleX;
}

std::int32_t LStageAppHosts::sharedRandomSeed() const {
    if (!app_ || !app_->services().online) return 0;
    return std::int32_t(app_->services().online->sharedRandomSeed());
}
