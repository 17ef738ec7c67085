// The menus' host answered by the running application: the language setting, port 0's keys, the
// menu sounds and the game's dialogs (skin 28 a choice dialog, otherwise skin 29 with no
// auto-close), the music channel and the narration, the play state (its room role) and the quest's
// outcome, the stage mode, and the mode machine. Online play answers from the program's netplay
// helpers: the network scenes' status, leaving the game and its end, and the session flags that
// let the host leave. Borrows the application, the sound player (may be null: no sound is touched)
// and the helpers (may be null: the session is down) for its life. Main thread only.
//
//   LAppMenuHost host(app, &sound.player(), &netplay);
//   auto menu = std::make_unique<LSubMode_pauseMenu>(host);
#pragma once

#include "game/menus/stage_menu_host.h"

class GameApp;
class LGameSoundPlayer;
class LNetplay;

class LAppMenuHost final : public LStageMenuHost {
public:
    LAppMenuHost(GameApp& app, LGameSoundPlayer* sound, LNetplay* netplay = nullptr)
        : app_(app), sound_(sound), netplay_(netplay) {}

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
    int roomRole() const override;
    bool offlinePlay() const override;
    int pauseState() const override;
    // The stage mode: its stage state is the quest phase, its versus end mode the versus phase.
    bool stageModeExists() const override;
    bool stageFinishRequested() const override;
    int questPhase() const override;
    int versusPhase() const override;
    int stageNumber() const override;
    // The network scenes' status (0 with the session down).
    int netErrorStatus() const override;

    void requestGameMode(int id, int stage) override;
    void requestStageMode(int stage) override;
    void finishAllModes() override;

    void clearStageCommands() override;
    // The quest's outcome (experience, completion gold, items found and rewarded) and the times
    // the quest result reads.
    void clearQuestResults() override;

    // The host may leave once no other player is left to hold the game for: it plays on with
    // fewer than two connected players, or the other players have quit.
    bool hostMayLeave() const override;
    bool leaveNetGame() override;
    bool isNetLeaveDone() const override;
    // Counts the online game finished in the disconnection rate, then saves.
    void markOnlineGameFinishedAndSave() override;

private:
    GameApp& app_;
    LGameSoundPlayer* sound_;
    LNetplay* netplay_;
};
