/*
 * Connects the running stage to the application: one LStageAppHosts object answers both the stage
 * mode's service calls and the stage commands' host calls once install() has registered it. Calls
 * look up the app, its services, the stage mode, the map loader or the resource cache at the
 * moment of use and pass the request on. Without an app or a stage mode a request does nothing and
 * a query gives a neutral answer such as false, null or an empty list. Fades to a colour share
 * fadeOut(), and menu input goes through menuKeys().
 */
#include "game/stage/stage_app_hosts.h"

#include <algorithm>

#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/key_bits.h"
#include "engine/core/util/not_built.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/game_app.h"
#include "game/app/map_loader.h"
#include "game/stage/hud_tasks.h"
#include "game/stage/stage_mode.h"

namespace {

constexpr int kAllScreens = 4;
constexpr int kMenuPort = 0, kStackedMenuPort = 7;
constexpr std::array<float, 4> kBlack{0, 0, 0, 1};

// Null both without an app and when the app has no screen effects, so one test at the caller
// covers both cases.
LScreenEffects* screens() {
    GameApp* app = GameApp::instance();
    return app ? app->services().screens : nullptr;
}

LGameSound* sound() {
    GameApp* app = GameApp::instance();
    return app ? app->services().sound : nullptr;
}

}  // namespace

// Registers this object in both roles; it has to outlive the registration, which uninstall() ends.
void LStageAppHosts::install() {
    setStageModeServices(this);
    setStageCommandHost(this);
}

// Each role is cleared only while it still points here, so a host installed later in either role
// is not removed by an older one going away.
void LStageAppHosts::uninstall() {
    if (&stageModeServices() == this) setStageModeServices(nullptr);
    if (&stageCommandHost() == this) setStageCommandHost(nullptr);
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

// One covered screen of the two is enough; it does not wait for both.
bool LStageAppHosts::anyEnabledScreenCovered() const {
    return covered(0) || covered(1);
}

bool LStageAppHosts::fading() const {
    LScreenEffects* s = screens();
    return s && (s->isFading(0) || s->isFading(1));
}

// Goes through the app's changeBgm() rather than the sound service. changeMusic() ends here too,
// so both host roles switch music the same way.
void LStageAppHosts::playMusic(int id) {
    if (GameApp* app = GameApp::instance()) app->changeBgm(id);
}

void LStageAppHosts::fadeOutMusic(int frames) {
    GameApp* app = GameApp::instance();
    if (app && app->services().sound) app->services().sound->stopBgm(frames);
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

// While a sub-mode such as the retry prompt is stacked over the stage, the keys come from port 7
// instead of port 0. Without an input manager or that port the result is a default key set.
LMenuKeys LStageAppHosts::menuKeys() const {
    const GameApp* app = GameApp::instance();
    const RInputManager* input = RInputManager::instance();
    const int port = app && app->subModeCount() > 0 ? kStackedMenuPort : kMenuPort;
    const RInput* keys = input ? input->port(port) : nullptr;
    return keys ? LMenuKeys{keys->held(), keys->pressed()} : LMenuKeys{};
}

void LStageAppHosts::unloadMap() {
    if (maps_) maps_->unload();
}

void LStageAppHosts::requestMode(int mode) {
    if (GameApp* app = GameApp::instance()) app->requestGameMode(mode, 0);
}

// The installed modes make the prompt; it stacks over the stage like any sub-mode.
void LStageAppHosts::pushRetryMenu() {
    if (GameApp* app = GameApp::instance())
        app->pushSubMode(app->services().modes->createRetryMenu());
}

void LStageAppHosts::requestStageMode(int stage) {
    if (GameApp* app = GameApp::instance()) app->requestStageMode(stage);
}

// -1 means there is no app to ask.
int LStageAppHosts::requestedMode() const {
    const GameApp* app = GameApp::instance();
    return app ? app->nextModeId() : -1;
}

void LStageAppHosts::saveGameData() {
    GameApp* app = GameApp::instance();
    if (app && app->services().save) app->services().save->saveGameData();
}

void LStageAppHosts::showHudPanels(bool show) {
    if (GameApp* app = GameApp::instance()) {
        app->stageHud().showGauges(show);
        app->stageHud().showQuestInfo(show);
    }
}

void LStageAppHosts::armTargetAlert() {
    if (const GameApp* app = GameApp::instance())
        armQuestTargetAlert(app->hudTask(LHudTask::QuestInfo));
}

RRef<RNode> LStageAppHosts::sceneRoot() const {
    const GameApp* app = GameApp::instance();
    return app ? RRef<RNode>(app->world()) : nullptr;
}

RRef<LRaniSource> LStageAppHosts::sharedRani32(int row) const {
    return cache_ ? raniSourceOf(cache_->sharedRani32(row)) : nullptr;
}

// coverScreen() arrives here with 0 frames and fadeScreenToBlack() with the caller's count; both
// pass the same black.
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

// delta may be zero or negative: LCmd_CREATE_ENEMYSET_CHARA passes the placement's respawns minus
// one.
void LStageAppHosts::addRespawnBudget(int typeId, int delta) {
    if (LGameMode_stage* mode = stageMode()) mode->addRespawnBudget(typeId, delta);
}

// The settings file is loaded before the map, and also when path is null, in which case no map
// load is started. The caller then polls mapLoadFinished().
void LStageAppHosts::beginMapLoad(const char16_t* path) {
    if (!maps_) return;
    maps_->loadSettings(u"/spec_win/map/map_setting.json");
    if (path) maps_->load(path);
}

// Without a map loader the answer is true, because beginMapLoad() started nothing; false would
// keep LCmd_CHANGE_MAP waiting for ever.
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

// Without a stage mode the answer is false, so a caller waiting for the sequence to end can go on.
bool LStageAppHosts::eventSequenceRunning() const {
    const LGameMode_stage* mode = stageMode();
    return mode && mode->eventSequenceRunning();
}

void LStageAppHosts::endEventSequence() {
    if (LGameMode_stage* mode = stageMode()) mode->endEventSequence();
}

// Rebuilds party_ on each call and returns a view of it, so a span from an earlier call must not
// be used after a new one; copy the entries to keep them. The clearing comes first, so that
// without an app or save service the result is empty rather than the previous party.
std::span<const LStagePartyEntry> LStageAppHosts::party() const {
    party_.clear();
    const GameApp* app = GameApp::instance();
    if (!app || !app->services().save) return party_;
    const PlayState& play = app->services().save->gameData().play;
    // The saved count is capped, so no index reaches kPartyCapacity; a count of zero or less gives
    // an empty party.
    for (int i = 0; i < std::min(play.partyCount, kPartyCapacity); ++i) {
        const PartyEntry& p = play.party[std::size_t(i)];
        // Fields not set below, such as colour, scale, equipment and remote, keep what
        // LStagePartyEntry starts them with; createPlayer() reads those too.
        LStagePartyEntry e;
        e.order = p.order;
        e.characterId = p.charaId;
        e.level = p.level;
        e.controller = 0;
        party_.push_back(e);
    }
    return party_;
}

void LStageAppHosts::stopVoices() {
    reportNotBuilt("LStageAppHosts::stopVoices (character voices)");
}

void LStageAppHosts::releaseUnkeptResources() {
    if (cache_) cache_->releaseUnused();
}

void LStageAppHosts::clearQuestNewMark(int stage) {
    reportNotBuilt("LStageAppHosts::clearQuestNewMark (save data)");
}

void LStageAppHosts::beginSync(int point) {
    reportNotBuilt("LStageAppHosts::beginSync (online play)");
}

int LStageAppHosts::waitSync(int point) {
    reportNotBuilt("LStageAppHosts::waitSync (online play)");
    return 1;
}

int LStageAppHosts::pollInGame() {
    reportNotBuilt("LStageAppHosts::pollInGame (online play)");
    return 0;
}

bool LStageAppHosts::peerQuit() {
    reportNotBuilt("LStageAppHosts::peerQuit (online play)");
    return false;
}

void LStageAppHosts::removeDisconnectedPlayers() {
    reportNotBuilt("LStageAppHosts::removeDisconnectedPlayers (online play)");
}

void LStageAppHosts::abortOnlineGame() {
    reportNotBuilt("LStageAppHosts::abortOnlineGame (online play)");
}

bool LStageAppHosts::opponentDeparted() const {
    reportNotBuilt("LStageAppHosts::opponentDeparted (online play)");
    return false;
}

void LStageAppHosts::markOnlineGameBrokenOff() {
    reportNotBuilt("LStageAppHosts::markOnlineGameBrokenOff (online play)");
}

int LStageAppHosts::waitVersusEnd() {
    reportNotBuilt("LStageAppHosts::waitVersusEnd (online play)");
    return 1;
}

void LStageAppHosts::beginVersusLeave() {
    reportNotBuilt("LStageAppHosts::beginVersusLeave (online play)");
}

int LStageAppHosts::pollVersusResult() {
    reportNotBuilt("LStageAppHosts::pollVersusResult (online play)");
    return 1;
}

void LStageAppHosts::beginLeavingOnlineGame() {
    reportNotBuilt("LStageAppHosts::beginLeavingOnlineGame (online play)");
}

bool LStageAppHosts::leavingOnlineGameDone() {
    reportNotBuilt("LStageAppHosts::leavingOnlineGameDone (online play)");
    return true;
}

void LStageAppHosts::setLocalTextureType(int type) {
    reportNotBuilt("LStageAppHosts::setLocalTextureType (online play)");
}

void LStageAppHosts::setSavePending() {
    reportNotBuilt("LStageAppHosts::setSavePending (save flow)");
}

void LStageAppHosts::announceSaving() {
    reportNotBuilt("LStageAppHosts::announceSaving (save flow)");
}

std::unique_ptr<LQuestMessagePictures> LStageAppHosts::showQuestMessage(int kind, bool backdrop) {
    reportNotBuilt("LStageAppHosts::showQuestMessage (quest-message pictures)");
    return nullptr;
}

void LStageAppHosts::announce(int voice) {
    reportNotBuilt("LStageAppHosts::announce (system voice bank)");
}

// Either A or B confirms, and the test is on the pressed keys, not the held ones. Reading through
// menuKeys() makes it follow the port switch while a sub-mode is stacked.
bool LStageAppHosts::menuConfirmPressed() const {
    return (menuKeys().pressed & (KEY_A | KEY_B)) != 0;
}

// Without the online service the seed is 0, which makes playerStartIndex() hand out the starts
// unrotated. A value above 2147483647 comes out negative here; playerStartIndex() allows for that
// by working with the magnitude.
std::int32_t LStageAppHosts::sharedRandomSeed() const {
    const GameApp* app = GameApp::instance();
    if (!app || !app->services().online) return 0;
    return std::int32_t(app->services().online->sharedRandomSeed());
}
