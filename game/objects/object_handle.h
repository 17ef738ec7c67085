// Handles of game objects and the one table that registers them. A handle is the slot index + 1
// in bits 0-11 and the slot's generation (20 bits) in bits 12-31; it stops resolving as soon as
// its object is killed, and never resolves again once the slot is reused. Objects keep each other
// only by handle and check every lookup for null. The table does not own the objects: the live
// list (object_update.h) does. The stage world (stage_world.h) holds the one table. Main thread
// only.
//
//   ObjectHandle target = findNearestTarget(...);
//   if (LObject* object = lookupObject(target)) ...
#pragma once

#include <array>
#include <cstdint>

class LObject;

using ObjectHandle = std::uint32_t;

inline constexpr int kObjectSlotCount = 256;
inline constexpr std::uint32_t kHandleSlotMask = 0xFFF;
inline constexpr std::uint32_t kHandleGenerationMask = 0xFFFFF;
inline constexpr int kHandleGenerationShift = 12;

struct ObjectHandleTable {
    std::array<LObject*, kObjectSlotCount> objects{};
    std::array<std::uint32_t, kObjectSlotCount> generations{};
    // The live list: every constructed object not yet purged, in creation order.
    LObject* head = nullptr;
    LObject* tail = nullptr;
    // Constructed and not yet destroyed (killed objects count until the purge deletes them).
    int liveCount = 0;
    // Round robin of the computer-controlled characters' think: the running number handed out
    // during this step, whose turn it is, and how many there were in the last step (at least 1).
    std::uint8_t computerRunning = 0;
    std::uint8_t computerTurn = 0;
    std::uint8_t computerCount = 1;
};

// Registers the object in the first free slot; 0 when every slot is taken.
ObjectHandle allocObjectSlot(LObject* object);
// The object of a live handle; null for 0, stale handles and slots outside the table.
LObject* lookupObject(ObjectHandle handle);
// Empties the slot the handle names when it still holds that object.
void releaseObjectSlot(ObjectHandle handle, const LObject* object);
