#include "game/objects/object_handle.h"

namespace {

constinit ObjectHandleTable gTable;

// The slot a handle names, or -1 for 0 and slots the table does not have.
int slotOf(ObjectHandle handle) {
    const int slot = int(handle & kHandleSlotMask) - 1;
    return slot >= 0 && slot < kObjectSlotCount ? slot : -1;
}

}  // namespace

ObjectHandleTable& objectTable() {
    return gTable;
}

ObjectHandle allocObjectSlot(LObject* object) {
    for (int slot = 0; slot < kObjectSlotCount; ++slot) {
        if (gTable.objects[slot]) continue;
        const std::uint32_t generation = (gTable.generations[slot] + 1) & kHandleGenerationMask;
        gTable.generations[slot] = generation;
        gTable.objects[slot] = object;
        return ObjectHandle(slot + 1) | generation << kHandleGenerationShift;
    }
    return 0;
}

LObject* lookupObject(ObjectHandle handle) {
    const int slot = slotOf(handle);
    if (slot < 0 || gTable.generations[slot] != handle >> kHandleGenerationShift) return nullptr;
    return gTable.objects[slot];
}

void releaseObjectSlot(ObjectHandle handle, const LObject* object) {
    const int slot = slotOf(handle);
    if (slot >= 0 && gTable.objects[slot] == object) gTable.objects[slot] = nullptr;
}
