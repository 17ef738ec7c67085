// The stage mode's event sequence and event message window: made when the mode starts (in the
// language of the game then), stepped after the command queue and after the hits, and dropped
// at the finish with whatever sequence still runs ended.
#include "game/app/language_setting.h"
#include "game/stage/event_host_stage_mode.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_state.h"

LStageModeEventHost* LGameMode_stage::eventHost() const {
    const LStageState* state = findStageState();
    return state ? state->events.get() : nullptr;
}

void LGameMode_stage::startEvents() {
    ::stageState().events =
        std::make_unique<LStageModeEventHost>(stageModeServices().language() == kLanguageJapanese);
}

// The world may be gone before the mode; its runner went with it.
void LGameMode_stage::finishEvents() {
    LStageState* state = findStageState();
    if (!state || !state->events) return;
    // Portraits the sequence made go with it, and an open window is closed.
    if (state->events->sequences().running()) state->events->sequences().end(0, false);
    state->events.reset();
}

void LGameMode_stage::startEventSequence(const LEventSequence* sequence,
                                         const std::array<int, 4>& args) {
    if (LStageModeEventHost* events = eventHost()) events->sequences().start(sequence, args);
}

bool LGameMode_stage::eventSequenceRunning() const {
    const LStageModeEventHost* events = eventHost();
    return events && events->sequences().running();
}

void LGameMode_stage::endEventSequence() {
    LStageModeEventHost* events = eventHost();
    if (events && events->sequences().running()) events->sequences().end(0, false);
}

int LGameMode_stage::eventWindowState() const {
    const LStageModeEventHost* events = eventHost();
    return events ? static_cast<int>(events->messageWindow().state()) : 0;
}

void LGameMode_stage::stepEventSequence() {
    if (LStageModeEventHost* events = eventHost()) events->sequences().step();
}

void LGameMode_stage::updateMessageWindow() {
    if (LStageModeEventHost* events = eventHost())
        events->updateMessageWindow(sharedStepKeys(::stageState().input, ::stageState().slots));
}
