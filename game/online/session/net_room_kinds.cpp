// The state kinds the room's members exchange, their effects, and the own record.
#include <mutex>

#include "game/online/session/net_room.h"

namespace net_room_kinds {
using namespace net_member_flag;
using Guard = std::lock_guard<NetRankedMutex>;

// Kinds 10 and 11 each set their own bit and clear the other's, so the last choice stands and a
// member never holds both through this function. A kind without a case leaves the flags as they
// are.
void setFlagsOfKind(NetRoomMember& m, std::uint8_t kind) {
    switch (kind) {
        case 5:
        case 6:
            m.flags |= kEntered;
            break;
        case 7:
            m.flags |= kReady;
            break;
        case 9:
            m.flags |= kRoundEnd;
            break;
        case 10:
            m.flags = std::uint16_t((m.flags | kContinue) & ~kQuit);
            break;
        case 11:
            m.flags = std::uint16_t((m.flags | kQuit) & ~kContinue);
            break;
        case 16:
            m.flags |= kRoomReady;
            break;
        case 17:
            m.flags &= std::uint16_t(~kRoomReady);
            break;
        default:
            break;
    }
}
}  // namespace net_room_kinds

using namespace net_room_kinds;

// Applies a kind in three steps: the sender's flag bits, the room-wide flags that depend on phase
// and role, then for the own entry a copy of the flags back into own_. An id that is not in the
// table changes nothing at all. Pass remote as true for a received kind and also from prepareSend;
// a kind that is only posted or addressed passes false.
void NetRoom::applyKindLocked(std::uint64_t id, std::uint8_t kind, bool remote) {
    const int entry = entryOfLocked(id);
    if (entry < 0) return;
    NetRoomMember& m = members_[entry];
    const bool isOwn = id == ownId_;
    // own_ decides the own host bit, so whatever the table entry held there is replaced before the
    // kind is applied.
    if (isOwn) m.flags = std::uint16_t((m.flags & ~kHost) | (own_.flags & kHost));
    setFlagsOfKind(m, kind);
    const bool host = role_ == kHost;
    switch (kind) {
        case 2:
            if (phase_ >= 1 && phase_ <= 2) flags_.startRequested = flags_.startSeen = 1;
            break;
        case 3:
            if (remote && !host) flags_.kickSeen = 1;
            break;
        case 6:
            // A kind 6 that is not remote has only its entered bit set. A remote one depends on
            // the phase: in phase 1 it stands for the start as well and raises all three flags, in
            // phases 2 to 4 it raises goSeen alone, and in phase 5 a guest takes the entered bit
            // just set off again.
            if (!remote) break;
            if (phase_ == 1) flags_.startRequested = flags_.startSeen = flags_.goSeen = 1;
            if (phase_ >= 2 && phase_ <= 4) flags_.goSeen = 1;
            if (phase_ == 5 && !host) m.flags &= std::uint16_t(~kEntered);
            break;
        case 8:
            if (!remote) break;
            if (phase_ >= 1 && phase_ <= 5)
                status_.errorKind = std::int32_t(NetPlayError::kRoomBroke);
            // On a guest in phase 6, kind 8 marks the other occupied entries ready; the sender's
            // own entry is left out.
            if (phase_ == 6 && !host) {
                for (NetRoomMember& other : members_) {
                    if (other.userId != 0 && other.userId != id) other.flags |= kReady;
                }
            }
            break;
        case 9:
            if (phase_ >= 5 && phase_ <= 7) flags_.roundEndSeen = 1;
            break;
        case 16:
        case 17:
            flags_.tableChanged = 1;
            break;
        default:
            break;
    }
    // Without this copy the next storeOwnMemberLocked, which writes own_ over the table entry,
    // would undo the bits just set. The host bit is left out because own_ is its source.
    if (isOwn) {
        own_.flags = std::uint16_t((own_.flags & kHost) | (members_[entry].flags & ~kHost));
    }
}

// Adds to applyKindLocked the effects of kinds 1 and 14. Kind 1 raises tableChanged even when the
// sender has no entry, since only the flag step depends on one.
void NetRoom::onStateKindLocked(std::uint64_t sender, std::uint8_t kind) {
    applyKindLocked(sender, kind, true);
    const bool host = role_ == kHost;
    if (kind == 1) {
        flags_.tableChanged = 1;
        if (host) flags_.ownChanged = 1;
    }
    // A host accepts this withdrawal only before goSeen is raised, and only from a member that has
    // entered. It swaps kEntered for kCancelled; the guest finds that bit in the next table,
    // clears both bits and raises cancelSeen in onRoomTable.
    if (kind == 14 && host && phase_ >= 2 && phase_ <= 4 && !flags_.goSeen) {
        NetRoomMember* m = findLocked(sender);
        if (m && (m->flags & kEntered)) {
            m->flags = std::uint16_t((m->flags & ~kEntered) | kCancelled);
            flags_.ownChanged = 1;
        }
    }
}

void NetRoom::onStateMessage(std::uint64_t sender, std::uint8_t kind) {
    Guard guard(lock_);
    // Before phase 1 messages are dropped without a trace.
    if (phase_ < 1) return;
    NetRoomMember* m = findLocked(sender);
    if (m && net_kind::isRemembered(kind)) m->stateKind = kind;
    onStateKindLocked(sender, kind);
}

bool NetRoom::onMemberRecord(std::uint64_t sender, std::uint8_t kind, const NetRoomMember& record) {
    if (role() != kHost || sender == 0 || sender == ownId() || phase() < 1) return false;
    // The host keeps its own view of who is host, gone, refused or to be removed.
    constexpr std::uint16_t kHostOwned = kHost | kGone | kRefused | kToRemove;
    NetRoomMember incoming = record;
    {
        Guard guard(lock_);
        const int entry = entryOfLocked(sender);
        // An unknown sender keeps none of these bits, so its record cannot bring them in. For
        // example, a stored 0x100 and an incoming 0x000D (host, entered, ready) give 0x10C: the
        // host bit is dropped, kGone stays, and the member's own two bits pass.
        const std::uint16_t kept = entry >= 0 ? members_[entry].flags & kHostOwned : 0;
        incoming.flags = std::uint16_t((incoming.flags & ~kHostOwned) | kept);
        if (phase_ > 1 || flags_.startRequested) {
            // Once the room is closed every machine builds the game's party from its own table,
            // and a guest's record does not send the table again: a record may only fill an
            // entry still waiting for its member's first one (character 0, as the join left it).
            // That first record goes out to the guests in the host's table, so that every table
            // holds it. After that a record counts by its kind alone, as a state message, never
            // by its flags.
            if (entry < 0 || (kept & (kRefused | kToRemove))) return false;
            NetRoomMember& known = members_[entry];
            if (!hasMemberRecord(known)) {
                fillEntryLocked(entry, sender, &incoming);
                assignSlotsLocked();
                flags_.ownChanged = 1;
            } else if (net_kind::isRemembered(kind)) {
                known.stateKind = kind;
            }
            onStateKindLocked(sender, kind);
            return true;
        }
    }
    // The block above has released the lock because addMember takes it itself. It also tests again
    // that the room is still open, in case that changed in between.
    if (!addMember(sender, &incoming)) return false;
    Guard guard(lock_);
    onStateKindLocked(sender, kind);
    return true;
}

// The order matters: the received table replaces the old one first, then the kind acts on the new
// entries, then own_ is written over the received own entry, of which storeOwnMemberLocked keeps
// only the slot, and the slots are assigned last.
NetPlayError NetRoom::onRoomTable(std::uint64_t sender, std::uint8_t kind,
                                  const std::array<NetRoomMember, kEntries>& table) {
    Guard guard(lock_);
    if (role_ != kGuest || sender == 0 || sender == ownId_ || phase_ < 1)
        return NetPlayError::kNone;
    members_ = table;
    NetPlayError error = NetPlayError::kNone;
    NetRoomMember* own = findLocked(ownId_);
    if (own) {
        // The own entry's host flag is this machine's, never the record's.
        own->flags = std::uint16_t((own->flags & ~kHost) | (own_.flags & kHost));
        if ((own->flags & kCancelled) && phase_ >= 2 && phase_ <= 4) {
            own->flags &= std::uint16_t(~(kCancelled | kEntered));
            // own_ has to lose both bits too, or the store further down would write them back into
            // the table.
            own_.flags &= std::uint16_t(~(kCancelled | kEntered));
            flags_.cancelSeen = 1;
        }
    } else if (kind >= 6 && kind <= 8) {
        // This table has no entry for this machine. Only kinds 6 to 8 and 12 turn that into an
        // error; with any other kind the answer stays kNone, and the own store below finds no
        // entry to write.
        error = NetPlayError::kRoomBroke;
    } else if (kind == 12) {
        error = NetPlayError::kHostLeft;
    }
    onStateKindLocked(sender, kind);
    storeOwnMemberLocked();
    assignSlotsLocked();
    return error;
}

void NetRoom::prepareSend(std::uint8_t kind, bool full, std::array<NetRoomMember, kEntries>& out) {
    Guard guard(lock_);
    // Passing remote as true makes the sender react as a receiver would: sending kind 6 in phase 2
    // raises goSeen here too.
    applyKindLocked(ownId_, kind, true);
    storeOwnMemberLocked();
    if (full) {
        out = members_;
    } else {
        // A member message carries one record, so the own one goes into the first place and the
        // other three stay empty.
        out.fill(NetRoomMember{});
        out[0] = own_;
    }
}

void NetRoom::applyForSendTo(std::uint8_t kind, std::uint64_t target) {
    Guard guard(lock_);
    if (kind == 3 || target != 0) {
        // The target's entry takes the kind, not the own one. As remote is false, sending kind 3
        // raises no kickSeen on this machine.
        applyKindLocked(target, kind, false);
        return;
    }
    applyKindLocked(ownId_, kind, false);
    storeOwnMemberLocked();
}

void NetRoom::clearCancelFlags() {
    Guard guard(lock_);
    // Only the table entries are touched; unlike clearFlagsLocked, this leaves own_ alone.
    for (NetRoomMember& m : members_) m.flags &= std::uint16_t(~kCancelled);
}

// There is room for one pending kind, and a refused post changes nothing. The kind's flags reach
// own_ through applyKindLocked, the phase and remembered kind are added to own_, and the store
// then puts them all into the table together.
bool NetRoom::postStateKind(std::uint8_t kind) {
    Guard guard(lock_);
    if (pendingKind_ != 0) return false;
    pendingKind_ = kind;
    applyKindLocked(ownId_, kind, false);
    own_.postedPhase = phase_;
    if (net_kind::isRemembered(kind)) own_.stateKind = kind;
    storeOwnMemberLocked();
    return true;
}

std::uint8_t NetRoom::pendingKind() {
    Guard guard(lock_);
    return pendingKind_;
}

void NetRoom::clearPendingKind() {
    Guard guard(lock_);
    pendingKind_ = 0;
}

bool NetRoom::queueRoomKind(std::uint8_t kind) {
    if (kind != 16 && kind != 17) return false;
    Guard guard(lock_);
    // A later kind replaces one still waiting: 16 followed by 17 before the move leaves just 17.
    flags_.queuedKind = kind;
    return true;
}

bool NetRoom::moveQueuedKind() {
    std::uint8_t kind = 0;
    {
        Guard guard(lock_);
        if (flags_.queuedKind == 0 || pendingKind_ != 0) return false;
        kind = flags_.queuedKind;
        flags_.queuedKind = 0;
    }
    return postStateKind(kind);
}

// Answers a copy taken under the lock, so changing it has no effect on the room; changes go
// through editFlags.
NetRoom::Flags NetRoom::flags() {
    Guard guard(lock_);
    return flags_;
}

void NetRoom::setOwnChanged() {
    Guard guard(lock_);
    flags_.ownChanged = 1;
}

// Takes the record but keeps this machine's id and host bit. The other flags come from the record,
// so bits gathered in own_ before, such as kReady, last only if the record has them. The record's
// slot does not reach the table.
void NetRoom::setOwnRecord(const NetRoomMember& record) {
    Guard guard(lock_);
    const std::uint16_t hostFlag = own_.flags & kHost;
    own_ = record;
    own_.userId = ownId_;
    own_.flags = std::uint16_t((own_.flags & ~kHost) | hostFlag);
    own_.name.back() = 0;
    storeOwnMemberLocked();
}

void NetRoom::setOwnCountdown(std::int32_t seconds) {
    Guard guard(lock_);
    own_.countdown = seconds;
    storeOwnMemberLocked();
}

void NetRoom::setOwnAllies(std::uint8_t allies) {
    Guard guard(lock_);
    own_.computerAllies = allies;
    storeOwnMemberLocked();
}

void NetRoom::setOwnRandom(std::uint32_t state, const std::array<std::uint32_t, 4>& values) {
    Guard guard(lock_);
    own_.randomState = state;
    own_.randomValues = values;
    storeOwnMemberLocked();
}

std::uint32_t NetRoom::hostRandomState() {
    Guard guard(lock_);
    const NetRoomMember* host = findLocked(hostId_);
    return host ? host->randomState : 0;
}

std::uint32_t NetRoom::hostFirstRandom() {
    Guard guard(lock_);
    const NetRoomMember* host = findLocked(hostId_);
    // A host entry whose values were never set also answers 0, so 0 does not prove that the host
    // is absent.
    return host ? host->randomValues[0] : 0;
}
