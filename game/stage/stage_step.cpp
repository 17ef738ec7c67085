// The keys a step's players share, taken from the slots' pads of its input record.
#include "game/stage/stage_step.h"

#include "engine/core/input/key_bits.h"
#include "game/stage/stage_slot_table.h"

LMenuKeys sharedStepKeys(const LStepInput& input, const LStageSlotTable& slots) {
    LMenuKeys keys;
    for (int slot = 0; slot < kStepSlotCount; ++slot) {
        const LStageSlot* s = slots.find(slot);
        if (!s || s->control != kSlotControlDevice) continue;
        const CharaPad& pad = input.pads[std::size_t(slot)];
        keys.held |= pad.held;
        keys.pressed |= pad.pressed;
    }
    return keys;
}

bool stepConfirmed(const LStepInput& input, const LStageSlotTable& slots) {
    return (sharedStepKeys(input, slots).pressed & (KEY_A | KEY_B)) != 0;
}
