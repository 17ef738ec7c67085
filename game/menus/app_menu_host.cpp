/*
 * Answers the menus' questions and carries out their requests by forwarding them to the
 * application, its services, the sound player and the netplay helpers. It stores no play state of
 * its own, so each answer reflects the moment of the call. The sound player and the netplay
 * helpers are optional: without them sound requests do nothing and the network queries return
 * fixed answers. Stage queries likewise have a fallback for when no stage mode exists.
 */
#include "game/menus/app_menu_host.h"

#include <string>
#include <vector>

#include "engine/core/input/input_manager.h"
#include "engine/sound/sound_system.h"
#include "game/app/game_app.h"
#include "game/app/game_sound_player.h"
#include "game/app/menu_sounds.h"
#include "game/netplay/netplay.h"
#include "game/online/session/net_play_session_data.h"
#include "game/save/progress.h"
#include "game/stage/stage_mode.h"
#include "game/ui/dialog_launchers.h"

namespace app_menu_host {
// The frame skin that selects the choice dialog in openDialog; other skins open the ordinary one.
constexpr int kChoiceSkin = 28;
constexpr int kMenuPort = 0;
}  // namespace app_menu_host

bool LAppMenuHost::japanese() const {
    return app_.language() == GameApp::kLanguageJapanese;
}

bool LAppMenuHost::pressed(KeyBits key) const {
    using namespace app_menu_host;
    return inputTriggered(kMenuPort, key);
}

bool LAppMenuHost::repeated(KeyBits key) const {
    return inputRepeated(key);
}

void LAppMenuHost::playSoundEffect(int id) {
    menuSounds().playSoundEffect(id);
}

void LAppMenuHost::openDialog(std::u16string_view text,
                              std::span<const std::u16string_view> choices, int initialChoice,
                              int frameSkin, LVoskDialogListener* listener) {
    using namespace app_menu_host;
    // Copies the views into owned strings, the form in which both launchers are given the choices.
    const std::vector<std::u16string> list(choices.begin(), choices.end());
    if (frameSkin == kChoiceSkin)
        pushChoiceDialog(listener, text, initialChoice, 0, list);
    else
        pushDialog(listener, text, initialChoice, -1, list);
}

void LAppMenuHost::stopAllSoundEffects() {
    if (sound_) sound_->stopAllSoundEffects();
}

void LAppMenuHost::stopAllCharacterVoices() {
    if (sound_) sound_->stopAllCharacterVoices(0);
}

void LAppMenuHost::pauseMusic() {
    // The music channel belongs to the sound system, not to the sound player, so it can be paused
    // even when sound_ is null.
    if (RSoundSystem* system = RSoundSystem::instance()) system->pauseMusicChannel();
}

void LAppMenuHost::resumeMusic() {
    if (RSoundSystem* system = RSoundSystem::instance()) system->resumeMusicChannel();
}

void LAppMenuHost::pauseNarration() {
    // Narration is paused and resumed through one call, with true to pause and false to resume.
    if (sound_) sound_->pauseVoice(true);
}

void LAppMenuHost::resumeNarration() {
    if (sound_) sound_->pauseVoice(false);
}

void LAppMenuHost::stopNarration() {
    if (sound_) sound_->stopVoice();
}

int LAppMenuHost::playType() const {
    return app_.services().save->gameData().play.playType;
}

int LAppMenuHost::roomRole() const {
    return app_.services().save->gameData().play.roomRole;
}

int LAppMenuHost::connectMode() const {
    return app_.services().online->connectionKind();
}

bool LAppMenuHost::offlinePlay() const {
    return app_.offlinePlay();
}

int LAppMenuHost::pauseState() const {
    return app_.pauseState();
}

bool LAppMenuHost::stageModeExists() const {
    return stageMode() != nullptr;
}

bool LAppMenuHost::stageFinishRequested() const {
    const LGameMode_stage* mode = stageMode();
    return mode && mode->finishRequested;
}

int LAppMenuHost::questPhase() const {
    const LGameMode_stage* mode = stageMode();
    // Without a stage mode the phase reads 0, so a caller that must tell this from a real phase 0
    // asks stageModeExists first. versusPhase follows the same rule.
    return mode ? mode->stageState() : 0;
}

int LAppMenuHost::versusPhase() const {
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->versusEndMode() : 0;
}

// The stage mode's own number; without one, the stage the machine last started.
int LAppMenuHost::stageNumber() const {
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->stageNumber() : app_.currentStage();
}

int LAppMenuHost::netErrorStatus() const {
    return netplay_ ? netplay_->sceneStatus() : 0;
}

void LAppMenuHost::requestGameMode(int id, int stage) {
    app_.requestGameMode(id, stage);
}

void LAppMenuHost::requestStageMode(int stage) {
    app_.requestStageMode(stage);
}

void LAppMenuHost::finishAllModes() {
    app_.modeMachine().requestFinishAll();
}

void LAppMenuHost::clearStageCommands() {
    app_.services().stage->clearStageCommands();
}

void LAppMenuHost::clearQuestResults() {
    // Held by reference, so the resets change the live game data; nothing is saved here. Of the
    // play record only the two times are cleared, and the play type and room role stay.
    LGameData& data = app_.services().save->gameData();
    data.questOutcome = LQuestOutcome{};
    data.play.previousBestTime = 0;
    data.play.clearTime = 0;
}

bool LAppMenuHost::hostMayLeave() const {
    NetPlaySessionData* record = netplay_ ? netplay_->sessionRecord() : nullptr;
    // Without a session record or an active session the answer is no, even if old flags are still
    // set in the record. After that, either flag alone is enough.
    if (!record || !netplay_->isNetSessionActive()) return false;
    const NetSessionStatus& status = record->status();
    return status.aloneFlag != 0 || status.peerQuit != 0;
}

bool LAppMenuHost::leaveNetGame() {
    // Only a result of 1 counts as success; a missing helper or another result gives false.
    return netplay_ && netplay_->leaveNetGame() == 1;
}

bool LAppMenuHost::isNetLeaveDone() const {
    // With no helpers there is nothing to wait for, so the answer is true and a menu polling for
    // the end of the leave can move on.
    return !netplay_ || netplay_->isNetLeaveDone();
}

// Saving shows no message of its own; a failed save is not retried here.
void LAppMenuHost::markOnlineGameFinishedAndSave() {
    // The count must change before the save, or the saved file would lack this finished game.
    markOnlineGameFinished(app_.services().save->gameData());
    app_.services().save->saveGameData();
}
