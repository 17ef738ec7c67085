// The room of an online game: up to four members in entry order, each with a slot 0-3, the
// counts the session scenes wait on and the flags of the state kinds they exchange. Guarded by
// the room lock (rank 3, after both lock-step locks); functions named ...Locked expect the
// caller to hold it. Operations that take a slot out of the lock-step answer the slots as a
// mask; the session record drops them after leaving the room lock, keeping the lock order.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "game/online/session/net_lock_ranks.h"
#include "game/online/session/net_ranked_mutex.h"
#include "game/online/session/net_room_member.h"
#include "game/online/session/net_session_status.h"

struct NetPingEntry {
    std::int32_t meanMs = -1;
    std::uint8_t relay = 255;
    std::uint8_t sent = 255;
    std::uint8_t lost = 255;
};

// The slot view the lock-step reads under the room lock.
struct NetSlotView {
    std::array<bool, 4> present{};
    std::array<bool, 4> connected{};
    std::uint8_t ownSlot = NetRoomMember::kNoSlot;
    std::uint8_t hostSlot = NetRoomMember::kNoSlot;
    std::uint8_t liveCount = 0;
};

class NetRoom {
public:
    static constexpr int kEntries = 4;
    enum Role : std::uint32_t { kNoRole = 0, kHost = 1, kGuest = 2 };

    explicit NetRoom(NetSessionStatus& status) : status_(status) {}

    NetRankedMutex& lock() { return lock_; }

    // Everything back to a fresh room (playType, connectMode and gameCode too).
    void reinit();
    // A fresh room that keeps playType, connectMode and gameCode; capacity 4.
    void resetKeepGame();
    void setGame(std::uint32_t playType, std::uint32_t connectMode, std::uint8_t gameCode);
    // The lobby's game mode, taken by the lobby scenes from the own room entry.
    void setGameCode(std::uint8_t gameCode);
    std::uint32_t connectMode();
    std::uint8_t gameCode();

    std::uint8_t slotOf(std::uint64_t id);
    std::uint8_t ownSlot();
    std::uint8_t hostSlot();
    std::uint64_t ownId();
    std::uint64_t hostId();
    // The own id (and own record's id); a host also takes it as the host id.
    void setOwnId(std::uint64_t id);
    // The session's host, fixed when the session starts; a record's flag never moves it.
    void setHostId(std::uint64_t id);
    void setRole(Role role);
    Role role();
    int memberCount();
    int liveCount();
    int connectedCount();
    std::int32_t phase();
    void setPhase(std::int32_t phase);
    void setCapacity(std::uint8_t capacity);
    // The lobby's member limit once a lobby is created or joined (4 in a fresh room).
    std::uint8_t capacity();
    bool isClosed();
    NetRoomMember member(int entry);
    NetRoomMember own();
    NetSlotView slotView();
    // The entry of this id, or null; under the lock.
    NetRoomMember* findLocked(std::uint64_t id);
    std::uint8_t gameCodeLocked() const { return gameCode_; }
    NetRoomMember* findBySlotLocked(std::uint8_t slot);

    bool addMember(std::uint64_t id, const NetRoomMember* record);
    bool updateMember(std::uint64_t id, const NetRoomMember& record);
    // While closed the member is marked gone instead; goneSlots gains the slot to drop.
    bool removeMember(std::uint64_t id, std::uint8_t* goneSlots);
    bool markMemberGone(std::uint64_t id, std::uint8_t* goneSlots);
    bool refuseMember(std::uint64_t id);
    bool memberName(std::uint64_t id, std::array<char16_t, 12>& out);
    // With dropLate every entry with an id that lacks the flag joins dropSlots.
    int countFlag(std::uint16_t flag, bool dropLate, std::uint8_t* dropSlots);
    int countChoice(bool dropLate, std::uint8_t* dropSlots);
    bool allReady(bool dropLate, std::uint8_t* dropSlots);
    bool allChosen(bool dropLate, std::uint8_t* dropSlots);
    void clearFlags(std::uint16_t mask);
    void clearFlagsLocked(std::uint16_t mask);
    void storeOwnMemberLocked();
    void storeOwnMember();
    // Refused (false) while a kind is pending.
    bool postStateKind(std::uint8_t kind);
    std::uint8_t pendingKind();
    void clearPendingKind();
    // The online modes queue a room-ready kind (16) or its withdrawal (17); the session scene
    // moves it to the pending kind once that is free (false while it is not).
    bool queueRoomKind(std::uint8_t kind);
    bool moveQueuedKind();
    void setMemberPing(std::uint64_t id, const NetPingEntry& ping);
    NetPingEntry ping(int entry);
    // Marks a slot as no longer in the lock-step and takes the counts again; under the lock.
    void disconnectSlotLocked(std::uint8_t slot);

    // Received room messages (already checked by the dispatcher).
    void onStateMessage(std::uint64_t sender, std::uint8_t kind);
    bool onMemberRecord(std::uint64_t sender, std::uint8_t kind, const NetRoomMember& record);
    // Answers the error that ends online play (kNone for none); the caller stops the lock-step
    // after the room lock is released.
    NetPlayError onRoomTable(std::uint64_t sender, std::uint8_t kind,
                             const std::array<NetRoomMember, kEntries>& table);
    // Applies a kind to the own entry (remote: as a sent one) and copies what to send: the own
    // record, or with full the whole table.
    void prepareSend(std::uint8_t kind, bool full, std::array<NetRoomMember, kEntries>& out);
    // For sendStateKindTo: a target (or kind 3) takes the kind, else the own entry.
    void applyForSendTo(std::uint8_t kind, std::uint64_t target);
    void clearCancelFlags();

    // Own record updates; each stores the own entry too.
    void setOwnRecord(const NetRoomMember& record);
    void setOwnCountdown(std::int32_t seconds);
    void setOwnAllies(std::uint8_t allies);
    void setOwnRandom(std::uint32_t state, const std::array<std::uint32_t, 4>& values);
    // The host entry's random state and first value; 0 without a host entry.
    std::uint32_t hostRandomState();
    std::uint32_t hostFirstRandom();

    struct Flags {
        std::uint8_t startRequested = 0, tableChanged = 0, kickSeen = 0, ownChanged = 0,
                     startSeen = 0, goSeen = 0, cancelSeen = 0, roundEndSeen = 0;
        std::uint8_t queuedKind = 0;
    };
    Flags flags();
    void setOwnChanged();
    // Changes the flags under the room lock: fn(Flags&).
    template <class Fn>
    void editFlags(Fn&& fn) {
        std::lock_guard<NetRankedMutex> guard(lock_);
        fn(flags_);
    }

private:
    void reinitLocked();
    void assignSlotsLocked();
    void recountLocked();
    void applyKindLocked(std::uint64_t id, std::uint8_t kind, bool remote);
    void onStateKindLocked(std::uint64_t sender, std::uint8_t kind);
    void fillEntryLocked(int entry, std::uint64_t id, const NetRoomMember* record);
    int entryOfLocked(std::uint64_t id) const;

    NetSessionStatus& status_;
    NetRankedMutex lock_{net_lock_rank::kRoom, "room"};
    std::uint32_t playType_ = 0;
    std::uint32_t connectMode_ = 0;
    Role role_ = kNoRole;
    std::int32_t phase_ = 0;
    std::uint8_t gameCode_ = 255;
    std::uint8_t capacity_ = 4;
    std::uint8_t memberCount_ = 0, liveCount_ = 0, connectedCount_ = 0;
    Flags flags_;
    std::uint8_t pendingKind_ = 0;
    NetRoomMember own_;
    std::array<NetRoomMember, kEntries> members_{};
    std::array<NetPingEntry, kEntries> pings_{};
    std::array<bool, kEntries> slotPresent_{};
    std::array<bool, kEntries> slotConnected_{};
    std::uint64_t ownId_ = 0;
    std::uint64_t hostId_ = 0;
};

namespace net_kind {
// State kinds sent as the bare 8-byte state message.
bool isStateOnly(std::uint8_t kind);
bool isGuestBroadcast(std::uint8_t kind);
bool isHostBroadcast(std::uint8_t kind);
// Kinds remembered at offset 9 of the member.
bool isRemembered(std::uint8_t kind);
}  // namespace net_kind
