#include "game/menus/app_menu_host.h"

#include <string>
#include <vector>

#include "engine/core/input/input_manager.h"
#include "engine/sound/sound_system.h"
#include "game/app/game_app.h"
#include "game/app/game_sound_player.h"
#include "game/app/menu_sounds.h"
#include "game/stage/stage_mode.h"
#include "game/ui/dialog_launchers.h"

namespace app_menu_host {
constexpr int kChoiceSkin = 28;
constexpr int kMenuPort = 0;
}  // namespace app_menu_host

bool LAppMenuHost::japanese() const {
    using namespace app_menu_host;
    return app_.language() == GameApp::kLanguageJapanese;
}

bool LAppMenuHost::pressed(KeyBits key) const {
    using namespace app_menu_host;
    return inputTriggered(kMenuPort, key);
}

bool LAppMenuHost::repeated(KeyBits key) const {
    using namespace app_menu_host;
    return inputRepeated(key);
}

void LAppMenuHost::playSoundEffect(int id) {
    using namespace app_menu_host;
    menuSounds().playSoundEffect(id);
}

void LAppMenuHost::openDialog(std::u16string_view text,
                              std::span<const std::u16string_view> choices, int initialChoice,
                              int frameSkin, LVoskDialogListener* listener) {
    using namespace app_menu_host;
    const std::vector<std::u16string> list(choices.begin(), choices.end());
    if (frameSkin == kChoiceSkin)
        pushChoiceDialog(listener, text, initialChoice, 0, list);
    else
        pushDialog(listener, text, initialChoice, -1, list);
}

void LAppMenuHost::stopAllSoundEffects() {
    using namespace app_menu_host;
    if (sound_) sound_->stopAllSoundEffects();
}

void LAppMenuHost::stopAllCharacterVoices() {
    using namespace app_menu_host;
    if (sound_) sound_->stopAllCharacterVoices(0);
}

void LAppMenuHost::pauseMusic() {
    using namespace app_menu_host;
    if (RSoundSystem* system = RSoundSystem::instance()) system->pauseMusicChannel();
}

void LAppMenuHost::resumeMusic() {
    using namespace app_menu_host;
    if (RSoundSystem* system = RSoundSystem::instance()) system->resumeMusicChannel();
}

void LAppMenuHost::pauseNarration() {
    using namespace app_menu_host;
    if (sound_) sound_->pauseVoice(true);
}

void LAppMenuHost::resumeNarration() {
    using namespace app_menu_host;
    if (sound_) sound_->pauseVoice(false);
}

void LAppMenuHost::stopNarration() {
    using namespace app_menu_host;
    if (sound_) sound_->stopVoice();
}

int LAppMenuHost::playType() const {
    using namespace app_menu_host;
    return app_.services().save->gameData().play.playType;
}

int LAppMenuHost::connectMode() const {
    using namespace app_menu_host;
    return app_.services().online->connectionKind();
}

bool LAppMenuHost::offlinePlay() const {
    using namespace app_menu_host;
    return app_.offlinePlay();
}

int LAppMenuHost::pauseState() const {
    using namespace app_menu_host;
    return app_.pauseState();
}

bool LAppMenuHost::stageModeExists() const {
    using namespace app_menu_host;
    return stageMode() != nullptr;
}

bool LAppMenuHost::stageFinishRequested() const {
    using namespace app_menu_host;
    const LGameMode_stage* mode = stageMode();
    return mode && mode->finishRequested;
}

int LAppMenuHost::questPhase() const {
    using namespace app_menu_host;
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->stageState() : 0;
}

int LAppMenuHost::versusPhase() const {
    using namespace app_menu_host;
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->versusEndMode() : 0;
}

// The stage mode's own number; without one, the stage the machine last started.
int LAppMenuHost::stageNumber() const {
    using namespace app_menu_host;
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->stageNumber() : app_.currentStage();
}

void LAppMenuHost::requestGameMode(int id, int stage) {
    using namespace app_menu_host;
    app_.requestGameMode(id, stage);
}

void LAppMenuHost::requestStageMode(int stage) {
    using namespace app_menu_host;
    app_.requestStageMode(stage);
}

void LAppMenuHost::finishAllModes() {
    using namespace app_menu_host;
    app_.modeMachine().requestFinishAll();
}

void LAppMenuHost::clearStageCommands() {
    using namespace app_menu_host;
    app_.services().stage->clearStageCommands();
}

// Saving shows no message of its own; a failed save is not retried here.
void LAppMenuHost::markOnlineGameFinishedAndSave() {
    using namespace app_menu_host;
    app_.services().save->saveGameData();
}
