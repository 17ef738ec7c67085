/*
 * Carries out the netplay helpers' requests on the running application. The application's services
 * are fetched anew at each call and tested for null, so a request made while its service is absent
 * does nothing. Questions then have a fixed answer: not shown, not in play, not Japanese, and the
 * general generator in place of the world's.
 */
#include "game/play/netplay_app_host.h"

#include "engine/core/util/random.h"
#include "game/actions/action_starts.h"
#include "game/app/game_app.h"
#include "game/app/mode_machine.h"
#include "game/app/screen_effects.h"
#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/save/game_data.h"
#include "game/stage/stage_state.h"

namespace netplay_app_host {
constexpr std::array<float, 4> kBlack{0, 0, 0, 1};
}  // namespace netplay_app_host

bool LNetplayAppHost::busyShown() const {
    return app_ && app_->services().screens && app_->services().screens->busyIndicatorShown();
}

void LNetplayAppHost::showBusy() {
    if (app_ && app_->services().screens) app_->services().screens->showBusyIndicator();
}

void LNetplayAppHost::hideBusy() {
    if (app_ && app_->services().screens) app_->services().screens->hideBusyIndicator();
}

void LNetplayAppHost::clearBusy() {
    if (app_ && app_->services().screens) app_->services().screens->clearBusyIndicator();
}

void LNetplayAppHost::playSoundEffect(int id) {
    if (app_ && app_->services().sound) app_->services().sound->playSoundEffect(id);
}

void LNetplayAppHost::coverAllScreens() {
    if (app_ && app_->services().screens)
        app_->services().screens->fadeOut(kAllScreens, netplay_app_host::kBlack, 0);
}

void LNetplayAppHost::requestMode(int mode) {
    if (app_) app_->requestGameMode(mode, 0);
}

void LNetplayAppHost::requestStageMode(int stage) {
    if (app_) app_->requestStageMode(stage);
}

bool LNetplayAppHost::stageInPlay() const {
    const LStagePlay* stage = app_ ? app_->services().stage : nullptr;
    // A stage service can exist with no stage mode in it, so the mode is tested before asking
    // whether the stage is in play.
    return stage && stage->hasStageMode() && stage->isStageInPlay();
}

void LNetplayAppHost::defeatPlayerSlot(int slot) {
    const ObjectHandle h = playerSlotCharacter(slot);
    // Handle 0 means the slot has no character, so it is not looked up.
    LCharacter* c = h ? asCharacter(lookupObject(h)) : nullptr;
    // The hp test keeps a character already at 0 from being killed a second time.
    if (c && c->hp > 0) killCharacter(*c);
}

RRandom32& LNetplayAppHost::gameRandom() {
    // Returns a reference to the generator itself, so a draw by the caller advances the world's
    // own sequence.
    return app_ ? app_->modeMachine().world().random() : generalRandom();
}

bool LNetplayAppHost::japanese() const {
    return app_ && app_->language() == kLanguageJapanese;
}
