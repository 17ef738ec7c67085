// The application as the menus over quest play see it, recording what they ask for.
#pragma once

#include <string>
#include <vector>

#include "game/app/dialog_listeners.h"
#include "game/menus/stage_menu_host.h"

// Plays the application for the menus over quest play: queries are answered from public members or
// fixed values, and requests are logged or counted without being carried out. A requested mode or
// stage therefore never starts, and the phase, pause state and connection stay as the test set
// them. The defaults describe offline play with no key down.
class FakeStageMenuHost : public LStageMenuHost {
public:
    struct Dialog {
        std::u16string text;
        std::vector<std::u16string> choices;
        int initialChoice;
        int frameSkin;
        LVoskDialogListener* listener;
    };

    bool japanese() const override { return jp; }
    bool pressed(KeyBits key) const override { return (keys & key) != 0; }
    // A key set only in repeats stands for one held down: repeated() reports it while pressed()
    // does not.
    bool repeated(KeyBits key) const override { return ((keys | repeats) & key) != 0; }
    void playSoundEffect(int id) override { sounds.push_back(id); }
    void stopAllSoundEffects() override { ++effectsStopped; }
    void stopAllCharacterVoices() override {}
    // The pause flags keep just the latest request, so a pause followed by a resume reads as
    // false, while the stops and clears are counted.
    void pauseMusic() override { musicPaused = true; }
    void resumeMusic() override { musicPaused = false; }
    void pauseNarration() override { narrationPaused = true; }
    void resumeNarration() override { narrationPaused = false; }
    void stopNarration() override { ++narrationStopped; }
    int playType() const override { return type; }
    int connectMode() const override { return connect; }
    int roomRole() const override { return role; }
    // Derived from connect, so the two answers cannot disagree; a test goes online by setting
    // connect to something other than 0.
    bool offlinePlay() const override { return connect == 0; }
    int pauseState() const override { return paused; }
    bool stageModeExists() const override { return true; }
    bool stageFinishRequested() const override { return stageFinish; }
    int questPhase() const override { return phase; }
    // Shares phase with questPhase(), so one member serves both kinds of play.
    int versusPhase() const override { return phase; }
    int stageNumber() const override { return 37; }
    int netErrorStatus() const override { return 0; }
    void requestGameMode(int id, int stage) override { modes.push_back({id, stage}); }
    void requestStageMode(int stage) override { stages.push_back(stage); }
    void finishAllModes() override { allFinished = true; }
    void openDialog(std::u16string_view text, std::span<const std::u16string_view> options,
                    int initial, int frameSkin, LVoskDialogListener* listener) override {
        // Text and choices are copied into strings of their own, since the views need not outlive
        // the call. The listener is kept as a plain pointer and is not owned.
        dialogs.push_back(
            {std::u16string(text), {options.begin(), options.end()}, initial, frameSkin, listener});
    }
    void clearStageCommands() override { ++commandsCleared; }
    void clearQuestResults() override { ++resultsCleared; }
    bool hostMayLeave() const override { return false; }
    // Leaving does not set leaveDone. A test of the wait sets waitForLeave first and then
    // leaveDone itself when the leave is to end.
    bool leaveNetGame() override { return waitForLeave; }
    bool isNetLeaveDone() const override { return leaveDone; }
    void markOnlineGameFinishedAndSave() override { ++saved; }

    bool jp = false;
    KeyBits keys = 0, repeats = 0;
    int type = 1, connect = 0, role = 0, paused = 0, phase = 2;
    bool stageFinish = false, musicPaused = false, narrationPaused = false, allFinished = false;
    bool waitForLeave = false, leaveDone = false;
    int effectsStopped = 0, narrationStopped = 0, commandsCleared = 0, resultsCleared = 0,
        saved = 0;
    std::vector<int> sounds, stages;
    std::vector<std::pair<int, int>> modes;
    std::vector<Dialog> dialogs;
};
