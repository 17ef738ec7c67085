/*
 * Keeps one machine's copy of the room: up to four member entries, this player's own record, and
 * the slots and counts derived from them. One ranked lock guards it all. Public methods take the
 * lock and hand out copies, while those ending in Locked need the caller to hold it, since taking
 * it twice on one thread aborts. An entry is a place in the table, free when its userId is 0; a
 * slot is the number assignSlotsLocked gives a member, and recountLocked refreshes the counts
 * after a change.
 */
#include "game/online/session/net_room.h"

#include <mutex>

namespace net_kind {
bool isStateOnly(std::uint8_t k) {
    return k == 3 || (k >= 7 && k <= 14) || k == 16 || k == 17;
}
bool isGuestBroadcast(std::uint8_t k) {
    // Differs from the state-only set in taking 6 and leaving out 3 and 14; the host's set adds 1
    // and 2.
    return (k >= 6 && k <= 13) || k == 16 || k == 17;
}
bool isHostBroadcast(std::uint8_t k) {
    return k == 1 || k == 2 || isGuestBroadcast(k);
}
bool isRemembered(std::uint8_t k) {
    return k == 2 || k == 5 || k == 6 || k == 7 || k == 9 || k == 10 || k == 11 || k == 12 ||
           k == 13;
}
}  // namespace net_kind

namespace net_room {
using namespace net_member_flag;
using Guard = std::lock_guard<NetRankedMutex>;
}  // namespace net_room

using namespace net_room;

void NetRoom::reinit() {
    Guard guard(lock_);
    reinitLocked();
    playType_ = connectMode_ = 0;
    gameCode_ = 255;
}

void NetRoom::resetKeepGame() {
    Guard guard(lock_);
    reinitLocked();
}

void NetRoom::reinitLocked() {
    role_ = kNoRole;
    phase_ = 0;
    capacity_ = 4;
    memberCount_ = liveCount_ = connectedCount_ = 0;
    flags_ = {};
    pendingKind_ = 0;
    own_ = enteringMember();
    // ownId_ survives the reset and is put back into the fresh record, while the host's id starts
    // again from 0.
    own_.userId = ownId_;
    members_.fill(NetRoomMember{});
    pings_.fill(NetPingEntry{});
    slotPresent_.fill(false);
    slotConnected_.fill(false);
    hostId_ = 0;
}

void NetRoom::setGame(std::uint32_t playType, std::uint32_t connectMode, std::uint8_t gameCode) {
    Guard guard(lock_);
    playType_ = playType;
    connectMode_ = connectMode;
    gameCode_ = gameCode;
}

void NetRoom::setGameCode(std::uint8_t gameCode) {
    Guard guard(lock_);
    gameCode_ = gameCode;
}

std::uint32_t NetRoom::connectMode() {
    Guard guard(lock_);
    return connectMode_;
}

std::uint8_t NetRoom::gameCode() {
    Guard guard(lock_);
    return gameCode_;
}

int NetRoom::entryOfLocked(std::uint64_t id) const {
    // 0 marks a free entry, so looking it up would otherwise return the first free one.
    if (id == 0) return -1;
    for (int i = 0; i < kEntries; ++i) {
        if (members_[i].userId == id) return i;
    }
    return -1;
}

NetRoomMember* NetRoom::findLocked(std::uint64_t id) {
    const int i = entryOfLocked(id);
    return i < 0 ? nullptr : &members_[i];
}

NetRoomMember* NetRoom::findBySlotLocked(std::uint8_t slot) {
    for (NetRoomMember& m : members_) {
        if (m.userId != 0 && m.slot == slot) return &m;
    }
    return nullptr;
}

std::uint8_t NetRoom::slotOf(std::uint64_t id) {
    Guard guard(lock_);
    const NetRoomMember* m = findLocked(id);
    return m ? m->slot : NetRoomMember::kNoSlot;
}

std::uint8_t NetRoom::ownSlot() {
    // This takes the lock twice, one hold after the other; slotView reads ids and slots under a
    // single hold.
    return slotOf(ownId());
}
std::uint8_t NetRoom::hostSlot() {
    return slotOf(hostId());
}

std::uint64_t NetRoom::ownId() {
    Guard guard(lock_);
    return ownId_;
}

std::uint64_t NetRoom::hostId() {
    Guard guard(lock_);
    return hostId_;
}

void NetRoom::setOwnId(std::uint64_t id) {
    Guard guard(lock_);
    ownId_ = id;
    own_.userId = id;
    // setRole stores only the role, so a host's own id becomes the host id when this runs after
    // it.
    if (role_ == kHost) hostId_ = id;
    own_.flags = role_ == kHost ? (own_.flags | kHost) : (own_.flags & ~kHost);
}

void NetRoom::setHostId(std::uint64_t id) {
    Guard guard(lock_);
    hostId_ = id;
}

void NetRoom::setRole(Role role) {
    Guard guard(lock_);
    role_ = role;
}

NetRoom::Role NetRoom::role() {
    Guard guard(lock_);
    return role_;
}

int NetRoom::memberCount() {
    Guard guard(lock_);
    return memberCount_;
}

int NetRoom::liveCount() {
    Guard guard(lock_);
    return liveCount_;
}

int NetRoom::connectedCount() {
    Guard guard(lock_);
    return connectedCount_;
}

std::int32_t NetRoom::phase() {
    Guard guard(lock_);
    return phase_;
}

void NetRoom::setPhase(std::int32_t phase) {
    Guard guard(lock_);
    phase_ = phase;
}

void NetRoom::setCapacity(std::uint8_t capacity) {
    Guard guard(lock_);
    capacity_ = capacity > kEntries ? kEntries : capacity;
}

std::uint8_t NetRoom::capacity() {
    Guard guard(lock_);
    return capacity_;
}

bool NetRoom::isClosed() {
    Guard guard(lock_);
    // The room is open at phase 1 or lower with no start requested.
    return phase_ > 1 || flags_.startRequested;
}

NetRoomMember NetRoom::member(int entry) {
    Guard guard(lock_);
    return entry >= 0 && entry < kEntries ? members_[entry] : NetRoomMember{};
}

NetRoomMember NetRoom::own() {
    Guard guard(lock_);
    return own_;
}

NetPingEntry NetRoom::ping(int entry) {
    Guard guard(lock_);
    return entry >= 0 && entry < kEntries ? pings_[entry] : NetPingEntry{};
}

NetSlotView NetRoom::slotView() {
    Guard guard(lock_);
    NetSlotView view;
    view.present = slotPresent_;
    view.connected = slotConnected_;
    const NetRoomMember* own = findLocked(ownId_);
    const NetRoomMember* host = findLocked(hostId_);
    view.ownSlot = own ? own->slot : NetRoomMember::kNoSlot;
    view.hostSlot = host ? host->slot : NetRoomMember::kNoSlot;
    view.liveCount = liveCount_;
    return view;
}

void NetRoom::assignSlotsLocked() {
    std::uint8_t next = 0;
    slotPresent_.fill(false);
    slotConnected_.fill(false);
    for (NetRoomMember& m : members_) {
        if (m.userId == 0) {
            m.slot = NetRoomMember::kNoSlot;
            continue;
        }
        // Slots close up over free entries: members in entries 0, 2 and 3 get slots 0, 1 and 2. A
        // member's slot can therefore change when this runs again after a removal.
        m.slot = next;
        slotPresent_[next] = slotConnected_[next] = true;
        ++next;
    }
    // Every member was just marked connected; this takes the mark off those flagged kGone.
    recountLocked();
}

void NetRoom::recountLocked() {
    memberCount_ = liveCount_ = connectedCount_ = 0;
    for (const NetRoomMember& m : members_) {
        if (m.userId == 0) continue;
        ++memberCount_;
        // Keeps a slot number outside the table from indexing the array.
        const bool slotOk = m.slot < kEntries;
        // A gone member still counts as a member but not as live: three members with one gone give
        // memberCount_ 3 and liveCount_ 2.
        if (m.flags & kGone) {
            if (slotOk) slotConnected_[m.slot] = false;
            continue;
        }
        ++liveCount_;
        if (slotOk && slotConnected_[m.slot]) ++connectedCount_;
    }
}

void NetRoom::disconnectSlotLocked(std::uint8_t slot) {
    if (slot >= kEntries) return;
    // The member's flags are untouched, so without kGone it stays live and only connectedCount_
    // falls. assignSlotsLocked would set the mark again.
    slotConnected_[slot] = false;
    recountLocked();
}

void NetRoom::fillEntryLocked(int entry, std::uint64_t id, const NetRoomMember* record) {
    // The entry keeps its slot and takes its id from the argument, so neither comes from the
    // record. The counts are not refreshed here, so the caller has to see to that.
    const std::uint8_t slot = members_[entry].slot;
    members_[entry] = record ? *record : enteringMember();
    members_[entry].userId = id;
    members_[entry].slot = slot;
    pings_[entry] = NetPingEntry{};
}
