// The stage's fixed lists of object handles: players (one per player slot), enemies, allies,
// placed items, stage props, defeated bodies, the two boss lists, VIPs and the named objects that
// event sequences address by number. A slot is free when its handle is 0 or no longer resolves
// to a living object; readers answer the resolving handles in slot order. The lists hold handles
// only and own nothing. Main thread only.
//
//   int slot = groups.add(LStageGroup::Enemies, handle);  // -1 when the list is full
//   for (ObjectHandle h : groups.collect(LStageGroup::Enemies)) ...
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/objects/object_handle.h"

class LCharacter;
class LStateHasher;

enum class LStageGroup : std::uint8_t {
    Players,
    Enemies,
    Allies,
    Items,
    Props,
    Defeated,
    BossA,
    BossB,
    Vips,
    Named,
};
inline constexpr int kStageGroupCount = 10;
inline constexpr int kStageGroupHandleCount = 208;
inline constexpr int kNamedObjectCount = 32;

class LStageGroups {
public:
    std::span<ObjectHandle> list(LStageGroup group);
    std::span<const ObjectHandle> list(LStageGroup group) const;

    // Puts the handle into the first free slot; the slot, or -1 when every slot is live.
    int add(LStageGroup group, ObjectHandle handle);
    // Empties the slot holding the handle; false when none does.
    bool remove(LStageGroup group, ObjectHandle handle);

    // The handles that resolve, in slot order.
    std::vector<ObjectHandle> collect(LStageGroup group) const;
    // Players, then enemies, then allies.
    std::vector<ObjectHandle> collectStageCharacters() const;
    int countLive(LStageGroup group) const;
    // The slot of a resolving handle; -1 when absent or stale.
    int indexOf(LStageGroup group, ObjectHandle handle) const;
    // The first slot that is not live; -1 when all are.
    int firstFreeSlot(LStageGroup group) const;
    // The first live boss-A handle; 0 when none.
    ObjectHandle firstBoss() const;
    // The named object of an index; 0 for an index outside 0..31 (255 names none).
    ObjectHandle namedObject(int index) const;
    bool setNamedObject(int index, ObjectHandle handle);

    // Empties every list, then kills every object, effect and shot.
    void clear();
    void hash(LStateHasher& h) const;

private:
    std::array<ObjectHandle, kStageGroupHandleCount> handles_{};
};

// Each player character still standing (HP above 0) is defeated at once; the players list and the
// host's four player slots are emptied.
void releasePlayerCharacters(LStageGroups& groups);

// Every live stage character (players, enemies, allies) starts its idle action.
void idleAllStageCharacters(const LStageGroups& groups);
// Takes a character out of the defeated list; the local player's own character becomes the camera
// target again.
void removeFromDefeated(LStageGroups& groups, LCharacter& character);

// Whether a slot's handle names a living object.
bool isLiveHandle(ObjectHandle handle);

// The application's one set of lists.
LStageGroups& stageGroups();
