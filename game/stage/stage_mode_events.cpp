// The stage mode's event sequence and event message window: made when the mode starts (in the
// language of the game then), stepped after the command queue and after the hits, and dropped
// at the finish with whatever sequence still runs ended.
#include "game/app/language_setting.h"
#include "game/stage/event_host_stage_mode.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"

void LGameMode_stage::startEvents() {
    events_ =
        std::make_unique<LStageModeEventHost>(stageModeServices().language() == kLanguageJapanese);
}

void LGameMode_stage::finishEvents() {
    if (!events_) return;
    // Portraits the sequence made go with it, and an open window is closed.
    if (events_->sequences().running()) events_->sequences().end(0, false);
    events_.reset();
}

void LGameMode_stage::startEventSequence(const LEventSequence* sequence,
                                         const std::array<int, 4>& args) {
    if (events_) events_->sequences().start(sequence, args);
}

bool LGameMode_stage::eventSequenceRunning() const {
    return events_ && events_->sequences().running();
}

void LGameMode_stage::endEventSequence() {
    if (events_ && events_->sequences().running()) events_->sequences().end(0, false);
}

int LGameMode_stage::eventWindowState() const {
    return events_ ? static_cast<int>(events_->messageWindow().state()) : 0;
}

void LGameMode_stage::stepEventSequence() {
    if (events_) events_->sequences().step();
}

void LGameMode_stage::updateMessageWindow() {
    if (events_) events_->updateMessageWindow(stageModeServices().menuKeys());
}
