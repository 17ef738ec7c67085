/*
 * Answers questions about the running mode and its player slots, and gathers the input record for
 * a step. Lookups that only read go through findStageState and fall back to a default when there
 * is no state or slot. Those that hand out or change slot data use stageState() and expect a state
 * to exist.
 */
#include "game/stage/stage_mode_view.h"

#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "game/app/play_type.h"
#include "game/objects/command_input.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_state.h"

bool LStageModeView::approveRemoval(LCharacter& character) {
    return mode_.uncountStageObject(character);
}

bool LStageModeView::isQuestPlay() const {
    const int play = mode_.playType();
    // Play types 1 to 4 and 6 to 10 are quests and 12 to 14 are versus, so 0, 5 and 11 are
    // neither.
    return (play >= 1 && play <= 4) || (play >= 6 && play <= 10);
}

bool LStageModeView::isVersusPlay() const {
    const int play = mode_.playType();
    return play >= 12 && play <= 14;
}

// The team number is looked up as a slot number: if slot 2 has entry.team 1, team 2 gives 1.
// Without such a slot the number comes back unchanged.
int LStageModeView::sideOfTeam(int team) const {
    const LStageState* state = findStageState();
    const LStageSlot* slot = state ? state->slots.find(team) : nullptr;
    return slot ? slot->entry.team : team;
}

bool LStageModeView::mayRevive(const LCharacter& character) const {
    return mode_.isOnlinePartyCharacter(character);
}

bool LStageModeView::rejoinSwitchOn() const {
    return mode_.rejoinAllowed();
}

bool LStageModeView::isPlayerSlotDisconnected(int slot) const {
    return mode_.isPlayerSlotDisconnected(slot);
}

bool LStageModeView::reviveStagePlayer(LCharacter& character) {
    return mode_.reviveStagePlayer(character);
}

// Reads the pads recorded for the step, not the device, so a step depends on its record alone. A
// slot out of range gives an empty pad.
void LStageModeView::slotInput(int slot, CharaPad& out) const {
    const LStageState* state = findStageState();
    out = state && slot >= 0 && slot < kStepSlotCount ? state->input.pads[std::size_t(slot)]
                                                      : CharaPad{};
}

const RInput* localInputPort(int slot) {
    const RInputManager* manager = RInputManager::instance();
    return manager ? manager->activePort(slot) : nullptr;
}

// Cleared first, so a missing device reads as nothing held, pressed or released.
void readDevicePad(const RInput* device, CharaPad& out) {
    out = {};
    if (!device) return;
    out.held = device->held();
    out.pressed = device->pressed();
    out.released = device->released();
}

// An input_ source replaces the whole reading and must fill the pads itself; otherwise each slot
// is read through pads_ if set, or else from its device.
void LStageModeView::readInput(LStepInput& input) const {
    if (input_) {
        input_(input);
        return;
    }
    for (int slot = 0; slot < kStepSlotCount; ++slot) readPad(slot, input.pads[std::size_t(slot)]);
}

void LStageModeView::readPad(int slot, CharaPad& out) const {
    if (pads_) {
        out = {};
        pads_(slot, out);
        return;
    }
    readDevicePad(localInputPort(slot), out);
}

int LStageModeView::localPlayerSlot() const {
    return stageHost().localPlayerSlot();
}

// Points into the stage state's own slot, so writes take effect there; null for an unknown slot.
LPlayerSlotRecord* LStageModeView::playerSlotRecord(int slot) {
    LStageSlot* s = stageState().slots.find(slot);
    return s ? &s->saved : nullptr;
}

std::array<std::int16_t, 6>* LStageModeView::partyLevelShares(int slot) {
    LStageSlot* s = stageState().slots.find(slot);
    return s ? &s->levelShares : nullptr;
}

// An unknown slot counts as controlled by a device.
std::uint8_t LStageModeView::slotControl(int slot) const {
    const LStageState* state = findStageState();
    const LStageSlot* s = state ? state->slots.find(slot) : nullptr;
    return s ? s->control : kSlotControlDevice;
}

void LStageModeView::recordPickup(int slot, std::uint16_t itemId) {
    if (LStageSlot* s = stageState().slots.find(slot)) s->recordPickup(itemId);
}

std::uint32_t LStageModeView::areaCharacterBlend() const {
    return 0;
}

// The field's character light applies only in the kStageLightMode light mode; otherwise the
// default colour is returned.
LColour LStageModeView::areaCharacterTint() const {
    const LStageState* state = findStageState();
    return state && state->field.lightMode == kStageLightMode ? state->field.characterLight
                                                              : LColour{};
}
