/*
 * Holds the one global pointer to the installed stage mode services and lets the stage rules reach
 * the mode and those services through a single host. The host keeps nothing but its reference to
 * the mode: stage, area and versus questions go to the mode, the rule's step counter lives in the
 * stage state, and the rest goes to the services. These are looked up again at each call, so they
 * must be installed before a rule uses that part.
 */
#include "game/stage/stage_mode_rule_host.h"

#include "engine/core/util/uninstalled.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_state.h"

namespace {

// Not owned: it is never deleted here, so the installer must keep the object alive while it is
// set.
LStageModeServices* gServices = nullptr;

}  // namespace

// The dereference relies on failUninstalled not returning.
LStageModeServices& stageModeServices() {
    if (!gServices) failUninstalled("LStageModeServices");
    return *gServices;
}

// For callers that may run with no services installed: they get null to test instead of a stop.
LStageModeServices* installedStageModeServices() {
    return gServices;
}

// Null takes the services out again. The pointer being replaced is not handed back, so read
// installedStageModeServices() first if it has to be restored.
void setStageModeServices(LStageModeServices* services) {
    gServices = services;
}

const LStageRow& LStageModeRuleHost::stage() const {
    return mode_.stage();
}
// The reference lets a rule write its progress straight into the stage state, where it outlasts
// the single step. It must not be kept beyond that state.
int& LStageModeRuleHost::ruleStep() {
    return ::stageState().rules.ruleStep;
}
int LStageModeRuleHost::stageState() const {
    return mode_.stageState();
}
void LStageModeRuleHost::setStageState(int state) {
    mode_.setStageState(state);
}
int LStageModeRuleHost::areaState() const {
    return mode_.areaState();
}
int LStageModeRuleHost::beginNextArea() {
    return mode_.beginNextArea();
}
int LStageModeRuleHost::areaIndex() const {
    return mode_.areaIndex();
}
bool LStageModeRuleHost::charactersLeaving() const {
    return mode_.charactersLeaving();
}
int LStageModeRuleHost::playType() const {
    return mode_.playType();
}
bool LStageModeRuleHost::finishing() const {
    return mode_.finishRequested;
}
int LStageModeRuleHost::versusEndMode() const {
    return mode_.versusEndMode();
}
int LStageModeRuleHost::versusWinner() const {
    return mode_.versusWinner();
}
void LStageModeRuleHost::startVersusTimer() {
    mode_.startVersusTimer();
}
void LStageModeRuleHost::setStageWait(int frames) {
    mode_.setStageWait(frames);
}
bool LStageModeRuleHost::fading() const {
    return stageModeServices().fading();
}
bool LStageModeRuleHost::covered(int screen) const {
    return stageModeServices().covered(screen);
}
bool LStageModeRuleHost::anyEnabledScreenCovered() const {
    return stageModeServices().anyEnabledScreenCovered();
}
bool LStageModeRuleHost::isOnline() const {
    return stageModeServices().isOnline();
}
void LStageModeRuleHost::beginSync(int point) {
    stageModeServices().beginSync(point);
}
int LStageModeRuleHost::waitSync(int point) {
    return stageModeServices().waitSync(point);
}
int LStageModeRuleHost::pollInGame() {
    return stageModeServices().pollInGame();
}
bool LStageModeRuleHost::peerQuit() {
    return stageModeServices().peerQuit();
}
void LStageModeRuleHost::removeDisconnectedPlayers() {
    stageModeServices().removeDisconnectedPlayers();
}
// Two separate acts: the online game is aborted first, then the network exit is requested as the
// next mode.
void LStageModeRuleHost::abortToNetExit() {
    stageModeServices().abortOnlineGame();
    stageModeServices().requestMode(kModeNetExit);
}
bool LStageModeRuleHost::opponentDeparted() const {
    return stageModeServices().opponentDeparted();
}
void LStageModeRuleHost::markOnlineGameBrokenOff() {
    stageModeServices().markOnlineGameBrokenOff();
}
// Same order as abortToNetExit, but through the departure variant, so that the network exit can
// name the reason.
void LStageModeRuleHost::abortForOpponentDeparture() {
    stageModeServices().abortOnlineGameForDeparture();
    stageModeServices().requestMode(kModeNetExit);
}
int LStageModeRuleHost::waitVersusEnd() {
    return stageModeServices().waitVersusEnd();
}
void LStageModeRuleHost::beginVersusLeave() {
    stageModeServices().beginVersusLeave();
}
int LStageModeRuleHost::pollVersusResult() {
    return stageModeServices().pollVersusResult();
}
void LStageModeRuleHost::setSavePending() {
    stageModeServices().setSavePending();
}
void LStageModeRuleHost::setLocalTextureType(int type) {
    stageModeServices().setLocalTextureType(type);
}
// Uses the services' general panel switch and only ever turns it on; this host gives rules no way
// to hide the panels.
void LStageModeRuleHost::showVersusPanels() {
    stageModeServices().showHudPanels(true);
}
void LStageModeRuleHost::playMusic(int id) {
    stageModeServices().playMusic(id);
}
void LStageModeRuleHost::pushRetryMenu() {
    stageModeServices().pushRetryMenu();
}
void LStageModeRuleHost::requestMode(int mode) {
    stageModeServices().requestMode(mode);
}
// Announcing and saving are independent calls here, so the rule itself has to make both and
// decides their order.
void LStageModeRuleHost::announceSaving() {
    stageModeServices().announceSaving();
}
void LStageModeRuleHost::saveGameData() {
    stageModeServices().saveGameData();
}
