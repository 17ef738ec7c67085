// The room table's membership: adding, updating, removing and counting members.
#include <mutex>

#include "game/online/session/net_room.h"

namespace net_room_members {
using namespace net_member_flag;
using Guard = std::lock_guard<NetRankedMutex>;
// Adds to the mask without clearing it, so several calls can gather slots: slot 2 adds 0x04. A
// null mask is allowed, and kNoSlot (255) fails the range test, which also keeps the shift small.
void addSlot(std::uint8_t* mask, std::uint8_t slot) {
    if (mask && slot < NetRoom::kEntries) *mask |= std::uint8_t(1u << slot);
}
}  // namespace net_room_members

using namespace net_room_members;

// Works only while the room is open. A known id without a record answers true and changes nothing,
// so a repeated join is harmless; with a record its entry is filled again, and capacity is not
// tested.
bool NetRoom::addMember(std::uint64_t id, const NetRoomMember* record) {
    Guard guard(lock_);
    if (id == 0 || phase_ > 1 || flags_.startRequested) return false;
    int entry = entryOfLocked(id);
    if (entry >= 0) {
        if (members_[entry].flags & (kRefused | kToRemove)) return false;
        if (!record) return true;
    } else {
        // The capacity may be below the four entries: with a capacity of 2 and two members, a
        // third is refused although entries are free.
        if (memberCount_ >= capacity_) return false;
        for (int i = 0; i < kEntries && entry < 0; ++i) {
            if (members_[i].userId == 0) entry = i;
        }
        if (entry < 0) return false;
    }
    fillEntryLocked(entry, id, record);
    assignSlotsLocked();
    return true;
}

// Never adds an entry, but unlike addMember it also works once the room is closed.
bool NetRoom::updateMember(std::uint64_t id, const NetRoomMember& record) {
    Guard guard(lock_);
    const int entry = entryOfLocked(id);
    if (entry < 0 || (members_[entry].flags & (kRefused | kToRemove))) return false;
    fillEntryLocked(entry, id, &record);
    assignSlotsLocked();
    return true;
}

bool NetRoom::removeMember(std::uint64_t id, std::uint8_t* goneSlots) {
    {
        Guard guard(lock_);
        if (!(phase_ > 1 || flags_.startRequested)) {
            const int entry = entryOfLocked(id);
            if (entry < 0) return false;
            members_[entry] = NetRoomMember{};
            // The ping goes with the member, so the next one in this entry does not inherit it.
            pings_[entry] = NetPingEntry{};
            assignSlotsLocked();
            return true;
        }
    }
    // The guard's block has ended because markMemberGone takes the lock itself.
    return markMemberGone(id, goneSlots);
}

bool NetRoom::markMemberGone(std::uint64_t id, std::uint8_t* goneSlots) {
    Guard guard(lock_);
    NetRoomMember* m = findLocked(id);
    if (!m) return false;
    // The entry and its slot stay in the table; only the flag and the counts change.
    m->flags |= kGone;
    addSlot(goneSlots, m->slot);
    recountLocked();
    return true;
}

bool NetRoom::refuseMember(std::uint64_t id) {
    Guard guard(lock_);
    NetRoomMember* m = findLocked(id);
    if (!m) return false;
    // The entry stays, so addMember and updateMember go on turning this id away.
    m->flags = std::uint16_t((m->flags | kRefused) & ~kToRemove);
    return true;
}

bool NetRoom::memberName(std::uint64_t id, std::array<char16_t, 12>& out) {
    Guard guard(lock_);
    const NetRoomMember* m = findLocked(id);
    if (!m) return false;
    out = m->name;
    out.back() = 0;
    return true;
}

int NetRoom::countFlag(std::uint16_t flag, bool dropLate, std::uint8_t* dropSlots) {
    Guard guard(lock_);
    int count = 0;
    for (const NetRoomMember& m : members_) {
        if (m.userId == 0) continue;
        // With several bits in flag, any one of them counts, which countChoice relies on. Entries
        // marked gone are looked at too.
        if (m.flags & flag) {
            ++count;
        } else if (dropLate) {
            addSlot(dropSlots, m.slot);
        }
    }
    return count;
}

int NetRoom::countChoice(bool dropLate, std::uint8_t* dropSlots) {
    return countFlag(kContinue | kQuit, dropLate, dropSlots);
}

bool NetRoom::allReady(bool dropLate, std::uint8_t* dropSlots) {
    const int ready = countFlag(kReady, dropLate, dropSlots);
    Guard guard(lock_);
    // The count can exceed the connected members, because a flagged entry that is gone still
    // counts; hence the test is not for equality.
    return ready >= connectedCount_;
}

bool NetRoom::allChosen(bool dropLate, std::uint8_t* dropSlots) {
    const int chosen = countChoice(dropLate, dropSlots);
    Guard guard(lock_);
    return chosen >= connectedCount_;
}

void NetRoom::clearFlags(std::uint16_t mask) {
    Guard guard(lock_);
    clearFlagsLocked(mask);
}

void NetRoom::clearFlagsLocked(std::uint16_t mask) {
    // Bit n of the mask clears flag bit n + 1: mask 0x4 clears kReady (0x8). The shift leaves bit
    // 0 empty, so no mask can clear the host bit.
    const std::uint16_t cleared = std::uint16_t(mask << 1);
    for (NetRoomMember& m : members_) m.flags &= std::uint16_t(~cleared);
    own_.flags &= std::uint16_t(~cleared);
}

void NetRoom::storeOwnMemberLocked() {
    const int entry = entryOfLocked(ownId_);
    if (entry < 0) return;
    // The slot in the table is the assigned one, so it is saved before own_ overwrites the entry
    // and put back after.
    const std::uint8_t slot = members_[entry].slot;
    members_[entry] = own_;
    members_[entry].userId = ownId_;
    members_[entry].slot = slot;
}

void NetRoom::storeOwnMember() {
    Guard guard(lock_);
    storeOwnMemberLocked();
}

void NetRoom::setMemberPing(std::uint64_t id, const NetPingEntry& ping) {
    Guard guard(lock_);
    // The own id is skipped, as is any ping before phase 1.
    if (id == 0 || id == ownId_ || phase_ < 1) return;
    const int entry = entryOfLocked(id);
    if (entry < 0) return;
    pings_[entry] = ping;
    flags_.tableChanged = 1;
}
