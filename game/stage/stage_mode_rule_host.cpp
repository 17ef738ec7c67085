// What the stage rules ask of the stage mode beyond its book, answered by the mode's services.
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"

namespace {

LStageModeServices_notBuilt gServicesStandIn;
LStageModeServices* gServices = nullptr;

}  // namespace

LStageModeServices& stageModeServices() {
    return gServices ? *gServices : gServicesStandIn;
}

void setStageModeServices(LStageModeServices* services) {
    gServices = services;
}

bool LGameMode_stage::fading() const {
    return stageModeServices().fading();
}
bool LGameMode_stage::covered(int screen) const {
    return stageModeServices().covered(screen);
}
bool LGameMode_stage::anyEnabledScreenCovered() const {
    return stageModeServices().anyEnabledScreenCovered();
}
bool LGameMode_stage::isOnline() const {
    return stageModeServices().isOnline();
}
void LGameMode_stage::beginSync(int point) {
    stageModeServices().beginSync(point);
}
int LGameMode_stage::waitSync(int point) {
    return stageModeServices().waitSync(point);
}
int LGameMode_stage::pollInGame() {
    return stageModeServices().pollInGame();
}
bool LGameMode_stage::peerQuit() {
    return stageModeServices().peerQuit();
}
void LGameMode_stage::removeDisconnectedPlayers() {
    stageModeServices().removeDisconnectedPlayers();
}
void LGameMode_stage::abortToNetExit() {
    stageModeServices().abortOnlineGame();
    stageModeServices().requestMode(kModeNetExit);
}
bool LGameMode_stage::opponentDeparted() const {
    return stageModeServices().opponentDeparted();
}
void LGameMode_stage::markOnlineGameBrokenOff() {
    stageModeServices().markOnlineGameBrokenOff();
}
int LGameMode_stage::waitVersusEnd() {
    return stageModeServices().waitVersusEnd();
}
void LGameMode_stage::beginVersusLeave() {
    stageModeServices().beginVersusLeave();
}
int LGameMode_stage::pollVersusResult() {
    return stageModeServices().pollVersusResult();
}
void LGameMode_stage::setSavePending() {
    stageModeServices().setSavePending();
}
void LGameMode_stage::setLocalTextureType(int type) {
    stageModeServices().setLocalTextureType(type);
}
void LGameMode_stage::showVersusPanels() {
    stageModeServices().showHudPanels(true);
}
void LGameMode_stage::playMusic(int id) {
    stageModeServices().playMusic(id);
}
void LGameMode_stage::pushRetryMenu() {
    stageModeServices().pushRetryMenu();
}
void LGameMode_stage::requestMode(int mode) {
    stageModeServices().requestMode(mode);
}
void LGameMode_stage::announceSaving() {
    stageModeServices().announceSaving();
}
void LGameMode_stage::saveGameData() {
    stageModeServices().saveGameData();
}
