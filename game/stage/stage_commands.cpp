/*
 * Turns requests for fades, waits, lock changes and event sequences into commands, and holds the
 * pointer to the application's host. The queue functions wrap their arguments in a command and
 * push it onto the current stage's queue; nothing takes effect until run() reaches that command. A
 * command then acts through the host, the stage lock or the camera, and setting done_ lets the
 * queue move on. The host must be installed before a command that uses it runs.
 */
#include "game/stage/stage_commands.h"

#include <array>

#include "engine/core/util/uninstalled.h"
#include "game/app/screen_effects.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_state.h"

namespace {

LStageCommandHost* gCommandHost = nullptr;

constexpr int kFadeInFrames = 30;

class LCmd_FADEOUT final : public LCmd {
public:
    explicit LCmd_FADEOUT(int frames) : frames_(frames) {}
    void execute() override {
        // Done as soon as the fade is requested, not when it ends, so the next command runs in the
        // same step; queue a wait to hold for the fade.
        done_ = true;
        stageCommandHost().fadeOut(kAllScreens, {0, 0, 0, 1}, frames_);
    }

private:
    int frames_;
};

class LCmd_FADEIN final : public LCmd {
public:
    explicit LCmd_FADEIN(int screen) : screen_(screen) {}
    void execute() override {
        done_ = true;
        stageCommandHost().fadeIn(screen_, kFadeInFrames);
    }

private:
    int screen_;
};

// Done on its (frames + 2)th execution; holds the stage rule as long.
class LCmd_STAGE_WAIT final : public LCmd {
public:
    explicit LCmd_STAGE_WAIT(int frames) : frames_(frames) {}
    void execute() override {
        if (phase_ == 0) {
            // With frames 2 the next three executions bring the counter to 1, 0 and -1, so the
            // fourth finishes; even 0 frames takes two executions.
            counter_ = frames_;
            stageCommandHost().setStageWait(frames_);
            phase_ = 1;
        } else if (--counter_ < 0) {
            done_ = true;
        }
    }

private:
    int phase_ = 0;
    int frames_;
    int counter_ = 0;
};

class LCmd_CHANGE_LOCK final : public LCmd {
public:
    explicit LCmd_CHANGE_LOCK(int value) : value_(value) {}
    void execute() override {
        done_ = true;
        stageLock() = value_;
    }

private:
    int value_;
};

constexpr int kStageCameraPreset = 2;

class LCmd_CALL_SEQUENCE final : public LCmd {
public:
    explicit LCmd_CALL_SEQUENCE(const LEventSequence* sequence) : sequence_(sequence) {
        // A null table is done from the start, so run() removes it without execute() and phase_
        // stays 0.
        done_ = sequence == nullptr;
    }
    // Deleting the command midway, as clear() can, also ends the sequence it started. The phase
    // test leaves a running sequence alone when this command has not started one.
    ~LCmd_CALL_SEQUENCE() override {
        LStageCommandHost& host = stageCommandHost();
        if (phase_ > 0 && host.eventSequenceRunning()) host.endEventSequence();
    }
    void execute() override;

private:
    int phase_ = 0;
    // Nothing changes these, so a sequence starts with four zeros.
    std::array<int, 4> args_{};
    const LEventSequence* sequence_;
};

// Takes at least three executions: one starts the sequence, one sees that it has ended, and one
// finds no screen fading and hands the camera back.
void LCmd_CALL_SEQUENCE::execute() {
    LStageCommandHost& host = stageCommandHost();
    if (phase_ == 0) {
        host.startEventSequence(sequence_, args_);
        phase_ = 1;
        return;
    }
    if (phase_ == 1) {
        if (!host.eventSequenceRunning()) phase_ = 2;
        return;
    }
    if (host.screenFading()) return;
    stageCamera().setMode(kStageCameraPreset);
    stageCamera().setTargetToLocalPlayer();
    done_ = true;
}

}  // namespace

void LStageCommandQueue::push(std::unique_ptr<LCmd> command) {
    if (command) commands_.push_front(std::move(command));
}

// Commands that finish at once share a step: with a lock change, a fade-in and a wait queued, the
// first call completes two and stops at the wait.
void LStageCommandQueue::run() {
    while (!commands_.empty()) {
        LCmd& oldest = *commands_.back();
        if (!oldest.isDone()) oldest.execute();
        if (!oldest.isDone()) return;
        // A command pushed during execute() goes to the front, so the back is still the one that
        // has just finished.
        commands_.pop_back();
    }
}

void LStageCommandQueue::clear() {
    // Oldest first, as they would have finished.
    while (!commands_.empty()) commands_.pop_back();
}

LStageCommandQueue& stageCommands() {
    return stageState().commands;
}

int& stageLock() {
    return stageState().lock;
}

LStageCommandHost& stageCommandHost() {
    if (!gCommandHost) failUninstalled("LStageCommandHost");
    return *gCommandHost;
}

bool stageCommandHostInstalled() {
    return gCommandHost != nullptr;
}

// The pointer is borrowed, so the host must outlive its use here; null uninstalls it.
void setStageCommandHost(LStageCommandHost* host) {
    gCommandHost = host;
}

void queueFadeOut(int frames) {
    stageCommands().push(std::make_unique<LCmd_FADEOUT>(frames));
}

void queueFadeIn(int screen) {
    stageCommands().push(std::make_unique<LCmd_FADEIN>(screen));
}

void queueStageWait(int frames) {
    stageCommands().push(std::make_unique<LCmd_STAGE_WAIT>(frames));
}

void queueChangeLock(int value) {
    stageCommands().push(std::make_unique<LCmd_CHANGE_LOCK>(value));
}

void queueCallSequence(const LEventSequence* sequence) {
    if (sequence) stageCommands().push(std::make_unique<LCmd_CALL_SEQUENCE>(sequence));
}

// The field is read now, not when the command runs, so a later change to it has no effect on this
// command.
void queueCallSequenceByValue(const LEventSequence* const* sequence) {
    if (sequence) stageCommands().push(std::make_unique<LCmd_CALL_SEQUENCE>(*sequence));
}
