/*
 * Fills, resolves and empties the slots of the object table. Allocation raises a slot's generation
 * and lookup compares it with the handle's, which tells an old handle from the slot's present
 * holder.
 */
#include "game/objects/object_handle.h"

#include "game/objects/stage_world.h"

namespace {

// The slot a handle names, or -1 for 0 and slots the table does not have.
int slotOf(ObjectHandle handle) {
    const int slot = int(handle & kHandleSlotMask) - 1;
    return slot >= 0 && slot < kObjectSlotCount ? slot : -1;
}

}  // namespace

ObjectHandle allocObjectSlot(LObject* object) {
    ObjectHandleTable& table = stageWorld().objects;
    for (int slot = 0; slot < kObjectSlotCount; ++slot) {
        if (table.objects[slot]) continue;
        // The first handle of slot 0 is 0x1001: slot number 1, with generation 1 above the 12 slot
        // bits.
        const std::uint32_t generation = (table.generations[slot] + 1) & kHandleGenerationMask;
        table.generations[slot] = generation;
        table.objects[slot] = object;
        return ObjectHandle(slot + 1) | generation << kHandleGenerationShift;
    }
    return 0;
}

LObject* lookupObject(ObjectHandle handle) {
    const int slot = slotOf(handle);
    const ObjectHandleTable& table = stageWorld().objects;
    if (slot < 0 || table.generations[slot] != handle >> kHandleGenerationShift) return nullptr;
    return table.objects[slot];
}

void releaseObjectSlot(ObjectHandle handle, const LObject* object) {
    const int slot = slotOf(handle);
    ObjectHandleTable& table = stageWorld().objects;
    // Comparing the object keeps a late release from evicting a newer holder. The generation
    // stays; the emptied slot alone makes the handle resolve to null.
    if (slot >= 0 && table.objects[slot] == object) table.objects[slot] = nullptr;
}
