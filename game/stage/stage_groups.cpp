/*
 * Stores the stage's object handles in one flat array, cut into a fixed run of slots per group,
 * and searches them by scanning. Most queries test whether a handle still names a living object,
 * so a slot frees itself when its object dies and no one has to clear it. The functions outside
 * the class also act on the characters behind the handles, and keep the player slots and the
 * camera target in step with the lists.
 */
#include "game/stage/stage_groups.h"

#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/game_object.h"
#include "game/objects/object_factory.h"
#include "game/objects/state_hasher.h"
#include "game/shots/shot_cleanup.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"

namespace {

// A group's slot n sits at first + n, so slot 3 of the enemies is handle 7 of the array.
struct GroupSpan {
    std::uint8_t first, size;
};

// Slot ranges by group, in the order the handles are laid out.
constexpr std::array<GroupSpan, kStageGroupCount> kGroupSpans{{
    {0, 4},
    {4, 32},
    {36, 32},
    {68, 32},
    {100, 32},
    {132, 32},
    {164, 4},
    {168, 4},
    {172, 4},
    {176, 32},
}};
static_assert(kGroupSpans.size() == kStageGroupCount);
// Only the end of the last span is checked (176 + 32 = 208), so resizing a group means moving the
// later starts by hand.
static_assert(kGroupSpans.back().first + kGroupSpans.back().size == kStageGroupHandleCount);

}  // namespace

// An object marked dead can still resolve, so the flag is tested as well as the lookup.
bool isLiveHandle(ObjectHandle handle) {
    const LObject* object = lookupObject(handle);
    return object && !object->dead;
}

std::span<ObjectHandle> LStageGroups::list(LStageGroup group) {
    const GroupSpan s = kGroupSpans[std::size_t(group)];
    return std::span<ObjectHandle>(handles_).subspan(s.first, s.size);
}

std::span<const ObjectHandle> LStageGroups::list(LStageGroup group) const {
    const GroupSpan s = kGroupSpans[std::size_t(group)];
    return std::span<const ObjectHandle>(handles_).subspan(s.first, s.size);
}

// Does not look for the handle first, so adding it twice fills two slots.
int LStageGroups::add(LStageGroup group, ObjectHandle handle) {
    const int slot = firstFreeSlot(group);
    if (slot >= 0) list(group)[slot] = handle;
    return slot;
}

bool LStageGroups::remove(LStageGroup group, ObjectHandle handle) {
    for (ObjectHandle& h : list(group)) {
        // Compares raw values, so a stale handle can be removed too. Zero is refused because it
        // would match an empty slot and report success.
        if (h == handle && handle != 0) {
            h = 0;
            return true;
        }
    }
    return false;
}

std::vector<ObjectHandle> LStageGroups::collect(LStageGroup group) const {
    std::vector<ObjectHandle> out;
    for (ObjectHandle h : list(group))
        if (isLiveHandle(h)) out.push_back(h);
    return out;
}

std::vector<ObjectHandle> LStageGroups::collectStageCharacters() const {
    std::vector<ObjectHandle> out;
    // Room for full lists: 4 players, 32 enemies and 32 allies.
    out.reserve(68);
    for (LStageGroup g : {LStageGroup::Players, LStageGroup::Enemies, LStageGroup::Allies})
        for (ObjectHandle h : list(g))
            if (isLiveHandle(h)) out.push_back(h);
    return out;
}

int LStageGroups::countLive(LStageGroup group) const {
    int n = 0;
    for (ObjectHandle h : list(group)) n += isLiveHandle(h) ? 1 : 0;
    return n;
}

int LStageGroups::indexOf(LStageGroup group, ObjectHandle handle) const {
    // Tested first so that a stale handle still sitting in a slot is reported as absent.
    if (!isLiveHandle(handle)) return -1;
    const std::span<const ObjectHandle> l = list(group);
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == handle) return int(i);
    return -1;
}

int LStageGroups::firstFreeSlot(LStageGroup group) const {
    const std::span<const ObjectHandle> l = list(group);
    for (std::size_t i = 0; i < l.size(); ++i)
        if (!isLiveHandle(l[i])) return int(i);
    return -1;
}

ObjectHandle LStageGroups::firstBoss() const {
    for (ObjectHandle h : list(LStageGroup::BossA))
        if (isLiveHandle(h)) return h;
    return 0;
}

ObjectHandle LStageGroups::namedObject(int index) const {
    if (index < 0 || index >= kNamedObjectCount) return 0;
    // Returned as stored, without a test for life, so the caller must resolve it.
    return list(LStageGroup::Named)[index];
}

bool LStageGroups::setNamedObject(int index, ObjectHandle handle) {
    if (index < 0 || index >= kNamedObjectCount) return false;
    // Replaces whatever the slot held, living or not; a handle of 0 empties it.
    list(LStageGroup::Named)[index] = handle;
    return true;
}

void LStageGroups::clear() {
    // The lists are already empty while the kill calls run, so anything reading them then finds no
    // members.
    handles_.fill(0);
    killAllShots();
    killAllObjects();
}

void releasePlayerCharacters(LStageGroups& groups) {
    for (int slot = 0; slot < 4; ++slot) {
        ObjectHandle& h = groups.list(LStageGroup::Players)[slot];
        // Runs before the list entry and player slot are emptied, so both still name the character
        // while it is being defeated.
        if (LCharacter* c = asCharacter(lookupObject(h)); c && c->hp > 0) killAtOnce(*c);
        h = 0;
        setPlayerSlotCharacter(slot, 0);
    }
}

void idleAllStageCharacters(const LStageGroups& groups) {
    // The loop walks a collected copy, so an idle action that changes the lists cannot disturb it.
    for (ObjectHandle h : groups.collectStageCharacters())
        if (LCharacter* c = asCharacter(lookupObject(h))) characterServices().setIdleAction(*c);
}

void removeFromDefeated(LStageGroups& groups, LCharacter& character) {
    // Clears all matching slots, where remove() stops at the first.
    for (ObjectHandle& h : groups.list(LStageGroup::Defeated))
        if (h == character.handle) h = 0;
    character.stageCountFlags &= std::uint8_t(~kStageKeepsBody);
    if (character.stageKinds & kStageKindOwnPlayer) stageCamera().setTarget(character.handle);
}

LStageGroups& stageGroups() {
    return stageState().groups;
}

void LStageGroups::hash(LStateHasher& h) const {
    // Hashes the raw slots, empty and stale ones included, so equal hashes need the same handles
    // in the same slots, not just the same members.
    for (ObjectHandle handle : handles_) h.add(std::uint64_t(handle));
}
