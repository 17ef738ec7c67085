// The menus' host answered by the running application: the language setting, port 0's keys, the
// menu sounds and the game's dialogs (skin 28 a choice dialog, otherwise skin 29 with no
// auto-close), the music channel and the narration, the play state, the stage mode, and the mode
// machine. Online play answers as the offline session does until it exists: no room role, no
// network error, nothing to wait for when leaving. Borrows the application and the sound player
// (may be null: no sound is touched) for its life. Main thread only.
//
//   LAppMenuHost host(app, &sound.player());
//   auto menu = std::make_unique<LSubMode_pauseMenu>(host);
#pragma once

#include "game/menus/stage_menu_host.h"

class GameApp;
class LGameSoundPlayer;

class LAppMenuHost final : public LStageMenuHost {
public:
    LAppMenuHost(GameApp& app, LGameSoundPlayer* sound) : app_(app), sound_(sound) {}

    // LMenuContext.
    bool japanese() const override;
    bool pressed(KeyBits key) const override;
    bool repeated(KeyBits key) const override;
    void playSoundEffect(int id) override;
    void openDialog(std::u16string_view text, std::span<const std::u16string_view> choices,
                    int initialChoice, int frameSkin, LVoskDialogListener* listener) override;

    void stopAllSoundEffects() override;
    void stopAllCharacterVoices() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void pauseNarration() override;
    void resumeNarration() override;
    void stopNarration() override;

    int playType() const override;
    int connectMode() const override;
    int roomRole() const override { return 0; }
    bool offlinePlay() const override;
    int pauseState() const override;
    // The stage mode: its stage state is the quest phase, its versus end mode the versus phase.
    bool stageModeExists() const override;
    bool stageFinishRequested() const override;
    int questPhase() const override;
    int versusPhase() const override;
    int stageNumber() const override;
    int netErrorStatus() const override { return 0; }

    void requestGameMode(int id, int stage) override;
    void requestStageMode(int stage) override;
    void finishAllModes() override;

    void clearStageCommands() override;
    // The play state keeps no collected results yet: nothing to clear.
    void clearQuestResults() override {}

    bool hostMayLeave() const override { return false; }
    bool leaveNetGame() override { return false; }
    bool isNetLeaveDone() const override { return true; }
    void markOnlineGameFinishedAndSave() override;

private:
    GameApp& app_;
    LGameSoundPlayer* sound_;
};
